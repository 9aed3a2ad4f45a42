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
class AppMenuHttpReqCompeListFlow;
class AppMenuHttpReqUserDeckEdit;
class AppRankStadiumRewardPanelIcon;
class AppTableViewLayoutFlickStep;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One banner of a convention's home: the convention's picture and the time that it has left.
class AppConventionBannerTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    struct stBannerInfo {
        std::string resource_str;
        float timer = 0; ///< Seconds left when the home was entered.
    };

    static void Describe(Fields<AppConventionBannerTableViewLayoutItem>& fields);

    bool Initialize(int button_group, int button_priority, std::string resource_str, float timer);
    void InitPanel();
    float GetRemainingTimeEndOfBattle() const { return m_timer; }
    void Release();

protected:
    void OnFrame() override;

private:
    void InitImage();
    void InitTimerText();

    Ref<vqGui::vqImageComponent> IMAGE;
    Ref<AppLabelStyleComponent> TIMER_LABEL_STYLE;

    stBannerInfo m_banner_info;
    int m_btn_gp_pri = -1;
    int m_btn_pri = -1;
    float m_timer = 0;
    std::string m_resource_str;
};

/// What the homes of a convention's stages share: the time left or the convention's status, the stage, the player's
/// place, border and rating, the league or point reward, the league's trophy, when the standing was fetched, the
/// team to fight with and its arrows, the banner that opens the convention's page, and the way into a battle: a
/// battle left open is closed first, and a team changed with the arrows is saved.
class AppMenuConventionHomeBase : public AppScriptBaseMenuExtend, public AppTableViewLayoutDataInterface {
public:
    static constexpr char STOP_WATCH_NAME[] = "AppMenuConventionHome";
    static constexpr char BANNER_PATH[] = "Blueprints/Convention/ConventionBannerPanel";
    static constexpr int BUTTON_GROUP = 313;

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
        TransBattle,
        IngameCheck,
        MenuEnd
    };
    enum class eButtonID { Reward, Ranking, Battle, TagEdit, Deck_L, Deck_R, TableViewItemTop = 100 };
    /// The messages to the convention home, which it passes on to the control.
    enum class eSendMessageID {
        TransBattle,
        TransReward,
        TransRanking,
        TransTagEdit,
        TransModeSel,
        TransFinalSearchRoomNum,
        TransAdminiMenu,
        TransTitle
    };

    static void Describe(Fields<AppMenuConventionHomeBase>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    /// Hidden until shown; shown with the return button, and the banners turning when there are several.
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    /// Leaves the convention from the home at rest.
    bool OnBackMenu() override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetNowCurrentDeckIndex() const { return m_now_current_deck_index; }
    int GetBannerMax() const { return static_cast<int>(m_banner_info_list.size()); }
    float GetRestTimer() const { return m_rest_timer; }

    /// Whether Battle may start one now.
    bool IsActiveBattle() const;

    // The banner row's rows
    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

protected:
    using stBannerInfo = AppConventionBannerTableViewLayoutItem::stBannerInfo;

    void OnFrame() override;

    virtual void InitButton();
    virtual void ShowMatching() {}
    virtual void TransMatching();
    virtual void OnSuccessChgCurrentDeck();
    virtual void OnErrorChgCurrentDeck();
    virtual void OnSuccessIngameCheck();
    virtual void OnErrorIngameCheck();
    virtual void OnEndWebView();

    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    /// Sends a message to the convention home.
    void SendToHome(eSendMessageID id) { CallOnSendMessage(this, ToInt(id), {}); }
    bool DeckChanged() const { return m_first_current_deck_index != m_now_current_deck_index; }
    /// Whether the player takes part in this stage: the second qualifier and the final take only those whom the race
    /// before let through.
    bool CanPlayStage() const;
    /// Whether the home has a Battle: for a player who takes part in its stage, and in the final for its
    /// administrators too.
    bool OffersBattle() const;
    /// Tells a player who has no place in this stage so, once for each convention in this run of the game; the
    /// convention told last is kept in `told_compe_id`.
    void TellNoPlace(int& told_compe_id, const std::string& text);

    void InitInfoPanel();
    void InitRestTime();
    /// The time left by the server's clock now; the banner's stop watch goes on from the entry.
    void UpdateRestTime();
    void InitBattleButton();
    bool InitTagInfo();
    void InitDefaultCurrentDeckIndex();
    void ChangeCurrentDeck(eButtonID button);
    void RequestIngameCheck();
    void RequestIngameEnd();
    /// The standing anew, once a battle left open has been counted; then the matching.
    void RequestStanding();
    void TakeStanding();
    void RequestChangeCurrentDeck();
    bool InitBannerTableView();
    void SetActiveBannerPager(bool on);
    /// The deck save: saves the shown deck and goes on to `m_rno2`.
    void UpdateChangeTagRequest();
    void StartChangeTagRequest(eStatusID then);

    /// Reward, Ranking, TagEdit, the arrows and the banners, as every home answers them; false for the others.
    bool OnSelectCommonButton(int priority);
    void ShowNotNowMessage();

    // The stage and the standing
    Ref<SceneObject> STAGE_AREA_PANEL;
    Ref<AppLabelStyleComponent> STAGE_TEXT_STYLE;
    Ref<SceneObject> DAIRY_REWARD_PANEL;
    Ref<AppLabelStyleComponent> DAIRY_REWARD_INFO_TEXT_STYLE;
    Ref<AppRankStadiumRewardPanelIcon> DAIRY_REWARD_ICON;
    Ref<SceneObject> LEAGUE_REWARD_PANEL;
    std::vector<Ref<AppRankStadiumRewardPanelIcon>> LEAGUE_REWARD_ICON_LIST;
    Ref<SceneObject> POINT_REWARD_PANEL;
    Ref<AppRankStadiumRewardPanelIcon> POINT_REWARD_ICON;
    Ref<vqGui::AppTextBindComponent> POINT_REWARD_TEXT_BIND;
    Ref<AppLabelStyleComponent> REWARD_ICON_NUM_TEXT;
    Ref<SceneObject> BORDER_PANEL;
    Ref<vqGui::AppTextComponent> BORDER_TEXT;
    Ref<AppLabelStyleComponent> NOW_LEAGUE_TEXT_STYLE;
    Ref<vqGui::AppTextComponent> RANK_TEXT;
    Ref<SceneObject> RATE_PANEL;
    Ref<vqGui::AppTextComponent> RATE_TEXT;

    // The buttons and the banner row
    Ref<AppButton> REWARD_BUTTON;
    Ref<AppButton> RANKING_BUTTON;
    Ref<AppButton> BATTLE_BUTTON;
    Ref<AppButton> TAG_EDIT_BUTTON;
    Ref<AppTableViewLayout> TABLE_VIEW;

    // The team
    Ref<SceneObject> TAG_INFO_PANEL;
    Ref<AppCharacterIconObjectComponent> MEMBER_0_ICON_COM;
    Ref<AppCharacterIconObjectComponent> MEMBER_1_ICON_COM;
    Ref<vqGui::AppTextComponent> GYM_NAME_TEXT;
    Ref<vqGui::AppTextComponent> TAG_NAME_TEXT;
    Ref<AppLabelStyleComponent> TOTAL_ATTACK_TEXT_STYLE;
    Ref<AppLabelStyleComponent> TOTAL_DEF_TEXT_STYLE;
    Ref<SceneObject> ARROW_L;
    Ref<SceneObject> ARROW_R;

    // The time and the trophy
    Ref<vqGui::AppTextBindComponent> TEXT_BIND;
    Ref<vqGui::AppTextComponent> STATUS_TEXT;
    Ref<vqGui::vqImageComponent> TROPHY_IMAGE;
    Ref<vqGui::AppTextBindComponent> UPDATE_TIME;
    Ref<SceneObject> UPDATE_TIME_MESSAGE;

    std::vector<std::string> m_asset_bundle_name_list;
    std::vector<stBannerInfo> m_banner_info_list;
    std::shared_ptr<AppTableViewLayoutFlickStep> m_table_view_flick_step;
    float m_first_rest_time = 0;
    float m_rest_timer = 0;
    int m_first_current_deck_index = -1;
    int m_now_current_deck_index = 0;

    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    std::shared_ptr<AppMenuHttpReqIngameCheckFlow> m_http_req_ingame_check_flow;
    std::shared_ptr<AppMenuHttpReqIngameEndFlow> m_http_req_ingame_end_flow;
    std::shared_ptr<AppMenuHttpReqCompeListFlow> m_http_req_compe_list;

private:
    void InitRestTimerText();
    void InitStagePanel();
    void InitUserPanel();
    void InitRewardPanel();
    void InitLeagueReward();
    void InitPointReward();
    void InitTrophy();
    void InitUpdateTime();
    void ReleaseCharacterIcons();
    void OnSelectBanner();
};
