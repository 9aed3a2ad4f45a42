/*
 * Fetches and shows the ranking of the rank stadium held in AppMenuStatusInfo, which the code
 * reads again at each use. Initialize resets the page to the player's own tab and sends a request,
 * and a tab press sends another. The answer is turned into m_ranking_list, and the table view then
 * draws from that list through the interface, which clones a hidden template and lets the row
 * component fill it. The interface keeps a plain pointer to the list, and the view is given the
 * interface as a plain pointer, so the menu has to outlive what it shows and clear the view before
 * dropping the interface.
 */
#include "menus/rankstadium/AppMenuRankStadiumRanking.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuDates.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuTexts.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/character/AppCharacterIconComponent.h"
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
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppRankStadiumRankingTableViewLayoutItem);
REGISTER_TYPE(AppMenuRankStadiumRanking);

namespace {

using Menu = AppMenuRankStadiumRanking;
using Row = AppRankStadiumRankingTableViewLayoutItem;
using Interface = AppRankStadiumRankingTableViewLayoutInterface;
using eViewMode = Menu::eViewMode;
using eButtonID = Menu::eButtonID;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using AppDbTable::AppMasterLeagueTypeData;

constexpr int EVENT_TRANS_MENU = 0;

AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

eButtonID TabOf(eViewMode mode) {
    switch (mode) {
        case eViewMode::Top: return eButtonID::TopButton;
        case eViewMode::My: return eButtonID::MyButton;
        case eViewMode::Friend: return eButtonID::FriendButton;
    }
    // Reached just for a value outside the enumeration; it falls back to the tab that the page
    // opens on.
    return eButtonID::MyButton;
}

// Without a text the label keeps the wording it has and changes its colour style alone, which
// suits units and captions. A label missing from the blueprint is skipped.
void SetStyled(const Ref<AppLabelStyleComponent>& label, std::optional<std::string> text, int style) {
    if (!label) return;
    if (text) label->SetText(std::move(*text));
    label->SetColorStyle(style);
}

} // namespace

// A row

void Row::Describe(Fields<Row>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("RANK_NUM_STYLE", &Row::RANK_NUM_STYLE);
    fields.Add("RANK_NUM_UNIT_STYLE", &Row::RANK_NUM_UNIT_STYLE);
    fields.Add("POINT_NUM_STYLE", &Row::POINT_NUM_STYLE);
    fields.Add("POINT_NUM_UNIT_STYLE", &Row::POINT_NUM_UNIT_STYLE);
    fields.Add("PLAYER_NAME_STYLE", &Row::PLAYER_NAME_STYLE);
    fields.Add("LEVEL_TITLE_STYLE", &Row::LEVEL_TITLE_STYLE);
    fields.Add("LEVEL_NUM_STYLE", &Row::LEVEL_NUM_STYLE);
    fields.Add("MEMBER_0_ICON_COM", &Row::MEMBER_0_ICON_COM);
    fields.Add("MEMBER_1_ICON_COM", &Row::MEMBER_1_ICON_COM);
    fields.Add("RANK_NAME_TEXT", &Row::RANK_NAME_TEXT);
    fields.Add("BORDER_NUM_TEXT", &Row::BORDER_NUM_TEXT);
    fields.Add("BORDER_NUM_PANEL", &Row::BORDER_NUM_PANEL);
    fields.Add("TROPHY_AREA", &Row::TROPHY_AREA);
    fields.Add("LINE_OBJ", &Row::LINE_OBJ);
    fields.Add("TROPHY_ICON", &Row::TROPHY_ICON);
    fields.Add("PANEL_STYLE_COM", &Row::PANEL_STYLE_COM);
}

// The info is copied before the parts are drawn, because each of them, and GetStyleIndex too,
// reads the copy and not the argument. The table may hand in a row that showed another player
// before, so the parts are set anew on each call.
bool Row::Initialize(const stPanelInfo& info) {
    m_panel_info = info;
    InitRank();
    InitPoint();
    InitPlayerName();
    InitCharaIcon();
    InitLevel();
    InitRankName();
    InitBorderNum();
    InitPanel();
    InitTrophy(true);
    InitLine();
    return true;
}

void Row::InitRank() {
    SetStyled(RANK_NUM_STYLE, std::to_string(m_panel_info.rank), GetStyleIndex());
    SetStyled(RANK_NUM_UNIT_STYLE, std::nullopt, GetStyleIndex());
}

