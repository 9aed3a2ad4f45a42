/*
 * Runs the list of open training rooms as a small state machine that OnFrame drives: connect,
 * search, animate the rows in, wait for a tap, animate them out, join. A status holds until a
 * frame step or a callback from the net, the animator, a message box or the filter window moves it
 * on, and m_rno0 counts the steps inside it. The found rooms and the time of their search are
 * static, so a reopened menu can show them again without a new request. The table interface reads
 * that stock through a pointer and gives each row a button priority that leads back to its index.
 * The filter window edits a bit mask of left-out rules, and a changed mask is saved and starts a
 * new search.
 */
#include "menus/training/AppMenuTrainingSearchRoom.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/time/AppStopWatch.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiComponent.h"
#include "framework/vqEngine.h"
#include "menus/MenuButtons.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/AppRanknameContainer.h"
#include "menus/training/TrainingRoomGuest.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppMenuAnimatorPlay.h"

REGISTER_TYPE(AppMenuSearchRoomFilterWindow);
REGISTER_TYPE(AppMenuTrainingSearchRoom);
REGISTER_TYPE(AppMenuTrainingSearchRoomTableViewLayoutItem);

namespace {

using eStatusID = AppMenuTrainingSearchRoom::eStatusID;
using eButtonID = AppMenuTrainingSearchRoom::eButtonID;
using Back = AppFilterControl::eBackFilterFlgID;
using eLook = AppFilterControl::eFilterType;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using RoomInfo = AppMenuTrainingSearchRoom::stRoomInfo;

constexpr char FILTER_WINDOW_PATH[] = "Blueprints/Training/SearchRoomFilterWindow";
constexpr char INTERVAL_KEY[] = "mlt_search_room_interval";
constexpr char IN_ANIMATION[] = "ListItemIn";
constexpr char OUT_ANIMATION[] = "ListItemOut";
// Delay added per row of distance, so the rows move one after another instead of all together.
constexpr float ROW_ANIMATION_STEP = 0.1f;
// Only a reservation, not a limit: a longer answer still goes into the stock whole.
constexpr size_t STOCK_CAPACITY = 32;

constexpr int TEXT_CONNECTION_LOST = 1102;
constexpr int TEXT_ROOM_FULL = 1300;
constexpr int TEXT_ROOM_REFUSED = 1301;
constexpr int TEXT_SEARCH_REFUSED = 1305;
constexpr int TEXT_WAIT_BEFORE_SEARCH = 1307;
constexpr int TEXT_RULE_STOCK_SCORE = 1315;
constexpr int TEXT_RULE_SCORE = 1316;
constexpr int TEXT_RULE_STOCK = 1317;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

float Now() {
    return vqEngine::vqTime::GetRealtimeSinceStartup();
}

// The filter holds one bit per rule, at the position of its enum value. Filter 5 is binary 101, so
// StockScore (bit 0) and Stock (bit 2) are left out and only Score (bit 1) is searched for.
bool IsExcluded(int filter, AppMenuTrainingSearchRoom::eFilterType rule) {
    return (filter & (1 << ToInt(rule))) != 0;
}

// A rule outside the three known ones gives an empty text, so its row still shows with a blank
// rule.
std::string RuleText(AppDataConst::eBtlRule rule) {
    switch (rule) {
        case AppDataConst::eBtlRule::StockScore: return AppLocalize::GetMsg(TEXT_RULE_STOCK_SCORE);
        case AppDataConst::eBtlRule::Stock: return AppLocalize::GetMsg(TEXT_RULE_STOCK);
        case AppDataConst::eBtlRule::Score: return AppLocalize::GetMsg(TEXT_RULE_SCORE);
        default: return "";
    }
}

void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

// The filter window

void AppMenuSearchRoomFilterWindow::Describe(Fields<AppMenuSearchRoomFilterWindow>& fields) {
    using W = AppMenuSearchRoomFilterWindow;
    fields.Add("WINDOW_RECT_TRANSFORM", &W::WINDOW_RECT_TRANSFORM);
    fields.Add("FILTER_STOCK_SCORE_BUTTON", &W::FILTER_STOCK_SCORE_BUTTON);
    fields.Add("FILTER_SCORE_BUTTON", &W::FILTER_SCORE_BUTTON);
    fields.Add("FILTER_STOCK_BUTTON", &W::FILTER_STOCK_BUTTON);
    fields.Add("FILTER_CANCEL_BUTTON", &W::FILTER_CANCEL_BUTTON);
    fields.Add("FILTER_DECISION_BUTTON", &W::FILTER_DECISION_BUTTON);
}

// Starts editing on a copy: m_filter_type keeps the value the window was opened with, and
// m_filter_type_temp takes the taps.
void AppMenuSearchRoomFilterWindow::Show(int filter_type, OnClose on_close) {
    m_on_close = std::move(on_close);
    m_filter_type = m_filter_type_temp = filter_type;
    // OnSelectButton reads a button's priority as eButtonID, so this list has to keep the order of
    // that enum. The group must also exist before SetUpFilterWindow colours its buttons.
    CreateButtonGroup(BUTTON_GROUP, Bind(this, &AppMenuSearchRoomFilterWindow::OnSelectButton),
                      {FILTER_STOCK_SCORE_BUTTON, FILTER_SCORE_BUTTON, FILTER_STOCK_BUTTON, FILTER_CANCEL_BUTTON,
                       FILTER_DECISION_BUTTON});
    // The back key is tied to the cancel button, so it leaves the window with the old filter, just
    // as a tap on cancel does.
    AppApplicationManager::RegistBackKeyCallbackButton(
        AppBackKey::eProcessPriId::PopupMenu, BUTTON_GROUP,
        FILTER_CANCEL_BUTTON ? FILTER_CANCEL_BUTTON->GetSceneObject() : nullptr, false);
    SetUpFilterWindow(m_filter_type_temp);
    if (WINDOW_RECT_TRANSFORM) WINDOW_RECT_TRANSFORM->GetSceneObject()->SetActive(true);
}

// Undoes what Show set up: the button group, the back key entry and the visible window. It doesn't
// call m_on_close, which is left to OnSelectButton.
void AppMenuSearchRoomFilterWindow::Hide() {
    if (!WINDOW_RECT_TRANSFORM) return;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
    WINDOW_RECT_TRANSFORM->GetSceneObject()->SetActive(false);
}

// Repaints the three rule buttons from the mask. The loop value serves both as bit number and as
// button priority, which works because eFilterType and the first three entries of eButtonID have
// the same values.
void AppMenuSearchRoomFilterWindow::SetUpFilterWindow(int filter_type) {
    // A pressed rule is one that the search leaves out.
    for (int rule = ToInt(eFilterType::StockScore); rule <= ToInt(eFilterType::Stock); ++rule) {
        const bool excluded = (filter_type & (1 << rule)) != 0;
        AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColor(
            BUTTON_GROUP, rule, excluded ? eButtonMode::Negative : eButtonMode::Normal, false);
    }
}

void AppMenuSearchRoomFilterWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    const int id = info.priority;
    switch (static_cast<eButtonID>(id)) {
        case eButtonID::StockScore:
        case eButtonID::Score:
        // XOR flips just the tapped rule's bit, so a second tap takes the first one back. From 0,
        // a tap on Score (1) gives 2, and a tap on Stock (2) then gives 6.
        case eButtonID::Stock: m_filter_type_temp ^= 1 << id; return SetUpFilterWindow(m_filter_type_temp);
        case eButtonID::Cancel:
            Hide();
            // Cancel answers with the filter from the opening, which the menu recognises as no
            // change. Opened with 0 and edited to 2, the window still answers 0 here, whereas
            // Decision answers 2.
            if (m_on_close.IsAlive()) m_on_close(m_filter_type);
            return;
        case eButtonID::Decision:
            Hide();
            m_filter_type = m_filter_type_temp;
            if (m_on_close.IsAlive()) m_on_close(m_filter_type);
            return;
    }
}

