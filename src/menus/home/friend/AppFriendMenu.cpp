/*
 * Runs the friend menu: three tabs of followed, following and mutual players, shown page by page,
 * with follow, unfollow and a search by player id. Replies from the request flows pass through
 * TakeAnswer into m_friend_summary_list, and ChangePage rebuilds the visible rows in m_list from
 * it, which m_interface then serves to the table view. Button presses arrive in
 * OnSelectButtonProcess and split by priority into the menu's own buttons and those of the rows.
 * The player being acted on is held in m_select_item_info until the request ends or the user backs
 * out. The search windows follow one another through m_status, which OnEndWndAnimation reads when
 * a window has finished closing.
 */
#include "menus/home/friend/AppFriendMenu.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuLists.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuPager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "net/http/requests/FriendRequests.h"
#include "net/http/requests/ProfileRequests.h"
#include "schema/AppTableNameDef.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppOtherUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserSummaryData.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppFriendMenu);

using namespace AppDbTable;
using AppDataConst::eFollowType;
using eButtonID = AppFriendMenu::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using eRoomId = AppRoomManager::eRoomId;
using eStatusID = AppFriendMenu::eStatusID;
using eTabID = AppFriendMenu::eTabID;
using eDisp = AppFriendItem::eFollowerDispPattern;
using SpriteCache = AppAssetBundleSpriteCache;
using MessageButton = AppMessageBoxButton::eButtonID;

namespace {

constexpr int TEXT_UNFOLLOW_QUESTION = 1400;
constexpr int TEXT_ALREADY_FOLLOWED = 1403;
constexpr int TEXT_NOBODY = 1404;
constexpr int TEXT_FOLLOWED = 1405;
constexpr int TEXT_NO_FOLLOWS = 1507;
constexpr int TEXT_NO_FOLLOWERS = 1508;
constexpr int TEXT_NO_MUTUALS = 1509;

constexpr char SEARCH_WINDOW[] = "Blueprints/Friend/FriendSearchWindow";
constexpr char FIND_WINDOW[] = "Blueprints/Friend/FriendFindWindow";
constexpr char UNFIND_WINDOW[] = "Blueprints/Friend/FriendUnFindWindow";

constexpr int ROW_CAPACITY = 32;

int CountPages(int count) {
    // Rounds up, and gives one page even for an empty list. If a page held 10 rows, 10 players
    // would make 9 / 10 + 1 = 1 page, 11 would make 2, and 0 would make 1, since -1 / 10 truncates
    // to 0.
    return (count - 1) / AppFriendMenu::DISP_FRIEND_MAX + 1;
}

std::string GetResourceName(int chara_id) {
    // A character without a master row gives an empty name, which the row then carries as its
    // resource name.
    const auto master = AppLocalDbUtil::QueryData<AppMasterCharaData>(chara_id);
    return master ? master->resource_idstr : "";
}

// Each call has to be matched by a DropIcon with the same name, because the cache is asked to
// release by name, category and size, not by sprite.
Ref<Sprite> TakeIcon(const std::string& name) {
    return SpriteCache::GetInstance().GetSprite(SpriteCache::eCategory::CharacterIcon, name, SpriteCache::eIconSize::M);
}

void DropIcon(const std::string& name) {
    SpriteCache::GetInstance().ReleaseSpriteRef(SpriteCache::eCategory::CharacterIcon, name, SpriteCache::eIconSize::M);
}

eFollowType FollowTypeOf(eTabID tab) {
    switch (tab) {
        case eTabID::Follow: return eFollowType::Follow;
        case eTabID::Follower: return eFollowType::Follower;
        case eTabID::FollowExchange: return eFollowType::Mutual;
    }
    // Reached only by a value outside the enum; the switch covers the three tabs.
    return eFollowType::Follow;
}

} // namespace

void AppFriendMenu::Describe(Fields<AppFriendMenu>& fields) {
    using W = AppFriendMenu;
    fields.Add("TAB_BTN_OBJ_LIST", &W::TAB_BTN_OBJ_LIST);
    fields.Add("SEARCH_BTN_OBJ", &W::SEARCH_BTN_OBJ);
    fields.Add("TABLE_VIEW_LAYOUT", &W::TABLE_VIEW_LAYOUT);
    fields.Add("FOLLOW_TITLE_TEXT", &W::FOLLOW_TITLE_TEXT);
    fields.Add("FOLLOW_NUM_COM", &W::FOLLOW_NUM_COM);
    fields.Add("PAGER_COM", &W::PAGER_COM);
    fields.Add("BG_OBJ", &W::BG_OBJ);
    fields.Add("NO_DATA_MESSAGE", &W::NO_DATA_MESSAGE);
    fields.Add("NO_DATA_MESSAGE_TEXT", &W::NO_DATA_MESSAGE_TEXT);
}

// Life

void AppFriendMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    // Flows that already exist are kept, so running InitFirst again doesn't replace them.
    if (!m_request_friend_list) m_request_friend_list = Make<AppMenuHttpReqFriendListFlow>();
    if (!m_request_friend_req) m_request_friend_req = Make<AppMenuHttpReqFriendRequestFlow>();
    if (!m_request_friend_divorce) m_request_friend_divorce = Make<AppMenuHttpReqFriendDivorceFlow>();
    if (!m_request_user_detail) m_request_user_detail = Make<AppMenuHttpReqUserDetailFlow>();
    m_friend_summary_list.reset();
    // The buttons have to be registered before InitTab, which colours the tabs by their priorities
    // in this group.
    InitMenuButtons();
    InitTab();
    InitWindow();
    // Holds Disp back until the first list request has ended, in success or in error.
    m_end_friend_request = false;

    AppUserDataHelper::LoadUserData();
    // Gives the header a count and a limit to show before the first reply, which then replaces
    // them.
    if (const auto user = AppUserDataHelper::GetUserData()) {
        m_friend_max = user->follow_num_max;
        m_friend_num = user->follow_num;
    }
    InitComponent();
    SetPager();
    UpdateFriendNum();
    InitializeBG();
    RequestFriendList();
    // Standby is reported right after the request is issued, not from its reply; the reply's
    // handlers call Disp themselves.
    CallOnStandby(this);
}

void AppFriendMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    m_status = eStatusID::None;
}

void AppFriendMenu::InitializeDateLine() {
    AppScriptBaseDateLineMenuExtend::InitializeDateLine();
    SetActiveDateLineCheck(true);
}

void AppFriendMenu::Disp() {
    // Called by the list's handlers after each reply, so it must do nothing when the menu is
    // already on view, and nothing before the first request has ended.
    if (!m_end_friend_request || m_is_disp) return;
    SetActive(true);
    m_is_disp = true;
}

void AppFriendMenu::Hide() {
    SetActive(false);
    m_is_disp = false;
}

bool AppFriendMenu::OnSelectReturnButton() {
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::Etc);
    return true;
}

void AppFriendMenu::MenuEndRelease() {
    ReleaseFriendData();
    m_friend_summary_list.reset();
    // The table was given a bare pointer to m_interface, which in turn holds one to m_list.
    // Clearing the table first means that neither is still in use when they are reset below.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    ReleaseButtonEvent();
    ReleaseWindow();
    // Gives back the rows' icons, whose names are stored in m_list, so it has to run before that
    // list is destroyed.
    ReleaseTableView();
    for (const auto& flow : std::initializer_list<std::shared_ptr<AppMenuReqHttpFlowBase>>{
             m_request_user_detail, m_request_friend_divorce, m_request_friend_req, m_request_friend_list}) {
        if (flow) flow->Release();
    }
    m_request_user_detail.reset();
    m_request_friend_divorce.reset();
    m_request_friend_req.reset();
    m_request_friend_list.reset();
    m_list.reset();
    m_interface.reset();
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}

void AppFriendMenu::InitMenuButtons() {
    auto& hub = AppButtonEventManager::Instance();
    // The group doubles as a mark that setup has been done: when it exists, the rows' group and
    // the return button have been set up as well and are left alone.
    if (hub.IsRegistGroupPri(MENU_BUTTON_PRI)) return;
    InitButtonEvent(MENU_BUTTON_PRI, false);
    if (SEARCH_BTN_OBJ) hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Search), SEARCH_BTN_OBJ);
    if (PAGER_COM) {
        if (const auto next = PAGER_COM->GetNextButton())
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::NextPage), next->GetSceneObject());
        if (const auto prev = PAGER_COM->GetPrevButton())
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), prev->GetSceneObject());
    }
    // A tab's place in the list is its eTabID value, and OnSelectButtonProcess turns the priority
    // back into the tab by subtracting TabButton.
    for (int i = 0; i < std::ssize(TAB_BTN_OBJ_LIST); ++i) {
        if (TAB_BTN_OBJ_LIST[i])
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::TabButton) + i, TAB_BTN_OBJ_LIST[i]);
    }
    // Rows get a group of their own so that TableViewActive can switch them off while the menu's
    // buttons stay as they are.
    InitButtonEvent(ITEM_BUTTON_PRI, false);
    AppMenuReturnButton::Show(Bind(this, &AppFriendMenu::OnSelectReturnButton), AppBackKey::eProcessPriId::Menu);
}

void AppFriendMenu::ReleaseButtonEvent() {
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.DeleteGroup(ITEM_BUTTON_PRI);
    AppMenuReturnButton::Hide(Bind(this, &AppFriendMenu::OnSelectReturnButton));
}

void AppFriendMenu::InitTab() {
    m_current_tab = eTabID::Follow;
    ChangeTabButtonColor();
}

void AppFriendMenu::InitComponent() {
    if (PAGER_COM) PAGER_COM->Initialize(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), ToInt(eButtonID::NextPage));
}

void AppFriendMenu::InitializeBG() {
    // Neither the background nor the empty-list message is shown until InitTableView knows whether
    // the page has rows.
    if (BG_OBJ) BG_OBJ->SetActive(false);
    if (NO_DATA_MESSAGE) NO_DATA_MESSAGE->SetActive(false);
}

// The lists