void Row::InitPoint() {
    SetStyled(POINT_NUM_STYLE, AppMenuHelper::FormatFigure(m_panel_info.point), GetStyleIndex());
    SetStyled(POINT_NUM_UNIT_STYLE, std::nullopt, GetStyleIndex());
}

void Row::InitPlayerName() {
    SetStyled(PLAYER_NAME_STYLE, m_panel_info.player_name, GetStyleIndex());
}

// References held for the previous player are given back before new ones are taken. Each sprite
// shown adds its name to m_icon_names, so that Release can return exactly what was taken, even
// when just one of the two icons was set.
void Row::InitCharaIcon() {
    Release();
    auto& sprites = AppAssetBundleSpriteCache::GetInstance();
    const auto show = [&](const Ref<AppCharacterIconObjectComponent>& icon, const std::optional<std::string>& name) {
        if (!icon || !name) return;
        icon->SetSprite(sprites.GetSprite(eCategory::CharacterIcon, *name, eIconSize::M));
        m_icon_names.push_back(*name);
    };
    show(MEMBER_0_ICON_COM, m_panel_info.chara_0_resource_id_str);
    show(MEMBER_1_ICON_COM, m_panel_info.chara_1_resource_id_str);
}

void Row::InitLevel() {
    SetStyled(LEVEL_TITLE_STYLE, std::nullopt, GetStyleIndex());
    SetStyled(LEVEL_NUM_STYLE, std::to_string(m_panel_info.player_level), GetStyleIndex());
}

void Row::InitRankName() {
    if (RANK_NAME_TEXT) RANK_NAME_TEXT->SetText(m_panel_info.rank_name, true);
}

// Zero means that there is nothing to show and hides the panel. CreateRankingList sets the number
// on the player's own row alone, so the other rows get here with zero.
void Row::InitBorderNum() {
    if (!BORDER_NUM_PANEL) return;
    BORDER_NUM_PANEL->SetActive(m_panel_info.border_num != 0);
    if (m_panel_info.border_num != 0 && BORDER_NUM_TEXT)
        BORDER_NUM_TEXT->SetText(std::to_string(m_panel_info.border_num), true);
}

void Row::InitPanel() {
    if (PANEL_STYLE_COM) PANEL_STYLE_COM->SetColorStyle(GetStyleIndex());
}

// A row without a league resource, such as one of an event, hides the whole trophy area and asks
// for no sprite.
void Row::InitTrophy(bool active) {
    if (!TROPHY_AREA) return;
    const auto& name = m_panel_info.league_type_resource_id_str;
    if (!name || name->empty()) return TROPHY_AREA->SetActive(false);
    TROPHY_AREA->SetActive(active);
    if (active && TROPHY_ICON)
        TROPHY_ICON->SetSprite(
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::RankStadiumTrophy, *name, eIconSize::S));
}

void Row::InitLine() {
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}

// The list is emptied as it is read, so a second call, for instance from InitCharaIcon after the
// row went to the cache, releases nothing twice. Category and size have to match those used in
// InitCharaIcon.
void Row::Release() {
    for (const std::string& name : std::exchange(m_icon_names, {}))
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, name, eIconSize::M);
}

// Its rows

Interface::stPanelInfo Interface::MakeRow(const AppUserSummaryData& user, bool rated) {
    // An id without master data, as an empty team slot may have, yields no name, and InitCharaIcon
    // then takes no sprite for it.
    const auto resource_of = [](int chara_id) -> std::optional<std::string> {
        const auto chara = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(chara_id);
        return chara ? std::optional(chara->resource_idstr) : std::nullopt;
    };
    // The score is the rating in a regular rank stadium and the points in an event, as the caller
    // chooses. The places to move up and the league's trophy keep their defaults here;
    // CreateRankingList adds them, since they do not come straight from the user's summary.
    return {.rank_grade = user.m_rank_grade,
            .rank = user.m_rank_no,
            .point = rated ? user.m_rating : user.m_point,
            .chara_0_id = user.m_chara_id,
            .chara_1_id = user.m_chara_id2,
            .chara_0_resource_id_str = resource_of(user.m_chara_id),
            .chara_1_resource_id_str = resource_of(user.m_chara_id2),
            .player_name = user.m_player_name,
            .player_level = user.m_player_level,
            .rank_name = AppMenuHelper::CombineRankName(user.m_rankname_id1, user.m_rankname_id2, user.m_rankname_id3),
            .is_myself = user.m_user_id == AppNetDataContainer::GetInstance().GetUserId()};
}

