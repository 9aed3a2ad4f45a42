/*
 * Runs the limit-break screen, where a second copy of a card is chosen as material to raise the
 * card's level cap. The status steers it: Initialize serves the first entry as well as the return
 * from the list of copies or the detail, and picks its work by the status set on leaving. From
 * Active, the strength button leads through a warning for a levelled copy, the confirm window, the
 * request and the production, then back to Active or out of the menu. Texts and buttons follow
 * from the selected card, the copy and `m_is_missing_gold`, so these are settled first.
 */
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreak.h"

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/AppMenuHelper.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/object/vqResource.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakWindow.h"
#include "menus/supportcard/production/AppSupportCardLimitBreakProductionController.h"
#include "net/http/requests/UpgradeRequests.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardLimitBreak);

namespace {

using LB = AppMenuSupportCardLimitBreak;
using eStatusID = LB::eStatusID;
using eButtonID = LB::eButtonID;
using Card = std::shared_ptr<AppDbTable::AppUserSupportCardData>;
using AppMenuConst::eNumType;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

constexpr int TEXT_GOLD_SHORT = 1912;
constexpr int TEXT_READY = 3106;
constexpr int TEXT_CHOOSE_COPY = 3108;

// Colour styles of the texts. MARKED stands for a raised cap on the preview and for too little
// gold on the cost.
constexpr int PLAIN = 0;
constexpr int MARKED = 1;
constexpr int MARK_UNLIT = 0;
constexpr int MARK_LIT = 1;

/// The level cap at that limit-break count; -1 without the master row.
int GetCapAt(AppDbTable::AppUserSupportCardData& card, int lb_num) {
    const auto& master = card.GetSupportCardMaster();
    return master ? master->GetLevelMaxByLb(lb_num) : -1;
}

using AppUserDataHelper::GetGoldNum;

/// `lit` marks shine, counted from the first.
void SetMarks(const std::vector<Ref<AppImageStyleComponent>>& marks, int lit) {
    // With `lit` at 2 the first two marks shine. Zero or less lights none, and a number beyond the
    // list lights them all.
    for (int k = 0; k < static_cast<int>(marks.size()); ++k) {
        if (marks[k]) marks[k]->SetSpriteStyle(k < lit ? MARK_LIT : MARK_UNLIT);
    }
}

} // namespace

void LB::Describe(Fields<LB>& fields) {
    fields.Inherit<AppMenuSupportCardGrowthMenu>();
    fields.Add("BASE_MAX_LEVEL_TEXT", &LB::BASE_MAX_LEVEL_TEXT);
    fields.Add("BASE_LIMIT_BREAK_ICON_LIST", &LB::BASE_LIMIT_BREAK_ICON_LIST);
    fields.Add("STRENGTH_MAX_LEVEL_TEXT", &LB::STRENGTH_MAX_LEVEL_TEXT);
    fields.Add("STRENGTH_LIMIT_BREAK_ICON_LIST", &LB::STRENGTH_LIMIT_BREAK_ICON_LIST);
    fields.Add("STRENGTH_POSSIBLE_TEXT", &LB::STRENGTH_POSSIBLE_TEXT);
    fields.Add("MATERIAL_IMAGE_ROOT_OBJ", &LB::MATERIAL_IMAGE_ROOT_OBJ);
    fields.Add("MATERIAL_IMAGE_BUTTON", &LB::MATERIAL_IMAGE_BUTTON);
    fields.Add("MATERIAL_INFO_ROOT_OBJ", &LB::MATERIAL_INFO_ROOT_OBJ);
    fields.Add("MATERIAL_HINT_OBJ", &LB::MATERIAL_HINT_OBJ);
    fields.Add("MATERIAL_STATUS_TEXT", &LB::MATERIAL_STATUS_TEXT);
    fields.Add("COST_MONEY_NUMBER_TEXT", &LB::COST_MONEY_NUMBER_TEXT);
    fields.Add("HAVE_MONEY_NUMBER_TEXT", &LB::HAVE_MONEY_NUMBER_TEXT);
    fields.Add("SUPPORT_CARD_NAME_TEXT", &LB::SUPPORT_CARD_NAME_TEXT);
    fields.Add("STRENGTH_BUTTON", &LB::STRENGTH_BUTTON);
}