void AppFriendMenu::RequestFriendList() {
    if (!m_request_friend_list) return;
    const auto on_success = [this](const std::string&, const std::any&) {
        // Set on failure too, otherwise a failed first request would leave the menu hidden for
        // good.
        m_end_friend_request = true;
        TakeAnswer(m_request_friend_list->GetFriendSummaryList());
        // A newly requested list opens at its first page; the follow and unfollow replies skip
        // this step, so the player stays on the same page.
        m_current_page = START_PAGE;
        ChangePage();
        // Comes after ChangePage, which settles the count and the limit for the current tab.
        UpdateFriendNum();
        Disp();
    };
    const auto on_error = [this](const std::string&, const std::any&) {
        m_end_friend_request = true;
        // The menu is being left for the title room, so it isn't shown on the way out.
        if (LeadsToTitle(m_request_friend_list)) return (void)AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
        Disp();
    };
    m_request_friend_list->Request(Bind(this, on_success), Bind(this, on_error), FollowTypeOf(m_current_tab));
}

void AppFriendMenu::TakeAnswer(const std::shared_ptr<AppFriendSummaryList>& lists) {
    // A reply without lists keeps the ones already held, and ChangePage then rebuilds from those.
    if (!lists) return;
    m_friend_summary_list = lists;
    // A provisional figure: ChangePage replaces it with the count that belongs to the current tab.
    m_friend_num = lists->m_follow_num;
}

void AppFriendMenu::ChangePage() {
    if (m_friend_summary_list) {
        m_friend_num = m_current_tab == eTabID::Follower ? m_friend_summary_list->m_follower_num
                                                         : m_friend_summary_list->m_follow_num;
    }
    // The mutual tab pages by its own rows, which the lists hold whole; the follow count would leave empty pages.
    if (m_current_tab == eTabID::FollowExchange && m_friend_summary_list) {
        // With 12 mutuals among 45 follows and, say, 10 rows to a page, this gives 2 pages where
        // the follow count would give 5.
        m_friend_num = static_cast<int>(std::ranges::count_if(m_friend_summary_list->m_follow_list, [](const auto& p) {
            return p && p->m_follow_type == eFollowType::Mutual;
        }));
    }
    m_max_page = CountPages(m_friend_num);
    // The page buttons step without checking, so this is where a step past either end is pulled
    // back. It also covers a last page that vanished because its only row was unfollowed.
    // InitTableView cuts its slice from this value, so the clamp has to come first.
    m_current_page = std::clamp(m_current_page, 1, m_max_page);
    InitTableView(m_friend_summary_list);
    SetPager();
}

AppFriendItem::stSettingInfo AppFriendMenu::MakeRow(const std::shared_ptr<AppUserSummaryData>& player,
                                                    const std::shared_ptr<RanknameMap>& titles) const {
    // The player must not be null. The caller still has to set user_type, disp_type and index,
    // which depend on the tab and on the row's place in the page.
    AppFriendItem::stSettingInfo row;
    row.btn_base_pri = ToInt(eButtonID::FriendItemButton);
    row.player_id = player->m_player_id;
    row.gym_lv = std::to_string(player->m_player_level);
    row.title = AppMenuHelper::CombineRankNameList(GetRanknameList(titles, player));
    row.gym_name = player->m_player_name;
    row.comment = player->m_profile;
    row.login_time = player->m_login_date;
    row.chara_name = GetResourceName(player->m_chara_id);
    row.partner_name = GetResourceName(player->m_chara_id2);
    // Takes a reference to each icon under the names just stored. ReleaseRowIcons returns them by
    // the same two names, so those must stay unchanged while the row is in m_list.
    row.chara_icon = TakeIcon(row.chara_name);
    row.partner_icon = TakeIcon(row.partner_name);
    return row;
}

void AppFriendMenu::ReleaseRowIcons(const AppFriendItem::stSettingInfo& row) const {
    DropIcon(row.chara_name);
    DropIcon(row.partner_name);
}

