/*
 * Runs the detail page of one support card: its picture, numbers, skill text, favourite switch and
 * full-size view. InitFirst prepares the buttons and the request flow, Initialize then takes a
 * card and fills the page, Disp and Hide show and leave it, and MenuEndRelease gives everything
 * back. The status decides what a tap or the back key means: Active for the plain page,
 * DetailWindow while the small window is open, DispPanel while the picture is enlarged. The
 * picture lives in m_support_card, a module kept from one card to the next until the end.
 */
#include "menus/supportcard/AppMenuSupportCardDetail.h"

#include "app/AppApplicationManager.h"
#include "app/AppUIHelper.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/AppSupportCardPanel.h"
#include "net/http/requests/UpgradeRequests.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/number/AppNumberAnimation.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardDetail);

namespace {

using Detail = AppMenuSupportCardDetail;
using eStatusID = Detail::eStatusID;
using eButtonID = Detail::eButtonID;
using eAnimationType = AppMenuSupportCardDetailAnimation::eAnimationType;
using eButtonMode = AppButtonStyleEvent::eButtonMode;
using eFavoriteFlg = AppDataConst::eFavoriteFlg;
using eFrontFilter = AppFilterControl::eFrontFilterFlgID;
using eBackFilter = AppFilterControl::eBackFilterFlgID;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

// Message ids for AppLocalize::GetMsg. TEXT_SKILL is a pattern filled with the works' name and
// then the skill's name; TEXT_NO_SKILL is used as it is.
constexpr int TEXT_EXP_UNIT = 1612;
constexpr int TEXT_FAVORITE_ON = 1807;
constexpr int TEXT_FAVORITE_OFF = 1808;
constexpr int TEXT_SKILL = 2512;
constexpr int TEXT_NO_SKILL = 2430;

// What the page shows where it has nothing to tell yet.
constexpr char UNKNOWN_USE_COUNT[] = "???回";
constexpr char UNKNOWN[] = "???";

/// The sprite of a lit limit-break mark, and of one still to come.
constexpr int LIMIT_BREAK_LIT = 1;
constexpr int LIMIT_BREAK_UNLIT = 0;

// This and the helpers below skip a part that is not set, so the page can be filled without a
// check at each call.
void SetText(const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
    if (label) label->SetText(text, true);
}

void SetNumber(const Ref<vqGui::AppTextComponent>& label, int number) {
    SetText(label, std::to_string(number));
}

void SetObjectActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class Part>
void SetPartActive(const Ref<Part>& part, bool active) {
    if (part) part->GetSceneObject()->SetActive(active);
}

} // namespace

void Detail::Describe(Fields<Detail>& fields) {
    fields.Add("COMIC_DETAIL_BUTTON", &Detail::COMIC_DETAIL_BUTTON);
    fields.Add("SCENE_DETAIL_BUTTON", &Detail::SCENE_DETAIL_BUTTON);
    fields.Add("FAVORITE_ON_BUTTON", &Detail::FAVORITE_ON_BUTTON);
    fields.Add("FAVORITE_OFF_BUTTON", &Detail::FAVORITE_OFF_BUTTON);
    fields.Add("DATE_TEXT", &Detail::DATE_TEXT);
    fields.Add("TITLE_IMAGE", &Detail::TITLE_IMAGE);
    fields.Add("SUPPORT_CARD_NAME", &Detail::SUPPORT_CARD_NAME);
    fields.Add("LEVEL_TEXT", &Detail::LEVEL_TEXT);
    fields.Add("LIMIT_BREAK_ICON_INFO", &Detail::LIMIT_BREAK_ICON_INFO);
    fields.Add("ATTACK_NUM_TEXT", &Detail::ATTACK_NUM_TEXT);
    fields.Add("DEFENCE_NUM_TEXT", &Detail::DEFENCE_NUM_TEXT);
    fields.Add("USE_NUM_TEXT", &Detail::USE_NUM_TEXT);
    fields.Add("EFFICACY_TITLE_TEXT", &Detail::EFFICACY_TITLE_TEXT);
    fields.Add("NEXT_LEVEL_TEXT", &Detail::NEXT_LEVEL_TEXT);
    fields.Add("NEXT_LEVEL_SLIDER", &Detail::NEXT_LEVEL_SLIDER);
    fields.Add("RARE_ICON_LIST", &Detail::RARE_ICON_LIST);
    fields.Add("DETAIL_WINDOW", &Detail::DETAIL_WINDOW);
    fields.Add("DETAIL_WINDOW_TEXT", &Detail::DETAIL_WINDOW_TEXT);
    fields.Add("LOCK_ICON", &Detail::LOCK_ICON);
    fields.Add("LOCK_ICON_PARENT", &Detail::LOCK_ICON_PARENT);
    fields.Add("MAX_LEVEL_TEXT", &Detail::MAX_LEVEL_TEXT);
    fields.Add("SKILL_DESCRIPTION", &Detail::SKILL_DESCRIPTION);
    fields.Add("ATTENTION_MESSAGE", &Detail::ATTENTION_MESSAGE);
}

