#pragma once

#include <optional>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqFlag.h"

/// The base of the components on effect objects: whether the effect rides on its parent, and its late step.
class AppEffectComponentBase : public vqScriptBase {
public:
    static void Describe(Fields<AppEffectComponentBase>& fields);

    virtual void Initialize() {}
    /// After each frame, while the effect lives.
    virtual void LateExecution(float /*dt*/) {}

    bool IsAttach = true;

protected:
    Ref<Transform> m_bn_null;
};

/// A ribbon drawn as a dynamic mesh of vertex pairs along a row of points, for the trails of effects.
class AppTrailRendererBaseComponent : public AppEffectComponentBase {
public:
    enum class eFlag { MeshMade, FollowBone };

    static void Describe(Fields<AppTrailRendererBaseComponent>& fields);

    /// A fresh mesh for the renderer, or the one it has, emptied.
    virtual void MeshSetting();
    /// Every point at the component, and every vertex there too.
    void InitializePositions();
    /// The nearest ancestor, from the parent up, whose name has that hash.
    Ref<Transform> SerchBoneTrans(std::string_view bone_name) const;
    /// Writes the vertices, normals, uvs and triangles into the mesh, and the colours when there is a gradient.
    void Apply();

    Vector2 UVOffSet;
    Vector2 Tiling = Vector2::ONE;
    int m_quality = 0;
    float Time = 0.2f; ///< How many seconds the tail lags behind the head.
    Ref<MeshRenderer> MeshFilter;
    std::optional<::Gradient> Gradient;
    Curve WidthCurve;
    int Alignment = 0;
    float Width = 0.3f;

protected:
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_norms;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_tris;
    std::vector<float> m_persents;
    Ref<Transform> m_camera_trans;
    vqFlag m_flag;
};
