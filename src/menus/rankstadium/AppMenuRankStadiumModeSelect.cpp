/*
 * Lists the rank stadiums a player can enter, each row with its picture and remaining time, and
 * passes the chosen one on through the shared menu status. The menu's status drives everything: an
 * optional tutorial popup comes first, then the list request, then the loading of rewards, and
 * only the Active status lets buttons and the back key work. The menu owns the row data, while the
 * row widgets borrow pointers to it and are filled through the table view's callbacks. The table
 * must therefore be emptied before that data is freed. One stopwatch, started when the data is
 * built, serves the countdown of every row.
 */
#include "menus/rankstadium/AppMenuRankStadiumModeSelect.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuDates.h"
#include "app/time/AppStopWatch.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/http/requests/RankingRequests.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppRankStadiumModeSelTableViewLayoutItem);
REGISTER_TYPE(AppMenuRankStadiumModeSelect);

using namespace AppRankedHomePanels;

namespace {

using Menu = AppMenuRankStadiumModeSelect;
using Row = AppRankStadiumModeSelTableViewLayoutItem;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using HelpId = AppMenuTutorialHelpPopup::Id;
using AppDbTable::AppMasterLeagueTypeData;
using AppDbTable::AppMasterRankstadiumData;
using AppDbTable::AppMasterRankstadiumTypeData;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

// The record in the shared status that carries the choice to the next menu. Initialize empties it
// and OnSelectButtonProcess fills it, so between the two it holds no stadium from an earlier
// visit.
AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

} // namespace

// A row

void Row::Describe(Fields<Row>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("BUTTON_COM", &Row::BUTTON_COM);
    fields.Add("IMAGE", &Row::IMAGE);
    fields.Add("TEXT_BIND", &Row::TEXT_BIND);
    fields.Add("STATUS_TEXT", &Row::STATUS_TEXT);
    fields.Add("STATUS_PANEL", &Row::STATUS_PANEL);
}

// Ties the widget to one entry of the menu's list. The info pointer is borrowed and has to outlive
// the binding, which ends in Release.
bool Row::Initialize(int btn_gp_pri, int btn_pri, const stRankStadiumPanelInfo* info) {
    m_btn_gp_pri = btn_gp_pri;
    m_btn_pri = btn_pri;
    m_mode_info = info;
    auto& hub = AppButtonEventManager::Instance();
    // Clears whatever is registered at this priority first, so that a row set up again doesn't
    // leave a second registration for the same button.
    hub.DeleteButtonPri(btn_gp_pri, btn_pri);
    if (BUTTON_COM) {
        hub.RegistButton(btn_gp_pri, btn_pri, BUTTON_COM->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                         LONG_PRESS_TIME, LONG_PRESS_BLUR);
        BUTTON_COM->StartResetAnimation();
    }
    InitImage();
    InitStatus();
    return true;
}

void Row::OnFrame() {
    // The time left counts down on the screen.
    InitStatus();
}

// Gives back what Initialize took. A reused widget may get another index next, and Initialize only
// clears the registration at the new priority, so the old one has to go here.
void Row::Release() {
    if (m_btn_gp_pri >= 0) AppButtonEventManager::Instance().DeleteButtonPri(m_btn_gp_pri, m_btn_pri);
    // The exchange empties the name as it is passed on: a second Release then gives nothing back
    // twice, and the next InitImage fetches its sprite again.
    if (!m_sprite_name.empty())
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::RankStadiumList,
                                                                  std::exchange(m_sprite_name, {}), eIconSize::M);
    m_mode_info = nullptr;
}

