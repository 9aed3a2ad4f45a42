/*
 * Runs the 3D side of a draw: the cards, which can change their look by rarity, and the turning
 * background. A card borrows one cached root for each emission rarity in Create, waits until
 * IsLoaded, binds triggers and idle effects in Initialize, shows one root at a time through
 * SetRarity, and gives them back in Dispose. Roots are shared through the cache, so each slot is
 * checked by its lend count before use. The background plays the same animation name on its
 * sequence and on its 3D object, whose parts are turned by elapsed time.
 */
#include "menus/gacha/production/AppGachaObject2DAnimSeq.h"

#include <utility>

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/room/AppMenuRooms.h"
#include "base/Format.h"
#include "base/Text.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqResource.h"
#include "menus/gacha/production/AppGachaProductionSectionController.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppGachaBGObjectComponent);
REGISTER_TYPE(AppGachaBGTextureComponent);

using App2DAnimSeq::AppRootObject;
using App2DAnimSeq::CommandRef;
using App2DAnimSeq::eCmdFuncIdx;
using App2DAnimSeq::eCmdPrmIdx;
using App2DAnimSeq::eCmdStrIdx;
using eRarity = AppDataConst::eRarity;

namespace {

/// The card's animations that may shake the camera.
constexpr std::array SHAKING_ANIMATIONS = {"Close",     "Appear",     "Appear_single", "Idle",
                                           "Mode_down", "Mode_up",    "Open_ed",       "Open_md",
                                           "Open_st",   "Open_multi", "Fade_in_wait"};
constexpr char IDLE_EFFECT_BONE[] = "bn_root";
constexpr float DEGREES_PER_TURN = 360;

// Gives -1 for a missing command, so the handlers can compare the result without a null check of
// their own.
int TriggerIndex(const CommandRef& command) {
    return command ? command->Int(eCmdPrmIdx::Idx1) : -1;
}

} // namespace

// The base

float AppGachaObject2DAnimSeqBase::GetTriggerTime(const CommandRef& command) {
    // The time is written as text in the command: "0.25" gives 0.25, while a missing command or
    // text that isn't a number gives 0.
    if (!command) return 0;
    return ParseFloat(command->Str(eCmdStrIdx::Idx1)).value_or(0);
}

// A card

AppRootObject* AppGachaObject2DAnimSeq::Slot::Get() const {
    // A root counts as this slot's only while its lend count is the one noted in Create. If the
    // cache has lent it again since, the count differs and the slot acts as empty, so this card
    // can't disturb the new borrower.
    return root && root->GetLendCount() == lend_count ? root.get() : nullptr;
}

// Borrows a root for every look, whatever the card's real rarity, because the look on show can
// change during the production. The real one is only noted in m_true_rare.
void AppGachaObject2DAnimSeq::Create(int rare) {
    m_true_rare = static_cast<eRarity>(rare);
    m_slot.clear();
    for (const eRarity look : AppRoomGacha::EmissionRarity) {
        Slot slot{.rarity = look,
                  .root = App2DAnimSeq::AppRootObjectCache::GetRootObject(Format(ANIM_SEQ_PATH, ToInt(look)))};
        // Has to be read right after borrowing, as Get compares against this number from now on.
        slot.lend_count = slot.root->GetLendCount();
        m_slot.push_back(std::move(slot));
    }
}

bool AppGachaObject2DAnimSeq::IsLoaded() const {
    // Without slots, so before Create and after Dispose, the answer is false; the loop alone would
    // have answered true.
    if (m_slot.empty()) return false;
    for (const Slot& slot : m_slot) {
        const AppRootObject* root = slot.Get();
        // One root that is gone or still loading is enough to hold back the whole card.
        if (!root || !root->IsLoaded()) return false;
    }
    return true;
}

