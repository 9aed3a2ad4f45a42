/*
 * Builds, shows and switches the lists of a convention's rewards. InitFirst registers the tabs,
 * Initialize takes the row templates and opens the first list through SetViewMode, and a tab press
 * reaches SetViewMode by way of OnSelectButtonProcess. SetViewMode has CreateRows make a mode's
 * rows on first need, then hands them to a layout interface from which the table view is filled.
 * Which convention and which league it is comes from the shared AppMenuStatusInfo; without
 * compe_data there, no list is built. ReleaseTableViews drops views, rows and interfaces together,
 * when the menu ends or the convention's id has changed.
 */
#include "menus/convention/AppMenuConventionReward.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "net/http/requests/RankingRequests.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/RewardRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppMenuConventionReward);

namespace {

using Menu = AppMenuConventionReward;
using eViewMode = Menu::eViewMode;
using eButtonID = Menu::eButtonID;
using eLeague = AppMenuConst::eConventionLeagueType;
using stPanelInfo = Menu::stPanelInfo;

/// The icons of a convention's rewards take no press.
constexpr int NO_BUTTON = -1;

// A reference into the shared status, fetched anew at every call, so what another menu has set
// there since is seen at once.
AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

// Null when there is no competition data and also when that data holds no user; CreateRows then
// counts the player as place 0 with 0 points.
const AppHttpRequestCompeList::AppUserInfoData* UserInfo() {
    const auto& data = HandOver().compe_data;
    return data ? data->m_user_info_data.get() : nullptr;
}

bool IsFirstQualifier() {
    return HandOver().league_type == eLeague::Primary;
}

// The mode's enum belongs to the reward row class and needn't number its values as the tabs do, so
// the tab is looked up, not cast.
eButtonID TabOf(eViewMode mode) {
    switch (mode) {
        case eViewMode::League: return eButtonID::PrimaryList;
        case eViewMode::Point: return eButtonID::PointList;
        case eViewMode::Rank: return eButtonID::RankList;
    }
    return eButtonID::PrimaryList;
}

} // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("PRIMARY_MENU", &Menu::PRIMARY_MENU);
    fields.Add("PRIMARY_LEAGUE_TABLE_VIEW", &Menu::PRIMARY_LEAGUE_TABLE_VIEW);
    fields.Add("SECONDARY_MENU", &Menu::SECONDARY_MENU);
    fields.Add("POINT_TABLE_VIEW", &Menu::POINT_TABLE_VIEW);
    fields.Add("RANK_TABLE_VIEW", &Menu::RANK_TABLE_VIEW);
    fields.Add("LEAGUE_TABLE_VIEW", &Menu::LEAGUE_TABLE_VIEW);
    fields.Add("PRIMARY_REWARD_BUTTON", &Menu::PRIMARY_REWARD_BUTTON);
    fields.Add("POINT_REWARD_BUTTON", &Menu::POINT_REWARD_BUTTON);
    fields.Add("RANK_REWARD_BUTTON", &Menu::RANK_REWARD_BUTTON);
}

void Menu::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type, so the earlier settings
    // stay instead of an exception being thrown.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // A first qualifier's screen has one list and no tabs.
    if (!IsFirstQualifier()) {
        InitButtonEvent(BUTTON_GROUP, false);
        // The number registered with a button comes back as info.priority in
        // OnSelectButtonProcess, which casts it to eButtonID.
        RegistPageButtons(BUTTON_GROUP, {{PRIMARY_REWARD_BUTTON, ToInt(eButtonID::PrimaryList)},
                                         {POINT_REWARD_BUTTON, ToInt(eButtonID::PointList)},
                                         {RANK_REWARD_BUTTON, ToInt(eButtonID::RankList)}});
    }
    // Both states are set before the callback, so that whoever is told of the standby finds the
    // menu in it.
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    // If a template can't be had, the menu stays in Standby: no list is built, presses are ignored
    // and CallOnInitialized isn't reached.
    if (!TakeRowTemplates({{&m_table_view_panel_base_obj, ROW_PATH}, {&m_table_view_panel_icon_base_obj, ICON_PATH}}))
        return;
    if (PRIMARY_MENU) PRIMARY_MENU->SetActive(IsFirstQualifier());
    if (SECONDARY_MENU) SECONDARY_MENU->SetActive(!IsFirstQualifier());
    if (!SetViewMode(IsFirstQualifier() ? eViewMode::League : eViewMode::Point)) return;
    // Stored after SetViewMode on purpose of the comparison there: it drops old lists when the
    // stored id differs from the current one. Stored earlier, the two would match and the rows of
    // the previous convention would stay.
    m_compe_id = HandOver().GetCompeID();
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Active), 0, 0);
    CallOnInitialized(this);
}

void Menu::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    GiveBackRowTemplates({&m_table_view_panel_base_obj, &m_table_view_panel_icon_base_obj});
    ReleaseTableViews();
    // Back to the value for no convention, so the next Initialize finds a different id and starts
    // from empty lists.
    m_compe_id = 0;
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The lists

Menu::List Menu::ListOf(eViewMode mode) {
    // The league mode has two views, one for the first qualifier and one behind the tabs, but a
    // single store of rows. Rows and interface are returned as pointers to the member slots, so
    // that callers can fill or reset the members through them.
    switch (mode) {
        case eViewMode::League:
            return {IsFirstQualifier() ? PRIMARY_LEAGUE_TABLE_VIEW : LEAGUE_TABLE_VIEW, &m_league_rows,
                    &m_league_interface};
        case eViewMode::Point: return {POINT_TABLE_VIEW, &m_point_rows, &m_point_interface};
        case eViewMode::Rank: return {RANK_TABLE_VIEW, &m_rank_rows, &m_rank_interface};
    }
    // Here rows and interface are null, and callers follow them unchecked: the mode must be one of
    // the three above.
    return {};
}

