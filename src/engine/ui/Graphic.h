#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"

/// Something visible on a canvas, made of quads. The pointer hits it anywhere in its rectangle, however transparent.
class Graphic : public UiComponent {
public:
    static void Describe(Fields<Graphic>& fields);

    /// The quads in its own space. They are rebuilt when asked for after a change.
    const std::vector<Vertex>& GetQuads();
    void InvalidateQuads() { m_stale = true; }

    virtual Ref<Texture> GetTexture() const { return nullptr; }

    void Submit(DrawList& list, const DrawList::Place& place, const UiContext& context);

    Graphic* AsGraphic() final { return this; }
    void OnFieldsChanged() override { InvalidateQuads(); }

    Color color = Color::WHITE;
    Ref<Material> material; ///< Null for the plain one.
    bool takes_pointer = true;
    bool maskable = true;

protected:
    /// Appends four vertices per quad, clockwise from the lower left. By default it fills the rectangle.
    virtual void BuildQuads(std::vector<Vertex>& quads);

    /// For what is drawn behind the quads without being a part of them.
    virtual void SubmitBackdrop(DrawList& /*list*/, const DrawList::Place&, const DrawList::Look&, float /*alpha*/) {}

    virtual Color GetTint() const { return color; }

    /// Whether something that the quads were made from has changed unannounced.
    virtual bool IsOutdated() const { return false; }

    static void AppendQuad(std::vector<Vertex>& quads, const Rect& area, const Rect& uv, Color color = Color::WHITE);

private:
    std::vector<Vertex> m_quads;
    Rect m_built_for;
    bool m_stale = true;
};

/// A component that rewrites the quads of the graphic on its object, which may be itself.
class QuadModifier {
public:
    virtual void ModifyQuads(std::vector<Vertex>& quads) = 0;

protected:
    ~QuadModifier() = default;
};
