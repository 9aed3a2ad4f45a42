#pragma once

#include <string>
#include <vector>

#include "engine/particles/TrailRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "framework/vqBase.h"
#include "menus/supportcard/AppSupportCardPanel.h"

/// Frames a support card's picture, shown large, with 3D effect objects chosen by its rarity: a backing memory, an
/// outline and glowing lines, and for the highest rarity a card outline whose glow runs along the corners and stars
/// that rise from a box around the picture. The objects stand at fixed depths before and behind the picture on the
/// back canvas, take the frame's size, and follow the picture when it moves.
class AppUISupportCardEffect : public vqBase {
public:
    static constexpr const char* CARD_EFFECT_PATH = "SM/SM_{0}_CardOutLine00";
    static constexpr const char* INLINES_EFFECT_PATH = "SM/SM_{0}_Line00";
    static constexpr const char* MAKI_MONO_EFFECT_PATH = "SM/SM_{0}_Memory00";
    static constexpr const char* OUTLINE_EFFECT_PATH = "SM/SM_{0}_MemoryOutLine00";
    static constexpr const char* STAR_EFFECT_PATH = "SM/SM_{0}_CardStarEffet00";
    static constexpr float CARD_EFFECT_Z = 5;
    static constexpr float INLINES_EFFECT_Z = 10;
    static constexpr float MAKI_MONO_EFFECT_Z = 15;
    static constexpr float OUTLINE_EFFECT_Z = -2;
    static constexpr float STAR_EFFECT_Z = -10;

    /// The rarity that has the card outline and the stars.
    static constexpr const char* STAR_RARITY = "121";

    /// The frame's size at which the objects have their own.
    static constexpr float FRAME_WIDTH = 1006;
    static constexpr float FRAME_HEIGHT = 684;
    static constexpr float EFFECT_SCALE = 0.8f;
    static constexpr float OUTLINE_DEPTH_STRETCH = 1.1f;

    /// Rebuilds the objects for another rarity, else shows those there are; either way places them anew.
    void Create(Ref<AppSupportCardPanel> panel, std::vector<Vector3> local_edge, const std::string& rare);

    /// Once a frame: follows the frame or the picture when either has moved.
    void Execution();
    void ForceApplyEffectPositions() { ApplyEffectPositions(m_is_update_offset); }

    void Disp() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetActive(bool flag);

    bool GetIsUpdateOffset() const { return m_is_update_offset; }
    void SetIsUpdateOffset(bool flag) { m_is_update_offset = flag; }

    /// How far the frame has moved since `Create`, in the world.
    Vector3 GetMovedOffset() const;

    void OnKomaImageAnimationStart(AppMenuSupportCardDetailAnimation::eAnimationType animation_type);
    void OnKomaImageAnimationEnd(AppMenuSupportCardDetailAnimation::eAnimationType animation_type);

    void Dispose() override;
    void DeleteObjects();

    // What the tests and the menus look at.
    Ref<SceneObject> GetCardObject() const { return m_card_effect_object; }
    Ref<SceneObject> GetStarObject() const { return m_star_effect_object; }
    Ref<SceneObject> GetLinesObject() const { return m_inlines_effect_object; }
    Ref<SceneObject> GetOutlineObject() const { return m_outline_effect_object; }
    Ref<SceneObject> GetMemoryObject() const { return m_maki_mono_effect_object; }
    Vector3 GetEffectScale() const { return m_effect_scale; }
    Ref<Mesh> GetEmissionMesh() const { return m_mesh; }

private:
    Ref<SceneObject> MakeObject(const char* path_format);
    void CreateObjects();
    void ApplyEffectPositions(bool update_offset);
    void UpdateObjectTrans();
    void CalcWorldEdge();
    void BuildEmissionBox();
    std::vector<Ref<SceneObject>> GetObjects() const;

    Ref<SceneObject> m_card_effect_object;
    Ref<SceneObject> m_inlines_effect_object;
    Ref<SceneObject> m_maki_mono_effect_object;
    Ref<SceneObject> m_outline_effect_object;
    Ref<SceneObject> m_star_effect_object;
    std::vector<Vector3> m_outline_offset_original;
    Ref<AppSupportCardPanel> m_panel;
    Ref<RectTransform> m_koma_rect_trans;
    Ref<RectTransform> m_panel_rect_trans;
    std::vector<Vector3> m_local_edges;
    std::vector<Vector3> m_world_edges;
    Vector3 m_panel_scale = Vector3::ONE;
    Vector3 m_effect_scale = Vector3::ONE;
    Vector3 m_offset;
    std::string m_rare;
    Ref<Mesh> m_mesh;
    bool m_follow_panel_rect = true;
    std::vector<Ref<TrailRenderer>> m_trails;
    bool m_is_update_offset = true;
    Vector3 m_created_position;
    Vector3 m_seen_frame;
    Vector3 m_seen_picture;
};
