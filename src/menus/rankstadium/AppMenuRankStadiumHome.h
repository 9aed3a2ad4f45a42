/*
 * Declares the home of one rank stadium and the banner list inside it. The home owns the vector of
 * banner infos; the table interface reads it through a plain pointer and supplies the rows, and
 * each row item shows one info. The home's state lives in the base's step numbers and is changed
 * through SetStatus, and its requests, windows and matching are held as members until
 * MenuEndRelease. The player's deck choice is a pair of indices, the saved one and the shown one,
 * whose difference decides whether a save is needed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppCharacterIconObjectComponent;
class AppLabelStyleComponent;
class AppMenuHttpReqIngameCheckFlow;
class AppMenuHttpReqIngameEndFlow;
class AppMenuHttpReqRankStadiumListFlow;
class AppMenuHttpReqUserDeckEdit;
class AppMenuHttpReqUserTutorialProgDataPostEndFlow;
class AppMenuReqHttpMasterDL;
class AppMenuRewardItemDetailWindow;
class AppRankChangeProductionController;
class AppRankStadiumRewardPanelIcon;
class AppTableViewLayoutFlickStep;
class LineLayout;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One banner of the rank-stadium home: the rank stadium's picture and the time it has left.
class AppRankStadiumBannerTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    // What one row needs to draw itself, kept by value in the home's list so that rows can be made
    // and dropped as the list scrolls.
    struct stBannerInfo {
        AppDataConst::eRankstadiumStatusType status_type = AppDataConst::eRankstadiumStatusType::None;
        bool result_flg = false;
        std::string resource_str;
        float timer = 0; ///< Seconds left when the home was entered.
    };

    static void Describe(Fields<AppRankStadiumBannerTableViewLayoutItem>& fields);

    // The group and the priority identify the row's button. The home reads the banner's index back
    // as the priority minus TableViewItemTop.
    bool Initialize(int button_group_pri, int button_pri, const stBannerInfo& info);
    void InitPanel();
    // The row's own running value, as opposed to stBannerInfo::timer, which keeps the value from
    // entry.
    float GetRemainingTimeEndOfBattle() const { return m_timer; }
    void Release();

protected:
    void OnFrame() override;

private:
    void InitImage();
    void InitTimerText();

    Ref<vqGui::vqImageComponent> IMAGE;
    Ref<vqGui::AppTextBindComponent> TEXT_BIND;

    stBannerInfo m_banner_info;
    int m_btn_gp_pri = -1;
    int m_btn_pri = -1;
    float m_timer = 0;
    std::string m_resource_str;
};

/// The banner list's rows, over the home's list.
class AppRankStadiumBannerTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/RankStadium/RankStadiumBannerPanel";

    // The table view asks for rows by index through these overrides; the index refers to the
    // vector behind m_banner_info_list.
    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    // Group and first id for the rows' buttons. For the home to recognise a press, the ids must
    // fall between TableViewItemTop and DairyIconTop.
    int m_button_group_priority = 0;
    int m_button_top_priority = 0;
    // Not owned: it points to a vector that has to outlive its use here, and it may be null until
    // it is set.
    const std::vector<AppRankStadiumBannerTableViewLayoutItem::stBannerInfo>* m_banner_info_list = nullptr;
};

/// The home of one rank stadium, the hand-over one: its time left, the player's standing and what it pays, its
/// banner, the team to fight with, and the ways to the rewards, the ranking, the team editor and into a battle. The
/// battle is entered through the matching, which the home shows over itself.
class AppMenuRankStadiumHome : public AppScriptBaseMenuExtend {
public:
    // Key of the stopwatch that OnFrame reads and MenuEndRelease deletes; both must use the same
    // name.
    static constexpr char STOP_WATCH_NAME[] = "AppMenuRankStadiumHome";
    // The group under which the home's buttons are registered and, at the end, deleted together.
    static constexpr int BUTTON_GROUP = 307;

    // The order matters: OnFrame treats every state after Standby as running and updates the
    // battle button and the timer there. A new running state has to be added behind Standby.
    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        ChangeRankEvent,
        ChangeTagRequest,
        TransMatching,
        TransTagEdit,
        TransRanking,
        TransReward,
        HttpEventEnd,
        IngameCheck,
        DurationTimeOut,
        MenuEnd
    };
    // The numbers double as button priorities. The blocks from 100, 200 and 300 leave room for an
    // index to be added, so banner 3 is 103. More than 100 banners would run into the reward
    // icons.
    enum class eButtonID {
        Reward,
        Ranking,
        Battle,
        TagEdit,
        Deck_L,
        Deck_R,
        TableViewItemTop = 100,
        DairyIconTop = 200,
        RewardIconTop = 300
    };
    // Sent as plain numbers to the owner of the menu, so the order is part of the agreement with
    // the receiver.
    enum class eSendMessageID { TransBattle, TransReward, TransRanking, TransTagEdit, TransModeSel };

    using stBannerInfo = AppRankStadiumBannerTableViewLayoutItem::stBannerInfo;

    static void Describe(Fields<AppMenuRankStadiumHome>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    // The state is not stored a second time; it is the base's first step number, which SetStatus
    // writes.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetNowCurrentDeckIndex() const { return m_now_current_deck_index; }
    // Decides whether the battle button leads into the check or to a message, and whether going
    // back hands a setting to the mode select.
    bool IsActiveBattle() const;
    int GetBannerMax() const { return static_cast<int>(m_banner_info_list.size()); }

protected:
    void OnFrame() override;

private:
    // Also sets both sub-steps to 0. UpdateChangeTagRequest relies on this to begin with its
    // request.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    // True after the arrows have moved to another deck. Stepping all the way round to the saved
    // deck makes it false again, and no save is sent.
    bool DeckChanged() const { return m_first_current_deck_index != m_now_current_deck_index; }
    void SetUpButtons();
    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);
    void StepDeck(int step);
    void LeaveWithTitle();

    // The way into a battle (AppMenuRankStadiumHome.cpp)
    void RequestIngameCheck();
    // Runs for every failure of the check, including the expected one of a battle left open.
    void OnIngameCheckError();
    /// The standing anew, once a battle left open has been counted; then the matching.
    void RequestStanding();
    // Expects a finished list request, as it reads the result from m_http_req_rank_stadium_list.
    void TakeStanding();
    void TransMatching();
    // Called once per frame by OnFrame while the state is ChangeTagRequest.
    void UpdateChangeTagRequest();
    void ShowMatching();
    void HideMatching();
    void OnReceiveMessageMatching(Ref<Component> sender, int id, const std::any& data);
    // Receives the matching's decision when it did not agree to leave at once.
    void OnExternalTransitionMatching(bool is_trans);
    bool CreateMatching();

    // What the home shows (AppMenuRankStadiumHomeInfo.cpp)
    void InitInfoPanel();
    void InitSubTitle();
    void InitRestTime();
    void InitRestTimerText();
    void InitStagePanel();
    void InitUserInfoPanel();
    void InitRewardPanel();
    // The panel, label and icon are parameters because the regular and the limited layout each
    // have their own set of them.
    void InitDairyReward(Ref<SceneObject> root, Ref<AppLabelStyleComponent> label,
                         Ref<AppRankStadiumRewardPanelIcon> icon, int btn_gp, int btn_pri);
    void InitLeagueRewardIcon();
    void InitPointRewardIcon();
    void InitTrophyImage();
    void InitUpdateTimeText();
    void InitUpdateTimeMessage();
    void InitRankingButton();
    void ReleaseRewardIcon();
    void InitTagInfo();
    void ReleaseCharacterIcons();
    void UpdateBattleButton();
    void CheckDurationTimePopup();
    void ShowChangeRankEvent();
    void OnEndChangeRankEvent();

    // The banners (AppMenuRankStadiumHomeBanner.cpp)
    bool InitBannerTableView();
    void InitTableViewLayoutFlickStep();
    void CreateBannerInfoList();
    void InitBannerMarkIconList();
    void UpdateBannerMarkIcon(int index);
    void UpdateBannerInfo(int index);
    // Switched off by Hide and, in Disp, on only from two banners up.
    void SetActiveTableViewLayoutFlick(bool state);
    void ReleaseBannerMarkObjList();
    void RequestMasterDownload();
    void OnEndWebView();

    // The team
    Ref<AppButton> REWARD_BUTTON;
    Ref<AppButton> RANKING_BUTTON;
    Ref<AppButton> BATTLE_BUTTON;
    Ref<AppButton> TAG_EDIT_BUTTON;
    Ref<SceneObject> ARROW_L;
    Ref<SceneObject> ARROW_R;
    Ref<AppCharacterIconObjectComponent> MEMBER_0_ICON_COM;
    Ref<AppCharacterIconObjectComponent> MEMBER_1_ICON_COM;
    Ref<vqGui::AppTextComponent> TAG_NAME_TEXT;
    Ref<AppLabelStyleComponent> TOTAL_ATTACK_TEXT_STYLE;
    Ref<AppLabelStyleComponent> TOTAL_DEF_TEXT_STYLE;

    // The standing and the rewards
    Ref<vqGui::AppTextComponent> SUB_TITLE_TEXT;
    Ref<vqGui::AppTextBindComponent> TEXT_BIND;
    Ref<vqGui::AppTextComponent> STATUS_TEXT;
    Ref<AppLabelStyleComponent> STAGE_TEXT_STYLE;
    Ref<vqGui::AppTextComponent> RANK_TEXT;
    Ref<SceneObject> BORDER_PANEL;
    Ref<vqGui::AppTextComponent> BORDER_TEXT;
    Ref<SceneObject> RATE_PANEL;
    Ref<vqGui::AppTextComponent> RATE_TEXT;
    Ref<SceneObject> POINT_PANEL;
    Ref<vqGui::AppTextComponent> POINT_TEXT;
    Ref<AppLabelStyleComponent> NOW_LEAGUE_TEXT_STYLE;
    Ref<vqGui::vqImageComponent> TROPHY_IMAGE;
    Ref<vqGui::AppTextBindComponent> UPDATE_TIME;
    Ref<SceneObject> UPDATE_TIME_MESSAGE;
    Ref<SceneObject> REGULAR_REWARD_PANEL;
    Ref<SceneObject> LIMITED_REWARD_PANEL;
    Ref<SceneObject> DAIRY_REWARD_PANEL;
    Ref<AppLabelStyleComponent> DAIRY_REWARD_INFO_TEXT_STYLE;
    Ref<AppRankStadiumRewardPanelIcon> DAIRY_REWARD_ICON;
    Ref<SceneObject> LEAGUE_REWARD_PANEL;
    std::vector<Ref<AppRankStadiumRewardPanelIcon>> LEAGUE_REWARD_ICON_LIST;
    Ref<SceneObject> LIMITED_DAIRY_REWARD_PANEL;
    Ref<AppLabelStyleComponent> LIMITED_DAIRY_REWARD_TEXT_STYLE;
    Ref<AppRankStadiumRewardPanelIcon> LIMITED_DAIRY_REWARD_ICON;
    Ref<SceneObject> LIMITED_POINT_REWARD_PANEL;
    Ref<AppRankStadiumRewardPanelIcon> LIMITED_POINT_REWARD_ICON;
    Ref<vqGui::AppTextBindComponent> LIMITED_POINT_REWARD_TEXT_BIND;

    // The banners
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<LineLayout> BANNER_MARK_LAYOUT;
    Ref<vqGui::AppTextComponent> BANNER_INFO_TEXT;

    // The matching's object and its component, created together and released together by
    // AppRankedMatchingPanel.
    Ref<SceneObject> m_matching_obj;
    Ref<AppScriptBaseMenuExtend> m_matching_com;
    std::vector<std::string> m_asset_bundle_name_list;
    // The deck known to be saved, or -1 before the first entry. It follows the user's data in
    // Initialize and the shown deck after a successful save.
    int m_first_current_deck_index = -1;
    // The deck on show, moved by the arrows between 0 and DECK_MAX - 1 and sent as the argument of
    // the save.
    int m_now_current_deck_index = 0;
    /// What the deck save leads to: the matching or the team editor.
    eStatusID m_change_tag_target = eStatusID::TransMatching;

    // The check, end, list and deck-save flows are made at their first use and reused for later
    // requests. MenuEndRelease calls Release on those that exist.
    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    std::shared_ptr<AppMenuHttpReqUserTutorialProgDataPostEndFlow> m_http_req_tutorial_post_end;
    std::shared_ptr<AppMenuHttpReqIngameCheckFlow> m_http_req_ingame_check_flow;
    std::shared_ptr<AppMenuHttpReqIngameEndFlow> m_http_req_ingame_end_flow;
    std::shared_ptr<AppMenuHttpReqRankStadiumListFlow> m_http_req_rank_stadium_list;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_http_req_master_download;

    // The time left when the stopwatch was at zero. It has to be set together with the start of
    // the watch, as m_rest_timer is the difference of the two.
    float m_first_rest_time = 0;
    float m_rest_timer = 0;
    AppMenuStatusInfo::stDurationTimeCheckInfo m_duration_time_chk_info;
    // Made at the first full entry and kept over later ones; the long press on a reward icon does
    // nothing while it is null.
    std::shared_ptr<AppMenuRewardItemDetailWindow> m_reward_detail_window;
    std::shared_ptr<AppRankChangeProductionController> m_production;

    std::shared_ptr<AppRankStadiumBannerTableViewLayoutInterface> m_table_view_interface;
    // The source of GetBannerMax and of the rows. Its size limits which banner presses are
    // accepted and whether the list can be flicked.
    std::vector<stBannerInfo> m_banner_info_list;
    std::shared_ptr<AppTableViewLayoutFlickStep> m_table_view_flick_step;
    Ref<SceneObject> m_stock_banner_mark_obj;
    std::vector<Ref<SceneObject>> m_banner_mark_obj_list;
};