void AppGachaObject2DAnimSeq::Initialize(bool create_back_parent) {
    AppGachaObject2DAnimSeqBase::Initialize(create_back_parent);
    const Ref<SceneObject> idle_111 = vqResource::Load<SceneObject>(IDLE_EFFECT_111);
    const Ref<SceneObject> idle_121 = vqResource::Load<SceneObject>(IDLE_EFFECT_121);

    const auto on_trigger = Bind(this, &AppGachaObject2DAnimSeq::OnCommandTrigger);
    m_idle_effects.clear();
    for (const Slot& slot : m_slot) {
        AppRootObject* root = slot.Get();
        if (!root) continue;
        // A root from the cache may have been initialized by an earlier use, and then only the
        // triggers and effects below are added.
        if (!root->IsInitizlie()) root->Initialize(false);
        root->SetCommandTriggerFunc("Open_ed", ToInt(eCmdFuncIdx::Idx1), on_trigger);
        root->SetCommandTriggerFunc("Fade_in_wait", ToInt(eCmdFuncIdx::Idx2), on_trigger);
        root->SetCommandTriggerFunc("Open_multi", ToInt(eCmdFuncIdx::Idx3), on_trigger);
        // "Open_ed", "Fade_in_wait" and "Open_multi" are in this list too, so each of them carries
        // two triggers, its own and the shake, told apart by their index.
        for (const char* animation : SHAKING_ANIMATIONS)
            root->SetCommandTriggerFunc(animation, ToInt(eCmdFuncIdx::Idx4), on_trigger);

        // The N look has no idle effect. The skip comes after the triggers, which N needs like the
        // others.
        if (slot.rarity == eRarity::N) continue;
        const Ref<SceneObject> model = root->GetNameToRootObject(Format("3D/GMD_{0}", ToInt(slot.rarity)));
        const Ref<SceneObject> bone = vqSceneObject::GetRecursiveObjectChild(model, IDLE_EFFECT_BONE);
        // R takes the first effect, and each other look above takes the second.
        const Ref<SceneObject> idle = slot.rarity == eRarity::R ? idle_111 : idle_121;
        if (!bone || !idle) continue;
        // Each root gets its own copy, since one effect can't hang on the bones of several models.
        const Ref<SceneObject> effect = vqSceneObject::Copy(idle);
        effect->GetTransform()->SetParent(bone->GetTransform(), false);
        vqSceneObject::SetLocalScale(effect, Vector3::ONE);
        // Remembered so that Dispose can delete the copies before the roots go back to the cache.
        m_idle_effects.push_back(effect);
    }
    // Each card starts with the N look, whatever its real rarity.
    SetRarity(eRarity::N);
}

const AppGachaObject2DAnimSeq::Slot* AppGachaObject2DAnimSeq::FindSlot(eRarity rarity) const {
    for (const Slot& slot : m_slot) {
        if (slot.rarity == rarity) return &slot;
    }
    return nullptr;
}

// Null when the slot's root is no longer this card's or has no front parent, so callers must allow
// for it.
Ref<SceneObject> AppGachaObject2DAnimSeq::GetFrontParent(const Slot& slot) const {
    const AppRootObject* root = slot.Get();
    return root ? root->GetParentObject3DFront() : nullptr;
}

void AppGachaObject2DAnimSeq::SetRarity(eRarity rarity) {
    m_current_rare = rarity;
    // Read before the current root changes and written back at the end, so the new look stands
    // where the old one did: a card moved to (2, 0, 0) as N is still at (2, 0, 0) after switching
    // to R.
    const Vector3 position = GetLocalPosition3D();
    for (const Slot& slot : m_slot) {
        if (slot.rarity != rarity) vqSceneObject::SetActive(GetFrontParent(slot), false);
    }
    const Slot* current = FindSlot(rarity);
    // For a rarity without a slot the other looks are hidden by now, and the current root stays
    // what it was.
    if (!current) return;
    vqSceneObject::SetActive(GetFrontParent(*current), true);
    // The lend count goes along with the root, so the base is given the same number the slot is
    // checked by.
    SetCurrentRootObject(current->root, current->lend_count);
    SetLocalPosition3D(position);
}

void AppGachaObject2DAnimSeq::SetActive(bool flag) {
    for (const Slot& slot : m_slot) {
        const Ref<SceneObject> parent = GetFrontParent(slot);
        if (!parent) continue;
        // Only the current look follows the flag. The others are switched off in either case, so
        // showing a card never brings up two looks at once.
        const bool active = slot.rarity == m_current_rare && flag;
        if (parent->IsActive() != active) parent->SetActive(active);
    }
}

// Switches off the children of the looks not on show, but not their parents. SetRarity turns on
// only a parent, so these children stay off until something else activates them.
void AppGachaObject2DAnimSeq::HideChildObjects() {
    for (const Slot& slot : m_slot) {
        if (slot.rarity == m_current_rare) continue;
        const Ref<SceneObject> parent = GetFrontParent(slot);
        if (!parent) continue;
        for (int i = 0; i < parent->GetChildCount(); ++i) parent->GetChild(i)->SetActive(false);
    }
}

// Goes through all looks, as a hidden one may still hold effects from when it was shown.
void AppGachaObject2DAnimSeq::DeleteAllEffect() {
    for (const Slot& slot : m_slot) {
        if (AppRootObject* root = slot.Get()) root->DeleteAllEffect();
    }
}

