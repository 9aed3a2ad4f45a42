/*
 * Shows the rewards of the rank stadium held in AppMenuStatusInfo: a league list for a regular
 * one, or a points list and a rank list behind two tabs for an event. SetViewMode is the centre,
 * called by Initialize and by the tabs: it drops lists of another rank stadium, builds the rows of
 * the mode when they are missing, shows that mode's view and binds it to its interface. Rows,
 * interfaces and scroll positions are kept for each mode, so changing tabs builds nothing twice.
 * The row templates have to be held before SetViewMode runs, because rows and interfaces copy
 * them.
 */
#include "menus/rankstadium/AppMenuRankStadiumReward.h"

#include <algorithm>

#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "battle/flow/AppBattleRewardData.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuRankStadiumReward);

namespace {

using Menu = AppMenuRankStadiumReward;
using Interface = AppRankStadiumRewardTableViewLayoutInterface;
using Row = AppRankStadiumRewardTableViewLayoutItem;
using eViewMode = Menu::eViewMode;
using eButtonID = Menu::eButtonID;
using Icon = AppRankStadiumRewardPanelIcon;

constexpr int LEAGUE_REWARDS_TEXT = 2838;
constexpr int POINTS_TEXT = 3417;

AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

// The pointer is borrowed from the hand-over's data, so it is for immediate use and not to be
// stored. It is null when there is no data or the data has no user info.
const AppHttpRequestRankstadiumList::AppUserInfoData* UserInfo() {
    const auto& data = HandOver().rank_stadium_data;
    return data ? data->m_user_info_data.get() : nullptr;
}

int FirstIconPriority(eViewMode mode) {
    switch (mode) {
        case eViewMode::League: return ToInt(eButtonID::LeagueRewardIconTop);
        case eViewMode::Point: return ToInt(eButtonID::PointRewardIconTop);
        case eViewMode::Rank: return ToInt(eButtonID::RankRewardIconTop);
    }
    return 0;
}

// The cast gives null for a missing master or one of another kind, and the threshold then counts
// as 0.
int ThreshPointOf(const Row::stPanelInfo& row) {
    const auto master = std::dynamic_pointer_cast<AppDbTable::AppMasterPointRewardData>(row.reward_master);
    return master ? master->thresh_point : 0;
}

} // namespace

// The rows of a list

std::string Interface::GetTableItemResourceName(int, View) {
    return std::string(m_row_path);
}

// The clone is filled at once, through the same method that fills rows out of the cache, so both
// kinds of row end up alike.
Ref<SceneObject> Interface::GetTableItemObject(int index, View view) {
    if (!m_item_base_object) return nullptr;
    const Ref<SceneObject> object = Clone(m_item_base_object);
    object->SetActive(true);
    InitTableItemCacheObject(index, object, view);
    return object;
}

void Interface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<Row>() : nullptr;
    const int count = GetTableItemCount({});
    if (!row || index < 0 || index >= count) return;
    // The second argument is the last index, not the count: the last of four rows gets 3 and 3.
    row->SetIndex(index, count - 1);
    row->Initialize((*m_reward_info_list)[index]);
}

int Interface::GetTableItemCount(View) {
    return m_reward_info_list ? static_cast<int>(m_reward_info_list->size()) : 0;
}

// The row gives up its icon objects before its own object goes.
void Interface::OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) {
    if (const auto row = obj ? obj->GetComponent<Row>() : nullptr) row->ReleaseIconObject();
}

// The screen's life

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("RANKING_BUTTON", &Menu::RANKING_BUTTON);
    fields.Add("POINT_TABLE_VIEW", &Menu::POINT_TABLE_VIEW);
    fields.Add("RANK_TABLE_VIEW", &Menu::RANK_TABLE_VIEW);
    fields.Add("LEAGUE_TABLE_VIEW", &Menu::LEAGUE_TABLE_VIEW);
    fields.Add("REWORD_AREA_OBJ", &Menu::REWORD_AREA_OBJ);
    fields.Add("RANK_REWARD_BUTTON", &Menu::RANK_REWARD_BUTTON);
    fields.Add("POINT_REWARD_BUTTON", &Menu::POINT_REWARD_BUTTON);
    fields.Add("TROPHY_IMAGE", &Menu::TROPHY_IMAGE);
    fields.Add("SUB_TITLE_TEXT", &Menu::SUB_TITLE_TEXT);
}

