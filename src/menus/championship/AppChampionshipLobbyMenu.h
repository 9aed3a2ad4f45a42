#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "menus/training/AppSoloLobbyMenuBase.h"

class AppMenuHttpReqIngameStartFlow;
namespace vqGui {
class AppTextComponent;
}

/// The last screen before a championship battle: the section's names, the player's team against the section's
/// computer teams, and the section's rules and stage. The player may step through the decks; the start saves a deck
/// that changed, registers the battle with the server and hands it to the battle room.
class AppChampionshipLobbyMenu : public AppSoloLobbyMenuBase {
public:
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

    /// The names over the lobby.
    struct stChampionshipTitleInfo {
        void Clear() { *this = {}; }

        std::string type_name;
        std::string chapter_name;
        std::string section_name;
    };

    AppChampionshipLobbyMenu()
        : AppSoloLobbyMenuBase(StatusIdsOf<eStatusID>(), AppButtonStyleComponent::eButtonMode::Normal) {}

    static void Describe(Fields<AppChampionshipLobbyMenu>& fields);

    void MenuEndRelease() override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void OnEvent(const std::any& data) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    bool CanStartBattle() const override;

protected:
    bool CreateTeamPanels() override;
    void CreateTeamMember(int slot) override;
    void OnCurrentDeckSaved() override { RequestIngameStart(); }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }

    void OnTeamPanelButton(int priority);
    bool ShowRegulationWindow();
    void OnCloseRegulationWindow();
    void RequestChangeCurrentDeck();
    void RequestIngameStart();
    void OnIngameStartError();

    Ref<vqGui::AppTextComponent> HEADER_TITLE;
    Ref<vqGui::AppTextComponent> CHAPTER_NAME;
    Ref<vqGui::AppTextComponent> SECTION_NAME;
    std::shared_ptr<AppMenuHttpReqIngameStartFlow> m_http_req_ingame_start_flow;
    stChampionshipTitleInfo m_championship_title_info;
};