// The table

std::string AppMenuTrainingSearchRoomTableViewLayoutInterface::GetTableItemResourceName(int, View) {
    return m_row_path;
}

// Makes a fresh copy of the row blueprint, or returns null when it can't be loaded;
// InitTableItemObject accepts that null and does nothing.
Ref<SceneObject> AppMenuTrainingSearchRoomTableViewLayoutInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(m_row_path);
    return blueprint ? Clone(blueprint) : nullptr;
}

// Reads the size from the menu's live stock, not from a copy, so the view must be cleared before
// that stock changes. Before Set was called there is no list and the count is 0.
int AppMenuTrainingSearchRoomTableViewLayoutInterface::GetTableItemCount(View) {
    return m_room_info_list ? static_cast<int>(m_room_info_list->size()) : 0;
}

// Fills a new row as well as one from the cache. An index outside the current stock is ignored,
// since it would read past the end of the vector.
void AppMenuTrainingSearchRoomTableViewLayoutInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto item = obj ? obj->GetComponent<AppMenuTrainingSearchRoomTableViewLayoutItem>() : nullptr;
    if (!item || index < 0 || index >= GetTableItemCount(nullptr)) return;
    const RoomInfo& room = (*m_room_info_list)[index];
    // Named after the room that it shows, since the view reuses its rows.
    obj->SetName("Room" + std::to_string(room.room.m_input_room_id));
    // The priority carries the row's index back to the menu: with a top priority of 100, row 3
    // gets 103, and OnSelectButtonProcess subtracts 100 again.
    item->Initialize(&room, m_button_group_priority, m_button_top_priority + index);
}