// Setting up

void Detail::InitFirst(const std::any& data) {
    // The settings are optional: data of another type, or none, leaves the current ones in place.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // The flow is made once and reused when the page is prepared again; only MenuEndRelease drops
    // it.
    if (!m_req_user_support_card_favorite_flow) {
        m_req_user_support_card_favorite_flow = Make<AppMenuHttpReqUserSupportCardFavoriteFlow>();
    }
    m_backkey_process_priid = AppBackKey::eProcessPriId::Menu;
    InitButton();
    SetLockIconActive(true);
    SetAttentionMessage(false);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void Detail::InitButton() {
    InitButtonEvent(BUTTON_GROUP, false);
    auto& buttons = AppButtonEventManager::Instance();
    // Buttons are registered by scene object, and a missing one is passed over. The picture's
    // button is not among them, since it belongs to the panel and is added in InitSceneImage.
    const auto regist = [&](const Ref<SceneObject>& object, eButtonID id) {
        if (!object) return;
        buttons.RegistButton(BUTTON_GROUP, ToInt(id), object, AppButtonEventManager::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
    };
    if (SCENE_DETAIL_BUTTON) regist(SCENE_DETAIL_BUTTON->GetSceneObject(), eButtonID::SceneDetail);
    regist(DETAIL_WINDOW, eButtonID::DetailWindow);
    if (FAVORITE_ON_BUTTON) regist(FAVORITE_ON_BUTTON->GetSceneObject(), eButtonID::FavoriteOn);
    if (FAVORITE_OFF_BUTTON) regist(FAVORITE_OFF_BUTTON->GetSceneObject(), eButtonID::FavoriteOff);
}

void Detail::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    // Without a usable card the method stops here: the status does not become Active,
    // m_is_initialized is not set and CallOnInitialized is not reached. Everything below relies on
    // both the card and its master row being present.
    if (!SetSupportCardData(data)) return;

    InitDetail();
    SetSceneDetailButtonStyle(false);
    HideDetailWindow();
    m_favorite = m_support_card_data->favorite_flg == ToInt(eFavoriteFlg::Favorite);
    SetFavoriteButtonActive(m_favorite);
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
}

// Accepts a boxed shared pointer to a player's row, to a master row or to a ready detail record.
// The any_cast matches the exact type only, so a raw pointer or a pointer to const counts as
// another kind. A null pointer or empty data returns false and leaves the previous card untouched,
// while another kind falls through to the last check and succeeds if the card already held has a
// master row.
bool Detail::SetSupportCardData(const std::any& data) {
    if (const auto* row = std::any_cast<std::shared_ptr<AppDbTable::AppUserSupportCardData>>(&data)) {
        if (!*row) return false;
        m_support_card_data = Make<AppSupportCardDetailData>(**row);
    } else if (const auto* master = std::any_cast<std::shared_ptr<AppDbTable::AppMasterSupportCardData>>(&data)) {
        if (!*master) return false;
        m_support_card_data = Make<AppSupportCardDetailData>(**master);
    } else if (const auto* record = std::any_cast<std::shared_ptr<AppSupportCardDetailData>>(&data)) {
        if (!*record) return false;
        // The record is shared with the caller, not copied, so the Dispose in MenuEndRelease
        // reaches the caller's record as well.
        m_support_card_data = *record;
    } else if (!data.has_value()) {
        return false;
    }
    // Something of another kind leaves the card that was there.
    if (m_support_card_data && m_support_card_data->GetSupportCardMaster()) return true;
    // A card without a master row is dropped, because InitDetail and InitSkill dereference that
    // row unchecked.
    m_support_card_data = nullptr;
    return false;
}

// Needs m_support_card_data with a master row, which SetSupportCardData has made sure of by the
// time Initialize calls this.
void Detail::InitDetail() {
    const AppSupportCardDetailData& card = *m_support_card_data;
    const auto& master = *card.GetSupportCardMaster();
    // The works row is looked up only when none is held. Hide and MenuEndRelease clear it, which
    // is what lets the next card find its own works.
    if (!m_works_data) m_works_data = AppMasterWorksDataHelper::Get(master.works_id);
    AppMenuHelper::ShowWorksTitle(TITLE_IMAGE, m_works_data.get(), m_works_id_str);
    InitSceneImage();
    if (LOCK_ICON) LOCK_ICON->GetSceneObject()->SetActive(card.favorite_flg != 0);
    // The highest level depends on how far the card has been broken, so it is asked for by lb_num
    // and not read as a fixed value.
    SetNumber(MAX_LEVEL_TEXT, master.GetLevelMaxByLb(card.lb_num));
    AppSupportCardHelper::ShowRarityIcons(RARE_ICON_LIST, card.rarity);
    SetText(SUPPORT_CARD_NAME, master.name);
    SetNumber(LEVEL_TEXT, card.level);
    InitLimitBreak();
    SetNumber(ATTACK_NUM_TEXT, card.m_btl_attack);
    SetNumber(DEFENCE_NUM_TEXT, card.m_btl_defence);
    SetText(USE_NUM_TEXT, UNKNOWN_USE_COUNT);
    SetText(NEXT_LEVEL_TEXT, std::to_string(card.exp) + AppLocalize::GetMsg(TEXT_EXP_UNIT));
    InitSkill();
    SetText(DATE_TEXT, UNKNOWN);
}

// The module is created for the first card and filled anew for later ones. Its button is
// registered after InitializeSceneImage, once the panel can be asked for it, and Hide removes it
// again.
void Detail::InitSceneImage() {
    if (!m_support_card) m_support_card = Make<AppSupportCardHelper::SupportCardSceneModule>();
    AppSupportCardHelper::InitializeSceneImage(m_support_card, m_support_card_data.get());
    const Ref<AppSupportCardPanel> panel = m_support_card->SupportCardPanel;
    if (panel && panel->GetButton()) {
        AppButtonEventManager::Instance().RegistButton(
            BUTTON_GROUP, ToInt(eButtonID::SceneImage), panel->GetButton()->GetSceneObject(),
            AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
}

void Detail::InitLimitBreak() {
    // A card never broken has `lb_num` 1, so one mark fewer is lit.
    for (int i = 0; i < static_cast<int>(LIMIT_BREAK_ICON_INFO.size()); ++i) {
        if (const Ref<AppImageStyleComponent> mark = LIMIT_BREAK_ICON_INFO[i]) {
            // With lb_num 3, marks 0 and 1 are lit (1 < 3, 2 < 3) and mark 2 is not (3 < 3 fails).
            // With lb_num 1 none is lit, since 1 < 1 already fails for the first mark.
            mark->SetSpriteStyle(i + 1 < m_support_card_data->lb_num ? LIMIT_BREAK_LIT : LIMIT_BREAK_UNLIT);
        }
    }
}

void Detail::InitSkill() {
    SetText(EFFICACY_TITLE_TEXT, UNKNOWN);
    const auto& master = *m_support_card_data->GetSupportCardMaster();
    const auto works = AppMasterWorksDataHelper::Get(master.works_id);
    // A missing works row gives an empty name, so the skill text can still be built; a missing
    // skill row switches to the other message.
    const std::string works_name = works ? works->name : std::string();
    const auto skill = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(master.skill_id);
    SetText(SKILL_DESCRIPTION, skill ? Format(AppLocalize::GetMsg(TEXT_SKILL), works_name, skill->name)
                                     : AppLocalize::GetMsg(TEXT_NO_SKILL));
}

// What is shown

void Detail::SetFavoriteButtonActive(bool favorite) {
    // The two buttons share one place in the logic: exactly one is active, and FAVORITE_ON_BUTTON
    // is the one seen while the card is a favourite. The lock icon follows the same flag.
    SetPartActive(FAVORITE_ON_BUTTON, favorite);
    SetPartActive(FAVORITE_OFF_BUTTON, !favorite);
    SetPartActive(LOCK_ICON, favorite);
}

// Positive goes with the open detail window and Negative with the closed one, so callers change
// the style and the window together.
void Detail::SetSceneDetailButtonStyle(bool active) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeRate(
        false, BUTTON_GROUP, ToInt(eButtonID::SceneDetail), active ? eButtonMode::Positive : eButtonMode::Negative,
        true, true, true);
}

void Detail::HideDetailWindow() {
    SetObjectActive(DETAIL_WINDOW, false);
}

// The player's own card gets the lock area and any other card the attention message, never both.
// InitFirst starts with the state for an own card.
void Detail::ChangeDispType(bool own_data) {
    SetLockIconActive(own_data);
    SetAttentionMessage(!own_data);
}

void Detail::SetLockIconActive(bool active) {
    SetObjectActive(LOCK_ICON_PARENT, active);
}

void Detail::SetAttentionMessage(bool active) {
    SetObjectActive(ATTENTION_MESSAGE, active);
}

// Puts the page back to its closed look but keeps the card and the picture module; those are let
// go in MenuEndRelease.
void Detail::SetDefault() {
    AppScriptBaseDateLineMenuExtend::SetDefault();
    SetActive(false);
    SetSceneDetailButtonStyle(false);
    HideDetailWindow();
}

void Detail::Disp() {
    AppScriptBaseDateLineMenuExtend::Disp();
    SetActive(true);
    // The module exists only after a card has been set up, so before that the page is merely
    // activated.
    if (!m_support_card) return;
    if (const Ref<AppMenuSupportCardDetailAnimation> animation = GetAnimation()) {
        // The end callback has to be in place before the picture can be enlarged, because
        // OnEndAnimationCallback is what undoes the enlarging.
        animation->Initialize(Bind(this, &Detail::OnEndAnimationCallback));
    }
    m_support_card->Disp(m_backkey_process_priid);
}

void Detail::Hide() {
    AppScriptBaseDateLineMenuExtend::Hide();
    SetActive(false);
    // Cleared before the early return below, so the works row is forgotten even when no picture
    // was ever made.
    m_works_data = nullptr;
    if (!m_support_card) return;
    const Ref<AppSupportCardPanel> panel = m_support_card->SupportCardPanel;
    if (panel && panel->GetButton()) {
        // Only the panel's button leaves the group; the page's own buttons stay registered until
        // MenuEndRelease. The next InitSceneImage registers the panel's button again.
        AppButtonEventManager::Instance().DeleteButton(BUTTON_GROUP, panel->GetButton()->GetSceneObject());
    }
    m_support_card->Hide();
}

// Null when there is no module, no panel or no animation on the panel. A non-null result therefore
// also proves that m_support_card and its panel exist, which OnEndAnimationCallback relies on.
Ref<AppMenuSupportCardDetailAnimation> Detail::GetAnimation() const {
    const Ref<AppSupportCardPanel> panel = m_support_card ? m_support_card->SupportCardPanel : nullptr;
    return panel ? panel->Animation : nullptr;
}

// Taps and back

void Detail::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    const Ref<SceneObject> tapped = info.button;
    // While the detail window is open, a tap on the window itself closes it and every other tap is
    // swallowed, so the favourite or the picture cannot be reached behind it.
    if (GetStatus() == eStatusID::DetailWindow) {
        if (!DETAIL_WINDOW || tapped != DETAIL_WINDOW) return;
        SetSceneDetailButtonStyle(false);
        HideDetailWindow();
        SetStatus(eStatusID::Active);
        return;
    }
    const Ref<AppSupportCardPanel> panel = m_support_card ? m_support_card->SupportCardPanel : nullptr;
    if (panel && panel->GetButton() && tapped == panel->GetButton()->GetSceneObject()) return ZoomPicture();
    if (SCENE_DETAIL_BUTTON && tapped == SCENE_DETAIL_BUTTON->GetSceneObject()) {
        SetSceneDetailButtonStyle(true);
        if (!DETAIL_WINDOW) return;
        SetText(DETAIL_WINDOW_TEXT, UNKNOWN);
        DETAIL_WINDOW->SetActive(true);
        // The status is what sends the next tap, and the back key in OnBackMenu, to the window
        // instead of the page.
        SetStatus(eStatusID::DetailWindow);
        return;
    }
    // The buttons show the present state, so a tap asks for the opposite: the ON button requests
    // None and the OFF button requests Favorite.
    if (FAVORITE_ON_BUTTON && tapped == FAVORITE_ON_BUTTON->GetSceneObject()) {
        return RequestUserSupportCardFavorite(eFavoriteFlg::None);
    }
    if (FAVORITE_OFF_BUTTON && tapped == FAVORITE_OFF_BUTTON->GetSceneObject()) {
        return RequestUserSupportCardFavorite(eFavoriteFlg::Favorite);
    }
}

// Lifts the animated picture out of the panel and attaches it between two filters. The clear front
// filter receives the next tap and passes it to OnClickFilterCallback. The back key limit and the
// DispPanel status last until OnEndAnimationCallback, so each step added here needs its
// counterpart there.
void Detail::ZoomPicture() {
    const Ref<AppMenuSupportCardDetailAnimation> animation = GetAnimation();
    if (!animation || animation->IsPlaying()) return;
    SetStatus(eStatusID::DispPanel);
    AppApplicationManager::SetLimitBackKeyMenu(true);
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, eBackFilter::Normal);
    AppFilterControl::AttachMenu(animation->GetSceneObject(), AppUIHelper::eRectTransformType::TypeMax);
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear, eFrontFilter::Normal);
    AppFilterControl::RegistFrontOnFilterClick(Bind(this, &Detail::OnClickFilterCallback));
    animation->PlayAnimation(eAnimationType::Start);
}