// The view gets its data source before it is asked to scroll. An own_index of -1 means that the
// player is not listed, and the position is then left as Initialize set it.
void Interface::Show(AppTableViewLayout& view, int own_index) {
    view.Initialize(this);
    if (own_index >= 0) view.SetTopPositionItemIndex(own_index, false);
}

// Covers a list not set yet as well as the bounds: with five rows, 0 to 4 pass while -1 and 5 do
// not.
bool Interface::IsInList(int index) const {
    return m_ranking_info_list && index >= 0 && index < static_cast<int>(m_ranking_info_list->size());
}

// The choice between the two paths has to agree with the one in GetTableItemObject, or a row's
// name would not fit the object made for it.
std::string Interface::GetTableItemResourceName(int index, View) {
    if (!IsInList(index)) return {};
    return std::string((*m_ranking_info_list)[index].is_myself ? m_my_row_path : m_row_path);
}

// The template is kept inactive by TakeRowTemplates, so its clone has to be switched on. The
// contents are not filled here but in InitTableItemObject.
Ref<SceneObject> Interface::GetTableItemObject(int index, View) {
    if (!IsInList(index)) return nullptr;
    const Ref<SceneObject>& base = (*m_ranking_info_list)[index].is_myself ? m_item_my_base_object : m_item_base_object;
    if (!base) return nullptr;
    const Ref<SceneObject> object = Clone(base);
    object->SetActive(true);
    return object;
}

int Interface::GetTableItemCount(View) {
    return m_ranking_info_list ? static_cast<int>(m_ranking_info_list->size()) : 0;
}

void Interface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<Row>() : nullptr;
    if (row && IsInList(index)) row->Initialize((*m_ranking_info_list)[index]);
}

// A row out of the cache is filled just like a new one, because its former contents belong to
// another index.
void Interface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, std::move(obj), view);
}

// Icon references are given back even though the object lives on in the cache; filling the row
// again takes new ones.
void Interface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto row = obj ? obj->GetComponent<Row>() : nullptr) row->Release();
}

void Interface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, std::move(obj), view);
}

// The menu's life

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("SUB_TITLE_TEXT", &Menu::SUB_TITLE_TEXT);
    fields.Add("TABLE_VIEW", &Menu::TABLE_VIEW);
    fields.Add("REWARD_BUTTON", &Menu::REWARD_BUTTON);
    fields.Add("TOP_BUTTON", &Menu::TOP_BUTTON);
    fields.Add("MY_BUTTON", &Menu::MY_BUTTON);
    fields.Add("FRIEND_BUTTON", &Menu::FRIEND_BUTTON);
    fields.Add("BORDER_TEXT_STYLE", &Menu::BORDER_TEXT_STYLE);
    fields.Add("NOW_LEAGUE_TEXT_STYLE", &Menu::NOW_LEAGUE_TEXT_STYLE);
    fields.Add("RATE_TEXT_STYLE", &Menu::RATE_TEXT_STYLE);
    fields.Add("RANK_TEXT_STYLE", &Menu::RANK_TEXT_STYLE);
    fields.Add("UPDATE_TIME", &Menu::UPDATE_TIME);
    fields.Add("TROPHY_IMAGE", &Menu::TROPHY_IMAGE);
    fields.Add("EMPTY_NOTE", &Menu::EMPTY_NOTE);
}

// The pointer form of any_cast gives null for data of another type, so the settings are then left
// as they are instead of an exception being thrown.
void Menu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(BUTTON_GROUP, false);
    RegistPageButtons(BUTTON_GROUP, {{REWARD_BUTTON, ToInt(eButtonID::Reward)},
                                     {TOP_BUTTON, ToInt(eButtonID::TopButton)},
                                     {MY_BUTTON, ToInt(eButtonID::MyButton)},
                                     {FRIEND_BUTTON, ToInt(eButtonID::FriendButton)}});
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