void AppMenuTrainingSearchRoomTableViewLayoutInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj,
                                                                                 View view) {
    InitTableItemObject(index, obj, view);
}

// A row that goes into the cache gives up its button, otherwise the group would keep an entry for
// a room no longer shown.
void AppMenuTrainingSearchRoomTableViewLayoutInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj,
                                                                                       View) {
    if (const auto item = obj ? obj->GetComponent<AppMenuTrainingSearchRoomTableViewLayoutItem>() : nullptr) {
        item->Release();
    }
}

void AppMenuTrainingSearchRoomTableViewLayoutInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj,
                                                                                View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

// A row

void AppMenuTrainingSearchRoomTableViewLayoutItem::Describe(
    Fields<AppMenuTrainingSearchRoomTableViewLayoutItem>& fields) {
    using I = AppMenuTrainingSearchRoomTableViewLayoutItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("BUTTON", &I::BUTTON);
    fields.Add("GYM_NAME", &I::GYM_NAME);
    fields.Add("DEGREE_NAME", &I::DEGREE_NAME);
    fields.Add("GYM_LEVEL_NUM", &I::GYM_LEVEL_NUM);
    fields.Add("RULE_PARAM", &I::RULE_PARAM);
    fields.Add("JOIN_NUMERATOR", &I::JOIN_NUMERATOR);
    fields.Add("JOIN_DENOMINATOR", &I::JOIN_DENOMINATOR);
    fields.Add("MESSAGE", &I::MESSAGE);
    fields.Add("CANVAS_GROUP", &I::CANVAS_GROUP);
    fields.Add("ANIMATOR_PLAY", &I::ANIMATOR_PLAY);
}

// Puts a room into the row, or blanks the row's texts when `room` is null. The room is copied, so
// the row's own data stays valid after the stock is cleared.
bool AppMenuTrainingSearchRoomTableViewLayoutItem::Initialize(const RoomInfo* room, int group, int priority) {
    m_room_info = room ? std::optional(*room) : std::nullopt;
    m_button_gp_pri = group;
    if (BUTTON) {
        AppButtonEventManager& hub = AppButtonEventManager::Instance();
        // A reused row may still be registered under its former priority, so the old entry goes
        // before the new one is made.
        hub.DeleteButton(group, BUTTON->GetSceneObject());
        hub.RegistButton(group, priority, BUTTON->GetSceneObject());
    }
    if (room) {
        const auto& found = room->room;
        SetText(GYM_NAME, found.m_host_name);
        SetText(GYM_LEVEL_NUM, std::to_string(found.m_player_level));
        SetText(DEGREE_NAME, AppRanknameContainer::GetInstance().GetRanknameString(
                                 found.m_rankname_id1, found.m_rankname_id2, found.m_rankname_id3));
        SetText(RULE_PARAM, RuleText(found.m_btl_rule));
        SetText(JOIN_NUMERATOR, std::to_string(found.m_battle_member_num));
        SetText(JOIN_DENOMINATOR, std::to_string(found.m_battle_member_max));
        // A room whose comment id isn't in the master data has no text and shows an empty message.
        SetText(MESSAGE, room->comment_str.value_or(""));
    } else {
        for (const auto& text :
             {GYM_NAME, GYM_LEVEL_NUM, DEGREE_NAME, RULE_PARAM, JOIN_NUMERATOR, JOIN_DENOMINATOR, MESSAGE}) {
            SetText(text, "");
        }
    }
    // StartInAnimation sets rows to alpha 0, and a reused row could still carry that value, so it
    // is made visible again here.
    SetAlphaCanvasGroup(1);
    if (BUTTON) BUTTON->StartResetAnimation();
    return true;
}

void AppMenuTrainingSearchRoomTableViewLayoutItem::Release() {
    // The group stays at -1 until Initialize has run, so a row that was never filled has no button
    // to take out.
    if (BUTTON && m_button_gp_pri >= 0)
        AppButtonEventManager::Instance().DeleteButton(m_button_gp_pri, BUTTON->GetSceneObject());
}

void AppMenuTrainingSearchRoomTableViewLayoutItem::SetAlphaCanvasGroup(float alpha) {
    if (CANVAS_GROUP) CANVAS_GROUP->alpha = alpha;
}

// The menu