void Detail::OnClickFilterCallback() {
    const Ref<AppMenuSupportCardDetailAnimation> animation = GetAnimation();
    // A tap during the opening or closing movement is ignored, so the closing cannot start twice
    // or before the picture has fully opened.
    if (animation && !animation->IsPlaying()) animation->PlayAnimation(eAnimationType::End);
}

void Detail::OnEndAnimationCallback(eAnimationType type) {
    // The end of the opening animation also arrives here, and the picture must stay enlarged then;
    // only the end of the closing one restores the page.
    if (type != eAnimationType::End) return;
    SetStatus(eStatusID::Active);
    if (const Ref<AppMenuSupportCardDetailAnimation> animation = GetAnimation()) {
        AppFilterControl::DetachMenu(animation->GetSceneObject());
        // Attaching moved the object away from the panel, so after detaching it is given its old
        // parent back. Otherwise it would no longer be shown and hidden along with the panel.
        animation->SetParent(m_support_card->SupportCardPanel->GetTransform());
    }
    AppFilterControl::HideBackFilter(eBackFilter::Normal);
    AppFilterControl::HideFrontFilter(eFrontFilter::Normal);
    // The delegate is bound anew from the same object and method as in ZoomPicture, and is matched
    // by that, so both places have to name the same method.
    AppFilterControl::RemoveFrontOnFilterClick(Bind(this, &Detail::OnClickFilterCallback));
    AppApplicationManager::SetLimitBackKeyMenu(false);
}

