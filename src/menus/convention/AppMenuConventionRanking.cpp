/*
 * Shows the ranking of the running convention race, with tabs for the view and, past the first
 * qualifier, for the league. Initialize and each tab press go through RequestRankingList, which
 * holds the menu in ReqList until the answer arrives; OnSuccessRankingList then builds the rows
 * and makes it Active. The rows live in m_ranking_list, whose address the table's interface is
 * given, so list and table are renewed together. The race itself comes from the hand-over in
 * AppMenuStatusInfo.
 */
#include "menus/convention/AppMenuConventionRanking.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuTexts.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "net/http/requests/RankingRequests.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserSummaryData.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppMenuConventionRanking);

namespace {

using Menu = AppMenuConventionRanking;
using eViewMode = Menu::eViewMode;
using eButtonID = Menu::eButtonID;
using eLeague = AppMenuConst::eConventionLeagueType;

constexpr int EVENT_TRANS_MENU = 0;
/// The view tabs of the first qualifier's row come first, those of the second's three after them.
constexpr int SECOND_ROW_OFFSET = 3;

AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

bool IsFirstQualifier() {
    // Every other league type, the final's included, gets the layout of the second qualifier.
    return HandOver().league_type == eLeague::Primary;
}

} // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("SUB_TITLE_TEXT", &Menu::SUB_TITLE_TEXT);
    fields.Add("TABLE_VIEW", &Menu::TABLE_VIEW);
    fields.Add("LEAGUE_BUTTON_ROOT", &Menu::LEAGUE_BUTTON_ROOT);
    fields.Add("PRIMARY_BUTTON_PANEL", &Menu::PRIMARY_BUTTON_PANEL);
    fields.Add("SECONDARY_BUTTON_PANEL", &Menu::SECONDARY_BUTTON_PANEL);
    fields.Add("PRI_TOP_BUTTON", &Menu::PRI_TOP_BUTTON);
    fields.Add("PRI_MY_BUTTON", &Menu::PRI_MY_BUTTON);
    fields.Add("PRI_FRIEND_BUTTON", &Menu::PRI_FRIEND_BUTTON);
    fields.Add("SEC_TOP_BUTTON", &Menu::SEC_TOP_BUTTON);
    fields.Add("SEC_MY_BUTTON", &Menu::SEC_MY_BUTTON);
    fields.Add("SEC_FRIEND_BUTTON", &Menu::SEC_FRIEND_BUTTON);
    fields.Add("PRIMARY_BUTTON", &Menu::PRIMARY_BUTTON);
    fields.Add("SECONDARY_BUTTON", &Menu::SECONDARY_BUTTON);
    fields.Add("BORDER_TEXT_STYLE", &Menu::BORDER_TEXT_STYLE);
    fields.Add("NOW_LEAGUE_TEXT_STYLE", &Menu::NOW_LEAGUE_TEXT_STYLE);
    fields.Add("RATE_TEXT_STYLE", &Menu::RATE_TEXT_STYLE);
    fields.Add("RANK_TEXT_STYLE", &Menu::RANK_TEXT_STYLE);
    fields.Add("TROPHY_IMAGE", &Menu::TROPHY_IMAGE);
    fields.Add("EMPTY_NOTE", &Menu::EMPTY_NOTE);
}

