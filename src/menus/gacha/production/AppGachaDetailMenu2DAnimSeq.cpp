/*
 * Fills and drives the large card view of a draw, and turns the trigger commands of its sequence
 * into fades, camera blur, the new mark and sounds. The sequence finds the panel by name in its
 * Initialize and forwards calls to it, doing nothing where there is none. The panel owns a support
 * card module that holds the picture's scene; until the panel's Initialize has made it,
 * CreateSceneImage returns early. Between Disp and Hide, Execution shifts the back canvas's camera
 * by the module's offset, and Hide puts it back.
 */
#include "menus/gacha/production/AppGachaDetailMenu2DAnimSeq.h"

#include <utility>

#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppMenuRooms.h"
#include "base/Format.h"
#include "effects/card/AppUISupportCardEffect.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/supportcard/AppSupportCardPanel.h"
#include "sound/AudioManager.h"
#include "storage/rows/CharacterRows.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

REGISTER_TYPE(AppMenuGachaProductionDetail);

using App2DAnimSeq::AppRootObject;
using App2DAnimSeq::CommandRef;
using App2DAnimSeq::eCmdFuncIdx;
using App2DAnimSeq::eCmdPrmIdx;
using Detail = AppMenuGachaProductionDetail;
using DetailSeq = AppGachaDetailMenu2DAnimSeq;

namespace {

constexpr char FRAME_IMAGE[] = "FrameImage";
constexpr char NEW_OBJECT[] = "New";
constexpr char TITLE_IMAGE[] = "ComicTitle";
constexpr char ATTACK_TEXT[] = "AttackNum";
constexpr char DEFENCE_TEXT[] = "DefenceNum";
constexpr char DISCRIPTION_TEXT[] = "Discription";
constexpr char NAME_TEXT[] = "MemoryName";
constexpr char KOMA_IMAGE[] = "_Koma";
constexpr char FADE_PATTERN[] = "T_FadePattern01_AA";

/// What the sequence's trigger commands ask for, by their first number.
enum class eTrigger { FadeOut = 0, FadeIn = 1, NewMark = 2, CameraBlur = 3, RaritySound = 12 };

} // namespace

// The panel

void Detail::Describe(Fields<Detail>& fields) {
    fields.Add("ObjectList", &Detail::ObjectList);
}

// Looks a part up by its name in the object list. Without a list the result is null, so callers
// test each part before use.
template <class T>
Ref<T> Detail::GetPart(std::string_view name) const {
    return ObjectList ? ObjectList->GetObjectComponent<T>(name) : nullptr;
}

void Detail::Initialize() {
    // The module and its panel are made once. A second call keeps them and only looks up the
    // frame's clip player, the mark, the title and the camera again.
    if (!m_support_card) {
        m_support_card = Make<AppSupportCardHelper::SupportCardSceneModule>();
        m_support_card->UseBackButton = false;
        m_support_card->ChangeBG = false;
    }
    const Ref<Image> frame = GetPart<Image>(FRAME_IMAGE);
    if (!m_support_card->SupportCardPanel) {
        Ref<AppSupportCardPanel> panel = GetComponentObject<AppSupportCardPanel>();
        if (!panel) panel = AddComponent<AppSupportCardPanel>();
        // The order matters here: CreateKomaImage reaches the panel through the module and reads
        // its frame, so both must be set first, and the panel's own Initialize then finds the
        // picture in place.
        panel->FlameImage = frame;
        m_support_card->SupportCardPanel = panel;
        CreateKomaImage();
        panel->Initialize();
        panel->SetAncoredPosition(Vector3::ZERO);
    }
    m_frame_image_animation = frame ? frame->GetSceneObject()->GetComponent<ClipPlayer>() : nullptr;
    NewImageObject = ObjectList ? ObjectList->GetObject(NEW_OBJECT) : nullptr;
    TitleImage = GetPart<Image>(TITLE_IMAGE);
    m_back_canvas_camera_trans = AppHierarchy::GetCanvasCameraTransform(AppHierarchy::eCanvasType::Back);
    // Whatever position the camera has now becomes its rest position, which Execution subtracts
    // from and ResetCamera restores, so nothing may have shifted the camera yet.
    if (m_back_canvas_camera_trans) m_back_canvas_camera_init_pos = m_back_canvas_camera_trans->GetPosition();
}