// Setting up

void LB::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for another type, so other data leaves the settings
    // as they are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    if (!m_req_user_support_card_limit_break_flow) {
        m_req_user_support_card_limit_break_flow = Make<AppMenuHttpReqUserSupportCardLimitBreakFlow>();
    }
    m_select_user_support_card_id = -1;
    // Paired with ReleaseCommonIcon in MenuEndRelease.
    AppMenuIcon::GetInstance().LoadCommonIcon();
    InitButton();
    InitMaterialIcon();
    SetMenuStatusID(eMenuStatusID::Standby);
    // Standby makes the next Initialize take its default branch, which reads the card from the
    // data. It is set before the callback, in case the owner answers at once.
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void LB::InitButton() {
    InitButtonEvent(MENU_BUTTON_PRI, false, Bind(this, &LB::OnSelectButtonLongPress));
    auto& buttons = AppButtonEventManager::Instance();
    for (const auto& [button, id] : {std::pair{STRENGTH_BUTTON, eButtonID::Strength},
                                     std::pair{MATERIAL_IMAGE_BUTTON, eButtonID::MaterialImage}}) {
        if (!button) continue;
        buttons.RegistButton(MENU_BUTTON_PRI, ToInt(id), button->GetSceneObject(),
                             AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
        // A first setting only; InitButtonEnable decides again once the card, the copy and the
        // gold are known.
        SetButtonEnable(id, !IsFullyBroken());
    }
}

void LB::InitMaterialIcon() {
    // The icon is built once and then reused for each copy chosen, until MenuEndRelease deletes
    // it.
    if (m_material_icon_obj || !MATERIAL_IMAGE_ROOT_OBJ) return;
    const Ref<SceneObject> blueprint =
        vqResource::Load<SceneObject>(AppMenuSupportCardSimpleIcon::PATH, false, vqResource::eTag::None);
    if (!blueprint) return;
    m_material_icon_obj = vqSceneObject::Copy(blueprint);
    vqSceneObject::AddChild(MATERIAL_IMAGE_ROOT_OBJ, m_material_icon_obj);
    // The slot's button around it takes the taps.
    for (const Ref<Image> image : m_material_icon_obj->GetComponentsInChildren<Image>(true))
        image->takes_pointer = false;
    m_material_icon_com = m_material_icon_obj->GetComponent<AppMenuSupportCardSimpleIcon>();
    // A null detail stands for the empty slot, as in SetMaterialInfo when no copy is chosen.
    if (m_material_icon_com) m_material_icon_com->InitItem(std::shared_ptr<AppSupportCardDetailData>());
}

// Makes the window on first need and keeps it hidden until MenuEndRelease. If the blueprint can't
// be loaded the component stays null, and ShowStrengthWarningWindow stops there.
void LB::InitWarningWindow() {
    if (m_limit_break_warning_window_obj) return;
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppMenuSupportCardLimitBreakWindow::PATH);
    if (!blueprint) return;
    m_limit_break_warning_window_obj = Clone(blueprint);
    m_limit_break_warning_window_com =
        m_limit_break_warning_window_obj->GetComponent<AppMenuSupportCardLimitBreakWindow>();
    AppFilterControl::AttachMenu(m_limit_break_warning_window_obj, AppUIHelper::eRectTransformType::Center);
    m_limit_break_warning_window_obj->SetActive(false);
}

