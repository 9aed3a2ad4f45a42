/*
 * Shows one fighter on a panel that other screens borrow from the shared cache. Stock takes the
 * panel and runs InitFirst, Open fills it through Initialize and shows it, Close hides it and
 * drops the fighter, and Unstock ends it. The values are written at once, but the models come
 * later: RequestModel asks for them and OnEndModelLoad places and animates them. The status in
 * m_rno0 tells whether the description window is open, and the button and back handling depend on
 * it. DeleteCharacterDetailInfo is the shared cleanup of the back, hide and release paths.
 */
#include "menus/character/detail/AppMenuCharacterDetail.h"

#include <cmath>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/detail/AppMenuCharacterDetailDescriptionWindow.h"
#include "menus/character/model/AppMenuCharacterCreateHelper.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterDetail);

namespace {

using eStatusID = AppMenuCharacterDetail::eStatusID;
using eButtonID = AppMenuCharacterDetail::eButtonID;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eButtonMode = AppButtonStyleEvent::eButtonMode;
using eAbleEnableFlg = AppDataConst::eAbleEnableFlg;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr float APPEAL_FADE_TIME = 0.1f;

constexpr int TEXT_DATE = 1308;
constexpr int TEXT_WORKS_TITLE = 2508;
constexpr int TEXT_CHARACTER_TITLE = 2509;
constexpr int TEXT_VALID = 5082;
constexpr int TEXT_INVALID = 5083;
constexpr char NO_COOL_TIME[] = "--";

// A label that was not bound is passed over, so a layout may leave out any text written through
// here or SetNumber.
void SetText(const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetNumber(const Ref<vqGui::AppTextComponent>& label, int number) {
    SetText(label, AppMenuHelper::NumFormat(AppMenuConst::eNumType::Normal, number));
}

} // namespace

void AppMenuCharacterDetail::Describe(Fields<AppMenuCharacterDetail>& fields) {
    fields.Add("COMIC_DETAIL_BUTTON", &AppMenuCharacterDetail::COMIC_DETAIL_BUTTON);
    fields.Add("CHARACTER_DETAIL_BUTTON", &AppMenuCharacterDetail::CHARACTER_DETAIL_BUTTON);
    fields.Add("MODEL_ANIMATION_PANEL", &AppMenuCharacterDetail::MODEL_ANIMATION_PANEL);
    fields.Add("DATE_TEXT", &AppMenuCharacterDetail::DATE_TEXT);
    fields.Add("CHARACTER_NAME_TEXT", &AppMenuCharacterDetail::CHARACTER_NAME_TEXT);
    fields.Add("LEVEL_TEXT", &AppMenuCharacterDetail::LEVEL_TEXT);
    fields.Add("LEVEL_MAX_TEXT", &AppMenuCharacterDetail::LEVEL_MAX_TEXT);
    fields.Add("ATTACK_NUM_TEXT", &AppMenuCharacterDetail::ATTACK_NUM_TEXT);
    fields.Add("DEFENCE_NUM_TEXT", &AppMenuCharacterDetail::DEFENCE_NUM_TEXT);
    fields.Add("SP_SKILL_TEXT", &AppMenuCharacterDetail::SP_SKILL_TEXT);
    fields.Add("SP_SKILL_DETAIL_TEXT", &AppMenuCharacterDetail::SP_SKILL_DETAIL_TEXT);
    fields.Add("ATTACK_COUNT_TEXT", &AppMenuCharacterDetail::ATTACK_COUNT_TEXT);
    fields.Add("NOW_ATTACK_COUNT_TEXT", &AppMenuCharacterDetail::NOW_ATTACK_COUNT_TEXT);
    fields.Add("JUMP_COUNT_TEXT", &AppMenuCharacterDetail::JUMP_COUNT_TEXT);
    fields.Add("MAX_JUMP_COUNT_TEXT", &AppMenuCharacterDetail::MAX_JUMP_COUNT_TEXT);
    fields.Add("COOL_TIME_TEXT", &AppMenuCharacterDetail::COOL_TIME_TEXT);
    fields.Add("COOL_TIME_UNIT", &AppMenuCharacterDetail::COOL_TIME_UNIT);
    fields.Add("VALID_STEP", &AppMenuCharacterDetail::VALID_STEP);
    fields.Add("VALID_ATTACK_HARD", &AppMenuCharacterDetail::VALID_ATTACK_HARD);
    fields.Add("TITLE_IMAGE", &AppMenuCharacterDetail::TITLE_IMAGE);
    fields.Add("CHARACTER_ICON", &AppMenuCharacterDetail::CHARACTER_ICON);
    fields.Add("MASTER_MODEL_POSITION", &AppMenuCharacterDetail::MASTER_MODEL_POSITION);
    fields.Add("MASTER_MODEL_2ND_POSITION", &AppMenuCharacterDetail::MASTER_MODEL_2ND_POSITION);
    fields.Add("PARTNER_MODEL_POSITION", &AppMenuCharacterDetail::PARTNER_MODEL_POSITION);
}

void AppMenuCharacterDetail::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // The model space is fetched once and kept until MenuEndRelease, so a repeated InitFirst
    // reuses it.
    if (!m_model_bg_obj) {
        m_model_bg_obj = AppShareCacheObject::Instance().GetObject(MODEL_SPACE_PATH);
        if (m_model_bg_obj) {
            AppHierarchy::RegistBackCanvasMenu(m_model_bg_obj, AppUIHelper::eRectTransformType::StretchFill);
            // Starts hidden; Disp shows it together with the panel.
            m_model_bg_obj->SetActive(false);
        }
    }