// Makes the image that carries the card's picture as a child of the frame and hands it to the
// panel. A picture from an earlier call is deleted first, so the frame never holds two.
void Detail::CreateKomaImage() {
    if (m_koma_image) vqSceneObject::Delete(m_koma_image->GetSceneObject());
    const Ref<AppSupportCardPanel> panel = m_support_card->SupportCardPanel;
    const Ref<Image> frame = panel->FlameImage;
    if (!frame) return;
    const Ref<SceneObject> object = vqSceneObject::Create(KOMA_IMAGE);
    object->AddComponent<RectTransform>();
    m_koma_image = object->AddComponent<Image>();
    // The picture lies over the frame as its child, so it is kept from taking pointer input.
    m_koma_image->takes_pointer = false;
    vqSceneObject::AddChild(frame->GetSceneObject(), object);
    // Only the anchors and the pivot are copied from the frame; size and position are left to
    // others.
    const Ref<RectTransform> from = frame->GetRectTransform();
    const Ref<RectTransform> to = m_koma_image->GetRectTransform();
    to->SetAnchors(from->GetAnchorMin(), from->GetAnchorMax());
    to->SetPivot(from->GetPivot());
    panel->KomaImage = m_koma_image;
}

void Detail::CreateSceneImage(const AppDbTable::AppMasterSupportCardData& card_master, Ref<Sprite> title_sprite,
                              const std::string& /*title_name*/, const std::string& skill_discription) {
    if (!m_support_card) return;
    const Ref<AppSupportCardPanel> panel = m_support_card->SupportCardPanel;
    // Clears a shift that an earlier card may have left on the frame, before the new scene is
    // built.
    if (panel && panel->FlameImage) panel->FlameImage->GetRectTransform()->SetLocalPosition(Vector3::ZERO);
    AppSupportCardHelper::InitializeSceneImage(m_support_card, &card_master);
    m_support_card->Disp(AppBackKey::eProcessPriId::Production);
    if (panel && panel->FlameImage) panel->FlameImage->GetSceneObject()->SetActive(true);
    // Each text is optional: a panel without one of these labels still shows the rest of the card.
    if (const auto attack = GetPart<vqGui::AppTextComponent>(ATTACK_TEXT))
        attack->SetText(std::to_string(card_master.btl_attack_init));
    if (const auto defence = GetPart<vqGui::AppTextComponent>(DEFENCE_TEXT))
        defence->SetText(std::to_string(card_master.btl_defence_init));
    if (const auto discription = GetPart<vqGui::AppTextComponent>(DISCRIPTION_TEXT))
        discription->SetText(skill_discription, true);
    if (const auto name = GetPart<vqGui::AppTextComponent>(NAME_TEXT)) name->SetText(card_master.name);
    m_support_card->SetIsUpdateOffset(false);
    SetTitleImageSprite(title_sprite);
}

void Detail::Execution() {
    // The camera is left alone unless Disp has run with an effect in place, and both the transform
    // and its rest position are known.
    if (!m_active || !m_back_canvas_camera_trans || !m_back_canvas_camera_init_pos || !m_support_card) return;
    // The camera moves against the offset and is worked out from the rest position each time, so
    // shifts don't add up. With rest (0, 0, -10) and offset (3, 0, 0) it stands at (-3, 0, -10),
    // however many frames pass.
    m_back_canvas_camera_trans->SetPosition(*m_back_canvas_camera_init_pos - m_support_card->GetMovedOffset());
}

void Detail::Disp() {
    SetActive(true);
    // Without an effect the object is switched on, but m_active isn't set here, so this call
    // doesn't start the camera following.
    if (!m_support_card || !m_support_card->SupportCardEffect) return;
    m_support_card->SupportCardEffect->Disp();
    m_active = true;
}

void Detail::Hide() {
    SetActive(false);
    if (m_support_card && m_support_card->SupportCardEffect) m_support_card->SupportCardEffect->Hide();
    // With the flag down Execution stops writing the camera, so the reset on the next line holds.
    m_active = false;
    ResetCamera();
}

void Detail::PlayNewAnimation() {
    // Set even when there is no clip player, since it is this flag that makes a later Skip keep
    // the mark.
    m_new_mark_shown = true;
    if (!m_frame_image_animation) return;
    m_frame_image_animation->GetSceneObject()->SetActive(true);
    m_frame_image_animation->Play(NEW_ANIMATION);
}

