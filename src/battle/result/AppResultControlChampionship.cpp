/*
 * Runs a championship battle's result as a chain of steps, each started by the end callback of the
 * one before. The page's InitFirst takes the battle's reply from the mailbox and builds three
 * hidden boxes; Disp waits out the opening animation, then the boxes appear in turn, a dialog may
 * follow, and EnableWayOn at last turns Next on. A missing box is stepped over. The control owns
 * the detail window, keeps the press of Next in m_flag for the result flow, and opens an item's
 * detail when the page asks.
 */
#include "battle/result/AppResultControlChampionship.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomBattle.h"
#include "base/Enum.h"
#include "battle/result/AppBattleRewardBox.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/championship/AppAchievementBoxComponent.h"
#include "net/http/ingame/IngameParams.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppResultChampionshipMenu);
REGISTER_TYPE(AppResultControlChampionship);

using eButtonMode = AppButtonStyleComponent::eButtonMode;

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

// The page

void AppResultChampionshipMenu::Describe(Fields<AppResultChampionshipMenu>& fields) {
    using M = AppResultChampionshipMenu;
    fields.Add("NextButton", &M::NextButton);
    fields.Add("m_compe_reward_box_parent", &M::m_compe_reward_box_parent);
    fields.Add("m_achiev_box_parent", &M::m_achiev_box_parent);
    fields.Add("m_battle_reward_parent", &M::m_battle_reward_parent);
}

void AppResultChampionshipMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);

    vqSendMessage::stRequestInfo message;
    const int result_id = ToInt(AppRoomResult::eSendMesID::championship_result);
    // The reply has to be in the mailbox before this runs. If it is absent, of another type or
    // null, the boxes stay null, which the later steps check for.
    if (!vqSendMessage::GetInstance().GetId(AppRoomResult::MAILBOX, result_id, message)) return;
    const auto* posted = std::any_cast<std::shared_ptr<AppChampionshipEndResponseParam>>(&message.detail.data);
    if (!posted || !*posted) return;
    const AppChampionshipEndResponseParam& reply = **posted;

    // A section never fought before has no row yet: the goals are found by its id.
    const int section_id = AppMenuStatusInfo::Instance().m_championship_info.section_id;
    auto section = AppUserDataHelper::GetUserChampionshipData(section_id);
    if (!section) {
        section = Make<AppDbTable::AppUserChampionshipData>();
        section->championship_id = section_id;
    }

    // Each box is filled now but kept inactive until its turn: OnEndInAnim shows this one,
    // OnAchievementAnimEnd the goals and OnRewardAnimEnd the rewards.
    m_compe_reward_box_comp = AppCompetitionRewardComponent::Create(m_compe_reward_box_parent);
    if (m_compe_reward_box_comp) {
        m_compe_reward_box_comp->Setup(reply);
        m_compe_reward_box_comp->SetActive(false);
    }
    m_achiev_box_comp = AppAchievementBoxComponent::Create(m_achiev_box_parent);
    if (m_achiev_box_comp) {
        m_achiev_box_comp->Setup(reply, section, Bind(this, &AppResultChampionshipMenu::OnLongPressRewardItem));
        m_achiev_box_comp->SetActive(false);
    }
    m_battle_reward_box = AppBattleRewardBox::Create(m_battle_reward_parent);
    if (m_battle_reward_box) {
        m_battle_reward_box->Initialize(reply.m_game_reward_list, AppBattleRewardBox::eType::Championship,
                                        Bind(this, &AppResultChampionshipMenu::OnLongPressRewardItem));
        m_battle_reward_box->SetActive(false);
    }

    InitButtonEvent(BUTTON_GROUP, false);
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppButtonEventManager::Instance().CreateGroup(BUTTON_GROUP, Bind(this, &AppResultChampionshipMenu::OnSelButton));
    if (NextButton) {
        AppButtonEventManager::Instance().RegistButton(
            BUTTON_GROUP, ToInt(eButtonID::NextButton), NextButton->GetSceneObject(),
            AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    // Comes after the registration, because the button is addressed by its group and id. Next then
    // stays off until EnableWayOn.
    SetEnableNextButton(false);
    CallOnStandby(this);
}

void AppResultChampionshipMenu::Disp() {
    SetActive(true);
    SetEnableNextButton(false);
    StartRoutine(WaitInAnimation());
}

// A tap does not shorten this wait: tapped at 1.0 s, the page still starts its first box at 1.5 s
// and passes the tap on then.
Routine AppResultChampionshipMenu::WaitInAnimation() {
    co_yield Seconds{IN_ANIMATION_SECONDS};
    OnEndInAnim();
}

void AppResultChampionshipMenu::OnEndInAnim() {
    if (!m_compe_reward_box_comp) return OnAchievementAnimEnd();
    m_compe_reward_box_comp->SetActive(true);
    m_compe_reward_box_comp->SetStart(Bind(this, &AppResultChampionshipMenu::OnAchievementAnimEnd));
    if (m_tapped) m_compe_reward_box_comp->OnScreenTaped();
}

// Runs when the competition box has finished, not the achievement box: it starts the latter, whose
// own end calls OnRewardAnimEnd. With no achievement box it goes straight on to the rewards.
void AppResultChampionshipMenu::OnAchievementAnimEnd() {
    if (!m_achiev_box_comp) return OnRewardAnimEnd();
    m_achiev_box_comp->SetActive(true);
    m_achiev_box_comp->StartAnim(Bind(this, &AppResultChampionshipMenu::OnRewardAnimEnd));
    if (m_tapped) m_achiev_box_comp->OnScreenTaped();
}

void AppResultChampionshipMenu::OnRewardAnimEnd() {
    if (m_battle_reward_box) m_battle_reward_box->SetActive(true);
    // The rewards are already active when the dialog starts, but their detail buttons and Next
    // wait for OnRankupDlgEnd.
    if (m_compe_reward_box_comp && m_compe_reward_box_comp->IsNeedDispDialog()) {
        return m_compe_reward_box_comp->SetDialogStart(Bind(this, &AppResultChampionshipMenu::OnRankupDlgEnd));
    }
    EnableWayOn();
}

void AppResultChampionshipMenu::OnRankupDlgEnd() {
    EnableWayOn();
}

void AppResultChampionshipMenu::EnableWayOn() {
    if (m_battle_reward_box) m_battle_reward_box->SetDetailButtonEnable(true);
    SetEnableNextButton(true);
}

void AppResultChampionshipMenu::SetEnableNextButton(bool enable) {
    if (!NextButton) return;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        BUTTON_GROUP, ToInt(eButtonID::NextButton), enable, enable ? eButtonMode::Positive : eButtonMode::Negative,
        false);
}

void AppResultChampionshipMenu::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    // Next waits while the rewards' own window is open over the page.
    if (!info.button || (m_battle_reward_box && m_battle_reward_box->IsShow())) return;
    // The priority is matched with the id given to RegistButton, 0 for Next, while the event sent
    // on has the id 1.
    if (info.priority == ToInt(eButtonID::NextButton)) CallOnEvent(stEventInfo{EVENT_NEXT, nullptr, {}});
}

// Both the achievement box and the battle reward box are given this as their callback. The page
// opens nothing itself: the request goes up as the event's data, and the control hands it to the
// detail window.
void AppResultChampionshipMenu::OnLongPressRewardItem(AppDataConst::eItemKind item_kind, int item_id) {
    CallOnEvent(
        stEventInfo{EVENT_SHOW_DETAIL, nullptr,
                    AppCompetitionRewardComponent::MakeDetailRequest(m_compe_reward_box_comp, item_kind, item_id)});
}