void AppFriendMenu::InitTableView(const std::shared_ptr<AppFriendSummaryList>& summary_list) {
    if (!summary_list) return;
    // Returns the old rows' icons and empties m_list; the loop below appends, so without this the
    // previous page would stay in front of the new one.
    ReleaseTableView();
    const auto user = AppUserDataHelper::GetUserData();
    // With 10 rows to a page, page 2 would cover positions 10 up to but not including 20; the loop
    // stops earlier if the list is shorter.
    const int first = (m_current_page - 1) * DISP_FRIEND_MAX;
    const int end = m_current_page * DISP_FRIEND_MAX;

    // A copy of the tab's list, so filtering and erasing below leave the summary untouched for the
    // next page or tab change.
    Players source;
    switch (m_current_tab) {
        case eTabID::Follow:
            m_friend_num = summary_list->m_follow_num;
            if (user) m_friend_max = user->follow_num_max;
            source = summary_list->m_follow_list;
            break;
        case eTabID::Follower:
            m_friend_num = summary_list->m_follower_num;
            if (user) m_friend_max = user->follower_num_max;
            source = summary_list->m_follower_list;
            break;
        case eTabID::FollowExchange:
            // A mutual follow counts against both limits, so the smaller one applies: 50 and 100
            // give 50.
            if (user) m_friend_max = std::min(user->follower_num_max, user->follow_num_max);
            std::ranges::copy_if(summary_list->m_follow_list, std::back_inserter(source), [](const auto& player) {
                return player && player->m_follow_type == eFollowType::Mutual;
            });
            m_friend_num = static_cast<int>(source.size());
            break;
    }
    // MakeRow and the loop below dereference their players without a check, so empty entries go
    // before the page is cut.
    std::erase(source, nullptr);

    // One query covers the titles of the whole list, instead of one for each row.
    const auto titles = GetRanknameMasterList(source);
    if (!m_list) m_list = std::make_unique<vqList<AppFriendItem::stSettingInfo>>(ROW_CAPACITY);
    for (int i = first; i < std::min<int>(end, std::ssize(source)); ++i) {
        AppFriendItem::stSettingInfo row = MakeRow(source[i], titles);
        switch (m_current_tab) {
            case eTabID::Follow: row.user_type = eFollowType::Follow; break;
            case eTabID::Follower:
                row.user_type = eFollowType::Follower;
                // Following each other is tested before the limit, so such a player is marked
                // FollowMutual whatever the counts are. Only Default leaves the row's follow-back
                // button usable.
                row.disp_type = source[i]->m_follow_type == eFollowType::Mutual ? eDisp::FollowMutual
                                : m_friend_num < m_friend_max                   ? eDisp::Default
                                                                                : eDisp::FollowMax;
                break;
            case eTabID::FollowExchange: row.user_type = eFollowType::Mutual; break;
        }
        // Counts from 0 on each page, not through the whole list. The row's button priorities are
        // built from it, so two rows of a page must not share a value.
        row.index = m_list->GetCount();
        m_list->Add(std::move(row));
    }

    const bool any = m_list->GetCount() > 0;
    if (BG_OBJ) BG_OBJ->SetActive(any);
    if (NO_DATA_MESSAGE_TEXT) {
        // Looked up by the tab's value, so the order of the texts has to match eTabID.
        constexpr int TEXTS[] = {TEXT_NO_FOLLOWS, TEXT_NO_FOLLOWERS, TEXT_NO_MUTUALS};
        NO_DATA_MESSAGE_TEXT->SetText(AppLocalize::GetMsg(TEXTS[ToInt(m_current_tab)]));
    }
    if (NO_DATA_MESSAGE) NO_DATA_MESSAGE->SetActive(!any);
    InitSettingTableView();
}

void AppFriendMenu::InitSettingTableView() {
    if (!m_interface) m_interface = Make<AppFriendItemInterface>();
    // Set ahead of the early return, so the interface reports the right count even when there is
    // no table to fill.
    m_interface->SetListNum(m_list ? m_list->GetCount() : 0);
    if (!TABLE_VIEW_LAYOUT) return;
    // Old rows are cleared before the new list is handed over, and the list has to be set before
    // Initialize, which gets the interface as its source of rows.
    TABLE_VIEW_LAYOUT->Clear(true);
    TABLE_VIEW_LAYOUT->GetSceneObject()->SetActive(true);
    TABLE_VIEW_LAYOUT->SetActiveInput(true);
    m_interface->SetList(m_list.get());
    TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
}

void AppFriendMenu::ReleaseTableView() {
    if (!m_list) return;
    // The icon names live in the rows, so the references are returned before the list is emptied.
    for (int i = 0; i < m_list->GetCount(); ++i) ReleaseRowIcons(m_list->Item(i));
    m_list->Clear();
}

void AppFriendMenu::TableViewActive(bool is_active) {
    // Stops both the table's own input and the rows' buttons while a window or message box is
    // open. Whoever passes false relies on a later close handler to pass true.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->SetActiveInput(is_active);
    AppButtonEventManager::Instance().SetEnableGroup(ITEM_BUTTON_PRI, is_active);
}

void AppFriendMenu::SetPager() {
    if (PAGER_COM) PAGER_COM->SetPage(m_current_page, m_max_page);
}

void AppFriendMenu::UpdateFriendNum() {
    if (FOLLOW_NUM_COM) FOLLOW_NUM_COM->SetText(std::to_string(m_friend_num) + " / " + std::to_string(m_friend_max));
    if (FOLLOW_TITLE_TEXT) {
        // Indexed by the tab's value, like the empty-list texts in InitTableView, so a new tab
        // needs an entry in both.
        constexpr const char* TITLES[] = {"フォロー数", "フォロワー数", "相互フォロー数"};
        FOLLOW_TITLE_TEXT->SetText(TITLES[ToInt(m_current_tab)]);
    }
}

void AppFriendMenu::ChangeTabButtonColor() {
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    for (int i = 0; i < std::ssize(TAB_BTN_OBJ_LIST); ++i) {
        // Restyles the whole set, so the tab that was current before loses its highlight without
        // being remembered.
        styles.SetStyleButtonModeEnableRate(false, MENU_BUTTON_PRI, ToInt(eButtonID::TabButton) + i,
                                            i == ToInt(m_current_tab) ? eButtonMode::Positive : eButtonMode::Negative,
                                            true, false, true, true);
    }
}

