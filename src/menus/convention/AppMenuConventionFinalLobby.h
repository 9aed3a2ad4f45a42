#pragma once

#include "app/menu/AppMenuStatusInfo.h"
#include "menus/training/AppMenuMultiLobby.h"

class AppConventionBattleRegulationWindow;

/// The lobby of a convention final's room, for everyone in it: the administrator who made it hosts it from the
/// audience, shows its number, changes its stage and rules, removes players and starts the battle once every player is
/// ready; the players pick their team and say they are ready; spectators watch. The battle starts as in a training
/// room's lobby, counted in the convention, and a lost connection, a removal or a dissolved room ends the lobby with
/// the realtime layer's own message.
class AppMenuConventionFinalLobby : public AppMenuMultiLobby {
public:
    static constexpr int BUTTON_GROUP = 321;
    static constexpr char REGULATION_WINDOW_PATH[] = "Blueprints/Convention/ConventionBattleSettingWindow";

    static void Describe(Fields<AppMenuConventionFinalLobby>& fields);

    /// The rules of the room's settings, and of the hand-over state, on the labels.
    void InitBattleRulePanel(const AppParamRoomSetting* settings);

protected:
    void OnFrame() override;

    int GetButtonGroup() const override { return BUTTON_GROUP; }
    AppMenuLobbyTeamInfoPanel::eType GetPanelType() const override {
        return AppMenuLobbyTeamInfoPanel::eType::Convention;
    }
    AppMenuConst::eMenuMode GetMenuMode() const override { return AppMenuConst::eMenuMode::Convention; }
    AppBGComponent::eImageType GetBackground() const override { return AppBGComponent::eImageType::Convention; }
    int GetTransMenuEventId() const override;
    int GetBattleStartEventId() const override;
    bool IsOwnControl(const std::type_info& type) const override;
    void FillBattleSetting(AppBattleSetting& setting) const override;
    bool TellsNewHost() const override { return false; }
    bool LeavesOnKick() const override { return false; }
    bool EndsOnNetworkErrorAfterDeck() const override { return true; }
    void UpdateRuleInfo() override;
    void UpdateButtonStyles() override;
    void SetRoomIDPanel(int room_id) override;
    bool OpenRegulationWindow() override;
    void OnCloseRegulationWindow(bool success) override;
    void HideRegulationWindow() override;
    void ReleaseRegulationWindow() override;

private:
    static bool IsAdministrator();
    /// The administrator's start: on once two or more members fight and all of them are ready.
    void UpdateBattleStartButtonStyle();
    /// A connection lost, a removal or a dissolved room: the realtime layer's message, then the lobby ends.
    bool CheckNetworkError();
    void OnEndMessageBoxNetworkError();

    Ref<SceneObject> ID_PANEL;
    Ref<vqGui::AppTextComponent> MEMBER_MAX_TEXT;
    Ref<vqGui::AppTextComponent> PUBLIC_RULE_TEXT;

    Ref<SceneObject> m_regulation_window_obj;
    Ref<AppConventionBattleRegulationWindow> m_regulation_window_com;
};