// Each opening starts over on the player's own tab with an empty table. The row templates and the
// league master rows are kept between openings until MenuEndRelease.
void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    // The result is not needed here, since CreateTableView tests both templates itself before it
    // builds anything.
    TakeRowTemplates({{&m_table_view_panel_base_obj, ROW_PATH}, {&m_table_view_panel_my_base_obj, MY_ROW_PATH}});
    if (!m_league_type_master_list) m_league_type_master_list = AppLocalDbUtil::QueryAll<AppMasterLeagueTypeData>();

    m_view_mode = eViewMode::My;
    SetActiveRankButton(m_view_mode);
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    m_ranking_list.clear();
    if (SUB_TITLE_TEXT) SUB_TITLE_TEXT->SetText(HandOver().sub_title, true);
    InitUserInfoPanel();
    // Stays hidden until an answer arrives, so no time is shown for a list that is not there yet.
    if (UPDATE_TIME) UPDATE_TIME->SetActive(false);
    AppRankedHomePanels::ShowTrophy(TROPHY_IMAGE, HandOver().league_resource_id_str);
    // The list arrives later, so the owner is told of the initialisation while the request is
    // still running. Until the answer sets Active, IsAtRest holds the back key off.
    RequestRankingList();
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

// The view is cleared while the interface still exists, because it was given that object as a
// plain pointer. Dropping the interface first would leave the view with a dangling data source.
void Menu::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    GiveBackRowTemplates({&m_table_view_panel_base_obj, &m_table_view_panel_my_base_obj});
    m_ranking_list.clear();
    m_table_view_interface = nullptr;
    // The member is emptied before Release runs, so the next request makes a new flow and cannot
    // reuse the released one.
    if (m_req_ranking_list) std::exchange(m_req_ranking_list, nullptr)->Release();
    m_league_type_master_list = {};
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The tabs and the list

void Menu::SetActiveRankButton(eViewMode mode) {
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    // The three tabs are first put into the unselected style and the chosen one is then set apart.
    // In the reverse order the loop would undo the selection.
    for (const eButtonID tab : {eButtonID::TopButton, eButtonID::MyButton, eButtonID::FriendButton})
        styles.SetStyleEnable(false, BUTTON_GROUP, ToInt(tab), 1, true, true, true);
    styles.SetStyleEnable(false, BUTTON_GROUP, ToInt(TabOf(mode)), 0, false, true, true);
}

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Reward:
            // Leaving Active makes IsAtRest false, so the back key cannot close the page while its
            // owner is changing to the rewards.
            SetStatus(eStatusID::MenuEnd);
            return CallOnSendMessage(this, ToInt(eSendMessageID::TransReward), {});
        case eButtonID::TopButton: m_view_mode = eViewMode::Top; break;
        case eButtonID::MyButton: m_view_mode = eViewMode::My; break;
        case eButtonID::FriendButton: m_view_mode = eViewMode::Friend; break;
        default: return;
    }
    // There is no test for the tab already shown, so pressing it again fetches its list anew.
    SetActiveRankButton(m_view_mode);
    RequestRankingList();
}

// One flow object serves the requests of every tab. Without a valid hand-over nothing is sent and
// the status is not touched, because the request's ids come from the hand-over's master row.
void Menu::RequestRankingList() {
    if (!m_req_ranking_list) m_req_ranking_list = Make<AppMenuHttpReqRankingListFlow>();
    if (!HandOver().IsValid()) return;
    // Set before the request goes out, so that the Active of an early answer cannot be overwritten
    // by it.
    SetStatus(eStatusID::ReqList);
    AppRankedHomePanels::SetShown(EMPTY_NOTE, false);
    if (UPDATE_TIME) UPDATE_TIME->SetActive(false);
    const auto& master = *HandOver().rank_stadium_master;
    // The view mode is sent as an offset from Type1: Top gives Type1 itself, My one more and
    // Friend two more. The order of eViewMode is therefore part of the request, and reordering it
    // would fetch the wrong list.
    m_req_ranking_list->Request(Bind(this, [this](const std::string&, const std::any&) { OnSuccessRankingList(); }),
                                Bind(this, [this](const std::string&, const std::any&) { OnErrorRankingList(); }),
                                master.rankstadium_type_id, master.league_type_id,
                                ToInt(m_view_mode) + ToInt(AppDataConst::eRankingExtractType::Type1));
}

