#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
class AppMenuHttpReqIngameStartFlow;
class AppMenuHttpReqUserDeckEdit;
class AppMenuLobbyTeamInfoPanel;
class AppMenuTrainingSingleLobbyRegulationWindow;
namespace vqGui {
class AppTextComponent;
}

/// The last screen before a championship battle: the section's names, the player's team against the section's
/// computer teams, and the section's rules and stage. The player may step through the decks; the start saves a deck
/// that changed, registers the battle with the server and hands it to the battle room.
class AppChampionshipLobbyMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 225;
    static constexpr int TEAM_MAX = 4;
    static constexpr int PANEL_BUTTON_STRIDE = 50;

    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        ChangeTag,
        ChangeRegulation,
        ChangeStage,
        ChangeCharacterSlot1,
        ChangeCharacterSlot2,
        ChangeCharacterSlot3,
        CloseMenu,
        TransBattleCurrentDeck,
        RequestIngameStart,
        TransBattleEnd,
        ChangeTagRequest,
        TransTitle,
    };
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

    /// The names over the lobby.
    struct stChampionshipTitleInfo {
        void Clear() { *this = {}; }

        std::string type_name;
        std::string chapter_name;
        std::string section_name;
    };

    static void Describe(Fields<AppChampionshipLobbyMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnEvent(const std::any& data) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetNowCurrentDeckIndex() const { return m_now_current_deck_index; }
    const AppMenuStatusInfo::stTeamLobbyInfo& GetTeamInfo(int index) const { return m_team_info_list.at(index); }
    bool CanStartBattle() const;

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    bool CreateTeamPanels();
    void ReleaseTeamPanels();
    void PlaceTeamPanels();
    void InitRuleTexts();
    void InitStageName();
    void CreateTeamMember(int slot);
    void RefreshTeamPanel(int slot);

    void OnTeamPanelButton(int priority);
    void StepDeck(int step);
    bool ShowRegulationWindow();
    void OnCloseRegulationWindow();
    void RequestChangeCurrentDeck();
    void RequestIngameStart();
    void OnIngameStartError();

    Ref<vqGui::AppTextComponent> HEADER_TITLE;
    Ref<vqGui::AppTextComponent> CHAPTER_NAME;
    Ref<vqGui::AppTextComponent> SECTION_NAME;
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
    std::vector<Ref<AppMenuLobbyTeamInfoPanel>> m_team_info_panel_com_list;
    Ref<SceneObject> m_team_info_panel_obj;
    int m_first_current_deck_index = 0;
    int m_now_current_deck_index = 0;
    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    std::shared_ptr<AppMenuHttpReqIngameStartFlow> m_http_req_ingame_start_flow;
    Ref<SceneObject> m_regulation_window_obj;
    Ref<AppMenuTrainingSingleLobbyRegulationWindow> m_regulation_window_com;
    stChampionshipTitleInfo m_championship_title_info;
};