// Null until CreateRows has made this mode's rows, and again after a release. The const_cast is
// needed because ListOf hands out writable slots; here they are just read.
const std::vector<stPanelInfo>* Menu::GetRows(eViewMode mode) const {
    return const_cast<Menu*>(this)->ListOf(mode).rows->get();
}

// Returns false when the competition data or the view is missing, or when the view refuses its
// interface. The mode and the tab styles have changed by then.
bool Menu::SetViewMode(eViewMode mode) {
    // The first qualifier has league rewards alone, so a request for another mode becomes League.
    m_view_mode = IsFirstQualifier() ? eViewMode::League : mode;
    if (!IsFirstQualifier()) {
        auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
        for (const eViewMode each : {eViewMode::League, eViewMode::Point, eViewMode::Rank}) {
            const bool current = each == m_view_mode;
            // With Point current, PointList gets rate 0 and the other two tabs get rate 1.
            styles.SetStyleEnableRate(false, BUTTON_GROUP, ToInt(TabOf(each)), current ? 0 : 1, !current, true, true,
                                      true);
        }
    }

    // Within one convention the lists are built once and kept, with their places.
    if (m_compe_id != HandOver().GetCompeID()) ReleaseTableViews();
    if (!CreateRows(m_view_mode)) return false;
    // In the first qualifier the condition is false for all three, so the views behind the tabs
    // are hidden; its own league view isn't in this loop.
    for (const Ref<AppTableViewLayout>& view : {LEAGUE_TABLE_VIEW, POINT_TABLE_VIEW, RANK_TABLE_VIEW}) {
        if (view) view->GetSceneObject()->SetActive(!IsFirstQualifier() && view == ListOf(m_view_mode).view);
    }
    const List list = ListOf(m_view_mode);
    if (!list.view) return false;
    // This return has to stand after the loop above: a list built earlier needs no filling, but it
    // must still be shown and the others hidden.
    if (*list.interface) return true;
    *list.interface = Make<AppRankStadiumRewardTableViewLayoutInterface>();
    (*list.interface)->m_row_path = ROW_PATH;
    (*list.interface)->m_item_base_object = m_table_view_panel_base_obj;
    (*list.interface)->m_reward_info_list = list.rows->get();
    // The view receives a raw pointer, and the interface a raw pointer to the rows. Both stay
    // owned by this menu's members, which must outlive their use by the view.
    if (!list.view->Initialize(list.interface->get())) return false;

    if (m_view_mode == eViewMode::Point && !(*list.rows)->empty())
        list.view->SetLastPositionItemIndex(AppMenuRankStadiumReward::GetPointListLastIndex(**list.rows));
    return true;
}

// Does nothing and returns true if the mode's rows exist, so it can be called at every tab change.
bool Menu::CreateRows(eViewMode mode) {
    const auto& master = HandOver().compe_master;
    if (!HandOver().compe_data) return false;
    // A reference to the member slot itself, so the assignment at the end fills the member that
    // ListOf chose.
    std::unique_ptr<std::vector<stPanelInfo>>& rows = *ListOf(mode).rows;
    if (rows) return true;

    const AppRewardData::stRewardInfo info = AppBattleRewardData::Get(HandOver().GetCompeTypeID());
    // The reference points into the local info, which therefore has to live until MakeRows is
    // done.
    const AppRewardData::stRewardParamInfo& param = mode == eViewMode::League  ? info.league_param_info
                                                    : mode == eViewMode::Point ? info.point_param_info
                                                                               : info.rank_param_info;
    const auto* user = UserInfo();
    // Without a master row the league target is left empty rather than 0, which keeps "no target"
    // apart from an id.
    const AppMenuRankStadiumReward::stRowSource source{
        .league_reward_target_id = master ? std::optional(master->league_reward_target_id) : std::nullopt,
        .rank_no = user ? user->m_rank_no : 0,
        .point = user ? user->m_point : 0,
        .marks_earned_by_background = true,
        .icon_base_obj = m_table_view_panel_icon_base_obj,
        .icons = [](const AppRewardData::stRewardDetailInfo& entry) {
            std::vector<AppMenuRankStadiumReward::stIconInfo> icons;
            // An entry without items gets an empty list of icons, not a failure.
            if (!entry.item_array) return icons;
            for (const AppRewardData::stRewardItemInfo& item : entry.item_array)
                icons.push_back({item.kind, item.id, item.num, NO_BUTTON, NO_BUTTON});
            return icons;
        }};
    rows = std::make_unique<std::vector<stPanelInfo>>(AppMenuRankStadiumReward::MakeRows(mode, param, source));
    return true;
}

void Menu::ReleaseTableViews() {
    for (const eViewMode mode : {eViewMode::League, eViewMode::Point, eViewMode::Rank}) {
        const List list = ListOf(mode);
        // The view is cleared first, while the rows and the interface it was filled from still
        // exist.
        if (list.view) list.view->Clear(true);
        list.rows->reset();
        list.interface->reset();
    }
    // ListOf names just one of the two league views, the one for the present league type. After a
    // change from the first qualifier to a later league this view would be missed, so it is
    // cleared by name.
    if (PRIMARY_LEAGUE_TABLE_VIEW) PRIMARY_LEAGUE_TABLE_VIEW->Clear(true);
}

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Presses count only after Initialize has finished, when there are templates and a convention
    // id to work with.
    if (GetStatus() != eStatusID::Active || !info.button) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::PrimaryList: SetViewMode(eViewMode::League); return;
        case eButtonID::PointList: SetViewMode(eViewMode::Point); return;
        case eButtonID::RankList: SetViewMode(eViewMode::Rank); return;
    }
}