// Has two cases. While the mark's clip plays, it jumps to the clip's end and leaves the mark
// visible; otherwise it hides the mark, unless PlayNewAnimation has run since the mark was last
// hidden.
void Detail::Skip() {
    if (m_frame_image_animation && m_frame_image_animation->IsPlaying(NEW_ANIMATION)) {
        if (ClipPlayer::State* state = m_frame_image_animation->FindState(NEW_ANIMATION)) {
            // The last pose is applied before the stop: a clip of 0.5 seconds is sampled at 0.5,
            // so the mark doesn't freeze halfway in.
            m_frame_image_animation->SampleAt(*state, state->GetLength());
            m_frame_image_animation->Stop();
        }
        return;
    }
    // The skips of the sequences after the stars' (the name's, the card's) must not take a new card's mark away.
    if (!m_new_mark_shown) SetNewObjectActive(false);
}

Ref<Sprite> Detail::GetTitleImageSprite() const {
    return TitleImage ? TitleImage->GetSprite() : nullptr;
}

void Detail::SetTitleImageSprite(Ref<Sprite> sprite) {
    if (TitleImage) TitleImage->SetSprite(sprite);
}

void Detail::SetTitleImageActive(bool active) {
    if (TitleImage) TitleImage->SetEnabled(active);
}

void Detail::SetNewObjectActive(bool active) {
    // Hiding the mark also forgets that it came in, so the next card starts fresh. Showing it
    // doesn't set the flag; only PlayNewAnimation does.
    if (!active) m_new_mark_shown = false;
    vqSceneObject::SetActive(NewImageObject, active);
}

void Detail::ForceUpdateSupportCard() {
    if (m_support_card) m_support_card->ForceUpdate();
}

void Detail::ResetCamera() {
    if (m_back_canvas_camera_trans && m_back_canvas_camera_init_pos)
        m_back_canvas_camera_trans->SetPosition(*m_back_canvas_camera_init_pos);
}

void Detail::OnDeleted() {
    // The member is emptied before the module is released, so nothing that runs during the release
    // can reach it through this panel.
    if (const auto module = std::exchange(m_support_card, nullptr))
        AppSupportCardHelper::ReleaseSupportCardModule(module);
    // Has to come before the transform is dropped, because ResetCamera does nothing without it.
    // The camera isn't left shifted after the panel is gone.
    ResetCamera();
    m_back_canvas_camera_trans = nullptr;
    if (m_koma_image) vqSceneObject::Delete(m_koma_image->GetSceneObject());
    m_koma_image = nullptr;
    vqScriptBase::OnDeleted();
}

// The sequence

void DetailSeq::Initialize(bool /*create_back_parent*/) {
    AppGachaObject2DAnimSeqBase::Initialize(true);
    const Ref<SceneObject> panel = GetNameTo2DObject(PANEL_NAME);
    m_menu_com = vqSceneObject::GetComponent<AppMenuGachaProductionDetail>(panel);
    if (m_menu_com) {
        m_menu_com->Initialize();
        const Ref<RectTransform> rect = RectTransform::Of(panel);
        // Anchors from zero to one with no size delta stretch the panel over its parent: in a
        // parent of 1920 by 1080 it is 1920 by 1080 as well.
        rect->SetAnchors(Vector2::ZERO, Vector2::ONE);
        rect->SetSizeDelta(Vector2::ZERO);
        rect->SetAnchoredPosition(Vector2::ZERO);
        rect->SetLocalScale(Vector3::ONE);
        // The panel stays hidden until Disp is called, even though its sequence is ready.
        m_menu_com->Hide();
    }

    const auto on_trigger = Bind(this, &DetailSeq::OnCommandTrigger);
    // Registers the one handler under the trigger's number; OnCommandTrigger reads the command's
    // first number to tell the cases apart.
    const auto bind = [&](std::string_view animation, eTrigger trigger) {
        SetCommandTriggerFunc(animation, ToInt(trigger), on_trigger);
    };
    bind("FadeOutWait", eTrigger::FadeOut);
    for (const char* animation : {"FadeInWait", "FadeInResult"}) bind(animation, eTrigger::FadeIn);
    // The star animations are named by rarity number, so a rarity of value 2 binds "2_StarIN".
    // Each gets the new mark trigger, whichever rarity the card turns out to have.
    for (const eRarity rare : AppRoomGacha::EmissionRarity) bind(Format("{0}_StarIN", ToInt(rare)), eTrigger::NewMark);
    for (const char* animation : {"Initialize", "FadeInWait", "FadeOutWait", "FadeInResult", "MemoryNameIN"})
        bind(animation, eTrigger::CameraBlur);
    // "FadeInWait" now has three triggers, under the numbers 1, 3 and 12: the fade, the blur and
    // the sound.
    bind("FadeInWait", eTrigger::RaritySound);
}