void AppResultChampionshipMenu::OnScreenTaped() {
    // Set before the boxes are told: should a box end at once on the tap, its callback starts the
    // next one, which reads this flag as it starts.
    m_tapped = true;
    if (m_achiev_box_comp) m_achiev_box_comp->OnScreenTaped();
    if (m_compe_reward_box_comp) m_compe_reward_box_comp->OnScreenTaped();
    if (m_battle_reward_box) m_battle_reward_box->OnScreenTaped();
}

void AppResultChampionshipMenu::OnDeleted() {
    AppScriptBaseMenuExtend::OnDeleted();
    // The group's handler is bound to this page, so the group must not outlast it.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    if (m_achiev_box_comp) Destroy(m_achiev_box_comp->GetSceneObject());
    if (m_compe_reward_box_comp) Destroy(m_compe_reward_box_comp->GetSceneObject());
    if (m_battle_reward_box) {
        // Release needs the box, so it comes before the static Destroy, which takes no reference
        // and is called only if this page got a box.
        m_battle_reward_box->Release();
        AppBattleRewardBox::Destroy();
    }
}

// The control

void AppResultControlChampionship::Describe(Fields<AppResultControlChampionship>& fields) {
    using C = AppResultControlChampionship;
    fields.Add("m_result_menu", &C::m_result_menu);
    fields.Add("HIDE_OBJECT_LIST", &C::HIDE_OBJECT_LIST);
}

void AppResultControlChampionship::InitFirst(const std::any& data) {
    // m_user_info is static and outlives the control, so it is cleared for each result; anything
    // put there before InitFirst is lost.
    m_user_info = {};
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    m_flag = vqFlag();
    SetMenuStatusID(eMenuStatusID::Invalid);
    if (m_result_menu) {
        const auto callbacks = Make<cCallbackInfo>();
        callbacks->onStandby = Bind(this, [](Ref<Component>) {});
        callbacks->onSelEnd = Bind(this, [](const std::any&) {});
        callbacks->onEvent = Bind(this, &AppResultControlChampionship::OnEventMenu);
        m_result_menu->InitFirst(stSettingInfo{callbacks, {}});
    }
    InitDetailWindow();
}

void AppResultControlChampionship::Disp() {
    AppResultControlBase::Disp();
    SetActive(true);
    if (m_result_menu) m_result_menu->Disp();
}

void AppResultControlChampionship::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;
    if (event->eventId == AppResultChampionshipMenu::EVENT_NEXT) m_flag.On(eFlag::Next);
    if (event->eventId == AppResultChampionshipMenu::EVENT_SHOW_DETAIL) ShowDetailWindow(event->data);
}

void AppResultControlChampionship::ShowDetailWindow(const std::any& data) {
    // A request of another type, or one that comes after ReleaseDetailWindow, opens nothing.
    const auto* setting = std::any_cast<AppMenuRewardItemDetailWindow::stSettingInfo>(&data);
    if (setting && m_reward_detail_window) m_reward_detail_window->ShowOverResult(*setting, HIDE_OBJECT_LIST);
}

void AppResultControlChampionship::OnScreenTaped() {
    if (m_result_menu) m_result_menu->OnScreenTaped();
}

void AppResultControlChampionship::InitDetailWindow() {
    // A repeated InitFirst keeps the window it already has.
    if (m_reward_detail_window) return;
    m_reward_detail_window = Make<AppMenuRewardItemDetailWindow>();
    m_reward_detail_window->Initialize();
}

void AppResultControlChampionship::ReleaseDetailWindow() {
    // The exchange empties the member before Release runs, so a second call finds null, and the
    // temporary pointer keeps the window alive until Release returns.
    if (m_reward_detail_window) std::exchange(m_reward_detail_window, nullptr)->Release();
}

void AppResultControlChampionship::MenuEndRelease() {
    AppResultControlBase::MenuEndRelease();
    ReleaseDetailWindow();
    m_flag.Dispose();
}