void AppMenuTrainingSearchRoom::Describe(Fields<AppMenuTrainingSearchRoom>& fields) {
    using M = AppMenuTrainingSearchRoom;
    fields.Add("UPDATE_BUTTON", &M::UPDATE_BUTTON);
    fields.Add("FILTER_BUTTON", &M::FILTER_BUTTON);
    fields.Add("TABLE_VIEW", &M::TABLE_VIEW);
    fields.Add("NOT_DATA_MES", &M::NOT_DATA_MES);
}

// Turns the mask of left-out rules into switches for wanted ones, so each bit is inverted. Filter
// 2 gives stock score 1, score 0, stock 1; filter 0 asks for all three.
AppParamRoomSearch AppMenuTrainingSearchRoom::MakeSearchParam(int filter_type) {
    AppParamRoomSearch param;
    param.m_btl_rule_stock_score_on = IsExcluded(filter_type, eFilterType::StockScore) ? 0 : 1;
    param.m_btl_rule_score_on = IsExcluded(filter_type, eFilterType::Score) ? 0 : 1;
    param.m_btl_rule_stock_on = IsExcluded(filter_type, eFilterType::Stock) ? 0 : 1;
    param.m_ingame_type = AppDataConst::eIngameType::Training;
    return param;
}

void AppMenuTrainingSearchRoom::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null instead of throwing when `data` is empty or holds
    // another type, so the settings are then left as they are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_table_view_interface) m_table_view_interface = Make<AppMenuTrainingSearchRoomTableViewLayoutInterface>();
    m_select_index = 0;
    InitButtonEvent(GetButtonGroup(), false);
    // The order matters: OnSelectButtonProcess expects the update button as 0 and the filter
    // button as 1, the values of eButtonID. The rows start at 100, well clear of both.
    RegistButtonsInOrder(GetButtonGroup(), {UPDATE_BUTTON, FILTER_BUTTON});
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

// Decides between showing the stocked rooms at once and starting a new search. The stock is reused
// only if it isn't empty and its last search is younger than the interval.
void AppMenuTrainingSearchRoom::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    GetRoomStock().reserve(STOCK_CAPACITY);
    // The largest float marks an interval not read yet, so the constant is looked up once per menu
    // object.
    if (m_interval_time == std::numeric_limits<float>::max()) {
        m_interval_time = AppConstantContainer::GetInstance().GetConstFloatValue(INTERVAL_KEY);
    }

    // The stock and the time of the last search outlive the menu; the stopwatch is made again from that time.
    bool searched_before = true;
    if (!AppStopWatch::IsExist(GetListName())) {
        // The stopwatch starts with the time already passed since the last search. With that
        // search at 100 and the clock now at 130, it starts at 30 and runs on from there.
        AppStopWatch::Add(GetListName(), AppStopWatch::eTimeType::Real, Now() - GetStockStartTime());
        // A start time of 0 means that no search was sent yet. Without this check, a clock still
        // below the interval would make the menu look freshly searched.
        searched_before = GetStockStartTime() > 0;
    }
    const bool due = !searched_before || AppStopWatch::GetTime(GetListName()) >= m_interval_time;
    if (TABLE_VIEW) TABLE_VIEW->SetEnabled(true);

    m_filter_type = AppLocalSetting::GetMultiSearchFilterType();
    if (m_room_comment_master_list.empty()) {
        for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterRoomCommentData>()) {
            // Null rows are dropped here because FindComment dereferences the entries unchecked.
            if (row) m_room_comment_master_list.push_back(row);
        }
    }

    if (due || GetRoomStock().empty()) {
        if (TABLE_VIEW) TABLE_VIEW->Clear(false);
        AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
        ShowNotice(false);
        SetStatus(eStatusID::ActivateNet);
    } else {
        ShowRoomList();
        // With at least one row playing, StartInAnimation has set the status and OnEndInAnimation
        // will finish it. With none, no callback would come, so the status has to become Active
        // here.
        if (StartInAnimation()) {
            AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
            ShowNotice(false);
        } else {
            ShowNotice(true);
            SetStatus(eStatusID::Active);
        }
    }
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void AppMenuTrainingSearchRoom::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingSearchRoom::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_activate_net = Bind(this, &AppMenuTrainingSearchRoom::OnActivateNet);
    // Search results are taken only from the answer to the own request.
    const auto ignore = Bind(this, [](const AppNetReceivedSearchRoom&) {});
    // Both lambdas capture the same delegate, so the handler taken out on removal is the one that
    // was put in on registration.
    listeners.on_remove_delegate =
        Bind(this, [ignore] { AppNetContainer::GetInstance().RemoveHandleSearchRoomReceived(ignore); });
    NetStatus().RegistDelegate(GetListName(), listeners, Bind(this, [ignore] {
                                   AppNetContainer::GetInstance().AddHandleSearchRoomReceived(ignore);
                               }));
}