std::shared_ptr<AppFriendMenu::RanknameMap> AppFriendMenu::GetRanknameMasterList(const Players& summary_list) {
    std::vector<int64_t> ids;
    for (const auto& player : summary_list) {
        if (!player) continue;
        for (const int id : {player->m_rankname_id1, player->m_rankname_id2, player->m_rankname_id3}) {
            // Skips ids of zero or less and repeats, so the query names each title once: players
            // with 3, 0, 7 and 7, 3, 0 give just 3 and 7.
            if (id > 0 && std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
        }
    }
    // Null stands for no titles at all, and GetRanknameList accepts it.
    if (ids.empty()) return nullptr;
    const auto rows = AppLocalDbUtil::Select<AppMasterRanknameData>(AppTableNameDef::MASTER_RANKNAME, {},
                                                                    AppLocalDbUtil::IsOneOf("id", ids));
    if (!rows || rows.Length() == 0) return nullptr;
    auto map = std::make_shared<RanknameMap>(rows.Length());
    for (const auto& row : rows) {
        // The first row with a given id wins; the check keeps Add from being called twice with one
        // key.
        if (row && !map->ContainsKey(row->id)) map->Add(row->id, row);
    }
    return map;
}

Rows<AppMasterRanknameData> AppFriendMenu::GetRanknameList(const std::shared_ptr<RanknameMap>& table,
                                                           const std::shared_ptr<AppUserSummaryData>& summary_data) {
    if (!table || table->GetCount() == 0 || !summary_data) return nullptr;
    std::vector<std::shared_ptr<AppMasterRanknameData>> words;
    // Keeps the order of the three ids, which is the order the title's words are joined in, and
    // leaves out an id that has no master row.
    for (const int id : {summary_data->m_rankname_id1, summary_data->m_rankname_id2, summary_data->m_rankname_id3}) {
        if (const auto* word = table->Find(id); word && *word) words.push_back(*word);
    }
    return Rows<AppMasterRanknameData>(words);
}

// Buttons

void AppFriendMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // The rows' priorities start where the menu's own end.
    if (info.priority < ToInt(eButtonID::FriendItemButton)) {
        const int priority = info.priority;
        // The three tabs hold consecutive priorities from TabButton. If that were 10, a press of
        // 12 would be the tab with value 2.
        if (priority >= ToInt(eButtonID::TabButton) && priority < ToInt(eButtonID::TabButton) + 3) {
            const auto tab = eTabID(priority - ToInt(eButtonID::TabButton));
            // Pressing the open tab sends no request and keeps the current page.
            if (tab == m_current_tab) return;
            m_current_tab = tab;
            ChangeTabButtonColor();
            return RequestFriendList();
        }
        switch (eButtonID(priority)) {
            case eButtonID::Search: return OpenWindowSearchUser();
            // May step past the last page; ChangePage clamps it.
            case eButtonID::NextPage: ++m_current_page; return ChangePage();
            case eButtonID::PrevPage: --m_current_page; return ChangePage();
            default: return;
        }
    }
    // The pressed object may sit at any depth inside the row, so the search climbs its parents
    // until one carries the row component. The row supplies the player, and the pressed object
    // itself tells which button it was.
    for (Ref<SceneObject> object = info.button; object; object = object->GetParent()) {
        if (const auto row = object->GetComponent<AppFriendItem>())
            return OnSelectFriendItemButton(row->GetSettingInfo(), row->GetButtonID(info.button));
    }
}

void AppFriendMenu::SelectItem(const AppFriendItem::stSettingInfo& info) {
    m_select_item_info.SetEnable(true);
    // Stored as a copy, because the reference points into the row, which may be refilled or
    // released before the reply arrives.
    m_select_item_info.info = info;
}

void AppFriendMenu::OnSelectFriendItemButton(const AppFriendItem::stSettingInfo& friend_item_info,
                                             AppFriendItem::eButtonID id) {
    using Id = AppFriendItem::eButtonID;
    switch (id) {
        // Following back is sent at once, while both kinds of unfollow ask for confirmation first.
        case Id::FollowerFollow: SelectItem(friend_item_info); return RequestFriendRequest();
        case Id::FollowerExchangeUnFollow:
        case Id::FollowerUnFollow: {
            SelectItem(friend_item_info);
            const auto answer = [this](MessageButton button) { OnEndUnFollowMessageBox(button); };
            m_message_box_handle =
                AppMessageBox::ShowConfirm("", AppLocalize::GetMsg(TEXT_UNFOLLOW_QUESTION), Bind(this, answer));
            // Keeps the rows from being pressed behind the question; OnEndUnFollowMessageBox turns
            // them on again.
            return TableViewActive(false);
        }
        default: return;
    }
}

void AppFriendMenu::OnEndUnFollowMessageBox(MessageButton id) {
    // Resets the handle to -1 as it closes the box, so the member no longer refers to a box that
    // is gone.
    AppMessageBox::Hide(std::exchange(m_message_box_handle, -1));
    if (id == MessageButton::No) {
        TableViewActive(true);
        // Only No drops the selection here. After Yes it has to survive, since RequestUnFollow
        // reads the player's id from it, and the reply's handlers drop it.
        m_select_item_info.SetEnable(false);
    } else if (id == MessageButton::Yes) {
        TableViewActive(true);
        RequestUnFollow();
    }
}

