/*
 * Draws one slot of a lobby, from a display record that the lobby fills in, and gives the slot's
 * buttons priorities that start at a base the lobby chooses. Setting takes the panel's type, the
 * button group and that base, while InitTagPanel takes the record to show. The private drawing
 * methods are split by whether the slot belongs to a player or to a computer. The record can be
 * read back through GetDispInfo, and Release also runs when the object is deleted.
 */
#pragma once

#include <string>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "framework/object/vqScriptBase.h"

class AppButton;
class AppCharacterIconObjectComponent;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class ClipPlayer;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// One team's slot in a lobby: a player's team, or a computer's. It draws what its lobby hands it and registers its
/// buttons in the lobby's group, where the lobby tells them apart by priority.
class AppMenuLobbyTeamInfoPanel : public vqScriptBase {
public:
    enum class eType { Single, Multi, SingleNPC, ChampionshipNPC, Convention };

    /// Offsets from the panel's first priority.
    enum class eButtonID { Deck_L, Deck_R, TagEdit, Standby, Kick, NPCChange, MaxNum };

    // A plain value with safe-to-read defaults: every flag is false and max_team is 0 until the
    // lobby fills them in.
    struct stDispInfo {
        bool is_self = false;
        bool is_missing = false;
        bool is_standby = false;
        bool is_host = false;
        bool is_host_self = false; ///< The local player is the host.
        int max_team = 0;
        AppMenuStatusInfo::stTeamLobbyInfo team_info;
    };

    static void Describe(Fields<AppMenuLobbyTeamInfoPanel>& fields);

    // The buttons take consecutive priorities from top_btn_pri, so the lobby must leave room for
    // eButtonID::MaxNum of them before the next panel's base.
    bool Setting(eType type, int gp_pri, int top_btn_pri);
    void InitTagPanel(bool active, const stDispInfo& disp_info);
    // Returns a copy, so changing the result leaves the panel as it is; a new record has to go in
    // through InitTagPanel.
    stDispInfo GetDispInfo() const { return m_disp_info; }
    void SetIndexDispSort(int index) { m_panel_disp_index = index; }
    void PlayAnimationStandbyButton(bool is_standby);
    void Release();

    eType GetPanelType() const { return m_type; }

protected:
    // Release is public as well, so it can run once by the owner's call and again here, and it has
    // to bear being called twice.
    void OnDeleted() override { Release(); }

private:
    // Handed to DrawPlayerTeam alone; DrawSingle and DrawComputerTeam take no face.
    enum class eFace { Own, Other, Admin };

    void DrawSingle(bool active, const stDispInfo& info);
    void DrawPlayerTeam(bool active, const stDispInfo& info, eFace face);
    void DrawComputerTeam(bool active, const stDispInfo& info);
    void ShowUserPart(bool active);
    void ShowComputerPart(bool active);

    // The elements, each left alone where the screen lacks it.
    void SetCharaIcon(const Ref<AppCharacterIconObjectComponent>& icon,
                      const std::shared_ptr<AppDbTable::AppMasterCharaData>& master);
    void HideCharaIcon(const Ref<AppCharacterIconObjectComponent>& icon);
    void ReleaseCharaIcons();
    void SetColorBar(bool active, int slot);
    void SetTotals(bool active, const stDispInfo& info);
    void SetComputerTotals(bool active, const stDispInfo& info);
    void SetLevelLabels(bool active, const stDispInfo& info);
    void SetBackground(bool is_missing, bool is_standby);
    void SetStandbyButton(bool active, bool is_standby);
    void SetStandbyPanel(bool active, bool is_standby);
    void SetDeckArrows(bool active, bool enable);
    void SetButton(const Ref<AppButton>& button, eButtonID id, bool active, bool enable);
    /// `max_team` is that of the room being drawn, which the panel stores only once it is drawn.
    void SetHostMark(bool active, int max_team);
    void SetText(const Ref<vqGui::AppTextComponent>& text, bool active, const std::string& value);