// Clears the rows but leaves the stock alone, so that Initialize can list the same rooms again
// while they are fresh enough.
void AppMenuTrainingSearchRoom::Hide() {
    SetActive(false);
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    AppMenuReturnButton::Hide({});
    NetStatus().RemoveDelegate(GetListName());
}

bool AppMenuTrainingSearchRoom::OnBackMenu() {
    // Back works only while the menu is idle. During a connection, search, join, animation or open
    // filter window it is refused, and the step in progress runs to its end.
    if (m_status != eStatusID::Active) return false;
    CloseNet();
    // Replaces the CloseNet status set just before, so the menu is left in a status for which
    // OnFrame does nothing.
    SetStatus(eStatusID::Invalid);
    return CallOnSelBackEnd(this, {});
}

void AppMenuTrainingSearchRoom::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(GetButtonGroup());
    m_table_view_interface = nullptr;
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    m_room_comment_master_list.clear();
    // Only the stopwatch goes. The stock and its start time are static and stay, and the next
    // Initialize builds the stopwatch again from them.
    AppStopWatch::Delete(GetListName());
    m_search_room_info = nullptr;
    m_select_index = 0;
    // The exchange empties the member before the object is handed over for deletion, so no
    // reference to it stays behind here.
    if (m_filter_window_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_filter_window_obj, nullptr));
    m_filter_window_com = nullptr;
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The listeners are removed before the shutdown is requested, so this menu no longer reacts to
// changes of a connection it is giving up.
void AppMenuTrainingSearchRoom::CloseNet() {
    NetStatus().RemoveDelegate(GetListName());
    SetStatus(eStatusID::CloseNet);
    if (NetStatus().IsActivateNet()) NetStatus().RequestDisactivateNet();
}

void AppMenuTrainingSearchRoom::ShowNotice(bool on) {
    if (NOT_DATA_MES) NOT_DATA_MES->SetActive(on);
}

// Shows a message with a single button. The boxes are hidden before on_close runs, so a box opened
// by on_close would stay up. An empty delegate, as in the wait message, just closes the box.
void AppMenuTrainingSearchRoom::ShowMessage(int text_id, Delegate<void()> on_close) {
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(text_id), Bind(this, [on_close](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               if (on_close.IsAlive()) on_close();
                           }));
}

// The frame

void AppMenuTrainingSearchRoom::OnFrame() {
    switch (m_status) {
        case eStatusID::ActivateNet: return StepActivateNet();
        case eStatusID::SearchRoom: return StepSearchRoom();
        case eStatusID::ChangeRoom: return StepChangeRoom();
        default: return;
    }
}

// Step 0 prepares and falls through to step 1 in the same frame; step 1 asks for the connection.
// Step 2 has no code: it waits there for OnActivateNet, so Connect isn't called again each frame.
void AppMenuTrainingSearchRoom::StepActivateNet() {
    if (m_rno0 == 0) {
        AppFilterControl::HideBackFilter(Back::Normal);
        TrainingRoomGuest::SetNetRequestMode(true);
        ClearRoomList();
        if (NetStatus().IsActivateNet()) {
            SetStatus(eStatusID::SearchRoom);
            // With a connection already up, the search goes out in this frame instead of the next
            // one.
            return StepSearchRoom();
        }
        m_rno0 = 1;
    }
    if (m_rno0 == 1) {
        Connect();
        m_rno0 = 2;
    }
}

// Takes the result of Connect for both users of the connection, a search and a join. An answer
// that comes while the menu's object is inactive is dropped.
void AppMenuTrainingSearchRoom::OnActivateNet(bool is_error) {
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    if (is_error) {
        ShowNotice(true);
        CleanUpLostConnection();
        // The status changes only once the message is closed, so until then the list's buttons
        // stay without effect.
        return ShowMessage(TEXT_CONNECTION_LOST, Bind(this, [this] { SetStatus(eStatusID::Active); }));
    }
    if (m_status == eStatusID::ChangeRoom) {
        // A join was waiting for the connection at step 11. Step 20 lets StepChangeRoom send the
        // join in the next frame instead of starting a search.
        m_rno0 = 20;
        return;
    }
    SetStatus(eStatusID::SearchRoom);
}