bool AppFriendMenu::LeadsToTitle(const std::shared_ptr<AppMenuReqHttpFlowBase>& flow) const {
    return flow && flow->GetErrorType() == eErrTypeID::ChangeTitleRoom;
}

// Serves both the follow-back button of a row and the follow button of the search result; both
// fill m_select_item_info beforehand.
void AppFriendMenu::RequestFriendRequest() {
    if (!m_request_friend_req) return;
    const std::string player_id = m_select_item_info.GetEnable() ? m_select_item_info.info.player_id : "";
    const auto on_success = [this](const std::string&, const std::any&) {
        // The selection is dropped on success and on error alike, because OpenWindowFindUser won't
        // open while one is still enabled.
        m_select_item_info.SetEnable(false);
        OpenMessageBoxYes(AppLocalize::GetMsg(TEXT_FOLLOWED));
        // The lists are replaced first, then the page is rebuilt from them, and the header is
        // written last from the counts that leaves.
        TakeAnswer(m_request_friend_req->GetFriendSummaryList());
        ChangePage();
        UpdateFriendNum();
    };
    const auto on_error = [this](const std::string&, const std::any&) {
        m_select_item_info.SetEnable(false);
        if (LeadsToTitle(m_request_friend_req)) AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    };
    m_request_friend_req->Request(Bind(this, on_success), Bind(this, on_error), player_id);
}

void AppFriendMenu::RequestUnFollow() {
    if (!m_request_friend_divorce) return;
    const std::string player_id = m_select_item_info.GetEnable() ? m_select_item_info.info.player_id : "";
    // On the followers' tab the other player's follow is removed; on the other two tabs it is the
    // user's own.
    const eFollowType type = m_current_tab == eTabID::Follower ? eFollowType::Follower : eFollowType::Follow;
    const auto on_success = [this](const std::string&, const std::any&) {
        m_select_item_info.SetEnable(false);
        TakeAnswer(m_request_friend_divorce->GetFriendSummaryList());
        ChangePage();
        UpdateFriendNum();
    };
    const auto on_error = [this](const std::string&, const std::any&) {
        m_select_item_info.SetEnable(false);
        if (LeadsToTitle(m_request_friend_divorce)) AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    };
    // Once the player has read why: a follow that has gone meanwhile leaves its row.
    const auto on_app_error = [this](const std::string& code, const std::any&) {
        m_select_item_info.SetEnable(false);
        if (code == "E1046" || code == "E1047") DeleteTableViewItem(GetItemListIndex(m_select_item_info.info.index));
    };
    m_request_friend_divorce->Request(Bind(this, on_success), Bind(this, on_error), Bind(this, on_app_error), player_id,
                                      type);
}

void AppFriendMenu::AddTableViewItem() {
    if (!m_select_item_info.GetEnable()) return;
    if (!m_list) m_list = std::make_unique<vqList<AppFriendItem::stSettingInfo>>(ROW_CAPACITY);
    AppFriendItem::stSettingInfo row = m_select_item_info.info;
    row.btn_base_pri = ToInt(eButtonID::FriendItemButton);
    row.index = m_list->GetCount();
    row.chara_icon = TakeIcon(row.chara_name);
    row.partner_icon = TakeIcon(row.partner_name);
    m_list->Add(std::move(row));
    if (m_list->GetCount() == 1) {
        InitSettingTableView();
    } else {
        if (m_interface) m_interface->SetListNum(m_list->GetCount());
        if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->InsertItem(m_list->GetCount() - 1);
    }
    ++m_friend_num;
    if (BG_OBJ) BG_OBJ->SetActive(true);
    if (NO_DATA_MESSAGE) NO_DATA_MESSAGE->SetActive(false);
    UpdateFriendNum();
}

void AppFriendMenu::DeleteTableViewItem(int del_index) {
    if (!m_list || del_index < 0 || del_index >= m_list->GetCount()) return;
    // Has to come before RemoveAt, since the icon names go with the row.
    ReleaseRowIcons(m_list->Item(del_index));
    m_list->RemoveAt(del_index);
    // Closes the gap so that index and position agree again: removing 1 from 0, 1, 2 leaves 0, 2,
    // which becomes 0, 1.
    for (int i = 0; i < m_list->GetCount(); ++i) m_list->Item(i).index = i;
    // The table reads its row count from the interface, so the new count is set before the table
    // is told to delete.
    if (m_interface) m_interface->SetListNum(m_list->GetCount());
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->DeleteItem(del_index);
    m_friend_num = std::max(m_friend_num - 1, 0);
    if (BG_OBJ) BG_OBJ->SetActive(m_list->GetCount() > 0);
    if (NO_DATA_MESSAGE) NO_DATA_MESSAGE->SetActive(m_list->GetCount() == 0);
    UpdateFriendNum();
}

int AppFriendMenu::GetItemListIndex(int index) const {
    if (!m_list) return 0;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        if (m_list->Item(i).index == index) return i;
    }
    return 0;
}

void AppFriendMenu::OpenMessageBoxYesNo(const std::string& message) {
    const auto close = [this](MessageButton) { AppMessageBox::Hide(std::exchange(m_message_box_handle, -1)); };
    m_message_box_handle = AppMessageBox::ShowConfirm("", message, Bind(this, close));
}