    InitButtonEvent(BUTTON_GROUP, false);
    auto& buttons = AppButtonEventManager::Instance();
    for (const auto& [button, id] : {std::pair{COMIC_DETAIL_BUTTON, eButtonID::ComickDetail},
                                     std::pair{CHARACTER_DETAIL_BUTTON, eButtonID::CharacterDetail},
                                     std::pair{MODEL_ANIMATION_PANEL, eButtonID::AnimationPanel}}) {
        if (!button) continue;
        // The id is registered as the button's number within the group, and OnSelectButtonProcess
        // casts it back to eButtonID.
        buttons.RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject(),
                             AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuCharacterDetail::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    const auto* setting = std::any_cast<stSetting>(&data);
    // Data that holds no stSetting ends the call here: the callback and the background have
    // changed by now, but the status has not, and no initialized report goes out.
    if (!setting) return;
    // Kept for is_del_effect, which DeleteCharacterDetailInfo reads long after this call.
    m_setting = *setting;
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // Must come before InitDetail, which reads the record and its master row without checking
    // them.
    if (!SetCharacterData(setting->chara_data)) return;

    InitButtonStyle();
    InitDetail();
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

// Accepts only a record that has its master row; a refused one leaves the current fighter in
// place. A partner id below 1 means no partner, and a partner whose row is not found does not make
// the call fail.
bool AppMenuCharacterDetail::SetCharacterData(const std::shared_ptr<AppCharaDetailData>& data) {
    if (!data || !data->GetCharaMaster()) return false;
    m_character_data = data;
    const int partner_id = data->GetCharaMaster()->partner_chara_id;
    if (partner_id >= 1) {
        if (const auto partner = AppMasterCharaDataHelper::Get(partner_id)) {
            // Held so that DeleteCharacterDetailInfo can hand the partner's row back by its
            // master_id.
            m_partner_master_data = Make<AppCharaDetailData>(partner.get());
        }
    }
    return true;
}

// Puts the two description buttons into their resting look, both when a fighter is shown and when
// the description window closes.
void AppMenuCharacterDetail::InitButtonStyle() {
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    for (const eButtonID id : {eButtonID::ComickDetail, eButtonID::CharacterDetail}) {
        styles.SetStyleButtonModeRate(false, BUTTON_GROUP, ToInt(id), eButtonMode::Negative, true, true, true);
    }
}

void AppMenuCharacterDetail::InitDetail() {
    // The works row stays across calls until Hide or MenuEndRelease clears it, and the clearing is
    // what lets the next fighter read its own works.
    if (!m_works_data) m_works_data = AppMasterWorksDataHelper::Get(m_character_data->works_id);
    RequestModel();
    InitCharacterIcon();
    InitValues();
}

void AppMenuCharacterDetail::RequestModel() {
    // The former pair goes first, so OnFrame does not go on driving old models while the new ones
    // load.
    DeleteModelObject();
    AppMenuCharacterCreater::stRequestInfo request;
    request.main_chara_master_data = m_character_data->GetCharaMaster();
    request.is_partner = true;
    // The appeal effects of both fighters are requested with the models, since a tap on the
    // animation panel can ask for them at any time afterwards.
    request.main_chara_effect_name_list = {PLAY_ANIM_NAME};
    request.partner_chara_effect_name_list = {PLAY_ANIM_NAME};
    // The answer comes to OnEndModelLoad; DeleteCharacterDetailInfo finds a pending request again
    // by this same binding.
    AppMenuCharacterCreateHelper::Request(MODEL_GROUP, std::move(request),
                                          Bind(this, &AppMenuCharacterDetail::OnEndModelLoad));
}

// m_icon_id_str links this with ReleaseCharacterIcon: it names the icon to be given back later.
void AppMenuCharacterDetail::InitCharacterIcon() {
    AppMenuHelper::ShowHeldSprite(CHARACTER_ICON, eCategory::CharacterIcon,
                                  m_character_data ? m_character_data->GetCharaMaster()->resource_idstr : std::string(),
                                  m_icon_id_str);
}

void AppMenuCharacterDetail::ReleaseCharacterIcon() {
    AppMenuHelper::ReleaseHeldSprite(eCategory::CharacterIcon, m_icon_id_str);
}

// Needs m_character_data with a master row, which SetCharacterData has ensured. Level, attack,
// defence and the counts come from the fighter's record, while the name and the special's texts
// come from the master row.
void AppMenuCharacterDetail::InitValues() {
    const AppCharaDetailData& chara = *m_character_data;
    const auto& master = *chara.GetCharaMaster();
    SetText(CHARACTER_NAME_TEXT, master.name);
    SetNumber(LEVEL_TEXT, chara.level);
    SetNumber(LEVEL_MAX_TEXT, chara.avail_level_max);
    SetNumber(ATTACK_NUM_TEXT, chara.m_btl_attack);
    SetNumber(DEFENCE_NUM_TEXT, chara.m_btl_defence);
    SetText(SP_SKILL_TEXT, master.sp_name);
    SetText(SP_SKILL_DETAIL_TEXT, master.sp_description);
    SetText(DATE_TEXT, AppLocalize::GetMsg(TEXT_DATE));
    AppMenuHelper::ShowWorksTitle(TITLE_IMAGE, m_works_data.get(), m_works_id_str);
    SetNumber(ATTACK_COUNT_TEXT, chara.btl_init_atk_num);
    SetNumber(NOW_ATTACK_COUNT_TEXT, chara.btl_atk_num);
    // Jump counts pass through the helper instead of being shown raw, so the start value and the
    // maximum are converted alike.
    SetNumber(JUMP_COUNT_TEXT, AppMenuHelper::GetCharaJumpNum(chara.btl_init_air_jump_num));
    SetNumber(MAX_JUMP_COUNT_TEXT, AppMenuHelper::GetCharaJumpNum(chara.btl_air_jump_max));
    // Number and unit are handled as a pair, and a layout that lacks either shows neither anew.
    if (COOL_TIME_TEXT && COOL_TIME_UNIT) {
        const bool has_special = chara.IsEnableInitFlag(eAbleEnableFlg::AttackSp);
        if (has_special) {
            // Rounded down to a whole number: 12.7 shows as 12, and 0.9 as 0.
            SetNumber(COOL_TIME_TEXT, static_cast<int>(std::floor(chara.btl_cool_down_time_sp)));
        } else {
            SetText(COOL_TIME_TEXT, NO_COOL_TIME);
        }
        // The unit is hidden beside the dashes, as there is no time for it to measure.
        COOL_TIME_UNIT->GetSceneObject()->SetActive(has_special);
    }
    // Words a flag of the fighter's initial abilities as valid or invalid, for the step and the
    // hard attack alike.
    const auto valid = [&](eAbleEnableFlg flag) {
        return AppLocalize::GetMsg(chara.IsEnableInitFlag(flag) ? TEXT_VALID : TEXT_INVALID);
    };
    SetText(VALID_STEP, valid(eAbleEnableFlg::Step));
    SetText(VALID_ATTACK_HARD, valid(eAbleEnableFlg::AttackHard));
}

void AppMenuCharacterDetail::OnEndModelLoad(int, const std::shared_ptr<AppMenuPairCharacterInfo>& pair_chara,
                                            const AppMenuCharacterCreater::stRequestInfo&) {
    // Stored ahead of the check, so a pair that came without a member list is still released by
    // DeleteModelObject.
    m_chara_obj_info = pair_chara;
    if (!pair_chara || !pair_chara->GetMemberList()) return;

    PlaceModels(pair_chara, MASTER_MODEL_POSITION, MASTER_MODEL_2ND_POSITION, PARTNER_MODEL_POSITION);
    // Registered before the first animation starts, so the end of any later appeal is reported.
    pair_chara->RegistEndAnimationCallBack(Bind(this, &AppMenuCharacterDetail::OnEndModelAnimation));
    AppMenuHelper::PlayModelAnimation(pair_chara, IDLE_ANIM_NAME, 0, false);
}

// Static and free of panel state, so other screens can place their own pairs with it. The pair
// must not be null; OnEndModelLoad checks that before calling.
void AppMenuCharacterDetail::PlaceModels(const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                                         Ref<Transform> main_position, Ref<Transform> main_2nd_position,
                                         Ref<Transform> partner_position) {
    // Both must hold: a fighter without a partner, or with one that normally stands elsewhere,
    // takes the main place.
    const bool beside = pair->IsExistPartner() && pair->IsNormallyNextToPartner();
    const Ref<Transform> place = beside ? main_2nd_position : main_position;
    AppMenuPairCharacterInfo::stPlacement placement{.look_at_camera = true, .use_partner_offset = true};
    // Without a place, position, scale and rotation keep the defaults of stPlacement and only the
    // two flags are set.
    if (place) {
        placement.local_pos = place->GetLocalPosition();
        placement.local_scale = place->GetLocalScale();
        placement.local_rotation = place->GetLocalRotation();
    }
    pair->Initialize(AppHierarchy::eCanvasType::Middle, partner_position, placement);
}

bool AppMenuCharacterDetail::Stock(Ref<Component> parent, OnSelectBackEnd on_back, Ref<SceneObject>& obj,
                                   Ref<AppMenuCharacterDetail>& com) {
    // An already stocked panel is left as it is, with the parent and callback of the first call;
    // the ones given now are ignored.
    if (com) return true;
    const Ref<SceneObject> object = AppShareCacheObject::Instance().GetMenuObject(DETAIL_PATH);
    const auto detail = object ? object->GetComponent<AppMenuCharacterDetail>() : nullptr;
    if (!detail) {
        // An object without the detail component goes straight back to the cache, and the caller's
        // two references stay untouched.
        if (object) AppShareCacheObject::Instance().DeleteObject(object);
        return false;
    }
    obj = object;
    com = detail;
    AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::StretchFill, false);
    detail->SetParentComponent(parent);
    // Hides the panel before InitFirst, so it does not appear until Open.
    detail->SetDefault();
    const auto callbacks = Make<cCallbackInfo>();
    // Standby and initialized reports need no answer here, so empty handlers stand in for them.
    callbacks->onStandby = Bind(detail, [](Ref<Component>) {});
    callbacks->onInitialized = Bind(detail, [](Ref<Component>) {});
    callbacks->onSelBackEnd = std::move(on_back);
    detail->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

// Gives the panel a fresh callback set for this showing. It carries no standby handler because
// Initialize reports only that it is initialized.
void AppMenuCharacterDetail::Open(stSetting setting, OnSelectBackEnd on_back) {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, [](Ref<Component>) {});
    callbacks->onSelBackEnd = std::move(on_back);
    // The setting travels inside a std::any and must arrive as exactly stSetting, the type
    // Initialize casts to. Filling comes before Disp, so the former fighter's values are not
    // shown.
    Initialize(std::move(setting), callbacks);
    SetActiveInput(true);
    Disp();
}

void AppMenuCharacterDetail::Close() {
    Hide();
    SetActiveInput(false);
}

// Leaves both references null, which lets a later Stock fetch the panel again, and a second call
// finds nothing to do. The component ends its work before its object goes to the cache.
void AppMenuCharacterDetail::Unstock(Ref<SceneObject>& obj, Ref<AppMenuCharacterDetail>& com) {
    if (com) com->MenuEndRelease();
    if (const Ref<SceneObject> detail = std::exchange(obj, nullptr))
        AppShareCacheObject::Instance().DeleteObject(detail);
    com = nullptr;
}

void AppMenuCharacterDetail::OnEndModelAnimation(const std::shared_ptr<AppMenuCharacterBase>& com) {
    // Only the end of the appeal matters; when the idle animation ends, nothing is restarted here.
    if (!com || com->GetCurrentAnimationName() != PLAY_ANIM_NAME) return;
    com->ResetModel();
    com->ChgAnim(IDLE_ANIM_NAME, 0, 0, true);
}

// Called each frame by OnFrame. There is no pair while models are loading or after they were
// released, and then it does nothing.
void AppMenuCharacterDetail::UpdateModel() {
    if (m_chara_obj_info) m_chara_obj_info->ExecutionMember();
}

void AppMenuCharacterDetail::DeleteModelObject() {
    // The member is emptied before the release, so a repeated call finds null and the pair is
    // released once.
    if (const auto pair = std::exchange(m_chara_obj_info, nullptr)) pair->Release(true);
}

// Turns a press into an action by the button's registered number. While the description window is
// open the two description buttons do nothing, but the model can still be tapped.
void AppMenuCharacterDetail::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    const bool window_open = GetStatus() == eStatusID::DetailWindow;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::ComickDetail:
            if (window_open || !m_character_data) return;
            // Asks again if InitDetail found no works row; without one the press has no effect.
            if (!m_works_data) m_works_data = AppMasterWorksDataHelper::Get(m_character_data->works_id);
            if (!m_works_data) return;
            return ShowDescriptionWindow(AppLocalize::GetMsg(TEXT_WORKS_TITLE), m_works_data->description);
        case eButtonID::CharacterDetail:
            if (window_open || !m_character_data) return;
            return ShowDescriptionWindow(AppLocalize::GetMsg(TEXT_CHARACTER_TITLE),
                                         m_character_data->GetCharaMaster()->description);
        case eButtonID::AnimationPanel:
            return AppMenuHelper::PlayModelAnimation(m_chara_obj_info, PLAY_ANIM_NAME, APPEAL_FADE_TIME, false);
        case eButtonID::DetailWindowClose:
            // Starts the closing only. The status and the return button are restored in
            // OnHideDetailWnd, which the window receives as on_close.
            if (window_open && m_description_window_com) m_description_window_com->Close();
            return;
        case eButtonID::DetailWindow: return;
    }
}