bool Detail::OnBackMenu() {
    // The back key closes just the open window and stays on the page. Any other kind of return
    // leaves the page even while the window is open. Both paths return true.
    if (GetStatus() == eStatusID::DetailWindow &&
        AppMenuReturnButton::GetReturnEventType() == AppMenuReturnButton::eReturnEventType::BackKey) {
        if (DETAIL_WINDOW) {
            SetSceneDetailButtonStyle(false);
            HideDetailWindow();
            SetStatus(eStatusID::Active);
        }
        return true;
    }
    SetStatus(eStatusID::EndMenu);
    CallOnSelBackEnd(this, {});
    return true;
}

// A live callback is told the answer in either case, and the return value repeats it. Leaving is
// allowed only in Active, so an open window or an enlarged picture refuses it. Without a live
// callback the result is false and nobody is told.
bool Detail::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info&, const std::any&) {
    if (!AppUIHelper::IsActiveDelegate(prg)) return false;
    const bool allowed = GetStatus() == eStatusID::Active;
    prg(allowed, {});
    return allowed;
}

// The favourite

void Detail::RequestUserSupportCardFavorite(eFavoriteFlg flag) {
    // Nothing on the page changes here; the buttons and the lock icon wait for
    // OnSuccessUserSupportCardFavorite, so a failed request leaves them showing the old state.
    if (!m_req_user_support_card_favorite_flow || !m_support_card_data) return;
    m_req_user_support_card_favorite_flow->Request(Bind(this, &Detail::OnSuccessUserSupportCardFavorite),
                                                   Bind(this, &Detail::OnErrorUserSupportCardFavorite),
                                                   m_support_card_data->id, flag);
}