void AppFriendMenu::OpenMessageBoxYes(const std::string& message) {
    const auto close = [this](MessageButton) {
        AppMessageBox::Hide(std::exchange(m_message_box_handle, -1));
        // The search leaves the rows switched off until its last step, and this box can be that
        // last step, so closing it gives them back.
        TableViewActive(true);
    };
    m_message_box_handle = AppMessageBox::ShowYes("", message, Bind(this, close));
}

// The search

void AppFriendMenu::InitWindow() {
    auto& cache = AppShareCacheObject::Instance();
    // Fetches a shared window, hangs it under the menu and hides it until it is opened. A window
    // already held is kept. False means that the cache had no object, and the chain below then
    // stops without trying the rest. A component may still be null, so the code that opens a
    // window checks for that.
    const auto take = [&]<class Window>(const char* path, Ref<SceneObject>& object, Ref<Window>& window) {
        if (object) return true;
        object = cache.GetObject(path);
        if (!object) return false;
        object->SetParent(GetSceneObject(), false);
        object->SetActive(false);
        window = object->GetComponent<Window>();
        return true;
    };
    take(SEARCH_WINDOW, m_friend_search_wnd_obj, m_friend_search_wnd_com) &&
        take(FIND_WINDOW, m_friend_search_find_wnd_obj, m_friend_search_find_wnd_com) &&
        take(UNFIND_WINDOW, m_friend_search_unfind_wnd_obj, m_friend_search_unfind_wnd_com);
}

void AppFriendMenu::ReleaseWindow() {
    // The component references are cleared before the objects they belong to go back to the cache.
    m_friend_search_unfind_wnd_com = nullptr;
    m_friend_search_find_wnd_com = nullptr;
    m_friend_search_wnd_com = nullptr;
    for (Ref<SceneObject>* object :
         {&m_friend_search_unfind_wnd_obj, &m_friend_search_find_wnd_obj, &m_friend_search_wnd_obj}) {
        // Clears the member as it hands the object over, so another call finds nothing to delete
        // and InitWindow fetches afresh.
        if (*object) AppShareCacheObject::Instance().DeleteObject(std::exchange(*object, nullptr));
    }
}

void AppFriendMenu::ReleaseFriendData() {
    // The member is emptied before Dispose runs, so the container is disposed of once even if this
    // is called again.
    if (const auto data = std::exchange(m_friend_data, nullptr)) data->Dispose();
}

void AppFriendMenu::OpenWindowSearchUser() {
    if (!m_friend_search_wnd_com) return;
    m_friend_search_wnd_com->Open(Bind(this, &AppFriendMenu::OnClickWindowSearchUser));
    // Rows stay off for the whole search, through the windows that follow, until one of the
    // closing paths turns them on.
    TableViewActive(false);
}

void AppFriendMenu::OnClickWindowSearchUser(AppFriendSearchWindow::eButtonID id) {
    using Id = AppFriendSearchWindow::eButtonID;
    if (id == Id::EndBtn) {
        if (m_friend_search_wnd_com) m_friend_search_wnd_com->Hide();
        TableViewActive(true);
    } else if (id == Id::SearchBtn && m_friend_search_wnd_com) {
        // The search window stays open during the request; the reply's handlers hide it.
        RequestSearchUser(m_friend_search_wnd_com->GetInputUserID());
    }
}

void AppFriendMenu::RequestSearchUser(const std::string& player_id) {
    m_searched_own_id = player_id == AppNetDataContainer::GetInstance().GetPlayerId();
    // The user's own id is settled without a request and leads to the window for a failed search,
    // which is told about it through this flag.
    if (m_searched_own_id) {
        if (m_friend_search_wnd_com) m_friend_search_wnd_com->Hide(Bind(this, &AppFriendMenu::OnEndWndAnimation));
        // Names the window to open once the search window has closed; OnEndWndAnimation picks it
        // up.
        m_status = eStatusID::UnFindWnd;
        return;
    }
    if (!m_request_user_detail) return;
    // Covers the screen while the request runs. Both reply handlers take the filter down as their
    // first step, and a new way out of the request would have to do so too.
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Alpha,
                                      AppFilterControl::eFrontFilterFlgID::Request, "", true);
    m_request_user_detail->Request(Bind(this, &AppFriendMenu::OnSuccessRequestSearchUser),
                                   Bind(this, &AppFriendMenu::OnErrorRequestSearchUser), player_id);
}

void AppFriendMenu::OnSuccessRequestSearchUser(const std::string&, const std::any& data) {
    AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::Request);
    if (m_friend_search_wnd_com) m_friend_search_wnd_com->Hide(Bind(this, &AppFriendMenu::OnEndWndAnimation));
    // Disposes of the previous search's result before its place is taken.
    ReleaseFriendData();
    m_friend_data = Make<AppOtherUserDataContainer>();
    if (const auto* reply = std::any_cast<Json>(&data)) m_friend_data->DeserializeForUserDetail(*reply);
    const auto& found = m_friend_data->GetUserSummaryData();
    // Someone who only follows the user doesn't count as followed and can still be followed from
    // the result window. A missing summary also leads to FindWnd, where OpenWindowFindUser deals
    // with it.
    const bool followed =
        found && (found->m_follow_type == eFollowType::Follow || found->m_follow_type == eFollowType::Mutual);
    m_status = followed ? eStatusID::AlreadyFollowWnd : eStatusID::FindWnd;
}

