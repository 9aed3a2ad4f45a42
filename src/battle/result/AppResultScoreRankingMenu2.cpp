/*
 * Shows the ranking page of a battle result by handing the battle's data to a plates object and
 * waiting for its answer. SetData starts the plates, Execution keeps them running, and
 * OnPlatesShown turns on the next button once they report that they are shown. A press then goes
 * through OnSelButton and the menu's event callback to OnEventMenu, which stores it in m_flag,
 * where the page's owner can poll it. The page also keeps a shared window for finding a player,
 * made on demand, and OnDeleted gives back the plates, that window and the sprites.
 */
#include "battle/result/AppResultScoreRankingMenu2.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuLists.h"
#include "battle/result/AppResultControlRankStadium.h"
#include "battle/result/AppResultNextButton.h"
#include "battle/result/AppResultRankingPlates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/friend/AppFriendSearchWindow.h"
#include "storage/user/AppUserSummaryData.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppResultScoreRankingMenu2);

void AppResultScoreRankingMenu2::Describe(Fields<AppResultScoreRankingMenu2>& fields) {
    using M = AppResultScoreRankingMenu2;
    fields.Add("NextButton", &M::NextButton);
    fields.Add("NextText", &M::NextText);
    fields.Add("OkText", &M::OkText);
    fields.Add("RetireObject", &M::RetireObject);
    fields.Add("m_score_obj", &M::m_score_obj);
    fields.Add("m_ranking_obj", &M::m_ranking_obj);
}

void AppResultScoreRankingMenu2::InitFirst(const std::any&) {
    const auto callbacks = Make<cCallbackInfo>();
    // Standby and selection end need no work on this page, so their handlers are empty; presses
    // arrive through onEvent.
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    callbacks->onSelEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppResultScoreRankingMenu2::OnEventMenu);
    SetSettingInfo(stSettingInfo{callbacks, {}});
    // Starts with no event recorded, so a press from an earlier use cannot count as a choice.
    m_flag = vqFlag();
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    AppResultNextButton::Regist(NextButton, Bind(this, &AppResultScoreRankingMenu2::OnSelButton));
    m_plates = Make<AppResultRankingPlates>();
}

void AppResultScoreRankingMenu2::Disp() {
    SetActive(true);
    if (m_plates) m_plates->Listen(LISTENER_NAME);
}

void AppResultScoreRankingMenu2::Hide() {
    SetActive(false);
    if (m_plates) m_plates->StopListening();
}

void AppResultScoreRankingMenu2::SetData(const AppRoomResult::stBattleResultInfo& info,
                                         std::shared_ptr<const AppBattleSetting> setting) {
    m_info = info;
    m_setting = std::move(setting);
    SetActive(true);
    // Covers a page whose plates are missing, so Create below has an object to work on.
    if (!m_plates) m_plates = Make<AppResultRankingPlates>();
    m_plates->Create(m_info, m_setting,
                     {.origin = m_ranking_obj,
                      .parent = m_score_obj,
                      .delay = ANIM_DELAY,
                      .on_shown = Bind(this, &AppResultScoreRankingMenu2::OnPlatesShown)});
    // The later pages head themselves with the player as its plate shows it.
    AppResultControlRankStadium::m_user_info = m_plates->GetOwnUser();
    // The page keeps the sprite names itself, because OnDeleted drops m_plates before it releases
    // the sprites.
    m_use_sprite_list = m_plates->TakeUsedSprites();
    CallOnStandby(this);
}

void AppResultScoreRankingMenu2::Execution() {
    AppScriptBaseMenuExtend::Execution();
    if (m_plates) m_plates->Execution();
}

void AppResultScoreRankingMenu2::OnPlatesShown() {
    ShowNextButton();
}

void AppResultScoreRankingMenu2::SetEnableNextButton(bool enable) {
    AppResultNextButton::SetEnable(NextButton, enable);
}