void LB::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    switch (GetStatus()) {
        // Back from the detail only the card's row is fetched anew; the chosen copy and the texts
        // stay.
        case eStatusID::Detail: UpdateUserSupportCardData(); break;
        case eStatusID::MaterialSelect: {
            // Back from the list of copies, with the copy chosen there or none.
            m_material_support_card = nullptr;
            UpdateUserSupportCardData();
            // Null when the data holds no card pointer, which counts as no copy chosen.
            const auto* row = std::any_cast<Card>(&data);
            SetMaterialInfo(row ? *row : nullptr);
            // Comes before the message and InitButtonEnable, which both read the
            // `m_is_missing_gold` that this sets.
            UpdateGoldInfo();
            UpdateStrengthPossibleMessage();
            InitParameter();
            break;
        }
        default: {
            m_select_user_support_card_id = -1;
            m_material_support_card = nullptr;
            const auto* row = std::any_cast<Card>(&data);
            // A card without a master row is refused here because InitLimitBreakInfo reads the
            // name from it unchecked. The status then stays as it was and the screen isn't marked
            // as initialized.
            if (!row || !*row || !(*row)->GetSupportCardMaster()) return;
            InitLimitBreakInfo(*row);
            break;
        }
    }
    if (!m_select_support_card_data) return;
    InitButtonEnable();
    ShowSelectCard();
    SetMenuStatusID(eMenuStatusID::Active);
    // Button taps are handled in Active only, so input opens here, after the values and buttons
    // are in place.
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
    RegistPanelButton(ToInt(eButtonID::SceneImage));
}

// Finds the card by id in the player's list. When it isn't there the old pointer stays, which is
// why OnSuccessRequestLimitBreak clears it first: a null afterwards means that the card is gone.
void LB::UpdateUserSupportCardData() {
    for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
        if (card && card->id == m_select_user_support_card_id) {
            m_select_support_card_data = card;
            return;
        }
    }
}

// The count reaches the maximum itself: with `lb_num_max` 5, a card at 4 can be broken once more
// and one at 5 can't. An unknown card or master row gives false, so callers that need a card test
// for it separately.
bool LB::IsFullyBroken() const {
    if (!m_select_support_card_data) return false;
    const auto& master = m_select_support_card_data->GetSupportCardMaster();
    return master && m_select_support_card_data->lb_num >= master->lb_num_max;
}

// Strength needs a copy, enough gold and a limit break left; the slot for the copy needs only the
// last. Call it after the copy and the gold have been updated.
void LB::InitButtonEnable() {
    const bool broken = IsFullyBroken();
    SetButtonEnable(eButtonID::Strength, !broken && !m_is_missing_gold && m_material_support_card);
    SetButtonEnable(eButtonID::MaterialImage, !broken);
}

void LB::SetButtonEnable(eButtonID id, bool enable) {
    AppMenuHelper::SetButtonEnable(MENU_BUTTON_PRI, ToInt(id), enable);
}

// The card, the copy and the values

void LB::InitLimitBreakInfo(const Card& row) {
    m_select_support_card_data = row;
    m_select_user_support_card_id = row->id;
    if (SUPPORT_CARD_NAME_TEXT) SUPPORT_CARD_NAME_TEXT->SetText(row->GetSupportCardMaster()->name, true);
    // A newly shown card starts without a copy, so InitParameter below shows its present values in
    // both columns.
    SetMaterialInfo(nullptr);
    if (STRENGTH_POSSIBLE_TEXT) STRENGTH_POSSIBLE_TEXT->SetText(AppLocalize::GetMsg(TEXT_CHOOSE_COPY));
    InitParameter();
}

// Fills the present column and the preview. With `lb_num` 2 and a copy chosen, the present side
// lights one mark and shows the cap at 2, and the preview lights two and shows the cap at 3.
// Without a copy both sides are equal.
void LB::InitParameter() {
    if (!m_select_support_card_data) return;
    AppDbTable::AppUserSupportCardData& card = *m_select_support_card_data;
    const bool chosen = m_material_support_card != nullptr;
    if (BASE_MAX_LEVEL_TEXT) BASE_MAX_LEVEL_TEXT->SetText(std::to_string(GetCapAt(card, card.lb_num)), true);
    // A card never broken has `lb_num` 1, so one mark fewer is lit.
    SetMarks(BASE_LIMIT_BREAK_ICON_LIST, card.lb_num - 1);
    if (STRENGTH_MAX_LEVEL_TEXT) {
        STRENGTH_MAX_LEVEL_TEXT->SetText(std::to_string(GetCapAt(card, card.lb_num + (chosen ? 1 : 0))));
        STRENGTH_MAX_LEVEL_TEXT->SetColorStyle(chosen ? MARKED : PLAIN);
    }
    SetMarks(STRENGTH_LIMIT_BREAK_ICON_LIST, card.lb_num - 1 + (chosen ? 1 : 0));
    UpdateGoldInfo();
}