void Menu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(BUTTON_GROUP, false);
    // The ids carry meaning: the view tabs must be numbered 0 to 2 for the first row and 3 to 5
    // for the second, with the league tabs after them, because SetActiveRankButton and
    // OnSelectButtonProcess calculate with them.
    RegistPageButtons(BUTTON_GROUP, {{PRI_TOP_BUTTON, ToInt(eButtonID::PrimaryTopButton)},
                                     {PRI_MY_BUTTON, ToInt(eButtonID::PrimaryMyButton)},
                                     {PRI_FRIEND_BUTTON, ToInt(eButtonID::PrimaryFriendButton)},
                                     {SEC_TOP_BUTTON, ToInt(eButtonID::SecondaryTopButton)},
                                     {SEC_MY_BUTTON, ToInt(eButtonID::SecondaryMyButton)},
                                     {SEC_FRIEND_BUTTON, ToInt(eButtonID::SecondaryFriendButton)},
                                     {PRIMARY_BUTTON, ToInt(eButtonID::Primary)},
                                     {SECONDARY_BUTTON, ToInt(eButtonID::Secondary)}});
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    // The row templates are borrowed until MenuEndRelease gives them back; CreateTableView builds
    // nothing without both.
    TakeRowTemplates({{&m_table_view_panel_base_obj, ROW_PATH}, {&m_table_view_panel_my_base_obj, MY_ROW_PATH}});
    m_view_league_type = IsFirstQualifier() ? eLeague::Primary : eLeague::Secondary;
    if (LEAGUE_BUTTON_ROOT) LEAGUE_BUTTON_ROOT->SetActive(!IsFirstQualifier());
    if (PRIMARY_BUTTON_PANEL) PRIMARY_BUTTON_PANEL->SetActive(IsFirstQualifier());
    if (SECONDARY_BUTTON_PANEL) SECONDARY_BUTTON_PANEL->SetActive(!IsFirstQualifier());
    // Set before SetActiveRankButton and RequestRankingList, which both read it.
    m_view_mode = eViewMode::My;
    SetActiveRankButton();
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    m_ranking_list.clear();
    InitUserInfoPanel();
    AppRankedHomePanels::ShowTrophy(TROPHY_IMAGE, HandOver().league_resource_id_str);
    // Initialize does not set Active itself: the status changes when the list arrives, and presses
    // are dropped until then.
    RequestRankingList();
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void Menu::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    GiveBackRowTemplates({&m_table_view_panel_base_obj, &m_table_view_panel_my_base_obj});
    m_ranking_list.clear();
    m_table_view_interface = nullptr;
    // The member is emptied before Release runs, so nothing reached from there finds the old
    // request, and a later RequestRankingList makes a new one.
    if (m_req_ranking_list) std::exchange(m_req_ranking_list, nullptr)->Release();
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The tabs and the list

void Menu::SetActiveRankButton() {
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    // The tab of what is shown has the look of the rank stadium's, and takes no press.
    const auto set = [&](eButtonID tab, bool current) {
        // The current tab gets style 0 and is disabled, the others style 1 and enabled, so each
        // change must go over the whole row to free the tab left behind.
        styles.SetStyleEnable(false, BUTTON_GROUP, ToInt(tab), current ? 0 : 1, !current, true, true);
    };
    const int view = ToInt(m_view_mode);
    // The first qualifier has one row and no league tabs, so it is done after its three views.
    if (IsFirstQualifier()) {
        for (int tab = 0; tab < SECOND_ROW_OFFSET; ++tab) set(static_cast<eButtonID>(tab), tab == view);
        return;
    }
    set(eButtonID::Primary, m_view_league_type == eLeague::Primary);
    set(eButtonID::Secondary, m_view_league_type != eLeague::Primary);
    // The second row's ids start at 3, so view 1 marks button 4 as current.
    for (int tab = 0; tab < SECOND_ROW_OFFSET; ++tab) set(static_cast<eButtonID>(SECOND_ROW_OFFSET + tab), tab == view);
}

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Also drops presses while a list is on its way, so two requests from the tabs do not overlap.
    if (GetStatus() != eStatusID::Active || !info.button) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Primary:
        case eButtonID::Secondary:
            m_view_league_type = info.priority == ToInt(eButtonID::Primary) ? eLeague::Primary : eLeague::Secondary;
            // A change of league goes back to the player's own place, whichever view was open.
            m_view_mode = eViewMode::My;
            break;
        default:
            // Ids from Primary on are not views; the two league tabs were dealt with above, and
            // anything else is ignored.
            if (info.priority >= ToInt(eButtonID::Primary)) return;
            // The remainder gives both rows the same views: ids 1 and 4 both come to 1.
            m_view_mode = static_cast<eViewMode>(info.priority % SECOND_ROW_OFFSET);
            break;
    }
    SetActiveRankButton();
    RequestRankingList();
}

void Menu::RequestRankingList() {
    // Made on first use and kept for later requests until MenuEndRelease.
    if (!m_req_ranking_list) m_req_ranking_list = Make<AppMenuHttpReqCompeRankingListFlow>();
    // Must come before compe_master is dereferenced below.
    if (!HandOver().IsValid()) return;
    // Set ahead of the request, so that an answer given at once is not overwritten by ReqList.
    SetStatus(eStatusID::ReqList);
    // Hides the note of an earlier empty list while the new one is awaited.
    AppRankedHomePanels::SetShown(EMPTY_NOTE, false);
    // The league's tabs change the look alone: the list is the running race's.
    const auto& master = *HandOver().compe_master;
    m_req_ranking_list->Request(
        Bind(this, [this](const std::string&, const std::any&) { OnSuccessRankingList(); }),
        Bind(this, [this](const std::string&,
                          const std::any&) { CallTransMenuEvent(EVENT_TRANS_MENU, AppRoomManager::eRoomId::Title); }),
        master.compe_type_id, master.compe_race_id, master.compe_league_type_id,
        ToInt(m_view_mode) + ToInt(AppDataConst::eRankingExtractType::Type1));
}