// Holds one sprite reference per row, under the name in m_sprite_name. An unchanged name returns
// early, so repeated calls take no further reference; a changed one releases the old sprite before
// the new one is fetched.
void Row::InitImage() {
    const auto& master = m_mode_info ? m_mode_info->info.rank_stadium_master : nullptr;
    if (!IMAGE || !master || master->resource_idstr.empty() || m_sprite_name == master->resource_idstr) return;
    auto& sprites = AppAssetBundleSpriteCache::GetInstance();
    if (!m_sprite_name.empty()) sprites.ReleaseSpriteRef(eCategory::RankStadiumList, m_sprite_name, eIconSize::M);
    m_sprite_name = master->resource_idstr;
    IMAGE->SetSprite(sprites.GetSprite(eCategory::RankStadiumList, m_sprite_name, eIconSize::M));
}

void Row::InitStatus() {
    if (!TEXT_BIND || !STATUS_TEXT || !STATUS_PANEL || !m_mode_info) return;
    const auto& info = m_mode_info->info;
    // A rank stadium that is neither open, counted nor showing its result has no state to tell.
    const ePeriod period = PeriodOf(info.GetRankStadiumStatus(), info.IsNowResult());
    // Set in both directions, because a reused row may have had its panel hidden by a closed
    // stadium.
    STATUS_PANEL->SetActive(period != ePeriod::Closed);
    if (period == ePeriod::Closed) return;
    // The timer is the time left when the list was built, and the stopwatch has run since then.
    // With a timer of 3600 and 90 seconds on the watch, the row shows 3510 seconds.
    ShowRestTime(TEXT_BIND, STATUS_TEXT, period, m_mode_info->timer - AppStopWatch::GetTime(Menu::STOP_WATCH_NAME));
}

// The menu's life

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("TABLE_VIEW", &Menu::TABLE_VIEW);
    fields.Add("NOT_HELD_TEXT", &Menu::NOT_HELD_TEXT);
}

void Menu::InitFirst(const std::any& data) {
    // The pointer form of any_cast yields null for data of another type instead of throwing, so
    // other data simply leaves the settings alone.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    InitButtonEvent(BUTTON_GROUP, false);
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    const auto* setting = std::any_cast<stMenuSettingInfo>(&data);
    m_menu_setting_info.un_update = setting && setting->un_update;

    auto& status = AppMenuStatusInfo::Instance();
    // Cleared before the mode and type are set, so that the clearing can't undo them.
    status.m_battle_info.Clear();
    status.m_battle_info.battle_mode = AppConst::eBattleMode::RankStadium;
    status.m_battle_info.battle_type = AppConst::eBattleType::Multi;
    HandOver().Clear();

    // With the tutorial still to be shown, the table stays hidden and the list isn't requested
    // yet; OnFrame opens the popup and OnEndTutorialPopup resumes the start. The owner is told of
    // the initialisation either way.
    if (AppMenuTutorialHelpPopup::IsDispYet(HelpId::RankStadium)) {
        if (TABLE_VIEW) TABLE_VIEW->GetSceneObject()->SetActive(false);
        m_popup_requested = false;
        SetStatus(eStatusID::TutorialPopup);
    } else {
        StartList();
        SetMenuStatusID(eMenuStatusID::Active);
    }
    CallOnInitialized(this);
}

void Menu::OnFrame() {
    if (GetStatus() == eStatusID::TutorialPopup && !m_popup_requested && !AppFadeControl::IsNowFade()) {
        // Set before the popup is opened, so that later frames don't ask for it again. If the
        // popup declines to open, its end handler is called directly, or the menu would stay in
        // TutorialPopup.
        m_popup_requested = true;
        if (!AppMenuTutorialHelpPopup::GetInstance().OpenTutorialHelpPopupIfEnabled(
                HelpId::RankStadium, Bind(this, &Menu::OnEndTutorialPopup), false)) {
            OnEndTutorialPopup();
        }
    }
    // Reads the status afresh, since the popup's end may have changed it in this same frame.
    if (GetStatus() == eStatusID::Active) AppScriptBaseDateLineMenuExtend::OnFrame();
}

void Menu::OnEndTutorialPopup() {
    StartList();
    SetMenuStatusID(eMenuStatusID::Active);
}