// The window is made at the first request and then kept for later ones, each opening with its own
// title and text. If it cannot be had, the status and the return button stay unchanged.
void AppMenuCharacterDetail::ShowDescriptionWindow(const std::string& title, const std::string& mess) {
    if (!m_description_window_com) {
        m_description_window_obj = AppShareCacheObject::Instance().GetObject(DESCRIPTION_WINDOW_PATH);
        m_description_window_com =
            m_description_window_obj ? m_description_window_obj->GetComponent<AppMenuCharacterDetailDescriptionWindow>()
                                     : nullptr;
    }
    if (!m_description_window_com) return;
    AppHierarchy::RegistTopMostMenuSafe(m_description_window_obj, AppUIHelper::eRectTransformType::Center, true);
    // The window's close button joins this panel's group, so its press comes back to
    // OnSelectButtonProcess as DetailWindowClose.
    m_description_window_com->Open({.btn_gp = BUTTON_GROUP,
                                    .close_btn_pri = ToInt(eButtonID::DetailWindowClose),
                                    .on_close = Bind(this, &AppMenuCharacterDetail::OnHideDetailWnd),
                                    .title = title,
                                    .message = mess});
    // Off for as long as the window is open; OnHideDetailWnd turns it on again.
    AppMenuReturnButton::Enable(false);
    SetStatus(eStatusID::DetailWindow);
}