// The price of the next step, looked up by the present count. It is 0 without a card and -1
// without a master row, and neither counts as missing gold unless the gold itself is lower.
int LB::GetTotalCost() const {
    if (!m_select_support_card_data) return 0;
    const auto& master = m_select_support_card_data->GetSupportCardMaster();
    return master ? master->GetLbCostGoldByLb(m_select_support_card_data->lb_num) : -1;
}

void LB::UpdateGoldInfo() {
    const int cost = GetTotalCost();
    const int gold = GetGoldNum();
    // Set before the check of the texts, because the button and the message need it even when the
    // blueprint has no cost texts. Gold equal to the cost is enough.
    m_is_missing_gold = gold < cost;
    if (!COST_MONEY_NUMBER_TEXT || !HAVE_MONEY_NUMBER_TEXT) return;
    COST_MONEY_NUMBER_TEXT->SetText(AppMenuHelper::NumFormat(eNumType::Gold, cost));
    COST_MONEY_NUMBER_TEXT->SetColorStyle(m_is_missing_gold ? MARKED : PLAIN);
    HAVE_MONEY_NUMBER_TEXT->SetText(AppMenuHelper::NumFormat(eNumType::Gold, gold), true);
}

// Needs UpdateGoldInfo to have run. Without a copy the text is emptied; the request to choose one
// is written by InitLimitBreakInfo.
void LB::UpdateStrengthPossibleMessage() {
    if (!STRENGTH_POSSIBLE_TEXT) return;
    if (!m_material_support_card) return STRENGTH_POSSIBLE_TEXT->SetText("");
    STRENGTH_POSSIBLE_TEXT->SetText(AppLocalize::GetMsg(m_is_missing_gold ? TEXT_GOLD_SHORT : TEXT_READY));
}

void LB::SetMaterialInfo(const Card& row) {
    m_material_support_card = row;
    if (m_material_icon_com) {
        // Gives back the icon of the copy shown before, ahead of setting the next.
        m_material_icon_com->ReleaseIcon();
        m_material_icon_com->InitItem(row ? Make<AppSupportCardDetailData>(*row)
                                          : std::shared_ptr<AppSupportCardDetailData>());
    }
    // The copy's values and the hint take turns: exactly one of the two is meant to show,
    // depending on whether there is a copy.
    if (MATERIAL_INFO_ROOT_OBJ) MATERIAL_INFO_ROOT_OBJ->SetActive(row != nullptr);
    if (MATERIAL_HINT_OBJ) MATERIAL_HINT_OBJ->SetActive(row == nullptr);
    if (row && MATERIAL_STATUS_TEXT) {
        // Level over the copy's own cap at its own count, such as "12/40".
        MATERIAL_STATUS_TEXT->SetText(std::to_string(row->level) + "/" + std::to_string(GetCapAt(*row, row->lb_num)),
                                      true);
    }
}

AppMenuSupportCardLimitBreakMaterialList::stWorkInfo LB::GetMaterialWorkInfo() const {
    return {.mode = AppMenuConst::eSupportCardMenuMode::LimitBreak,
            .support_card = m_select_support_card_data,
            .filter_setting = {.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::SupportCardLimitBreak),
                               .filter_button_flag = 7,
                               .condition_button_flag = 63},
            .works_id = -1};
}

// Input

void LB::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Taps outside Active are dropped, so nothing new starts while a window, the request or the
    // production is running.
    if (GetStatus() != eStatusID::Active || !info.button) return;
    if (STRENGTH_BUTTON && info.button == STRENGTH_BUTTON->GetSceneObject()) return ShowStrengthWarningWindow();
    if (MATERIAL_IMAGE_BUTTON && info.button == MATERIAL_IMAGE_BUTTON->GetSceneObject()) {
        if (IsFullyBroken()) return;
        // Set before the message goes out, since it tells the next Initialize that its data is the
        // chosen copy and not a new card.
        SetStatus(eStatusID::MaterialSelect);
        CallOnSendMessage(this, ToInt(eSendMessageID::MaterialSelect), GetMaterialWorkInfo());
    }
}

