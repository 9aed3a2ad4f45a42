#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AppConst.h"
#include "effects/components/AppEffectComponentBase.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// A ribbon that the effect draws itself behind the object it is on: the mesh, its arrays and the search for the root
/// it follows. The mesh goes into the MeshRenderer beside it.
class AppTrailRendererBaseComponent : public AppEffectTaskComponentBase {
public:
    enum class eAlignment { Local, View };
    enum class eLineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };
    enum class eFlag { Initialized, MeshMade, FollowBone };

    static void Describe(Fields<AppTrailRendererBaseComponent>& fields);

    void Clear() override;
    void Initialize() override;
    void ReleaseMesh();

    /// The nearest ancestor of that name, or null.
    Ref<Transform> SerchBoneTrans(std::string_view bone_name) const;

    Vector2 UVOffSet;
    Vector2 Tiling = Vector2::ONE;
    float Time = 0.1f; ///< Its length in seconds, at 30 frames a second.
    std::optional<::Gradient> Gradient;
    Curve WidthCurve;
    eLineTextureMode LenderTextureMode = eLineTextureMode::Stretch;
    eAlignment Alignment = eAlignment::Local;
    float Width = 0.1f; ///< Half the ribbon's width where the curve is 1.

protected:
    void OnDeleted() override;

    virtual void MeshSetting();
    virtual void InitializePositions();
    Vector3 GetUp() const;
    void Apply();

    Vector3 m_bn_null_current_pos;
    AppConst::ePerformanceType m_quality = AppConst::ePerformanceType::High;
    Ref<MeshRenderer> MeshFilter;
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_norms;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_tris;
    std::vector<float> m_persents;
    Ref<Transform> m_camera_trans;
    vqFlag m_flag; ///< Its own bits, beside the effect component's.
};
