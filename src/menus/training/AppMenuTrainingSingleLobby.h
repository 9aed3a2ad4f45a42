#pragma once

#include <array>
#include <memory>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/character/AppMenuCharacterList.h"

class AppButton;
class AppMenuHttpReqUserDeckEdit;
class AppMenuLobbyTeamInfoPanel;
class AppMenuTrainingSingleLobbyRegulationWindow;
class AppBattleSetting;
struct AppBattleDeckSetData;
namespace vqGui {
class AppTextComponent;
}

/// The lobby of a training battle alone: the player's team against up to three computer teams. It shows the rules and
/// the stage, lets the player change deck, rules, stage and opponents, and at the start fills the battle's setting.
class AppMenuTrainingSingleLobby : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 225;
    static constexpr int TEAM_MAX = 4;
    static constexpr int PANEL_BUTTON_STRIDE = 50;

    // The level at which the computer's fighters are taken, by its strength.
    static constexpr int NOT_MOVE_CPU_LEVEL = 1;
    static constexpr int EASY_CPU_LEVEL = 1;
    static constexpr int NORMAL_CPU_LEVEL = 30;
    static constexpr int HARD_CPU_LEVEL = 50;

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

    static void Describe(Fields<AppMenuTrainingSingleLobby>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnEvent(const std::any& data) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    static int GetCPULevel(AppMenuConst::eCPUMode cpu_mode);
    static AppCpu::eLevel GetTeamCPULevel(AppMenuConst::eCPUMode cpu_mode, AppCpu::eLevel cleared);
    static int GetDefaultCpuCharaId(int slot, int num);
    static bool CreateMember(int member_index, int character_id, int level, int attack, int defence,
                             AppMenuStatusInfo::stTeamLobbyInfo& team);
    static std::optional<std::string> GetUserGymName();
    static AppMenuCharacterList::stWorkInfo GetCharacterSelectInfo(std::vector<int> filter_id_list);

    /// Clears the setting and fills it with the lobby's rules and teams.
    void SetBattleSetting(AppBattleSetting& setting) const;
    static bool SetPlayerDeckSetData(Array<std::shared_ptr<AppBattleDeckSetData>> records, int deck_index);
    static bool SetCPUDeckSetData(Array<std::shared_ptr<AppBattleDeckSetData>> records, int character_id1,
                                  int character_id2, int cpu_level1, int cpu_level2);

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetNowCurrentDeckIndex() const { return m_now_current_deck_index; }
    const AppMenuStatusInfo::stTeamLobbyInfo& GetTeamInfo(int index) const { return m_team_info_list.at(index); }

    /// Whether the start button takes a press: a computer team to fight, and a deck that can fight.
    bool CanStartBattle() const;

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    bool CreateTeamPanels();
    void ReleaseTeamPanels();
    void PlaceTeamPanels();
    void ReadDeckIndexes();

    void CreateFirstTeamInfo();
    void CreateFirstStageInfo();
    void InitAllTeamMember();
    void CreateTeamMember(int index);
    void RefreshTeamPanel(int index);
    void UpdateCpuLevels();

    void InitRuleTexts();
    void InitStageName();

    void OnTeamPanelButton(int priority);
    void StepDeck(int step);
    bool ShowRegulationWindow();
    void OnCloseRegulationWindow();
    void RequestDeckChange();
    void TransBattleStart();
    void SaveCPUTeamInfo() const;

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
    Ref<SceneObject> m_regulation_window_obj;
    Ref<AppMenuTrainingSingleLobbyRegulationWindow> m_regulation_window_com;
};