// The time shown is the server's clock when the answer arrived. Active comes last, so the back key
// is accepted again once the table and the time are in place.
void Menu::OnSuccessRankingList() {
    CreateTableView();
    m_update_time = AppMenuHelper::GetServerNow();
    if (UPDATE_TIME) UPDATE_TIME->SetActive(true);
    AppRankedHomePanels::ShowUpdateTime(UPDATE_TIME, m_update_time);
    SetStatus(eStatusID::Active);
}

// The player is sent to the title, and the status stays ReqList, so the back key remains refused
// during the change.
void Menu::OnErrorRankingList() {
    CallTransMenuEvent(EVENT_TRANS_MENU, AppRoomManager::eRoomId::Title);
}

void Menu::CreateTableView() {
    if (!TABLE_VIEW || !m_table_view_panel_base_obj || !m_table_view_panel_my_base_obj) return;
    // Emptying the list before the view does no harm: the delete callbacks work from the row
    // object alone, and IsInList refuses any index while the list is empty.
    m_ranking_list.clear();
    TABLE_VIEW->Clear(false);
    const int own = CreateRankingList();
    AppRankedHomePanels::SetShown(EMPTY_NOTE, m_ranking_list.empty());
    if (!m_table_view_interface) m_table_view_interface = Make<Interface>();
    // The interface is kept between answers, but its pointers are set each time. The one to
    // m_ranking_list is to the vector itself and not to its elements, so it stays valid as rows
    // are added.
    m_table_view_interface->m_item_base_object = m_table_view_panel_base_obj;
    m_table_view_interface->m_item_my_base_object = m_table_view_panel_my_base_obj;
    m_table_view_interface->m_ranking_info_list = &m_ranking_list;
    m_table_view_interface->Show(*TABLE_VIEW, own);
}

// Returns the position of the player's own row, or -1 when the answer holds no list or the player
// is not in it. Show scrolls to that position.
int Menu::CreateRankingList() {
    const auto& page = m_req_ranking_list->GetResultData();
    if (!page || !page->m_user_list) return -1;
    // The places to move up come from the rank stadium's own data, not from the ranking's answer.
    // Without them the number is 0 and the row hides its panel.
    const auto& user_info = HandOver().rank_stadium_data ? HandOver().rank_stadium_data->m_user_info_data : nullptr;
    int own = -1;
    for (const auto& user : page->m_user_list) {
        if (!user) continue;
        stPanelInfo row = Interface::MakeRow(*user, HandOver().is_regular);
        if (row.is_myself) {
            row.border_num = user_info ? user_info->m_rank_border : 0;
            // The size before the row is added is the index it will get. Null users are skipped
            // and do not count: for null, another player, then the player itself, own becomes 1.
            own = static_cast<int>(m_ranking_list.size());
        }
        // In a regular rank stadium the grade is matched against the league type's id. Without a
        // match the resource name stays unset, and InitTrophy hides the trophy.
        if (HandOver().is_regular && m_league_type_master_list) {
            const auto league = std::ranges::find_if(
                m_league_type_master_list, [&](const auto& each) { return each && each->id == row.rank_grade; });
            if (league != m_league_type_master_list.end()) row.league_type_resource_id_str = (*league)->resource_idstr;
        }
        m_ranking_list.push_back(std::move(row));
    }
    return own;
}

void Menu::InitUserInfoPanel() {
    if (!HandOver().IsValid()) return;
    // The dereference relies on the IsValid test above. The user's info may still be null, and
    // then its figures are left blank, so that no false zero is shown.
    const auto& info = HandOver().rank_stadium_data->m_user_info_data;
    const auto set = [](const Ref<AppLabelStyleComponent>& label, std::string text) {
        if (label) label->SetText(std::move(text));
    };
    set(BORDER_TEXT_STYLE, info ? std::to_string(info->m_rank_border) : "");
    set(NOW_LEAGUE_TEXT_STYLE, HandOver().rank_stadium_master->name);
    set(RANK_TEXT_STYLE, info ? AppRankedHomePanels::FormatStanding(info->m_rank_no) : "");
    // The panel's score, written and named as its rows are ranked.
    set(RATE_TEXT_STYLE,
        info ? AppMenuHelper::FormatFigure(HandOver().is_regular ? info->m_rating : info->m_point) : "");
    AppRankedHomePanels::ShowFigureCaption(RATE_TEXT_STYLE, HandOver().is_regular);
}