void Menu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Long presses have a handler of their own, which opens the details of a reward icon.
    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &Menu::OnSelectButtonLongPress));
    RegistPageButtons(BUTTON_GROUP, {{RANKING_BUTTON, ToInt(eButtonID::Ranking)},
                                     {POINT_REWARD_BUTTON, ToInt(eButtonID::PointList)},
                                     {RANK_REWARD_BUTTON, ToInt(eButtonID::RankList)}});
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    // The info brings the window for the item details. Data of another type leaves the former info
    // in place.
    if (const auto* info = std::any_cast<stMenuInitInfo>(&data)) m_menu_init_info = *info;

    if (!TakeRowTemplates({{&m_table_view_panel_base_obj, ROW_PATH}, {&m_table_view_panel_icon_base_obj, ICON_PATH}}))
        return;

    // The lists may survive from the last opening, but their scroll positions are set anew for
    // each one.
    m_reward_table_init_flag.reset();
    if (!SetViewMode(HandOver().is_regular ? eViewMode::League : eViewMode::Point)) return;
    SetFirstPositionTableView();
    // Recorded after SetViewMode, which compares the former id with the current one to decide
    // whether the lists are stale. Setting it earlier would make the two equal and keep the rows
    // of the previous rank stadium.
    m_rank_stadium_id = HandOver().GetRankStadiumID();

    if (SUB_TITLE_TEXT) SUB_TITLE_TEXT->SetText(HandOver().sub_title, true);
    AppRankedHomePanels::ShowTrophy(TROPHY_IMAGE, HandOver().league_resource_id_str);
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

void Menu::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    GiveBackRowTemplates({&m_table_view_panel_base_obj, &m_table_view_panel_icon_base_obj});
    ReleaseTableViews();
    m_rank_stadium_id = 0;
    m_menu_init_info = {};
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The lists

Menu::List Menu::ListOf(eViewMode mode) {
    // Returns the addresses of the mode's members, so callers can fill or reset them through the
    // result. The empty result for an unknown mode holds null pointers that callers do not test,
    // so the mode has to be one of the three.
    switch (mode) {
        case eViewMode::League:
            return {&LEAGUE_TABLE_VIEW, &m_league_reward_table_list, &m_league_table_view_interface};
        case eViewMode::Point: return {&POINT_TABLE_VIEW, &m_point_reward_table_list, &m_point_table_view_interface};
        case eViewMode::Rank: return {&RANK_TABLE_VIEW, &m_rank_reward_table_list, &m_rank_table_view_interface};
    }
    return {};
}

// The cast just lets a const method use ListOf; nothing is changed. The result is null until the
// mode's rows have been built.
const std::vector<Menu::stPanelInfo>* Menu::GetRows(eViewMode mode) const {
    return const_cast<Menu*>(this)->ListOf(mode).rows->get();
}

bool Menu::SetViewMode(eViewMode mode) {
    // A regular rank stadium has the league list alone, so the mode asked for counts in an event
    // only.
    m_view_mode = HandOver().is_regular ? eViewMode::League : mode;
    const bool special = !HandOver().is_regular;
    if (REWORD_AREA_OBJ) REWORD_AREA_OBJ->SetActive(special);
    if (special) {
        auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
        for (const eButtonID tab : {eButtonID::PointList, eButtonID::RankList}) {
            // True when tab and mode agree on being the points list or not: for the rank tab in
            // Rank mode both sides are false, so it is current and gets style 0. This holds
            // because an event uses no mode but these two.
            const bool current = (tab == eButtonID::PointList) == (m_view_mode == eViewMode::Point);
            styles.SetStyleEnableRate(false, BUTTON_GROUP, ToInt(tab), current ? 0 : 1, !current, true, true, true);
        }
    }

    // Within one rank stadium the lists are built once and kept.
    if (m_rank_stadium_id != HandOver().GetRankStadiumID()) ReleaseTableViews();
    // Has to follow the release above, which may just have dropped the rows, and come before the
    // interface takes its pointer to them.
    if (!CreateRows(m_view_mode)) return false;

    // The other views are merely hidden; their rows and scroll positions remain for when their tab
    // is chosen again.
    for (const eViewMode each : {eViewMode::League, eViewMode::Point, eViewMode::Rank}) {
        if (const Ref<AppTableViewLayout>& view = *ListOf(each).view)
            view->GetSceneObject()->SetActive(each == m_view_mode);
    }
    const List list = ListOf(m_view_mode);
    // An existing interface shows that this view was bound earlier, so initialising it again is
    // skipped.
    if (*list.interface) return true;
    if (!*list.view) return false;
    *list.interface = Make<Interface>();
    (*list.interface)->m_item_base_object = m_table_view_panel_base_obj;
    (*list.interface)->m_reward_info_list = list.rows->get();
    return (*list.view)->Initialize(list.interface->get());
}