// Only a long press on the card's own panel counts. The Detail status makes the Initialize on
// return keep the chosen copy.
void LB::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    if (!IsPanelButton(info.button)) return;
    SetStatus(eStatusID::Detail);
    CallOnSendMessage(this, ToInt(eSendMessageID::SupportCardDetail), m_select_support_card_data);
}

// The chain of windows

void LB::ShowStrengthWarningWindow() {
    if (!m_material_support_card) return;
    // A copy at level 1 goes straight to the confirm window; from level 2 on the warning comes
    // first.
    if (m_material_support_card->level < 2) return ShowLimitBreakConfrimWindow();
    InitWarningWindow();
    if (!m_limit_break_warning_window_com) return;
    m_limit_break_warning_window_com->Show(
        {m_material_support_card, AppMenuSupportCardLimitBreakWindow::eType::Warning},
        Bind(this, &LB::OnAnswerWarningWindow));
    // Set only once the window is up, so a window that couldn't be made leaves the screen in
    // Active.
    SetStatus(eStatusID::Warning);
}

void LB::OnAnswerWarningWindow(AppMessageBoxButton::eButtonID button) {
    if (!m_limit_break_warning_window_com) return;
    // The next step is handed to Hide as its callback instead of being called here. Any answer but
    // Yes goes back.
    m_limit_break_warning_window_com->Hide(button == AppMessageBoxButton::eButtonID::Yes
                                               ? Bind(this, &LB::ShowLimitBreakConfrimWindow)
                                               : Bind(this, &LB::BackToActive));
}

void LB::ShowLimitBreakConfrimWindow() {
    // This window is fetched as an instance and not cloned like the warning, so MenuEndRelease
    // only forgets the pointer.
    if (!m_strength_confirm_window_com) m_strength_confirm_window_com = AppMenuStrengthConfirmWindow::GetInstance();
    if (!m_strength_confirm_window_com) return;
    const int cost = GetTotalCost();
    AppMenuStrengthConfirmWindow::stStrengthMaterialInfo info;
    info.cost_gold = cost;
    if (m_material_support_card) {
        if (const auto& master = m_material_support_card->GetSupportCardMaster()) {
            info.material_list.Add({1, master->name, master->resource_idstr, AppDataConst::eItemKind::SupportCard});
        }
    }
    // Called last, with `cost_gold` filled in and the copy already listed.
    info.AddGoldLine();
    m_strength_confirm_window_com->Show(std::move(info), AppMenuStrengthConfirmWindow::eType::LimitBreak,
                                        Bind(this, &LB::OnAnswerConfirmWindow));
    // This status lasts through the request and the production, until OnProductionEnded or back
    // changes it.
    SetStatus(eStatusID::NowStrength);
}

void LB::OnAnswerConfirmWindow(AppMessageBoxButton::eButtonID button) {
    if (!m_strength_confirm_window_com) return;
    m_strength_confirm_window_com->Hide(button == AppMessageBoxButton::eButtonID::Yes
                                            ? Bind(this, &LB::RequestLimitBreak)
                                            : Bind(this, &LB::BackToActive));
}

// The request and the production

void LB::RequestLimitBreak() {
    // The first id is the card to break and the second the copy used up for it, so their order
    // matters. With either missing nothing is sent.
    if (!m_req_user_support_card_limit_break_flow || !m_select_support_card_data || !m_material_support_card) return;
    m_req_user_support_card_limit_break_flow->Request(Bind(this, &LB::OnSuccessRequestLimitBreak),
                                                      Bind(this, &LB::OnErrorRequestLimitBreak),
                                                      m_select_support_card_data->id, m_material_support_card->id);
}