void AppGachaObject2DAnimSeq::OnCommandTrigger(AppRootObject&, float, const CommandRef& command) {
    // The index stands for the purpose given in Initialize: Idx1 fades out, Idx2 fades in, Idx3
    // changes the thumbnail and Idx4 shakes the camera.
    switch (static_cast<eCmdFuncIdx>(TriggerIndex(command))) {
        case eCmdFuncIdx::Idx1:
            // The fades are dropped during a skip, while the thumbnail change and the shake below
            // still go through.
            if (!IsSkipping() && m_on_begin_fade) m_on_begin_fade(false, GetTriggerTime(command), FADE_OUT_PATTERN);
            return;
        case eCmdFuncIdx::Idx2:
            if (!IsSkipping() && m_on_begin_fade) m_on_begin_fade(true, GetTriggerTime(command), FADE_IN_PATTERN);
            return;
        case eCmdFuncIdx::Idx3:
            // The index tells the listener which card of the draw has opened.
            if (m_on_change_thumbnail) m_on_change_thumbnail(m_index);
            return;
        case eCmdFuncIdx::Idx4:
            if (m_on_begin_camera_blur) m_on_begin_camera_blur(GetTriggerTime(command));
            return;
        default: return;
    }
}

void AppGachaObject2DAnimSeq::Dispose() {
    // The copies hang on bones of the borrowed roots, so they are deleted at once, before the
    // roots are given back; otherwise the next borrower would find them there.
    for (const Ref<SceneObject> effect : std::exchange(m_idle_effects, {})) vqSceneObject::DeleteImmediate(effect);
    for (const Slot& slot : m_slot) {
        AppRootObject* root = slot.Get();
        // A root that has been lent again belongs to someone else now and must not be reset from
        // here.
        if (!root) continue;
        root->Reset();
        root->Revert();
        // The triggers are bound to this card, so they mustn't stay on a root that outlives its
        // use here.
        root->ClearCommandTriggerFuncs();
        root->SetIsUsingInProduction(false);
    }
    m_slot.clear();
    // The base still points at one of the returned roots and has to let go of it as well.
    SetCurrentRootObject(nullptr, 0);
}

// The background's 3D object

void AppGachaBGObjectComponent::stRotationObjectData::Describe(Fields<stRotationObjectData>& fields) {
    fields.Add("Object", &stRotationObjectData::Object);
    fields.Add("Speed", &stRotationObjectData::Speed);
}

void AppGachaBGObjectComponent::stRotationObjectData::Execution(float delta_time) {
    if (!Trans) return;
    // FrameRot is in degrees per second, so the step depends on elapsed time and not on the frame
    // rate: 180 with a delta of 0.5 turns the part by 90 degrees, in the negative direction about
    // the up axis.
    Trans->SetLocalRotation(Trans->GetLocalRotation() * Quaternion::AngleAxis(-(FrameRot * delta_time), Vector3::UP));
}

void AppGachaBGObjectComponent::Describe(Fields<AppGachaBGObjectComponent>& fields) {
    fields.Add("Quads", &AppGachaBGObjectComponent::Quads);
    fields.Add("WireFrame", &AppGachaBGObjectComponent::WireFrame);
    fields.Add("QuadColor", &AppGachaBGObjectComponent::QuadColor);
}

void AppGachaBGObjectComponent::OnCreate() {
    m_color_id = Material::MAIN_COLOR;
    m_animation = GetSceneObject()->GetComponent<ClipPlayer>();
    SetValues();
}

void AppGachaBGObjectComponent::SetUp(stRotationObjectData& part) const {
    part.Trans = part.Object ? part.Object->GetTransform() : nullptr;
    // Speed is the number of frames a full turn takes at the default rate, so a larger value turns
    // slower. With Speed at twice DEFAULT_FPS the result is 180 degrees per second, a turn in two
    // seconds. Zero means no turning and avoids the division.
    part.FrameRot = part.Speed != 0 ? DEGREES_PER_TURN * AppRootObject::DEFAULT_FPS / part.Speed : 0;
    const Ref<Renderer> renderer = vqSceneObject::GetComponent<Renderer>(part.Object);
    // This is the shared material, so a colour set on it shows on whatever else uses the same one.
    part.Material = renderer ? renderer->GetSharedMaterial() : nullptr;
}

// Works out the derived values of each part once, so a Speed or Object changed later has no effect
// until this runs again.
void AppGachaBGObjectComponent::SetValues() {
    for (stRotationObjectData& quad : Quads) SetUp(quad);
    SetUp(WireFrame);
    if (WireFrame.Material) WireFrame.Material->SetColor(m_color_id, Color::WHITE);
}

