/*
 * Create makes the objects for a rarity and places them; Execution then repeats the placement
 * whenever the frame or the picture is no longer where it was last seen. ApplyEffectPositions
 * works out the offset and the scales, UpdateObjectTrans poses the objects, and CalcWorldEdge
 * carries the picture's corners into the card outline's space and has the star box rebuilt from
 * them. The poses must come before the corners, because the corners are converted with the
 * matrices of the posed objects.
 */
#include "effects/card/AppUISupportCardEffect.h"

#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObject.h"

using eAnimationType = AppMenuSupportCardDetailAnimation::eAnimationType;

namespace {

/// The emission box around the picture: the corners before it and behind it, closed on every side.
constexpr std::array<uint32_t, 36> BOX_TRIANGLES = {0, 1, 3, 3, 2, 1, 1, 5, 2, 2, 6, 5, 5, 4, 6, 6, 7, 4,
                                                    4, 0, 7, 7, 3, 0, 0, 4, 1, 1, 5, 4, 3, 2, 7, 7, 6, 2};
constexpr float BOX_FRONT = -1;
constexpr float BOX_BACK = 1;

Vector3 Multiply(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 ApplyProjective(const Matrix4& matrix, Vector3 point) {
    const Vector4 result = matrix * Vector4{point.x, point.y, point.z, 1};
    // A projective matrix can leave w other than 1, and dividing by it gives the real point: (4,
    // 2, 6) with w 2 is (2, 1, 3). With w at 0 there is nothing to divide by, and the three parts
    // are returned as they are.
    return result.w != 0 ? Vector3{result.x, result.y, result.z} / result.w : Vector3{result.x, result.y, result.z};
}

} // namespace

void AppUISupportCardEffect::Create(Ref<AppSupportCardPanel> panel, std::vector<Vector3> local_edge,
                                    const std::string& rare) {
    m_panel = panel;
    m_koma_rect_trans = panel && panel->KomaImage ? panel->KomaImage->GetRectTransform() : nullptr;
    m_panel_rect_trans = panel && panel->FlameImage ? panel->FlameImage->GetRectTransform() : nullptr;
    m_local_edges = std::move(local_edge);
    if (rare != m_rare) {
        // Set before CreateObjects, which builds the resource paths from it.
        m_rare = rare;
        DeleteObjects();
        CreateObjects();
    } else {
        Disp();
    }
    ApplyEffectPositions(true);
    // Placing the objects may have moved them a long way, and the trails would draw that jump as a
    // streak, so their points are dropped afterwards.
    for (const Ref<TrailRenderer> trail : m_trails) {
        if (trail) trail->Clear();
    }
    // The starting point from which GetMovedOffset measures.
    m_created_position = vqSceneObject::GetLocalPosition(m_panel_rect_trans);
}

Ref<SceneObject> AppUISupportCardEffect::MakeObject(const char* path_format) {
    // For rarity "121" the lines' path becomes "SM/SM_121_Line00". If nothing is loaded the result
    // is null, and the placement steps pass over it.
    const Ref<SceneObject> object = vqResource::Load<SceneObject>(Format(path_format, m_rare), true);
    if (!object) return nullptr;
    AppHierarchy::RegistStretch3DObject(object, AppHierarchy::eCanvasType::Back);
    object->GetTransform()->SetLocalPosition({});
    return object;
}

void AppUISupportCardEffect::CreateObjects() {
    m_maki_mono_effect_object = MakeObject(MAKI_MONO_EFFECT_PATH);
    m_outline_effect_object = MakeObject(OUTLINE_EFFECT_PATH);
    m_outline_offset_original.clear();
    if (m_outline_effect_object) {
        for (const Ref<SceneObject> child : m_outline_effect_object->GetChildren()) {
            // UpdateObjectTrans scales from these first positions each time. Scaling the current
            // ones would compound: at 0.8, an offset of 10 would go to 8, then 6.4.
            m_outline_offset_original.push_back(child->GetTransform()->GetLocalPosition());
        }
    }
    m_inlines_effect_object = MakeObject(INLINES_EFFECT_PATH);
    m_trails = m_inlines_effect_object ? m_inlines_effect_object->GetComponentsInChildren<TrailRenderer>(true)
                                       : std::vector<Ref<TrailRenderer>>();
    if (m_rare == STAR_RARITY) {
        m_card_effect_object = MakeObject(CARD_EFFECT_PATH);
        m_star_effect_object = MakeObject(STAR_EFFECT_PATH);
    }
}

void AppUISupportCardEffect::Execution() {
    // Ours to notice: the frame or the picture has moved since the last look.
    const Vector3 frame = vqSceneObject::GetWorldPosition(m_panel_rect_trans);
    const Vector3 picture = vqSceneObject::GetWorldPosition(m_koma_rect_trans);
    if (frame == m_seen_frame && picture == m_seen_picture) return;
    ApplyEffectPositions(m_is_update_offset);
}

void AppUISupportCardEffect::ApplyEffectPositions(bool update_offset) {
    // Comes before the offset is read, so that the offset takes in any shift of the frame this
    // causes.
    if (m_follow_panel_rect && m_panel && m_koma_rect_trans) {
        const Vector2 anchored = m_koma_rect_trans->GetAnchoredPosition();
        m_panel->SetAncoredPosition({anchored.x, anchored.y, 0});
    }
    m_offset = vqSceneObject::GetWorldPosition(m_panel_rect_trans);

    m_panel_scale = Vector3::ONE;
    m_effect_scale = Vector3::ONE * EFFECT_SCALE;
    if (m_panel && m_panel->FlameImage && m_panel_rect_trans) {
        const Rect& frame = m_panel_rect_trans->GetRect();
        // A frame of 503 by 684 gives 0.5 and 1, so the panel scale becomes (0.5, 1, 1) and the
        // effect scale (0.4, 0.8, 0.8).
        const float wide = frame.width / FRAME_WIDTH;
        const float high = frame.height / FRAME_HEIGHT;
        m_panel_scale = {m_panel_scale.x * wide, m_panel_scale.y * high, m_panel_scale.z};
        m_effect_scale = {m_effect_scale.x * wide, m_effect_scale.y * high, m_effect_scale.z};
        // The effect takes the frame's place.
        m_panel->FlameImage->SetEnabled(false);
    }
    // With the flag off the scales are still renewed and the frame image still hidden, but the
    // objects stay where they are.
    if (update_offset) {
        UpdateObjectTrans();
        CalcWorldEdge();
    }
    // Read again at the end because the panel was moved above; with the earlier positions,
    // Execution could take that move for a new one and place everything once more.
    m_seen_frame = vqSceneObject::GetWorldPosition(m_panel_rect_trans);
    m_seen_picture = vqSceneObject::GetWorldPosition(m_koma_rect_trans);
}

void AppUISupportCardEffect::UpdateObjectTrans() {
    const float stretch = AppHierarchy::GetStrechObjectScale();
    const auto place = [&](Ref<SceneObject> object, float depth, Vector3 scale) {
        if (!object) return;
        const Ref<Transform> pose = object->GetTransform();
        pose->SetRotation(Quaternion::IDENTITY);
        // Depth is stretched like the rest of the back canvas's 3D objects: at a stretch of 0.5
        // the lines' depth of 10 puts them 5 along world z from the frame, and the stars' -10 puts
        // them 5 the other way.
        pose->SetPosition(m_offset + Vector3{0, 0, stretch * depth});
        pose->SetLocalScale(scale);
    };
    place(m_card_effect_object, CARD_EFFECT_Z, Vector3::ONE);
    place(m_maki_mono_effect_object, MAKI_MONO_EFFECT_Z, m_panel_scale);
    place(m_inlines_effect_object, INLINES_EFFECT_Z, m_effect_scale);
    place(m_star_effect_object, STAR_EFFECT_Z, m_effect_scale);
    place(m_outline_effect_object, OUTLINE_EFFECT_Z, Vector3::ONE);
    if (!m_outline_effect_object) return;
    const auto& children = m_outline_effect_object->GetChildren();
    for (size_t k = 0; k < children.size() && k < m_outline_offset_original.size(); ++k) {
        const Ref<Transform> child = children[k]->GetTransform();
        child->SetLocalPosition(Multiply(m_outline_offset_original[k], m_effect_scale));
        // Width and depth change places here: the child's z takes the width's scale, lengthened by
        // 1.1, and its x takes the depth's. An effect scale of (0.4, 0.8, 0.8) gives (0.8, 0.8,
        // 0.44).
        child->SetLocalScale({m_effect_scale.z, m_effect_scale.y, m_effect_scale.x * OUTLINE_DEPTH_STRETCH});
    }
}

void AppUISupportCardEffect::CalcWorldEdge() {
    // Only the highest rarity has the card object, so for the others the work ends here and no
    // star box is built.
    if (!m_card_effect_object || !m_koma_rect_trans || !m_panel_rect_trans) return;
    const Ref<Canvas> canvas = m_koma_rect_trans->GetSceneObject()->GetComponentInParent<Canvas>();
    const Rect canvas_rect = canvas ? RectTransform::Of(canvas->GetSceneObject())->GetRect() : Rect();
    const Vector3 origin{canvas_rect.x, canvas_rect.y, 0};
    const Vector3 picture = m_koma_rect_trans->GetPosition();
    const Vector2 half = m_koma_rect_trans->GetRect().Size() / 2;

    const Ref<AppSupportCardEdgeEffectComponent> edge =
        m_card_effect_object->GetComponentInChildren<AppSupportCardEdgeEffectComponent>(true);
    if (!edge) return;
    const Matrix4 to_edge = edge->GetTransform()->GetLocalToWorld().Inverse();
    const Matrix4 to_card = m_card_effect_object->GetTransform()->GetLocalToWorld().Inverse();
    const float stretch = AppHierarchy::GetStrechObjectScale();

    m_world_edges.assign(m_local_edges.size(), {});
    // The list only grows; entries beyond the given corners keep their values.
    if (edge->Edge.size() < m_local_edges.size()) edge->Edge.resize(m_local_edges.size());
    for (size_t c = 0; c < m_local_edges.size(); ++c) {
        const Vector3 corner = m_local_edges[c];
        // Corners are given as shares of the picture's half size: for a 400 by 200 picture, (1,
        // -1) means (200, -100) before the canvas rect's origin is subtracted.
        Vector3 v = Vector3{half.x * corner.x, half.y * corner.y, corner.z} - origin;
        v = m_panel_rect_trans->TransformPoint(v);
        Vector3 w = picture + v;
        w = to_card.TransformPoint(w) * stretch;
        // Puts all corners at one depth, whatever z they came with, before they go into the edge
        // component's space.
        w.z = AppHierarchy::GetBackCanvasDefaultDistance();
        w = ApplyProjective(to_edge, w);
        m_world_edges[c] = edge->Edge[c] = w;
    }
    edge->Setup();
    if (m_star_effect_object) BuildEmissionBox();
}

void AppUISupportCardEffect::BuildEmissionBox() {
    if (m_mesh) Destroy(m_mesh);
    const size_t corners = m_world_edges.size();
    // The corners are stored twice, first for the front and then for the back. The fixed triangle
    // list names vertices 0 to 7, so it needs four corners: corner 1 is vertex 1 in front and
    // vertex 5 behind.
    std::vector<Vertex> vertices(2 * corners);
    for (size_t k = 0; k < vertices.size(); ++k) {
        const Vector3 edge = m_world_edges[k % corners];
        vertices[k].position = {edge.x, edge.y, k < corners ? BOX_FRONT : BOX_BACK};
    }
    m_mesh = CreateAsset<Mesh>("CardStarBox");
    m_mesh->SetGeometry(std::move(vertices), {std::vector<uint32_t>(BOX_TRIANGLES.begin(), BOX_TRIANGLES.end())});

    const float stretch = AppHierarchy::GetStrechObjectScale();
    for (const Ref<ParticleSystem> particles : m_star_effect_object->GetComponentsInChildren<ParticleSystem>(true)) {
        if (particles->emitter.shape != ParticleSystem::Emitter::Shape::Mesh) continue;
        // The previous mesh was destroyed above, so each mesh-shaped emitter has to be pointed at
        // the new one. Emitters of other shapes are left as they are.
        particles->emitter.mesh = m_mesh;
        particles->emitter.scale = Vector3::ONE * stretch;
    }
}

std::vector<Ref<SceneObject>> AppUISupportCardEffect::GetObjects() const {
    return {m_card_effect_object, m_inlines_effect_object, m_maki_mono_effect_object, m_outline_effect_object,
            m_star_effect_object};
}

void AppUISupportCardEffect::SetActive(bool flag) {
    for (const Ref<SceneObject> object : GetObjects()) vqSceneObject::SetActive(object, flag);
}

Vector3 AppUISupportCardEffect::GetMovedOffset() const {
    const Vector3 moved = vqSceneObject::GetLocalPosition(m_panel_rect_trans) - m_created_position;
    const Ref<RectTransform> back = AppHierarchy::GetCanvasRectTransform(AppHierarchy::eCanvasType::Back);
    // Only the direction is transformed, as this is a distance and not a place; without a back
    // canvas the local difference is returned unchanged.
    return back ? back->TransformDirection(moved) : moved;
}

void AppUISupportCardEffect::OnKomaImageAnimationStart(eAnimationType animation_type) {
    if (animation_type != eAnimationType::Start) return;
    vqSceneObject::SetActive(m_card_effect_object, false);
    vqSceneObject::SetActive(m_star_effect_object, false);
    // From the beginning of the Start animation to the finish of the End animation, placement no
    // longer moves the panel to the picture's anchored position. Other animation types change
    // nothing in either handler.
    m_follow_panel_rect = false;
}

void AppUISupportCardEffect::OnKomaImageAnimationEnd(eAnimationType animation_type) {
    if (animation_type != eAnimationType::End) return;
    vqSceneObject::SetActive(m_card_effect_object, true);
    vqSceneObject::SetActive(m_star_effect_object, true);
    m_follow_panel_rect = true;
}

void AppUISupportCardEffect::DeleteObjects() {
    for (const Ref<SceneObject> object : GetObjects()) vqSceneObject::Delete(object);
    // CreateObjects assigns the card and star objects for one rarity only, so without this a
    // change to another rarity would keep references to deleted objects.
    m_card_effect_object = m_inlines_effect_object = m_maki_mono_effect_object = nullptr;
    m_outline_effect_object = m_star_effect_object = nullptr;
    m_trails.clear();
}

void AppUISupportCardEffect::Dispose() {
    vqBase::Dispose();
    DeleteObjects();
    // With the rarity forgotten, a later Create for the same one builds the objects again instead
    // of trying to show the deleted ones.
    m_rare.clear();
    m_panel = nullptr;
    m_koma_rect_trans = m_panel_rect_trans = nullptr;
    // DeleteObjects leaves the box mesh alone, so it is released here.
    if (m_mesh) Destroy(m_mesh);
    m_mesh = nullptr;
}