void Menu::SetDefault() {
    AppScriptBaseDateLineMenuExtend::SetDefault();
    SetActive(false);
}

void Menu::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Menu::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

// Refuses while the popup, the request or a transition is under way. The status changes before the
// callback, so a second press finds the menu no longer active.
bool Menu::OnBackMenu() {
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::Invalid);
    CallOnSelBackEnd(this, {});
    return true;
}

// The table goes first because its rows point into m_mode_info_list and read the stopwatch. The
// exchanges null the members, so a later start fetches the row template and the request anew.
void Menu::MenuEndRelease() {
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    if (m_table_view_panel_base_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_table_view_panel_base_obj, nullptr));
    m_mode_info_list.clear();
    if (m_req_rank_stadium_list) std::exchange(m_req_rank_stadium_list, nullptr)->Release();
    AppStopWatch::Delete(STOP_WATCH_NAME);
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}

// The list

void Menu::StartList() {
    // The template is fetched once and kept inactive; the visible rows are clones of it.
    if (!m_table_view_panel_base_obj) {
        m_table_view_panel_base_obj = AppShareCacheObject::Instance().GetObject(ROW_PATH);
        if (m_table_view_panel_base_obj) m_table_view_panel_base_obj->SetActive(false);
    }
    if (TABLE_VIEW) {
        TABLE_VIEW->GetSceneObject()->SetActive(true);
        TABLE_VIEW->Clear(false);
    }
    // Rows that are kept can be shown again without a request. Their times stay right because the
    // stopwatch has been running since CreateRows.
    if (!m_mode_info_list.empty() && m_menu_setting_info.un_update) return ShowRows();

    if (NOT_HELD_TEXT) NOT_HELD_TEXT->SetActive(false);
    SetStatus(eStatusID::ReqList);
    if (!m_req_rank_stadium_list) m_req_rank_stadium_list = Make<AppMenuHttpReqRankStadiumListFlow>();
    m_req_rank_stadium_list->Request(Bind(this, [this](const std::string&, const std::any&) { OnSuccessList(); }),
                                     Bind(this, [this](const std::string&, const std::any&) { OnErrorList(); }));
}

// The MenuEnd status shuts out buttons and the back key before the change to the title.
void Menu::OnErrorList() {
    SetStatus(eStatusID::MenuEnd);
    CallTransMenuEvent(0, AppRoomManager::eRoomId::Title);
}

// Loads the rewards of the listed stadiums before any row appears. The back filter shown here
// stays until OnRewardsReady hides it.
void Menu::OnSuccessList() {
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal, "", true);
    m_update_date = AppMenuHelper::GetServerNow();
    const auto& list = m_req_rank_stadium_list->GetResultData();
    std::vector<int> ids;
    for (const auto& entry : list) {
        if (entry) ids.push_back(entry->m_rankstadium_id);
    }
    // An empty id list skips Create altogether. That case and a false from Create both go straight
    // on to OnRewardsReady, as no callback is awaited then.
    if (ids.empty() || !AppBattleRewardData::Create(AppBattleRewardData::eRewardMode::RankStadium, ids,
                                                    Bind(this, &Menu::OnRewardsReady))) {
        OnRewardsReady();
    }
}

void Menu::OnRewardsReady() {
    AppFilterControl::HideBackFilter(Back::Normal);
    // CreateRows frees the old entries, so the widgets that point to them have to leave the table
    // first.
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    CreateRows();
    ShowRows();
    const auto& list = m_req_rank_stadium_list->GetResultData();
    if (NOT_HELD_TEXT) NOT_HELD_TEXT->SetActive(!list || list.Length() == 0);
}

