#pragma once

#include <array>
#include <memory>

#include "app/menu/AppMenuStatusInfo.h"
#include "menus/character/AppMenuCharacterList.h"
#include "menus/training/AppSoloLobbyMenuBase.h"

class AppBattleSetting;
struct AppBattleDeckSetData;

/// The lobby of a training battle alone: the player's team against up to three computer teams. It shows the rules and
/// the stage, lets the player change deck, rules, stage and opponents, and at the start fills the battle's setting.
class AppMenuTrainingSingleLobby : public AppSoloLobbyMenuBase {
public:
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
    AppMenuTrainingSingleLobby()
        : AppSoloLobbyMenuBase(StatusIdsOf<eStatusID>(), AppButtonStyleComponent::eButtonMode::Positive) {}

    static void Describe(Fields<AppMenuTrainingSingleLobby>& fields);

    void MenuEndRelease() override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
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

    /// Whether the start button takes a press: a computer team to fight, and a deck that can fight.
    bool CanStartBattle() const override;

protected:
    bool CreateTeamPanels() override;
    void CreateTeamMember(int slot) override;
    void OnCurrentDeckSaved() override { TransBattleStart(); }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }

    void CreateFirstTeamInfo();
    void CreateFirstStageInfo();
    void InitAllTeamMember();
    void UpdateCpuLevels();

    void OnTeamPanelButton(int priority);
    bool ShowRegulationWindow();
    void OnCloseRegulationWindow();
    void RequestDeckChange();
    void TransBattleStart();
    void SaveCPUTeamInfo() const;
};