// The counterpart of ShowDescriptionWindow: it restores the button look, the return button and the
// Active status, after which the description buttons respond again.
void AppMenuCharacterDetail::OnHideDetailWnd() {
    InitButtonStyle();
    AppMenuReturnButton::Enable(true);
    SetStatus(eStatusID::Active);
}

bool AppMenuCharacterDetail::OnBackMenu() {
    if (GetStatus() == eStatusID::DetailWindow &&
        AppMenuReturnButton::GetReturnEventType() != AppMenuReturnButton::eReturnEventType::ReturnButton) {
        // The window closes through its own button, which the back key presses.
        return true;
    }
    // The fighter is let go before the host hears of it, so a host's back handler must not count
    // on the panel's models or record. Hide, if called next, runs the same cleanup again.
    DeleteCharacterDetailInfo();
    SetStatus(eStatusID::EndMenu);
    return CallOnSelBackEnd(this, {});
}

// Lets go of what belongs to the shown fighter but keeps the works row and the panel's own
// objects. It can run several times for one fighter, from OnBackMenu, Hide and MenuEndRelease, so
// the models and the partner are emptied as they are released.
void AppMenuCharacterDetail::DeleteCharacterDetailInfo() {
    ReleaseCharacterIcon();
    const int handle = AppMenuCharacterCreateHelper::GetHandle(Bind(this, &AppMenuCharacterDetail::OnEndModelLoad));
    // A negative handle means there is nothing to cancel. Cancelling comes before the models are
    // deleted, so a late load does not put a pair back into a panel that has been cleaned up.
    if (handle >= 0) AppMenuCharacterCreateHelper::CancelRequest(handle);
    DeleteModelObject();
    AppEffectManager::Delete(m_setting.is_del_effect);
    m_character_data = nullptr;
    if (const auto partner = std::exchange(m_partner_master_data, nullptr)) {
        // The row goes back first, because its id is read from the record that Dispose then ends.
        AppMasterCharaDataHelper::Delete(partner->master_id);
        partner->Dispose();
    }
}