// Sends one request and then waits at step 1 for OnSearchRoomResult. Without a connection m_rno0
// stays 0, so the step is tried again in each frame.
void AppMenuTrainingSearchRoom::StepSearchRoom() {
    if (m_rno0 != 0) return;
    ClearRoomList();
    // With all three bits set (1 + 2 + 4 = 7) no room could match, so nothing is sent and the
    // empty list is shown. The stopwatch isn't reset, as no search took place.
    if (m_filter_type == ALL_RULES_EXCLUDED) {
        TrainingRoomGuest::SetNetRequestMode(false);
        ShowNotice(true);
        return SetStatus(eStatusID::Active);
    }
    if (!NetStatus().IsActivateNet()) return;
    // The interval counts from the request, not from the answer. Stopwatch and start time are set
    // together because the first is rebuilt from the second when the menu is opened again.
    AppStopWatch::ResetTime(GetListName());
    GetStockStartTime() = Now();
    TrainingRoomGuest::SetNetRequestMode(true);
    const AppParamRoomSearch param = GetSearchParam();
    AppNetContainer::GetInstance().SearchRoom(&param, Bind(this, &AppMenuTrainingSearchRoom::OnSearchRoomResult));
    m_rno0 = 1;
}

// Gives the text of the first master row with that id, or nothing when the id is unknown.
std::optional<std::string> AppMenuTrainingSearchRoom::FindComment(int comment_id) const {
    const auto found =
        std::ranges::find(m_room_comment_master_list, comment_id, [](const auto& row) { return row->id; });
    return found != m_room_comment_master_list.end() ? std::optional((*found)->txt) : std::nullopt;
}

void AppMenuTrainingSearchRoom::OnSearchRoomResult(const AppNetReceivedSearchRoom& reply) {
    TrainingRoomGuest::SetNetRequestMode(false);
    // A refused search leaves the stock empty, since it was cleared before the request. The update
    // button may then search again without waiting for the interval.
    if (reply.m_searchroom_res != 0) {
        ShowNotice(true);
        return ShowMessage(TEXT_SEARCH_REFUSED, Bind(this, [this] { SetStatus(eStatusID::Active); }));
    }
    m_search_room_info = std::make_shared<AppNetReceivedSearchRoom>(reply);
    for (const AppNetReceivedSearchRoom::Room& room : reply.m_room_list) {
        GetRoomStock().push_back({room, FindComment(room.m_room_comment_id)});
    }
    ShowRoomList();
    if (StartInAnimation()) {
        AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
    } else {
        ShowNotice(true);
        SetStatus(eStatusID::Active);
    }
}

// The view is cleared before the stock, because its rows and its count come from that same vector.
void AppMenuTrainingSearchRoom::ClearRoomList() {
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    GetRoomStock().clear();
    m_search_room_info = nullptr;
}

void AppMenuTrainingSearchRoom::ShowRoomList() {
    if (!TABLE_VIEW || !m_table_view_interface) return;
    TABLE_VIEW->SetEnabled(true);
    // The interface must have its group, list and row path before the view is initialized with it,
    // as the view gets its row count and rows from there.
    m_table_view_interface->Set(GetButtonGroup(), ToInt(eButtonID::TableViewIcon), &GetRoomStock(), GetRowPath());
    TABLE_VIEW->Initialize(m_table_view_interface.get());
}

// Starts the entry of the visible rows and returns whether any of them plays. The counter holds
// the number of started rows, and OnEndInAnimation counts it down.
bool AppMenuTrainingSearchRoom::StartInAnimation() {
    m_list_animation_counter = 0;
    if (!TABLE_VIEW) return false;
    for (int index = 0; index < std::ssize(GetRoomStock()); ++index) {
        const auto shown = TABLE_VIEW->GetItemComponent(index);
        // The stock can be longer than the part the view has built, so the loop ends at the first
        // index without a row.
        if (!shown) break;
        const auto row = shown->GetSceneObject()->GetComponent<AppMenuTrainingSearchRoomTableViewLayoutItem>();
        if (!row || !row->GetAnimatorPlay()) continue;
        // A row waits for its delay unseen: row 0 starts at once, row 3 after 0.3. If its
        // animation can't be started, the alpha goes back to 1, or the row would stay invisible.
        row->SetAlphaCanvasGroup(0);
        if (row->GetAnimatorPlay()->Play(IN_ANIMATION, Bind(this, &AppMenuTrainingSearchRoom::OnEndInAnimation),
                                         ROW_ANIMATION_STEP * static_cast<float>(index))) {
            ++m_list_animation_counter;
        } else {
            row->SetAlphaCanvasGroup(1);
        }
    }
    if (m_list_animation_counter == 0) return false;
    PlayListFade(true);
    SetStatus(eStatusID::InAnimation);
    return true;
}

// Runs once per played row; only the last one takes the filter away and opens the list for taps.
void AppMenuTrainingSearchRoom::OnEndInAnimation(Ref<AppMenuAnimatorPlay>) {
    if (--m_list_animation_counter > 0) return;
    AppFilterControl::HideBackFilter(Back::Normal);
    SetStatus(eStatusID::Active);
}