    // Turns a button's offset into its priority in the group. With m_button_pri at 20, Kick is the
    // fifth entry, offset 4, and gets 24. The lobby undoes this sum to find the button, so
    // reordering eButtonID changes what both sides mean by a number.
    int Priority(eButtonID id) const { return m_button_pri + ToInt(id); }

    Ref<SceneObject> USER_TAG_PANEL;
    Ref<SceneObject> USER_MARK;
    Ref<vqGui::AppTextComponent> GYM_NAME_TEXT;
    Ref<SceneObject> TAG_INFO_PANEL;
    Ref<vqGui::AppTextComponent> DECK_NAME_TEXT;
    Ref<AppCharacterIconObjectComponent> MEMBER_0_ICON_COM;
    Ref<AppCharacterIconObjectComponent> MEMBER_1_ICON_COM;
    Ref<vqGui::AppTextComponent> MEMBER_0_LEV_TEXT;
    Ref<vqGui::AppTextComponent> MEMBER_1_LEV_TEXT;
    Ref<AppLabelStyleComponent> TOTAL_ATTACK_TEXT_STYLE;
    Ref<AppLabelStyleComponent> TOTAL_DEF_TEXT_STYLE;
    Ref<SceneObject> MISSING_PANEL;
    Ref<AppImageStyleComponent> BG_STYLE;
    Ref<SceneObject> PLAYER_COLOR_BAR_BASE;
    Ref<Image> PLAYER_COLOR_BAR;

    Ref<AppButton> STANDBY_BUTTON;
    Ref<ClipPlayer> STANDBY_BUTTON_ANIM;
    Ref<vqGui::AppTextComponent> STANDBY_BUTTON_TEXT;
    Ref<AppImageStyleComponent> STANDBY_PANEL;
    Ref<AppLabelStyleComponent> STANDBY_PANEL_TEXT;

    Ref<AppButton> DECK_LEFT_ARROW_BUTTON;
    Ref<AppButton> DECK_RIGHT_ARROW_BUTTON;
    Ref<ClipPlayer> LEFT_ARROW_ANIMATOR;
    Ref<ClipPlayer> RIGHT_ARROW_ANIMATOR;
    Ref<AppButton> DECK_EDIT_BUTTON;
    Ref<AppButton> KICK_BUTTON;
    Ref<AppButton> NPC_CHANGE_BUTTON;

    Ref<SceneObject> HOST_ICON_FRAME;
    Ref<SceneObject> HOST_ICON_LEFT;
    Ref<SceneObject> HOST_ICON_RIGHT;

    Ref<SceneObject> NPC_PANEL;
    Ref<SceneObject> NPC_SEL_PANEL;
    Ref<SceneObject> NPC_NO_SEL_PANEL;
    Ref<vqGui::AppTextComponent> NPC_NAME;
    Ref<AppCharacterIconObjectComponent> NPC_ICON_COM;
    Ref<vqGui::AppTextComponent> NPC_NO_SEL_MESS;
    Ref<SceneObject> NPC_TOTAL_ATTACK_ROOT;
    Ref<AppLabelStyleComponent> NPC_TOTAL_ATTACK_TEXT_STYLE;
    Ref<SceneObject> NPC_TOTAL_DEF_ROOT;
    Ref<AppLabelStyleComponent> NPC_TOTAL_DEF_TEXT_STYLE;

    eType m_type = eType::Single;
    int m_button_gp_pri = 0;
    // The base that Priority adds to; it must be set before a button is registered or styled by
    // priority.
    int m_button_pri = 0;
    // The record GetDispInfo hands out. While a new one is being drawn it still holds the previous
    // values.
    stDispInfo m_disp_info;
    std::vector<std::string> m_asset_bundle_name_list; ///< The icons whose sprites it holds.
    int m_panel_disp_index = 0;
};
