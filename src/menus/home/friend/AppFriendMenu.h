/*
 * Holds the state of the friend room and declares the steps that fill it. RequestFriendList asks
 * for the lists, TakeAnswer receives them as one AppFriendSummaryList, and InitTableView and
 * MakeRow deal in turning players into the row settings kept in m_list. A press on a row arrives
 * with that row's settings, but the follow requests after it take no player argument, so the
 * chosen player has to be kept in m_select_item_info between the calls. The search is a second
 * path beside the lists, with three pop-up windows and a message box of its own, and m_status
 * records which stage it is at.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqDictionary.h"
#include "framework/container/vqList.h"
#include "menus/home/friend/AppFriendItem.h"
#include "menus/home/friend/AppFriendSearchWindow.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "storage/rows/RowsFwd.h"
#include "ui/dialog/AppMessageBox.h"

// Names alone are enough for these classes, since the header refers to them just through pointers
// and Ref. The item, window and message box headers are included in full because their nested
// types, such as stSettingInfo and eButtonID, appear in the signatures below, and a nested type
// can't be named before its class is defined.
class AppMenuHttpReqFriendDivorceFlow;
class AppMenuHttpReqFriendListFlow;
class AppMenuHttpReqFriendRequestFlow;
class AppMenuHttpReqUserDetailFlow;
class AppMenuPager;
class AppOtherUserDataContainer;
class AppUserSummaryData;
struct AppFriendSummaryList;
namespace vqGui {
class AppTextComponent;
}

/// The friend room: whom the player follows, who follows the player, and the mutual follows, fifty to a page, with a
/// way to follow back, unfollow or remove a follower, and to find another player by id and follow them.
class AppFriendMenu : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int64_t ERROR_USER_ID = 0;
    static constexpr int MENU_BUTTON_PRI = 257;
    static constexpr int ITEM_BUTTON_PRI = 258;
    // Pages count from 1, not 0. With DISP_FRIEND_MAX at 50, page 2 stands for entries 51 to 100,
    // so a zero-based index needs the page less one: (2 - 1) * 50 = 50 is where page 2 begins.
    static constexpr int START_PAGE = 1;
    static constexpr int DISP_FRIEND_MAX = 50;

    enum class eTabID { Follow, Follower, FollowExchange };
    // Back to PrevPage take 0 to 3, while the tab and row ids start at 20 and 40. A new single
    // button belongs right after PrevPage, where it gets 4; placed after TabButton without a value
    // it would get 21 and land among the tab ids.
    enum class eButtonID { Back, Search, NextPage, PrevPage, TabButton = 20, FriendItemButton = 40 };
    enum class eStatusID { None, SearchWnd, FindWnd, UnFindWnd, AlreadyFollowWnd };
    enum class eSendMessageID { SelectReturn };

    /// The player that an action is about.
    struct stSelectItemInfo {
        // Changes the flag alone. The settings in info stay as they were after a disable, so they
        // mean something only while GetEnable is true.
        void SetEnable(bool enable) { use = enable; }
        bool GetEnable() const { return use; }

        bool use = false;
        // A copy, not a pointer into m_list, so the choice outlives a rebuild of the rows.
        AppFriendItem::stSettingInfo info;
    };

    using RanknameMap = vqDictionary<int, std::shared_ptr<AppDbTable::AppMasterRanknameData>>;
    using Players = std::vector<std::shared_ptr<AppUserSummaryData>>;

    static void Describe(Fields<AppFriendMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override;
    bool OnSelectReturnButton();

    /// Every title word of the players' three slots, by one query; null when there are none.
    static std::shared_ptr<RanknameMap> GetRanknameMasterList(const Players& summary_list);
    /// The words of one player's slots that the map has, in slot order; null without a map or a player.
    static Rows<AppDbTable::AppMasterRanknameData> GetRanknameList(const std::shared_ptr<RanknameMap>& table,
                                                                   const std::shared_ptr<AppUserSummaryData>& summary);

    // For tests and the drive.
    eTabID GetCurrentTab() const { return m_current_tab; }
    int GetCurrentPage() const { return m_current_page; }
    int GetMaxPage() const { return m_max_page; }
    int GetFriendNum() const { return m_friend_num; }
    int GetFriendMax() const { return m_friend_max; }
    // Null while there is no row list. The menu keeps ownership, so the pointer is good only until
    // m_list is reset or replaced.
    const vqList<AppFriendItem::stSettingInfo>* GetRows() const { return m_list.get(); }
    bool HasAnswer() const { return m_end_friend_request; }

private:
    // The lists
    void InitMenuButtons();
    void ReleaseButtonEvent();
    void InitTab();
    void InitComponent();
    void InitializeBG();
    void RequestFriendList();
    void TakeAnswer(const std::shared_ptr<AppFriendSummaryList>& lists);
    void ChangePage();
    void InitTableView(const std::shared_ptr<AppFriendSummaryList>& summary_list);
    void InitSettingTableView();
    void ReleaseTableView();
    void TableViewActive(bool is_active);
    void SetPager();
    void UpdateFriendNum();
    void ChangeTabButtonColor();
    // The titles can be null, because GetRanknameMasterList gives null when the players have no
    // title words; a row has to be buildable without them.
    AppFriendItem::stSettingInfo MakeRow(const std::shared_ptr<AppUserSummaryData>& player,
                                         const std::shared_ptr<RanknameMap>& titles) const;
    void ReleaseRowIcons(const AppFriendItem::stSettingInfo& row) const;

    // Follows
    void OnSelectFriendItemButton(const AppFriendItem::stSettingInfo& friend_item_info, AppFriendItem::eButtonID id);
    void SelectItem(const AppFriendItem::stSettingInfo& info);
    void RequestFriendRequest();
    void RequestUnFollow();
    // The box reports just the button pressed, so the player to unfollow has to stay selected for
    // as long as the box is open.
    void OnEndUnFollowMessageBox(AppMessageBoxButton::eButtonID id);
    void AddTableViewItem();
    void DeleteTableViewItem(int del_index);
    int GetItemListIndex(int index) const;
    void OpenMessageBoxYes(const std::string& message);
    void OpenMessageBoxYesNo(const std::string& message);
    bool LeadsToTitle(const std::shared_ptr<AppMenuReqHttpFlowBase>& flow) const;

    // The search
    void InitWindow();
    void ReleaseWindow();
    void ReleaseFriendData();
    void OpenWindowSearchUser();
    // The window doesn't hide itself on a press, so closing it is up to the menu. On a search
    // press the window has already stored the formatted id before it calls back.
    void OnClickWindowSearchUser(AppFriendSearchWindow::eButtonID id);
    void RequestSearchUser(const std::string& player_id);
    // The payload is a std::any, so it must be read as the exact type put in: std::any_cast by
    // value throws on a mismatch, by pointer it gives null.
    void OnSuccessRequestSearchUser(const std::string& error, const std::any& data);
    void OnErrorRequestSearchUser(const std::string& error, const std::any& data);
    void OnEndWndAnimation();
    void OpenWindowFindUser();
    void OnClickWindowFindUser(AppFriendSearchFindWindow::eButtonID id);
    void OpenWindowUnFindUser();
    void OnClickWindowUnFindUser(AppFriendSearchUnFindWindow::eButtonID id);
    void OpenWindowAlreadyFollowUser();
    void OnEndAlreadyFollowMessageBox(AppMessageBoxButton::eButtonID id);

    std::vector<Ref<SceneObject>> TAB_BTN_OBJ_LIST;
    Ref<SceneObject> SEARCH_BTN_OBJ;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<vqGui::AppTextComponent> FOLLOW_TITLE_TEXT;
    Ref<vqGui::AppTextComponent> FOLLOW_NUM_COM;
    Ref<AppMenuPager> PAGER_COM;
    Ref<SceneObject> BG_OBJ;
    Ref<SceneObject> NO_DATA_MESSAGE;
    Ref<vqGui::AppTextComponent> NO_DATA_MESSAGE_TEXT;

    bool m_is_disp = false;
    int m_current_page = START_PAGE;
    // Starts at 1 rather than 0, so that START_PAGE is within range before any list has arrived.
    int m_max_page = 1;
    bool m_end_friend_request = false;
    eTabID m_current_tab = eTabID::Follow;
    int m_friend_max = 100;
    int m_friend_num = 0;
    std::shared_ptr<AppFriendItemInterface> m_interface;
    std::unique_ptr<vqList<AppFriendItem::stSettingInfo>> m_list;
    std::shared_ptr<AppMenuHttpReqFriendListFlow> m_request_friend_list;
    std::shared_ptr<AppMenuHttpReqFriendRequestFlow> m_request_friend_req;
    std::shared_ptr<AppMenuHttpReqFriendDivorceFlow> m_request_friend_divorce;
    std::shared_ptr<AppMenuHttpReqUserDetailFlow> m_request_user_detail;
    stSelectItemInfo m_select_item_info;
    Ref<SceneObject> m_friend_search_wnd_obj;
    Ref<AppFriendSearchWindow> m_friend_search_wnd_com;
    Ref<SceneObject> m_friend_search_find_wnd_obj;
    Ref<AppFriendSearchFindWindow> m_friend_search_find_wnd_com;
    Ref<SceneObject> m_friend_search_unfind_wnd_obj;
    Ref<AppFriendSearchUnFindWindow> m_friend_search_unfind_wnd_com;
    /// The menu's own hold on the lists of the last answer that had them, so that a failed answer leaves them usable.
    std::shared_ptr<AppFriendSummaryList> m_friend_summary_list;
    eStatusID m_status = eStatusID::None;
    bool m_searched_own_id = false; ///< The last search was for the player's own id, which the server isn't asked.
    std::shared_ptr<AppOtherUserDataContainer> m_friend_data;
    int m_message_box_handle = -1;
};