void Detail::OnSuccessUserSupportCardFavorite(const std::string&, const std::any&) {
    // The list takes the card's new flag from the player's tables when it comes back.
    m_favorite = m_req_user_support_card_favorite_flow->GetFavoriteFlag() == eFavoriteFlg::Favorite;
    SetFavoriteButtonActive(m_favorite);
    // The message is chosen by the flag just taken from the flow, so the text and the buttons
    // agree.
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(m_favorite ? TEXT_FAVORITE_ON : TEXT_FAVORITE_OFF),
                           Bind(this, &Detail::OnCloseFavoriteMessage));
}

void Detail::OnCloseFavoriteMessage(AppMessageBoxButton::eButtonID) {
    // The message box is found again through the callback it was opened with, so this Bind has to
    // name the same object and method as the one passed to ShowYes.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &Detail::OnCloseFavoriteMessage)));
}

void Detail::OnErrorUserSupportCardFavorite(const std::string&, const std::any&) {
    // Only this error type has a consequence here, the return to the title room. Any other leaves
    // the page and its favourite state as they were.
    if (m_req_user_support_card_favorite_flow->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    }
}

// The end

void Detail::MenuEndRelease() {
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
    // Deleting the whole group also covers the picture's button when the page ends without a Hide
    // before it.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppMenuHelper::ReleaseWorksTitle(m_works_id_str);
    // This and the two releases below empty the member before releasing the object, so code that
    // runs during the release finds null and not a half-released object. A second call then has
    // nothing left to release.
    if (const auto card = std::exchange(m_support_card_data, nullptr)) card->Dispose();
    m_works_data = nullptr;
    if (const auto flow = std::exchange(m_req_user_support_card_favorite_flow, nullptr)) flow->Release();
    if (const auto module = std::exchange(m_support_card, nullptr)) {
        AppSupportCardHelper::ReleaseSupportCardModule(module);
    }
    m_favorite = false;
    // The remaining state goes back to its starting values, so a later InitFirst begins afresh and
    // not with the last card's favourite flag or status.
    m_backkey_process_priid = AppBackKey::eProcessPriId::Menu;
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}