void LB::OnSuccessRequestLimitBreak(const std::string&, const std::any&) {
    // Both pointers go first, so that no row from before the reply is used.
    // `m_select_user_support_card_id` stays, as the lookup below needs it.
    m_select_support_card_data = nullptr;
    m_material_support_card = nullptr;
    // The reply has raised the card's limit breaks in the player's tables.
    UpdateUserSupportCardData();
    const auto data = Make<AppSupportCardLimitBreakProductionController::ProductionData>();
    if (m_select_support_card_data) {
        AppDbTable::AppUserSupportCardData& card = *m_select_support_card_data;
        const auto number = [](int value) { return AppMenuHelper::NumFormat(eNumType::Normal, value); };
        // The count is already the new one here, so the old cap is one step back. A first break
        // brings `lb_num` from 1 to 2: the caps shown are those at 1 and 2, and the index is 0.
        data->BeforeLevel = number(GetCapAt(card, card.lb_num - 1));
        data->AfterLevel = number(GetCapAt(card, card.lb_num));
        data->LimitBreakIndex = card.lb_num - 2;
    }
    const auto production =
        App2DAnimSeq::AppRootObjectCache::GetController<AppSupportCardLimitBreakProductionController>();
    production->Initialize();
    production->Start(Bind(this, &LB::OnProductionLoaded), Bind(this, &LB::OnProductionEnded), data);
}

void LB::OnProductionEnded() {
    // The null check is needed beside IsFullyBroken, which gives false for a missing card.
    if (IsFullyBroken() || !m_select_support_card_data) {
        // Nothing more to break here: back to the kinds that can still be broken.
        SetStatus(eStatusID::EndMenu);
        CallOnSelBackEnd(this, {});
        return;
    }
    // Dropping the copy first keeps the strength button off until another is chosen, and the gold
    // is then checked against the price at the raised count.
    SetMaterialInfo(nullptr);
    UpdateGoldInfo();
    UpdateStrengthPossibleMessage();
    InitButtonEnable();
    InitLimitBreakInfo(m_select_support_card_data);
    SetStatus(eStatusID::Active);
}

// The status stays NowStrength after an error, so OnBackMenu can bring the screen back to Active
// with the card and the copy still chosen.
void LB::OnErrorRequestLimitBreak(const std::string&, const std::any&) {
    // Any other refusal leaves the screen waiting for back.
    if (m_req_user_support_card_limit_break_flow->GetErrorType() ==
        AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        CallTransMenuEvent(0, AppRoomManager::eRoomId::Title);
    }
}

// Back and the end

bool LB::OnBackMenu() {
    switch (GetStatus()) {
        case eStatusID::Active: SetStatus(eStatusID::EndMenu); return CallOnSelBackEnd(this, {});
        case eStatusID::Warning:
            // Hidden without a callback, so neither answer's next step runs; the filter and the
            // status are reset here instead.
            if (m_limit_break_warning_window_com) m_limit_break_warning_window_com->Hide();
            AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
            SetStatus(eStatusID::Active);
            return true;
        case eStatusID::NowStrength:
            if (m_strength_confirm_window_com) m_strength_confirm_window_com->Hide();
            AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
            SetStatus(eStatusID::Active);
            return true;
        // In the other statuses the screen doesn't use the back, and false tells the caller so.
        default: return false;
    }
}

void LB::MenuEndRelease() {
    // Emptying the member lets InitFirst make a new flow when the menu is opened again.
    if (const auto flow = std::exchange(m_req_user_support_card_limit_break_flow, nullptr)) flow->Release();
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
    // The icon's picture is given back while its component still exists; the object that carries
    // it is deleted next.
    if (m_material_icon_com) m_material_icon_com->ReleaseIcon();
    if (const Ref<SceneObject> icon = std::exchange(m_material_icon_obj, nullptr)) vqSceneObject::Delete(icon);
    m_material_icon_com = nullptr;
    m_material_support_card = nullptr;
    m_select_user_support_card_id = -1;
    AppMenuIcon::GetInstance().ReleaseCommonIcon();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    m_strength_confirm_window_com = nullptr;
    // Released before its object is deleted, for the same reason as the icon above.
    if (m_limit_break_warning_window_com) m_limit_break_warning_window_com->Release();
    if (const Ref<SceneObject> window = std::exchange(m_limit_break_warning_window_obj, nullptr)) {
        vqSceneObject::Delete(window);
    }
    m_limit_break_warning_window_com = nullptr;
    ReleaseSelectCard();
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}