void Menu::CreateRows() {
    m_mode_info_list.clear();
    const auto& list = m_req_rank_stadium_list->GetResultData();
    if (!list) return;

    // Restarted from 0 together with taking the server's time below, since each timer is measured
    // from that moment.
    AppStopWatch::Delete(STOP_WATCH_NAME);
    AppStopWatch::Add(STOP_WATCH_NAME, AppStopWatch::eTimeType::Real, 0);
    const DateTime now = AppMenuHelper::GetServerNow();
    // Each entry takes the rows of its own ids, so that the server's order and shared types don't matter.
    for (const auto& entry : list) {
        if (!entry) continue;
        const auto master = AppLocalDbUtil::QueryData<AppMasterRankstadiumData>(entry->m_rankstadium_id);
        const auto type =
            master ? AppLocalDbUtil::QueryData<AppMasterRankstadiumTypeData>(master->rankstadium_type_id) : nullptr;
        // Skips an entry without master or type data, so code that uses a row can rely on both
        // being set.
        if (!type) continue;
        auto row = std::make_unique<stRankStadiumPanelInfo>();
        row->info.is_regular = AppMenuStatusInfo::IsRegularRankStadium(master.get());
        row->info.rank_stadium_data = Make<AppHttpRequestRankstadiumList::AppRankstadiumData>(*entry);
        row->info.rank_stadium_master = master;
        row->info.rank_stadium_type_master = type;
        row->info.url = master->url;
        // Seconds left as of `now`: a rest time of one hour gives 3600.
        row->timer = static_cast<float>(row->info.GetRestTime(now).TotalSeconds());
        m_mode_info_list.push_back(std::move(row));
    }
}

void Menu::ShowRows() {
    if (!TABLE_VIEW || !m_table_view_panel_base_obj) return;
    TABLE_VIEW->Clear(false);
    TABLE_VIEW->Initialize(this);
    // Reaching Active is what opens the menu to presses, the back key and the base's frame work.
    SetStatus(eStatusID::Active);
}

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    // Reverses the numbering of InitTableItemObject: the row at index 2 was registered at
    // TableViewItemTop + 2, so its press gives 2 again. The range check drops other priorities.
    const int index = info.priority - ToInt(eButtonID::TableViewItemTop);
    if (index < 0 || index >= GetRowCount()) return;

    const stRankStadiumPanelInfo& row = *m_mode_info_list[index];
    HandOver().CopyFrom(row.info);
    // Without league data, the two league fields keep what they held after the copy.
    if (const auto league =
            AppLocalDbUtil::QueryData<AppMasterLeagueTypeData>(row.info.rank_stadium_master->league_type_id)) {
        HandOver().league_resource_id_str = league->resource_idstr;
        HandOver().sub_title = league->description;
    }
    HandOver().init_date = m_update_date;
    // The hand-over is complete by now, so the receiver of the message can read it, and the new
    // status keeps a second press from sending another.
    SetStatus(eStatusID::MenuEnd);
    CallOnSendMessage(this, ToInt(eSendMessageID::TransRankStadiumHome), row);
}

// The table view's rows

std::string Menu::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

Ref<SceneObject> Menu::GetTableItemObject(int, View) {
    if (!m_table_view_panel_base_obj) return nullptr;
    const Ref<SceneObject> object = Clone(m_table_view_panel_base_obj);
    // The template is inactive, and so is its clone until this call.
    object->SetActive(true);
    return object;
}

int Menu::GetTableItemCount(View) {
    return GetRowCount();
}

// Serves new and cached widgets alike. The index is checked against the current list, and the row
// gets a bare pointer while the list keeps ownership.
void Menu::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<Row>() : nullptr;
    if (row && index >= 0 && index < GetRowCount())
        row->Initialize(BUTTON_GROUP, ToInt(eButtonID::TableViewItemTop) + index, m_mode_info_list[index].get());
}

void Menu::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, std::move(obj), view);
}

// Runs for cached and deleted rows alike, so neither keeps a button registration, a sprite
// reference or a pointer to its entry.
void Menu::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto row = obj ? obj->GetComponent<Row>() : nullptr) row->Release();
}

void Menu::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, std::move(obj), view);
}