bool AppMenuTrainingSearchRoom::StartOutAnimation() {
    m_list_animation_counter = 0;
    if (!TABLE_VIEW) return false;
    for (int index = 0; index < std::ssize(GetRoomStock()); ++index) {
        const auto shown = TABLE_VIEW->GetItemComponent(index);
        if (!shown) break;
        const auto row = shown->GetSceneObject()->GetComponent<AppMenuTrainingSearchRoomTableViewLayoutItem>();
        if (!row || !row->GetAnimatorPlay()) continue;
        // The tapped row leaves first, its neighbours after it.
        const float delay = ROW_ANIMATION_STEP * static_cast<float>(std::abs(m_select_index - index));
        if (row->GetAnimatorPlay()->Play(OUT_ANIMATION, Bind(this, &AppMenuTrainingSearchRoom::OnEndOutAnimation),
                                         delay)) {
            ++m_list_animation_counter;
        }
    }
    if (m_list_animation_counter == 0) return false;
    PlayListFade(false);
    return true;
}

void AppMenuTrainingSearchRoom::OnEndOutAnimation(Ref<AppMenuAnimatorPlay>) {
    // The status is checked too, because a lost connection can end the join while rows are still
    // leaving; the step must then not be moved on.
    if (--m_list_animation_counter > 0 || m_status != eStatusID::ChangeRoom) return;
    m_rno0 = 10;
}

// Steps: 0 starts the rows' exit, 1 waits for it, 10 checks the connection, 11 waits for a new
// one, 20 sends after it came, 21 waits for the answer. The waiting steps have no case, so nothing
// is sent twice.
void AppMenuTrainingSearchRoom::StepChangeRoom() {
    switch (m_rno0) {
        case 0:
            // Rows without an animator have nothing to play: the join goes on at once.
            m_rno0 = StartOutAnimation() ? 1 : 10;
            return;
        case 10:
            AppFilterControl::HideBackFilter(Back::Normal);
            if (!NetStatus().IsActivateNet()) {
                m_rno0 = 11;
                TrainingRoomGuest::SetNetRequestMode(true);
                return Connect();
            }
            m_rno0 = 21;
            return SendChangeRoom();
        case 20: m_rno0 = 21; return SendChangeRoom();
        default: return;
    }
}

void AppMenuTrainingSearchRoom::SendChangeRoom() {
    TrainingRoomGuest::SetNetRequestMode(true);
    ChangeRoom(m_change_room_id, Bind(this, &AppMenuTrainingSearchRoom::OnChangeRoomResult));
}

// Code 0 means entered, 1 to 3 refused, 4 full; any other code starts a new search without a
// message. After the messages a search follows as well, since the rows have already left the
// screen.
void AppMenuTrainingSearchRoom::OnChangeRoomResult(int result) {
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    TrainingRoomGuest::SetNetRequestMode(false);
    const auto again = Bind(this, &AppMenuTrainingSearchRoom::StartSearchAgain);
    switch (result) {
        case 0:
            if (!TakeJoinedRoom()) {
                // The room was entered on the server's side but can't be used here, so the
                // connection is dropped. The search after the message connects anew.
                NetStatus().RequestDisactivateNet();
                return ShowMessage(TEXT_ROOM_REFUSED, again);
            }
            SetStatus(eStatusID::TransLobby);
            // Only the listeners go; the connection stays up, since the joined room depends on it.
            NetStatus().RemoveDelegate(GetListName());
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
        case 1:
        case 2:
        case 3: return ShowMessage(TEXT_ROOM_REFUSED, again);
        case 4: return ShowMessage(TEXT_ROOM_FULL, again);
        default: return StartSearchAgain();
    }
}

// Goes straight to a new search without testing the interval; that test belongs to the update
// button and to Initialize.
void AppMenuTrainingSearchRoom::StartSearchAgain() {
    AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
    SetStatus(eStatusID::ActivateNet);
}

// Buttons

void AppMenuTrainingSearchRoom::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (m_status != eStatusID::Active) return;
    const int priority = info.priority;
    if (priority == ToInt(eButtonID::Filter)) return OpenFilterWindow();
    if (priority == ToInt(eButtonID::Update)) {
        // The interval only guards a list that has rooms. With an interval of 10, a tap 4 after
        // the last search is turned away if rooms are listed, but goes through if the list is
        // empty.
        if (!GetRoomStock().empty() && AppStopWatch::GetTime(GetListName()) < m_interval_time) {
            return ShowMessage(TEXT_WAIT_BEFORE_SEARCH, {});
        }
        AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
        AppApplicationManager::SetLimitBackKeyMenu(true);
        ShowNotice(false);
        return SetStatus(eStatusID::ActivateNet);
    }
    // Priorities between the two fixed buttons and 100 belong to no row and would give a negative
    // index.
    if (priority < ToInt(eButtonID::TableViewIcon)) return;

    m_select_index = priority - ToInt(eButtonID::TableViewIcon);
    if (m_select_index >= std::ssize(GetRoomStock())) return;
    AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
    AppApplicationManager::SetLimitBackKeyMenu(true);
    if (TABLE_VIEW) TABLE_VIEW->SetEnabled(false);
    // The id is kept in a member because the join is sent some frames later, after the exit
    // animation and perhaps a new connection.
    m_change_room_id = GetRoomStock()[m_select_index].room.m_input_room_id;
    SetStatus(eStatusID::ChangeRoom);
}