void DetailSeq::Execution() {
    AppGachaObject2DAnimSeqBase::Execution();
    if (m_menu_com) m_menu_com->Execution();
}

void DetailSeq::Skip() {
    AppGachaObject2DAnimSeqBase::Skip();
    if (m_menu_com) m_menu_com->Skip();
}

void DetailSeq::Dispose() {
    // Hiding first puts the camera back while the panel can still be reached; after the next line
    // it can't be, through this sequence.
    if (m_menu_com) m_menu_com->Hide();
    m_menu_com = nullptr;
    AppGachaObject2DAnimSeqBase::Dispose();
}

void DetailSeq::CreateSceneImage(const AppDbTable::AppMasterSupportCardData& card_master, Ref<Sprite> title_sprite,
                                 const std::string& title_name, bool is_new, const std::string& skill_discription) {
    // Kept for later, because the mark is decided only when the star animation fires its trigger.
    m_is_new = is_new;
    if (m_menu_com) m_menu_com->CreateSceneImage(card_master, std::move(title_sprite), title_name, skill_discription);
}

void DetailSeq::Disp() {
    if (m_menu_com) m_menu_com->Disp();
}

void DetailSeq::Hide() {
    if (m_menu_com) m_menu_com->Hide();
}

void DetailSeq::SetTitleImageActive(bool active) {
    if (m_menu_com) m_menu_com->SetTitleImageActive(active);
}

void DetailSeq::SetNewObjectActive(bool active) {
    if (m_menu_com) m_menu_com->SetNewObjectActive(active);
}

void DetailSeq::ResetCamera() {
    if (m_menu_com) m_menu_com->ResetCamera();
}

void DetailSeq::ForceUpdateSupportCard() {
    if (m_menu_com) m_menu_com->ForceUpdateSupportCard();
}

// Gives null for a rarity outside these three, and the caller then plays nothing.
const char* DetailSeq::GetRaritySound(eRarity rare) {
    switch (rare) {
        case eRarity::SR: return "se_s_g_rare_3";
        case eRarity::R: return "se_s_g_rare_2";
        case eRarity::N: return "se_s_g_rare_1";
        default: return nullptr;
    }
}

void DetailSeq::OnCommandTrigger(AppRootObject& root, float, const CommandRef& command) {
    if (!command) return;
    // Stays at -1 when no sound is started, as for a rarity without a label.
    int sound = -1;
    switch (static_cast<eTrigger>(command->Int(eCmdPrmIdx::Idx1))) {
        case eTrigger::FadeOut:
        case eTrigger::FadeIn:
            // No fade begins while the sequence is being skipped. Otherwise a first number of 1
            // reports a fade in and 0 a fade out, with the length taken from the command's text.
            if (!IsSkipping() && m_on_begin_fade) {
                const bool is_fade_in = command->Int(eCmdPrmIdx::Idx1) == ToInt(eTrigger::FadeIn);
                m_on_begin_fade(is_fade_in, GetTriggerTime(command), FADE_PATTERN);
            }
            return;
        case eTrigger::NewMark:
            // A card the player already has gets neither the mark nor its sound.
            if (!m_is_new) return;
            SetNewObjectActive(true);
            // Showing the mark alone wouldn't protect it: this call also sets the flag that keeps
            // it through later skips.
            if (m_menu_com) m_menu_com->PlayNewAnimation();
            sound = Vexa::AudioManager::PlaySEAtSequence(SE_CARD_NEW, Ref<SceneObject>());
            break;
        case eTrigger::CameraBlur:
            // Unlike the fades, the blur is passed on during a skip too.
            if (m_on_begin_camera_blur) m_on_begin_camera_blur(GetTriggerTime(command));
            return;
        case eTrigger::RaritySound:
            if (const char* label = GetRaritySound(m_current_rare))
                sound = Vexa::AudioManager::PlaySEAtSequence(label, Ref<SceneObject>());
            break;
        default: return;
    }
    // Skipping the sequence stops what it started.
    root.AddPlayingAudio(command, sound, {App2DAnimSeq::eClearFlag::OnSkip});
}