void AppMenuCharacterDetail::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
    // The model space was registered on the back canvas and not under the panel, so SetDefault,
    // Disp and Hide each switch it separately.
    if (m_model_bg_obj) m_model_bg_obj->SetActive(false);
}

void AppMenuCharacterDetail::Disp() {
    SetActive(true);
    if (m_model_bg_obj) m_model_bg_obj->SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuCharacterDetail::Hide() {
    SetActive(false);
    DeleteCharacterDetailInfo();
    // Cleared here and not in DeleteCharacterDetailInfo; InitDetail would otherwise keep the works
    // of the last fighter for the next one.
    m_works_data = nullptr;
    if (m_model_bg_obj) m_model_bg_obj->SetActive(false);
    // If the panel is taken away while the description window is open, the window is hidden with
    // it, without waiting for its close button.
    if (GetStatus() == eStatusID::DetailWindow && m_description_window_com) m_description_window_com->HideForce();
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    AppMenuReturnButton::Hide({});
}

// Ends the panel for good: it gives back the button group, the title picture, the model space, the
// fighter and the description window. Hide keeps the group, the space and the window for the next
// showing, so they are released only here.
void AppMenuCharacterDetail::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    // Takes away the buttons InitFirst registered, together with the window's close button, which
    // shares the group.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppMenuHelper::ReleaseWorksTitle(m_works_id_str);
    if (const Ref<SceneObject> space = std::exchange(m_model_bg_obj, nullptr)) {
        AppShareCacheObject::Instance().DeleteObject(space);
    }
    DeleteCharacterDetailInfo();
    m_works_data = nullptr;
    if (const Ref<SceneObject> window = std::exchange(m_description_window_obj, nullptr)) {
        // The window's component is released while its object is still held, and only then does
        // the object go back to the cache.
        if (m_description_window_com) m_description_window_com->Release();
        AppShareCacheObject::Instance().DeleteObject(window);
    }
    m_description_window_com = nullptr;
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // Zero is eStatusID::Invalid, the first enumerator, so GetStatus no longer reports an open
    // window or an active panel.
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}
