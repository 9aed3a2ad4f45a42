#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "framework/object/vqScriptBase.h"

class Material;
class MeshRenderer;

/// A glowing band around a closed outline, such as the frame of a card's picture: a strip of quads between an inner
/// and an outer edge, coloured along the loop by its gradient, whose texture runs along the band so that light seems
/// to circle the frame. The card's edge effect hands it the outline and builds it.
class AppGrowLineComponent : public vqScriptBase {
public:
    enum class eDrawOder { Front, Back };

    static void Describe(Fields<AppGrowLineComponent>& fields);

    /// Takes a material of its own and builds the mesh around `Edge`.
    void SetUp();

    /// Builds the mesh again for the present outline and settings; nothing without an outline.
    void ApplyVertex();

    /// Where the segments a to b and c to d cross in the plane, each allowed to run a quarter past its end.
    static bool IntersectLines(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& point);

    const std::vector<Vector3>& GetVertexes() const { return m_vertexes; }
    const std::vector<Vector2>& GetUvs() const { return m_uvs; }
    const std::vector<uint32_t>& GetTris() const { return m_tris; }
    const std::vector<Color>& GetColors() const { return m_colors; }
    Vector2 GetOffset() const { return m_offset; }
    const Ref<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(Ref<Material> material) { m_material = std::move(material); }

    std::vector<Vector3> Edge; ///< The outline, in order; its last point joins its first.
    Ref<MeshRenderer> MeshFilter;
    Vector3 Center;
    float VertexOffset = 0; ///< How far the inner edge lies inside the outline.
    float Speed = 0;        ///< Texture units a second along the band.
    float Width = 1;        ///< How far the outer edge lies outside it.
    eDrawOder Order = eDrawOder::Front;
    int Separate = 2; ///< Each side is cut into this many and one more samples; 0 keeps the corners as they are.
    float TimerSpeed = 1;
    std::optional<Gradient> Gradient = ::Gradient{};
    Vector3 Normal;

protected:
    void OnAfterFrame() override;

private:
    void MeshSetUp();
    void Apply();
    void BuildTriangles(size_t n);
    std::vector<Vector3> SampleOutline(size_t n);
    void BuildMiterVertices(const std::vector<Vector3>& points, float z);
    void BuildRadialVertices(const std::vector<Vector3>& points, float z);

    std::vector<Vector3> m_vertexes;
    float m_xscale = 0;
    int m_name_id = 0;
    Vector2 m_offset;
    Ref<Material> m_material;
    std::vector<Vector2> m_uvs;
    std::vector<uint32_t> m_tris;
    std::vector<Color> m_colors;
};