void AppGachaBGObjectComponent::Execution(float delta_time) {
    for (stRotationObjectData& quad : Quads) quad.Execution(delta_time);
    WireFrame.Execution(delta_time);
    // The materials are written only when the colour differs from the last one applied; the
    // turning above goes on in any case.
    if (QuadColor == m_qurrent_quad_color) return;
    m_qurrent_quad_color = QuadColor;
    for (const stRotationObjectData& quad : Quads) {
        if (quad.Material) quad.Material->SetColor(m_color_id, QuadColor);
    }
}

void AppGachaBGObjectComponent::PlayAnimation(std::string_view name) {
    // The name is kept even without a player, because Skip and IsPlaying look the clip up by it.
    m_animation_name = name;
    if (m_animation) m_animation->Play(name);
}

void AppGachaBGObjectComponent::Skip() {
    if (!m_animation) return;
    ClipPlayer::State* state = m_animation->FindState(m_animation_name);
    // A name the player has no clip for leaves the pose as it is.
    if (!state) return;
    // The end pose is applied before stopping, so a skip lands where the clip would have finished.
    m_animation->SampleAt(*state, state->GetLength());
    m_animation->Stop();
}

bool AppGachaBGObjectComponent::IsPlaying() const {
    return m_animation && m_animation->IsPlaying(m_animation_name);
}

void AppGachaBGTextureComponent::Describe(Fields<AppGachaBGTextureComponent>& fields) {
    // Adds the fields of the base component, so they are read along with the sprite.
    fields.Inherit<AppUICameraRenderTexture>();
    fields.Add("BGSprite", &AppGachaBGTextureComponent::BGSprite);
}

void AppGachaBGTextureComponent::OnDeleted() {
    // The production's camera keeps its picture from draw to draw.
    texture = nullptr;
    AppUICameraRenderTexture::OnDeleted();
}

// The background's sequence

void AppGachaBG2DAnimSeq::Initialize(bool create_back_parent) {
    AppGachaObject2DAnimSeqBase::Initialize(create_back_parent);
    AppRootObject* root = GetRootObject();
    if (!root) return;
    const Ref<SceneObject> object = root->GetNameToRootObject(std::string("3D/") + BG_OBJECT_NAME);
    m_bg_object = vqSceneObject::GetComponent<AppGachaBGObjectComponent>(object);
    vqSceneObject::SetActive(object, true);
    // The fixed position is applied only if the sequence has a 3D parent to move.
    if (GetParentObject3D()) SetLocalPosition3D(AppGachaProductionSectionController::BG_POSITION);
    const auto on_trigger = Bind(this, &AppGachaBG2DAnimSeq::OnCommandTrigger);
    // Both expectation animations start the draw's sound, so it plays whichever one is chosen.
    for (const char* animation : {"ExpectationSmall", "ExpectationBig"})
        root->SetCommandTriggerFunc(animation, ToInt(eCmdFuncIdx::BoradcastGachaStart), on_trigger);
}

void AppGachaBG2DAnimSeq::Execution() {
    AppGachaObject2DAnimSeqBase::Execution();
    // The parts are turned here by the time since the last frame, so they stop whenever this
    // sequence isn't executed.
    if (m_bg_object) m_bg_object->Execution(Clock::GetDeltaTime());
}

void AppGachaBG2DAnimSeq::PlayAnimation(std::string_view name) {
    AppGachaObject2DAnimSeqBase::PlayAnimation(name);
    // The 3D object gets the same name, so its clips must be named like the sequence's animations
    // to move with them.
    if (m_bg_object) m_bg_object->PlayAnimation(name);
}

void AppGachaBG2DAnimSeq::Skip() {
    AppGachaObject2DAnimSeqBase::Skip();
    // Both halves are skipped together; otherwise the object would go on moving behind a finished
    // sequence.
    if (m_bg_object) m_bg_object->Skip();
}

void AppGachaBG2DAnimSeq::Dispose() {
    AppGachaObject2DAnimSeqBase::Dispose();
    m_bg_object = nullptr;
}

void AppGachaBG2DAnimSeq::OnCommandTrigger(AppRootObject&, float, const CommandRef& command) {
    // GachaCount is read when the trigger fires, so it has to be set before the expectation
    // animation gets there.
    if (TriggerIndex(command) == ToInt(eCmdFuncIdx::BoradcastGachaStart)) Vexa::AudioManager::GachaStart(GachaCount);
}