// Rows that exist are kept, so a changed rank or score shows up only after ReleaseTableViews.
// False means that there is no master row to read rewards for.
bool Menu::CreateRows(eViewMode mode) {
    const auto& master = HandOver().rank_stadium_master;
    if (!master) return false;
    std::unique_ptr<std::vector<stPanelInfo>>& rows = *ListOf(mode).rows;
    if (rows) return true;

    const AppRewardData::stRewardInfo info = AppBattleRewardData::Get(master->rankstadium_type_id);
    const AppRewardData::stRewardParamInfo& param = mode == eViewMode::League  ? info.league_param_info
                                                    : mode == eViewMode::Point ? info.point_param_info
                                                                               : info.rank_param_info;
    // Without user info rank and points are taken as 0. Rank bands start at 1, so rank 0 falls
    // into none of them.
    const auto* user = UserInfo();
    // The icons open at large on a long press, each under a priority of its own.
    int next_priority = FirstIconPriority(mode);
    // The icon callback holds next_priority by reference, so the numbering runs on from row to
    // row: with two items in the first row and three in the second, they get offsets 0 and 1, then
    // 2 to 4.
    const stRowSource source{
        .league_reward_target_id = master->league_reward_target_id,
        .rank_no = user ? user->m_rank_no : 0,
        .point = user ? user->m_point : 0,
        .icon_base_obj = m_table_view_panel_icon_base_obj,
        .icons = [&](const AppRewardData::stRewardDetailInfo& entry) { return GetIconArray(entry, next_priority); }};
    rows = std::make_unique<std::vector<stPanelInfo>>(MakeRows(mode, param, source));
    return true;
}