void Menu::OnSuccessRankingList() {
    // The rows are in place before Active lets the next press through.
    CreateTableView();
    SetStatus(eStatusID::Active);
}

void Menu::CreateTableView() {
    if (!TABLE_VIEW || !m_table_view_panel_base_obj || !m_table_view_panel_my_base_obj) return;
    m_ranking_list.clear();
    TABLE_VIEW->Clear(false);
    // Fills m_ranking_list and gives the index of the player's own row, or -1 if it has none.
    const int own = CreateRankingList();
    AppRankedHomePanels::SetShown(EMPTY_NOTE, m_ranking_list.empty());
    // The interface is made once, but its templates and list are handed over again for each table.
    if (!m_table_view_interface) m_table_view_interface = Make<AppRankStadiumRankingTableViewLayoutInterface>();
    m_table_view_interface->m_row_path = ROW_PATH;
    m_table_view_interface->m_my_row_path = MY_ROW_PATH;
    m_table_view_interface->m_item_base_object = m_table_view_panel_base_obj;
    m_table_view_interface->m_item_my_base_object = m_table_view_panel_my_base_obj;
    // Hands over the address of the member, so the list has to be complete before Show and has to
    // live as long as the interface uses it.
    m_table_view_interface->m_ranking_info_list = &m_ranking_list;
    m_table_view_interface->Show(*TABLE_VIEW, own);
}

int Menu::CreateRankingList() {
    const auto& page = m_req_ranking_list->GetResultData();
    // An answer without a page or a user list counts as an empty ranking: no rows, no own row, and
    // the note is shown.
    if (!page || !page->m_user_list) return -1;
    int own = -1;
    for (const auto& user : page->m_user_list) {
        if (!user) continue;
        stPanelInfo row = AppRankStadiumRankingTableViewLayoutInterface::MakeRow(*user, IsFirstQualifier());
        // The size before push_back is the index this row will get. Skipped null users are not
        // counted: with a null, another player and then the player itself, own is 1 and not 2.
        if (row.is_myself) own = static_cast<int>(m_ranking_list.size());
        m_ranking_list.push_back(std::move(row));
    }
    return own;
}

void Menu::InitUserInfoPanel() {
    // The master and the data are dereferenced below without further tests.
    if (!HandOver().IsValid()) return;
    // May be null for a user without figures, in which case the texts that come from it are left
    // empty.
    const auto& info = HandOver().compe_data->m_user_info_data;
    const auto set = [](const Ref<AppLabelStyleComponent>& label, std::string text) {
        if (label) label->SetText(std::move(text));
    };
    set(BORDER_TEXT_STYLE, info ? std::to_string(info->m_rank_border) : "");
    // A race that leads nowhere, the final, has no border: nobody "goes through 0".
    if (BORDER_TEXT_STYLE) {
        // Hides the label's parent, so that whatever surrounds the number goes with it. A border
        // of 0 hides it; without user info it stays, with an empty text.
        if (const Ref<SceneObject> border = BORDER_TEXT_STYLE->GetSceneObject()->GetParent())
            border->SetActive(!info || info->m_rank_border > 0);
    }
    set(NOW_LEAGUE_TEXT_STYLE, HandOver().compe_master->name);
    set(RANK_TEXT_STYLE, info ? AppRankedHomePanels::FormatStanding(info->m_rank_no) : "");
    // The panel's score is what the race ranks by, as its rows show it: the server gives a race by points no rating.
    set(RATE_TEXT_STYLE, info ? AppMenuHelper::FormatFigure(IsFirstQualifier() ? info->m_rating : info->m_point) : "");
    // Uses the same test as the figure above, so that caption and number agree on rating or
    // points.
    AppRankedHomePanels::ShowFigureCaption(RATE_TEXT_STYLE, IsFirstQualifier());
}