// The window object is fetched on first use and kept until MenuEndRelease. The FilterWindow status
// blocks the list's own buttons while it is open.
void AppMenuTrainingSearchRoom::OpenFilterWindow() {
    if (!m_filter_window_obj) {
        m_filter_window_obj = AppShareCacheObject::Instance().GetObject(FILTER_WINDOW_PATH);
        if (!m_filter_window_obj) return;
        m_filter_window_com = m_filter_window_obj->GetComponent<AppMenuSearchRoomFilterWindow>();
        if (!m_filter_window_com) return;
    }
    if (!m_filter_window_com) return;
    AppFilterControl::AttachMenu(m_filter_window_obj, AppUIHelper::eRectTransformType::StretchFill);
    // The window is no popup: the dimming goes under it, on the layer above the menus.
    AppFilterControl::ShowBackFilter(eLook::Alpha, Back::NormalMost);
    m_filter_window_com->Show(m_filter_type, Bind(this, &AppMenuTrainingSearchRoom::OnCloseFilterWindow));
    SetStatus(eStatusID::FilterWindow);
}

void AppMenuTrainingSearchRoom::OnCloseFilterWindow(int filter_type) {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    // An unchanged filter, including any cancel, returns to the list without saving or searching.
    if (filter_type == m_filter_type) return SetStatus(eStatusID::Active);
    m_filter_type = filter_type;
    AppLocalSetting::SetMultiSearchFilterType(filter_type);
    AppLocalSetting::GetInstance().SaveLocalSetting();
    // A new filter searches at once, whatever the interval.
    SetStatus(eStatusID::ActivateNet);
    AppFilterControl::ShowBackFilter(eLook::Clear, Back::Normal);
}

// Leaving

void AppMenuTrainingSearchRoom::CleanUpLostConnection() {
    AppFilterControl::HideBackFilter(Back::Normal);
    TrainingRoomGuest::SetNetRequestMode(false);
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
}

bool AppMenuTrainingSearchRoom::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                                              const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    AppMessageBox::HideAll();

    // The control's own type is its notice that the connection was lost.
    if (IsOwnControl(type)) {
        NetStatus().RequestDisactivateNet();
        CleanUpLostConnection();
        ShowNotice(true);
        // Only statuses that wait for the net are ended here, as their answer may no longer come.
        // An idle list or an open filter window keeps its status.
        if (m_status == eStatusID::ActivateNet || m_status == eStatusID::SearchRoom ||
            m_status == eStatusID::ChangeRoom) {
            SetStatus(eStatusID::Active);
        }
        return false;
    }
    // An idle menu lets the transition happen and gives up its connection. For the gem shop opened
    // from the side menu the status stays Active, so the list can still be used afterwards.
    if (m_status == eStatusID::Active) {
        NetStatus().RequestDisactivateNet();
        const bool gem_shop =
            type == typeid(AppSideMenu) && AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop;
        if (!gem_shop) SetStatus(eStatusID::MenuEnd);
        return true;
    }
    // A busy menu refuses: it answers `prg` with false and returns false. Without a `prg` there is
    // nobody to answer, and the transition is let through.
    if (!prg) return true;
    prg(false, {});
    return false;
}

// What another mode's list says otherwise

std::string_view AppMenuTrainingSearchRoom::GetRowPath() const {
    return AppMenuTrainingSearchRoomTableViewLayoutInterface::ROW_PATH;
}

bool AppMenuTrainingSearchRoom::IsOwnControl(const std::type_info& type) const {
    // Compares the exact type, so a class derived from the control would not count as its own.
    return type == typeid(AppMenuTrainingMenuControl);
}

void AppMenuTrainingSearchRoom::Connect() {
    TrainingRoomGuest::Connect();
}

void AppMenuTrainingSearchRoom::ChangeRoom(int input_room_id, AppNetContainer::ChangeRoomResult on_result) {
    AppNetContainer::GetInstance().ChangeRoom(input_room_id, std::move(on_result));
}

bool AppMenuTrainingSearchRoom::TakeJoinedRoom() {
    return TrainingRoomGuest::TakeJoinedRoom();
}
