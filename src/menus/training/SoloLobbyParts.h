#pragma once

#include <array>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"

namespace vqGui {
class AppTextComponent;
}

/// What the lobbies of a battle alone against the computer share: their four team panels, copied from one blueprint,
/// and the panel of the rules.
namespace SoloLobbyParts {

inline constexpr int TEAM_MAX = 4;
inline constexpr int PANEL_BUTTON_STRIDE = 50;

using PanelList = std::vector<Ref<AppMenuLobbyTeamInfoPanel>>;
using PanelTypes = std::array<AppMenuLobbyTeamInfoPanel::eType, TEAM_MAX>;

/// Copies of the panel blueprint, each of its type, with the buttons of slot k from `first_priority` + k × the stride.
/// False, with none kept, when the blueprint or a copy's panel is missing.
bool CreateTeamPanels(Ref<SceneObject>& blueprint, PanelList& panels, const PanelTypes& types, int group,
                      int first_priority);
void ReleaseTeamPanels(Ref<SceneObject>& blueprint, PanelList& panels);

/// Shows the panels in the area, in their order.
void PlaceTeamPanels(const Ref<SceneObject>& area, const PanelList& panels);

struct RuleLabels {
    Ref<vqGui::AppTextComponent> cpu;
    Ref<vqGui::AppTextComponent> time;
    Ref<vqGui::AppTextComponent> time_text;
    Ref<vqGui::AppTextComponent> life_num;
    Ref<vqGui::AppTextComponent> life_text;
    Ref<vqGui::AppTextComponent> item;
};

/// The strength of the computer, the time, the life and the items. A label that the blueprint lacks is passed over.
void ShowRules(const RuleLabels& labels, const AppMenuStatusInfo::stBattleRuleInfo& rules);

} // namespace SoloLobbyParts
