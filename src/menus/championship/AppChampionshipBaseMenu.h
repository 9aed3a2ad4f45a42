/*
 * Declares a menu that runs as a status machine over three nested list levels, together with the
 * data that carries a choice from one level to the next. The status lives in the base class's
 * counter, while m_current_hierarchy_id and m_animation_state record the level and the row
 * animation separately, so a change to one doesn't by itself change the others. Each list level
 * has its own stItemInfo, and shared template helpers work on whichever one they are given.
 * Animation requests are queued in m_request_queue, and the list request and master download are
 * members, so they can last beyond the call that starts them.
 */
#pragma once

#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/DateTime.h"
#include "menus/championship/AppChampionshipLobbyMenu.h"
#include "menus/championship/AppChampionshipMenuItems.h"

class AppChampionshipMenuLayout;
class AppChampionshipRewardDetailWindow;
class AppMenuHttpReqChampionshipListFlow;
class AppMenuReqHttpMasterDL;
namespace vqGui {
class AppTextComponent;
}

/// The championship's lists: its categories, the chapters of one category and the sections of one chapter, one level
/// at a time, from the server's list of what the player may enter. A change of level lets the rows leave one after
/// another from the one tapped, and the new rows enter likewise. A section leads on to its lobby, and its reward button
/// to what it gives. After a battle's Next the lists open at the section that the battle opened.
class AppChampionshipBaseMenu : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 300;
    static constexpr int CATEGORY_ITEM_BUTTON_PRI = 301;
    static constexpr int CHAPTER_ITEM_BUTTON_PRI = 302;
    static constexpr int SECTION_ITEM_BUTTON_PRI = 303;
    static constexpr char CHAMPIONSHIP_ANIMATION_TIME_HASH[] = "ChampionshipAnimTime";

    // Stored as an integer through SetStatus and read back by GetStatus, so the order fixes the
    // stored numbers: Invalid is 0 and Active is 5. A counter that holds 0 therefore reads as
    // Invalid.
    enum class eStatusID {
        Invalid,
        Standby,
        WaitRequest,
        PopupWindow,
        InitTableView,
        Active,
        RewardWindow,
        TutorialPopup
    };
    // The values are spaced so that a row index can be added to a list's base. Category ids then
    // run from 128 to 1023 and chapter ids from 1024 to 2047: chapter row 3 would be 1027. An
    // 897th category row would land on 1024 and read as a chapter.
    enum class eButtonID { Banner = 0, CategoryItem = 128, ChapterItem = 1024, SectionItem = 2048 };
    enum class eSendMessageID { SelectLobby };
    // The first three levels each have an item info member below; BattleLobby has none, so code
    // that picks a list by level needs a separate path for it.
    enum class eHierarchyID { Category, Chapter, Section, BattleLobby };
    enum class eAnimationState { None, WaitInAnimation, WaitOutAnimation };
    enum class eRequestID { StartInAnim, StartOutAnim };
    enum class eLayoutPattern { Default, Banner };
    // Max stays last so that its value, 2, equals the number of real kinds; a new kind goes before
    // it.
    enum class eResourceUseType { ChampionshipList, ChampionshipBanner, Max };

    // Naming Row::stSettingInfo needs the full row type, so the menu items header is included
    // rather than declared ahead. The unique_ptr makes the struct movable but not copyable.
    template <class Row, class Interface>
    struct stItemInfo {
        std::shared_ptr<Interface> item_interface;
        // Null until a vector is assigned, which is different from an empty list, so check the
        // pointer before reading the size.
        std::unique_ptr<std::vector<typename Row::stSettingInfo>> setting_list;
    };
    using stCategoryItemInfo = stItemInfo<AppChampionshipCategoryMenuItem, AppChampionshipCategoryMenuItemInterface>;
    using stChapterItemInfo = stItemInfo<AppChampionshipChapterMenuItem, AppChampionshipChapterMenuItemInterface>;
    using stSectionItemInfo = stItemInfo<AppChampionshipSectionMenuItem, AppChampionshipSectionMenuItemInterface>;

    // The defaults describe the top level with nothing chosen: -1 can't be mistaken for a row
    // index or for an id of 0.
    struct stMenuTransInfo {
        eHierarchyID trans_hierarchy_id = eHierarchyID::Category;
        int trans_category_id = -1;
        int trans_chapter_id = -1;
        int trans_section_id = -1;
    };

    struct stRequestInfo {
        eRequestID id = eRequestID::StartInAnim;
    };

    static void Describe(Fields<AppChampionshipBaseMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override;
    void Clear();

    static std::string GetChampionshipTypeResourceStr(const std::string& resource_idstr, eResourceUseType type);
    static std::string GetChampionshipChapterResourceStr(const std::string& resource_idstr, eResourceUseType type);

    // The cast is unchecked: a number outside eStatusID written to the counter by another route
    // would come back as a status with no name.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eHierarchyID GetHierarchy() const { return m_current_hierarchy_id; }
    eAnimationState GetAnimationState() const { return m_animation_state; }
    Ref<AppChampionshipMenuLayout> GetCurrentLayout() const { return m_current_layout; }
    Ref<AppChampionshipRewardDetailWindow> GetRewardWindow() const { return m_reward_detail_window_com; }
    // Returns a reference to the live member, so a caller that needs the values after a change of
    // level must copy them first.
    const stMenuTransInfo& GetMenuTransInfo() const { return m_menu_trans_info; }

protected:
    void OnFrame() override;

private:
    // Passes 0 for the other two counters as well, so any progress kept in them is lost on each
    // call, even when the status stays the same.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void TakeRewardWindow();
    void CreateButtonGroups();
    void DeleteButtonGroups();

    void RequestChampionshipList();
    void OnSuccessRequestChampionshipList();
    void OnErrorRequestChampionshipList();
    void ReadHandOver();
    void CheckChampionshipAvalable();
    void OnEndTutorialPopup();
    void CloseDialog(int handle);

    void ChangeHierarchy(eHierarchyID hierarchy, int category, int chapter, int section);
    bool ShowLayout(const std::string& banner_resource, bool chapter_banner, const std::string& url);
    void InitCategoryItemTableView(int selected_type_id);
    void InitChapterItemTableView(int type_id, int selected_chapter_id);
    void InitSectionItemTableView(int type_id, int chapter_id, int selected_section_id);
    // One body serves the three levels because their infos share the same member names. A further
    // level must use stItemInfo or offer the same two members.
    template <class Info>
    void BeginLevel(Info& info);
    template <class Info>
    void EndLevel(Info& info, int selected_index);
    void ReleaseAllItems();
    void ClearLayouts();

    void SetHeaderTitle(int type_id);
    void SetChapterName(int type_id, int chapter_id);
    void SetSectionName(int type_id, int chapter_id, int section_id);
    void ShowHeaderTexts();
    void SetFilter(bool enable);

    void StartItemInAnimation();
    void StartItemOutAnimation();
    void SetStartOutAnim();
    void WatchAnimation();
    void OnRowsLeft();
    void SetInAnimationEnded(bool ended);

    void OnSelectCategoryItemButton(const AppButtonEvent::stEventInfo& info);
    void OnSelectChapterItemButton(const AppButtonEvent::stEventInfo& info);
    void OnSelectSectionItemButton(const AppButtonEvent::stEventInfo& info);
    void ShowEntryRefusal(const std::string& text);
    void OnClickWindowButton();
    void OnLongPressRewardItem(AppDataConst::eItemKind kind, int id);
    void OpenBanner();

    /// When the next game day begins, and with it the day's runs.
    DateTime GetNextGameDay() const;
    ChampionshipRestTime RestTimeUntil(DateTime end) const;
    /// Until the runs of a section whose runs of the day are used renew, or until its end where that comes first.
    ChampionshipRestTime RestTimeOfEndDate(const std::string& end_date) const;

    Ref<vqGui::AppTextComponent> HEADER_TITLE_TEXT;
    Ref<vqGui::AppTextComponent> CHAPTER_NAME;
    Ref<SceneObject> FILTER_OBJ;
    Ref<AppChampionshipMenuLayout> BANNER_LAYOUT;
    Ref<AppChampionshipMenuLayout> DEFAULT_LAYOUT;
    Ref<SceneObject> HEAD_OBJECT;

    int m_select_index = 0;
    // The const time helpers can read this but can't refresh it, so it has to be updated
    // elsewhere.
    DateTime m_current_time;
    // Reading it back takes an any_cast to the exact type that was stored; a related or
    // convertible type fails.
    std::any m_temporary_info;
    std::string m_release_next_chapter_name;
    eHierarchyID m_current_hierarchy_id = eHierarchyID::Category;
    stCategoryItemInfo m_category_item_info;
    stChapterItemInfo m_chapter_item_info;
    stSectionItemInfo m_section_item_info;
    stMenuTransInfo m_menu_trans_info;
    eAnimationState m_animation_state = eAnimationState::None;
    std::deque<stRequestInfo> m_request_queue;
    Ref<SceneObject> m_reward_detail_window_obj;
    Ref<AppChampionshipRewardDetailWindow> m_reward_detail_window_com;
    Ref<AppChampionshipMenuLayout> m_current_layout;
    // A shared_ptr member can be declared with the type only named ahead, which keeps the request
    // headers out of this one.
    std::shared_ptr<AppMenuHttpReqChampionshipListFlow> m_championship_list_flow;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_master_download;
    // Held by value, which is why the lobby menu's header has to be included here.
    AppChampionshipLobbyMenu::stChampionshipTitleInfo m_title_info;
    // Starts at -1, apart from a handle of 0.
    int m_message_box = -1;
};
