#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Delegate.h"
#include "menus/training/SoloLobbyParts.h"
#include "ui/button/AppButtonStyleComponent.h"

class AppButton;
class AppMenuHttpReqUserDeckEdit;
class AppMenuLobbyTeamInfoPanel;
class AppMenuTrainingSingleLobbyRegulationWindow;
namespace vqGui {
class AppTextComponent;
}

/// What a lobby of a battle alone against the computer is made of, whoever picks the opponents: the blueprint's rule
/// and stage labels and buttons, the four teams and their panels, the deck stepped through and saved, and the window
/// of the rules, the team editor's wait for the deck to be saved, the way back and the way to the title. Each lobby
/// keeps its own states, names those that these steps move between, and says how its teams are filled.
class AppSoloLobbyMenuBase : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 225;
    static constexpr int TEAM_MAX = SoloLobbyParts::TEAM_MAX;
    static constexpr int PANEL_BUTTON_STRIDE = SoloLobbyParts::PANEL_BUTTON_STRIDE;

    enum class eButtonID {
        StartBattle = 0,
        ChangeRegulation = 1,
        ChangeStage = 2,
        TeamPanelSlot0 = 100,
        TeamPanelSlot1 = 150,
        TeamPanelSlot2 = 200,
        TeamPanelSlot3 = 250,
    };
    enum class eSendMessageID { SelectTagChange, SelectMemberChange, SelectStageChange, SelectRegulationChange };
    enum class eEventID { ChangeCharacter };

    static void Describe(Fields<AppSoloLobbyMenuBase>& fields);

    /// The lobby's buttons and team panels, and it stands by.
    void InitFirst(const std::any& data) override;
    void SetDefault() override;
    void Hide() override;
    /// Only while the lobby is active: the teams are cleared and the lobby closes.
    bool OnBackMenu() override;

    /// Whether the start button takes a press.
    virtual bool CanStartBattle() const = 0;

    int GetNowCurrentDeckIndex() const { return m_now_current_deck_index; }
    const AppMenuStatusInfo::stTeamLobbyInfo& GetTeamInfo(int index) const { return m_team_info_list.at(index); }

protected:
    /// The lobby's own states, by their numbers, that the steps of every solo lobby move between.
    struct stStatusIds {
        int standby;
        int active;
        int change_tag;
        int close_menu;
        int trans_battle_current_deck;
        int change_tag_request;
        int trans_title;
    };

    /// Those of a lobby whose states bear these names.
    template <class eStatusID>
    static constexpr stStatusIds StatusIdsOf() {
        return {.standby = ToInt(eStatusID::Standby),
                .active = ToInt(eStatusID::Active),
                .change_tag = ToInt(eStatusID::ChangeTag),
                .close_menu = ToInt(eStatusID::CloseMenu),
                .trans_battle_current_deck = ToInt(eStatusID::TransBattleCurrentDeck),
                .change_tag_request = ToInt(eStatusID::ChangeTagRequest),
                .trans_title = ToInt(eStatusID::TransTitle)};
    }

    /// The events that the lobby's control hears: a change of room, and the battle's start.
    static constexpr int EVENT_TRANS_MENU = 1;
    static constexpr int EVENT_BATTLE_START = 2;

    /// The start button shows in `start_mode` while it takes a press.
    AppSoloLobbyMenuBase(const stStatusIds& status_ids, AppButtonStyleComponent::eButtonMode start_mode)
        : m_status_ids(status_ids), m_start_mode(start_mode) {}

    /// While active, the start button's look follows `CanStartBattle`; the waits for the deck's save before a battle
    /// and before the team editor, and the way to the title, take their steps.
    void OnFrame() override;

    /// The deck shown has been saved as the current one before a battle: the battle starts.
    virtual void OnCurrentDeckSaved() = 0;
    /// The panels of the four teams, by the kinds that the lobby shows; false without them.
    virtual bool CreateTeamPanels() = 0;
    /// The team of that slot, from the deck shown or the opponents chosen, and its panel.
    virtual void CreateTeamMember(int slot) = 0;

    /// The start, rules and stage buttons, in that order.
    void InitLobbyButtons();
    bool CreateTeamPanelsOf(const SoloLobbyParts::PanelTypes& types);
    void ReleaseTeamPanels();
    void PlaceTeamPanels();
    void RefreshTeamPanel(int slot);
    void InitRuleTexts();
    void InitStageName();
    /// What the championship has no use for is hidden while one is played.
    void ShowChampionshipHideList(bool is_championship);

    /// Both indexes from the player's current deck.
    void ReadDeckIndexes();
    /// Steps round the decks from the one shown, and shows the player's team of the deck stepped to.
    void StepDeck(int step);
    /// Saves the deck shown as the current one. On success the step of the wait for the team editor moves to 2 and
    /// that of the wait for the battle to 1; a failure in either leads to the title (the flow has shown its own error
    /// boxes by then).
    void RequestDeckEdit();
    /// The team editor of the deck shown opens, after the deck is saved when it is no longer the current one.
    void OnTagEditButton();
    /// False, with nothing kept, when the window's blueprint is missing.
    bool OpenRegulationWindow(Delegate<void()> on_close);
    /// Hides the window and shows the rules it left.
    void CloseRegulationWindow();

    /// What every solo lobby lets go of when it ends.
    void ReleaseLobby();

    Ref<vqGui::AppTextComponent> STAGE_NAME;
    Ref<vqGui::AppTextComponent> BATTLE_TIME;
    Ref<vqGui::AppTextComponent> BATTLE_TIME_TEXT;
    Ref<vqGui::AppTextComponent> BATTLE_ITEM;
    Ref<vqGui::AppTextComponent> CPU_MODE;
    Ref<vqGui::AppTextComponent> BATTLE_LIFE_NUM_TEXT;
    Ref<vqGui::AppTextComponent> BATTLE_LIFE_TEXT;
    Ref<SceneObject> TEAM_LAYOUT_AREA;
    Ref<AppButton> BATTLE_START_BUTTON;
    Ref<AppButton> CHANGE_REGULATION_BUTTON;
    Ref<AppButton> CHANGE_STAGE_BUTTON;
    std::vector<Ref<SceneObject>> CHAMPIONSHIP_HIDE_LIST;

    std::array<AppMenuStatusInfo::stTeamLobbyInfo, TEAM_MAX> m_team_info_list;
    SoloLobbyParts::PanelList m_team_info_panel_com_list;
    Ref<SceneObject> m_team_info_panel_obj;
    int m_first_current_deck_index = 0;
    int m_now_current_deck_index = 0;
    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    Ref<SceneObject> m_regulation_window_obj;
    Ref<AppMenuTrainingSingleLobbyRegulationWindow> m_regulation_window_com;

private:
    void SetStatus(int status) { SetRno(status, 0, 0); }

    /// Each frame of the wait for the team editor: the deck is saved once, and once it is the editor opens.
    void UpdateChangeTagRequest();
    /// The lobby closes, and the title opens.
    void UpdateTransTitle();

    stStatusIds m_status_ids;
    AppButtonStyleComponent::eButtonMode m_start_mode;
};