std::vector<Menu::stPanelInfo> Menu::MakeRows(eViewMode mode, const AppRewardData::stRewardParamInfo& param,
                                              const stRowSource& source) {
    std::vector<stPanelInfo> rows;
    if (!param.reward_list) return rows;
    // Each rank reward names the last place it covers, and the first follows from the entry
    // before. Last places 1, 3 and 10 become the bands 1, 2 to 3 and 4 to 10, which needs the
    // entries in ascending order.
    int first_rank = 1;
    for (const AppRewardData::stRewardDetailInfo& entry : *param.reward_list) {
        stPanelInfo row{.mode = mode, .marks_earned_by_background = source.marks_earned_by_background};
        row.icon_base_obj = source.icon_base_obj;
        row.reward_master = entry.reward_master;
        row.icon_list = source.icons(entry);
        switch (mode) {
            case eViewMode::League:
                row.title = entry.reward_type_info.name + " " + AppLocalize::GetMsg(LEAGUE_REWARDS_TEXT);
                row.is_self = entry.reward_type_info.target_id == source.league_reward_target_id;
                break;
            case eViewMode::Point:
                row.title = std::to_string(ThreshPointOf(row)) + AppLocalize::GetMsg(POINTS_TEXT);
                break;
            case eViewMode::Rank: {
                const auto rank = std::dynamic_pointer_cast<AppDbTable::AppMasterRankRewardData>(entry.reward_master);
                // An entry without a rank master covers just the next single place.
                const int rank_no = rank ? rank->rank_no : first_rank;
                row.from_num = first_rank;
                // A to_num of 0 marks a band of one place, so that the row need not show a range
                // such as 1 to 1.
                row.to_num = rank_no != first_rank ? rank_no : 0;
                // Both ends belong to the band: rank 10 is still in 4 to 10, and 11 is in the
                // next.
                row.is_self = first_rank <= source.rank_no && source.rank_no <= rank_no;
                first_rank = rank_no + 1;
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    if (mode == eViewMode::Point) {
        // The highest threshold comes first, and equal ones keep their order. With 300 points,
        // thresholds 100, 500 and 300 become 500, 300 and 100, of which the last two are earned.
        // The earned rows thus always form the end of the list, which GetPointListLastIndex relies
        // on.
        std::ranges::stable_sort(rows, std::greater<>(), ThreshPointOf);
        for (stPanelInfo& row : rows) row.is_get = ThreshPointOf(row) <= source.point;
    }
    return rows;
}

// Finds the row just above the first earned one, that is the next reward to reach: if the rows
// from index 3 on are earned, it is 2. With none earned it is the last row, and with all earned,
// or no rows, 0.
int Menu::GetPointListLastIndex(const std::vector<stPanelInfo>& rows) {
    if (rows.empty()) return 0;
    const auto earned = std::ranges::find_if(rows, &stPanelInfo::is_get);
    return earned == rows.end() ? static_cast<int>(rows.size()) - 1
                                : std::max(static_cast<int>(earned - rows.begin()) - 1, 0);
}

std::vector<Icon::stIconInfo> Menu::GetIconArray(const AppRewardData::stRewardDetailInfo& entry,
                                                 int& next_priority) const {
    std::vector<Icon::stIconInfo> icons;
    if (!entry.item_array) return icons;
    for (const AppRewardData::stRewardItemInfo& item : entry.item_array)
        icons.push_back({item.kind, item.id, item.num, BUTTON_GROUP, next_priority++});
    return icons;
}

// Places each list once per opening, so returning to a tab finds it where the player left it. The
// mode's number serves as its bit.
void Menu::SetFirstPositionTableView() {
    const int bit = ToInt(m_view_mode);
    if (m_reward_table_init_flag.test(bit)) return;
    m_reward_table_init_flag.set(bit);
    const List list = ListOf(m_view_mode);
    const Ref<AppTableViewLayout>& view = *list.view;
    if (!view) return;
    if (m_view_mode != eViewMode::Point) {
        view->SetTopPositionItemIndex(0);
        return;
    }
    // The points list is placed by its last visible row, which puts the next reward at the bottom
    // with the higher ones above it. The rows are dereferenced untested, so SetViewMode must have
    // succeeded before.
    view->SetLastPositionItemIndex(GetPointListLastIndex(**list.rows));
}

void Menu::ReleaseTableViews() {
    for (const eViewMode mode : {eViewMode::League, eViewMode::Point, eViewMode::Rank}) {
        const List list = ListOf(mode);
        // The view goes first, because it reads through the interface, which in turn points at the
        // rows.
        if (*list.view) (*list.view)->Clear(true);
        list.rows->reset();
        list.interface->reset();
    }
}

// The buttons

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Once Ranking is chosen the status is MenuEnd, so further presses are ignored while the owner
    // changes the page.
    if (GetStatus() != eStatusID::Active || !info.button) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Ranking:
            SetStatus(eStatusID::MenuEnd);
            return CallOnSendMessage(this, ToInt(eSendMessageID::TransRanking), {});
        case eButtonID::PointList:
        case eButtonID::RankList:
            if (SetViewMode(info.priority == ToInt(eButtonID::PointList) ? eViewMode::Point : eViewMode::Rank))
                SetFirstPositionTableView();
            return;
        default: return;
    }
}

void Menu::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    // Icons are numbered upwards from LeagueRewardIconTop, so a long press with a lower priority
    // is not taken for one.
    if (info.priority < ToInt(eButtonID::LeagueRewardIconTop) || !info.button) return;
    const auto icon = Icon::FindOnButton(info.button);
    const auto& window = m_menu_init_info.reward_item_detail_win_com;
    if (!icon || !window) return;
    // Kind and id are read from the icon on the pressed button, so its priority need not be traced
    // back to a row and an item.
    const Icon::stIconInfo shown = icon->GetInfo();
    window->Show(AppMenuRewardItemDetailWindow::eType::Menu, static_cast<AppDataConst::eItemKind>(shown.kind), shown.id,
                 {GetSceneObject()}, {}, {});
}