void AppResultScoreRankingMenu2::SetButtonToOK() {
    // Swaps the label alone; the button still reports EVENT_NEXT.
    if (NextText) NextText->SetActive(false);
    if (OkText) OkText->SetActive(true);
}

void AppResultScoreRankingMenu2::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    // The null test matters when NextButton is unset: a null info.button would otherwise compare
    // equal and count as a press.
    if (info.button && info.button == NextButton) CallOnEvent(stEventInfo{EVENT_NEXT, nullptr, {}});
}

void AppResultScoreRankingMenu2::OnEventMenu(const std::any& data) {
    // The pointer form of any_cast gives null for another type, so foreign data is ignored without
    // an exception. A press of Next carries eventId 1, sets flag 1 and makes IsNextButtonSelected
    // true.
    if (const auto* event = std::any_cast<stEventInfo>(&data)) m_flag.On(event->eventId);
}

int AppResultScoreRankingMenu2::GetPlayerLevel(int slot) {
    const auto summary = AppResultRankingPlates::GetSummaryData(slot);
    return summary ? summary->m_player_level : 0;
}

std::string AppResultScoreRankingMenu2::GetRankName(int slot) {
    const auto summary = AppResultRankingPlates::GetSummaryData(slot);
    return summary ? AppMenuHelper::CombineRankNameList(summary->GetRanknameMaster()) : std::string();
}

// The window of a player to follow

Ref<AppFriendSearchFindWindow> AppResultScoreRankingMenu2::GetFriendWindow() {
    // Tests the object, not the component, so later calls return whatever the first one found. A
    // failed load leaves the object null, and the next call tries again.
    if (m_friend_search_find_wnd_obj) return m_friend_search_find_wnd_com;
    m_friend_search_find_wnd_obj = AppShareCacheObject::Instance().GetObject(FRIEND_WINDOW_PATH);
    if (!m_friend_search_find_wnd_obj) return nullptr;
    // The window becomes a sibling of this page, not its child, and stays inactive until a caller
    // shows it.
    m_friend_search_find_wnd_obj->SetParent(GetSceneObject()->GetParent(), false);
    m_friend_search_find_wnd_obj->SetActive(false);
    m_friend_search_find_wnd_com = m_friend_search_find_wnd_obj->GetComponent<AppFriendSearchFindWindow>();
    return m_friend_search_find_wnd_com;
}

void AppResultScoreRankingMenu2::ReleaseFriendWindow() {
    m_friend_search_find_wnd_com = nullptr;
    if (m_friend_search_find_wnd_obj) {
        // The member is already null when DeleteObject runs, so a second release does nothing and
        // GetFriendWindow can load the window anew.
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_friend_search_find_wnd_obj, nullptr));
    }
}

void AppResultScoreRankingMenu2::OnClickWindowFindUser(int id) {
    // Whichever button was pressed, the window closes first, even when there are no plates left to
    // tell.
    if (m_friend_search_find_wnd_com) m_friend_search_find_wnd_com->Hide();
    if (!m_plates) return;
    using eButtonID = AppFriendSearchFindWindow::eButtonID;
    if (id == ToInt(eButtonID::EndBtn)) m_plates->ForgetChosen();
    if (id == ToInt(eButtonID::FollowBtn)) m_plates->RequestFriendRequest();
}

void AppResultScoreRankingMenu2::OnMessageBoxTaped(AppMessageBoxButton::eButtonID) {
    AppMessageBox::HideAll();
}

void AppResultScoreRankingMenu2::OnDeleted() {
    AppScriptBaseMenuExtend::OnDeleted();
    // The member is cleared before Release runs, so code reached from there finds no plates on
    // this page.
    if (m_plates) std::exchange(m_plates, nullptr)->Release();
    ReleaseFriendWindow();
    m_flag.Dispose();
    AppResultRankingPlates::ReleaseUsedSprites(m_use_sprite_list);
}
