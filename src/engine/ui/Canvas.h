#pragma once

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"

/// The root of a tree of UI objects, which it draws in the tree's order. It sizes and places its own rectangle to fill
/// the screen or its camera's view. A canvas inside another is simply a part of that one.
class Canvas : public Drawable {
public:
    enum class Mode {
        Overlay, ///< Over all cameras. Its world units are the screen's pixels.
        Camera,  ///< In front of a camera, among what that draws. Without a camera it is an overlay.
        World,   ///< Wherever its transform puts it, for every camera that sees its layer.
    };

    /// Pixels of a sprite per unit of the world, for particles that are shown on a canvas.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100;

    static void Describe(Fields<Canvas>& fields);

    /// Fits every canvas and carries out all layout now, rather than at the end of the frame.
    static void UpdateAll();

    /// The outermost active canvases, the one in front first.
    static std::vector<Ref<Canvas>> GetAllFrontToBack();

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);

    /// Null for an overlay.
    Ref<Camera> GetCamera() const { return m_mode == Mode::Overlay ? nullptr : m_camera; }
    void SetCamera(Ref<Camera> camera);

    float GetPlaneDistance() const { return m_plane_distance; }
    void SetPlaneDistance(float distance);

    /// The canvas is at least this large in its own units, and grows along one axis to the screen's shape. With zero,
    /// its units are pixels.
    void SetReferenceSize(Vector2 size);

    /// Pixels per unit of the canvas.
    float GetScaleFactor() const;

    /// Visits the active graphics in drawing order.
    void VisitGraphics(const std::function<void(Graphic&, const UiContext&)>& visit) const;

    void Submit(DrawList& list) override;

    int sorting_order = 0;
    bool takes_pointer = true;

protected:
    void OnAttached() override { GetSceneObject()->AddComponent<RectTransform>(); }
    void OnActivate() override { Fit(); }

private:
    bool IsOutermost() const;
    Vector2 GetPixelSize() const;
    void Fit();

    Mode m_mode = Mode::Overlay;
    Ref<Camera> m_camera;
    float m_plane_distance = 100;
    Vector2 m_reference_size;
};
