#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/object/vqScriptBase.h"
#include "storage/rows/RowsFwd.h"

class AppImageStyleComponent;
class RectTransform;
class Sprite;

namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One battle team's panel while a network battle loads: its two characters, its player's name in the team colour,
/// and the player's link quality as an antenna.
class AppConnectionStatusPanelComponent : public vqScriptBase {
public:
    static constexpr int ANTENNA_LEVEL_MAX = 3;

    static void Describe(Fields<AppConnectionStatusPanelComponent>& fields);

    void SetTeamIndex(int idx) { m_TeamIndex = idx; }
    int GetTeamIndex() const { return m_TeamIndex; }
    void SetMainCharaResourceStr(std::string name) { m_main_chara_resource_str = std::move(name); }
    const std::string& GetMainCharaResourceStr() const { return m_main_chara_resource_str; }
    void SetSubCharaResourceStr(std::string name) { m_sub_chara_resource_str = std::move(name); }
    const std::string& GetSubCharaResourceStr() const { return m_sub_chara_resource_str; }

    void SetMainCharacterSprite(Ref<Sprite> sprite);
    void SetSubCharacterSprite(Ref<Sprite> sprite);
    void SetPlayerName(std::string name);
    void SetIconsColor(float r, float g, float b, float a);

    /// Level 3 shows the first pattern, level 0 the last.
    void SetAntennaLevel(int level);

private:
    Ref<vqGui::vqImageComponent> m_MainCharacterIcon;
    Ref<vqGui::vqImageComponent> m_SubCharacterIcon;
    Ref<vqGui::AppTextComponent> m_PlayerName;
    Ref<vqGui::vqImageComponent> m_PlayerColor;
    Ref<AppImageStyleComponent> m_AntennaIcon;
    int m_TeamIndex = 0;
    std::string m_main_chara_resource_str;
    std::string m_sub_chara_resource_str;
};

/// The panels of all battle teams, the own team first, refreshed every frame.
class AppConnectionStatusComponent : public vqScriptBase {
public:
    static constexpr char PANEL_PATH[] = "Blueprints/Lobby/ConnectionStatusPanel";

    static void Describe(Fields<AppConnectionStatusComponent>& fields);

    /// The rows of the battle's characters in team order, each team's main character before its partner.
    void Show(const std::vector<std::shared_ptr<AppDbTable::AppMasterCharaData>>& master_list);
    void Hide();

protected:
    void OnFrame() override;
    void OnDismantled() override;

private:
    /// The antenna of whoever holds the panel's battle slot; the panel keeps its level when nobody does.
    static void RefreshAntenna(AppConnectionStatusPanelComponent& panel);

    Ref<RectTransform> m_panel_parent;
    std::unique_ptr<std::vector<Ref<AppConnectionStatusPanelComponent>>> m_panel_list;
};