void AppFriendMenu::OnErrorRequestSearchUser(const std::string&, const std::any&) {
    AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::Request);
    if (m_friend_search_wnd_com) m_friend_search_wnd_com->Hide(Bind(this, &AppFriendMenu::OnEndWndAnimation));
    const eErrTypeID type = m_request_user_detail ? m_request_user_detail->GetErrorType() : eErrTypeID::Non;
    if (type == eErrTypeID::ChangeTitleRoom) return (void)AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    // Other error types open no window: with m_status at None, OnEndWndAnimation simply gives the
    // rows back.
    if (type == eErrTypeID::Normal) m_status = eStatusID::UnFindWnd;
}

void AppFriendMenu::OnEndWndAnimation() {
    // The status is cleared as it is read, so a step can't run twice and the window opened next
    // can set its own follow-up.
    switch (std::exchange(m_status, eStatusID::None)) {
        case eStatusID::SearchWnd: return OpenWindowSearchUser();
        case eStatusID::FindWnd: return OpenWindowFindUser();
        case eStatusID::UnFindWnd: return OpenWindowUnFindUser();
        case eStatusID::AlreadyFollowWnd: return OpenWindowAlreadyFollowUser();
        case eStatusID::None: return TableViewActive(true);
    }
}

void AppFriendMenu::OpenWindowFindUser() {
    // An enabled selection means that another follow or unfollow is still in progress, and filling
    // in the result would overwrite its player.
    if (!m_friend_search_find_wnd_com || m_select_item_info.GetEnable()) return;
    const auto found = m_friend_data ? m_friend_data->GetUserSummaryData() : nullptr;
    if (!found) return TableViewActive(true);
    // A reply can succeed and still carry this id, which is treated as nobody found.
    if (found->m_user_id == ERROR_USER_ID) return OpenMessageBoxYes(AppLocalize::GetMsg(TEXT_NOBODY));

    AppFriendItem::stSettingInfo& info = m_select_item_info.info;
    // Selects the found player just as a row's button would, so RequestFriendRequest needs no
    // separate path for the search.
    m_select_item_info.SetEnable(true);
    info.gym_lv = std::to_string(found->m_player_level);
    info.title.clear();
    for (const auto& word : found->GetRanknameMaster()) {
        // Joins the title's words in order without a separator and skips empty entries.
        if (word) info.title += word->name;
    }
    info.gym_name = found->m_player_name;
    info.player_id = found->m_player_id;
    info.comment = found->m_profile;
    info.chara_name = GetResourceName(found->m_chara_id);
    info.partner_name = GetResourceName(found->m_chara_id2);
    info.login_time = found->m_login_date;
    m_friend_search_find_wnd_com->Open(
        {info.player_id, info.gym_lv, info.title, info.gym_name, info.comment, info.chara_name, info.partner_name},
        Bind(this, &AppFriendMenu::OnClickWindowFindUser), AppFriendSearchFindWindow::eState::FriendMenu);
}

void AppFriendMenu::OnClickWindowFindUser(AppFriendSearchFindWindow::eButtonID id) {
    if (m_friend_search_find_wnd_com) {
        m_friend_search_find_wnd_com->Hide();
        TableViewActive(true);
    }
    // Closing gives up the selection, while the follow button keeps it because the request takes
    // the player's id from there.
    if (id == AppFriendSearchFindWindow::eButtonID::EndBtn) m_select_item_info.SetEnable(false);
    if (id == AppFriendSearchFindWindow::eButtonID::FollowBtn) RequestFriendRequest();
}

void AppFriendMenu::OpenWindowUnFindUser() {
    if (m_friend_search_unfind_wnd_com)
        m_friend_search_unfind_wnd_com->Open(Bind(this, &AppFriendMenu::OnClickWindowUnFindUser), m_searched_own_id);
}

void AppFriendMenu::OnClickWindowUnFindUser(AppFriendSearchUnFindWindow::eButtonID id) {
    if (m_friend_search_unfind_wnd_com)
        m_friend_search_unfind_wnd_com->Hide(Bind(this, &AppFriendMenu::OnEndWndAnimation));
    // Sends the player back to the search window once this one has closed. With the other buttons
    // m_status stays None, and the rows are turned on instead.
    if (id == AppFriendSearchUnFindWindow::eButtonID::SearchBtn) m_status = eStatusID::SearchWnd;
}

void AppFriendMenu::OpenWindowAlreadyFollowUser() {
    m_message_box_handle = AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_ALREADY_FOLLOWED),
                                                  Bind(this, &AppFriendMenu::OnEndAlreadyFollowMessageBox));
}

void AppFriendMenu::OnEndAlreadyFollowMessageBox(MessageButton) {
    AppMessageBox::Hide(std::exchange(m_message_box_handle, -1));
    // The rows have been off since the search window opened, and this box ends that path.
    TableViewActive(true);
}
