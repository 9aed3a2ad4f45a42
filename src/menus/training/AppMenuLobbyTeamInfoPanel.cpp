/*
 * Draws one team's panel in the lobby from a stDispInfo: names, icons, totals, standby state and
 * buttons. Setting comes first, as it fixes the panel's type and the button group and priorities
 * that later calls address. InitTagPanel then picks a drawing by type: a single team, a player's
 * team in one of three faces, or a computer's team. The drawings set their parts through small
 * setters that skip widgets which are not there. The names of the icon sprites in use are kept in
 * one list, which is emptied before new icons are set and again in Release.
 */
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "app/helper/MenuTexts.h"
#include "base/Format.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuLobbyTeamInfoPanel);

namespace {

using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

constexpr int TEXT_LEVEL = 2601;
constexpr int TEXT_STANDBY_BUTTON_ON = 2447;
constexpr int TEXT_STANDBY_BUTTON_OFF = 2448;
constexpr int TEXT_STANDBY_PANEL_ON = 2445;
constexpr int TEXT_STANDBY_PANEL_OFF = 2446;

// The last pose of each clip is also the button's resting look: SetStandbyButton jumps to it,
// PlayAnimationStandbyButton plays up to it.
constexpr char STANDBY_ON_CLIP[] = "PlayerPanelAnimation1";
constexpr char STANDBY_OFF_CLIP[] = "PlayerPanelAnimation2";

// The background's colour styles.
constexpr int STYLE_NOT_STANDBY = 0;
constexpr int STYLE_STANDBY = 1;
constexpr int STYLE_EMPTY = 2;

constexpr int SLOT_COUNT = 4;

void Show(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole scene object that carries the component. A reference to a SceneObject itself
// goes to the overload above, since a plain function wins over a template on an equal match.
template <class T>
void Show(const Ref<T>& component, bool active) {
    if (component) component->GetSceneObject()->SetActive(active);
}

AppButtonEventManager& Buttons() {
    return AppButtonEventManager::Instance();
}

} // namespace

void AppMenuLobbyTeamInfoPanel::Describe(Fields<AppMenuLobbyTeamInfoPanel>& fields) {
    using P = AppMenuLobbyTeamInfoPanel;
    fields.Add("USER_TAG_PANEL", &P::USER_TAG_PANEL);
    fields.Add("USER_MARK", &P::USER_MARK);
    fields.Add("GYM_NAME_TEXT", &P::GYM_NAME_TEXT);
    fields.Add("TAG_INFO_PANEL", &P::TAG_INFO_PANEL);
    fields.Add("DECK_NAME_TEXT", &P::DECK_NAME_TEXT);
    fields.Add("MEMBER_0_ICON_COM", &P::MEMBER_0_ICON_COM);
    fields.Add("MEMBER_1_ICON_COM", &P::MEMBER_1_ICON_COM);
    fields.Add("MEMBER_0_LEV_TEXT", &P::MEMBER_0_LEV_TEXT);
    fields.Add("MEMBER_1_LEV_TEXT", &P::MEMBER_1_LEV_TEXT);
    fields.Add("TOTAL_ATTACK_TEXT_STYLE", &P::TOTAL_ATTACK_TEXT_STYLE);
    fields.Add("TOTAL_DEF_TEXT_STYLE", &P::TOTAL_DEF_TEXT_STYLE);
    fields.Add("MISSING_PANEL", &P::MISSING_PANEL);
    fields.Add("BG_STYLE", &P::BG_STYLE);
    fields.Add("PLAYER_COLOR_BAR_BASE", &P::PLAYER_COLOR_BAR_BASE);
    fields.Add("PLAYER_COLOR_BAR", &P::PLAYER_COLOR_BAR);
    fields.Add("STANDBY_BUTTON", &P::STANDBY_BUTTON);
    fields.Add("STANDBY_BUTTON_ANIM", &P::STANDBY_BUTTON_ANIM);
    fields.Add("STANDBY_BUTTON_TEXT", &P::STANDBY_BUTTON_TEXT);
    fields.Add("STANDBY_PANEL", &P::STANDBY_PANEL);
    fields.Add("STANDBY_PANEL_TEXT", &P::STANDBY_PANEL_TEXT);
    fields.Add("DECK_LEFT_ARROW_BUTTON", &P::DECK_LEFT_ARROW_BUTTON);
    fields.Add("DECK_RIGHT_ARROW_BUTTON", &P::DECK_RIGHT_ARROW_BUTTON);
    fields.Add("LEFT_ARROW_ANIMATOR", &P::LEFT_ARROW_ANIMATOR);
    fields.Add("RIGHT_ARROW_ANIMATOR", &P::RIGHT_ARROW_ANIMATOR);
    fields.Add("DECK_EDIT_BUTTON", &P::DECK_EDIT_BUTTON);
    fields.Add("KICK_BUTTON", &P::KICK_BUTTON);
    fields.Add("NPC_CHANGE_BUTTON", &P::NPC_CHANGE_BUTTON);
    fields.Add("HOST_ICON_FRAME", &P::HOST_ICON_FRAME);
    fields.Add("HOST_ICON_LEFT", &P::HOST_ICON_LEFT);
    fields.Add("HOST_ICON_RIGHT", &P::HOST_ICON_RIGHT);
    fields.Add("NPC_PANEL", &P::NPC_PANEL);
    fields.Add("NPC_SEL_PANEL", &P::NPC_SEL_PANEL);
    fields.Add("NPC_NO_SEL_PANEL", &P::NPC_NO_SEL_PANEL);
    fields.Add("NPC_NAME", &P::NPC_NAME);
    fields.Add("NPC_ICON_COM", &P::NPC_ICON_COM);
    fields.Add("NPC_NO_SEL_MESS", &P::NPC_NO_SEL_MESS);
    fields.Add("NPC_TOTAL_ATTACK_ROOT", &P::NPC_TOTAL_ATTACK_ROOT);
    fields.Add("NPC_TOTAL_ATTACK_TEXT_STYLE", &P::NPC_TOTAL_ATTACK_TEXT_STYLE);
    fields.Add("NPC_TOTAL_DEF_ROOT", &P::NPC_TOTAL_DEF_ROOT);
    fields.Add("NPC_TOTAL_DEF_TEXT_STYLE", &P::NPC_TOTAL_DEF_TEXT_STYLE);
}

// May be called again: the old registration is deleted before the new one is made, also for a
// button the panel does not have. The result is true in every case.
bool AppMenuLobbyTeamInfoPanel::Setting(eType type, int gp_pri, int top_btn_pri) {
    m_type = type;
    m_button_gp_pri = gp_pri;
    m_button_pri = top_btn_pri;

    const auto regist = [&](eButtonID id, const Ref<AppButton>& button) {
        Buttons().DeleteButtonPri(gp_pri, Priority(id));
        if (button) Buttons().RegistButton(gp_pri, Priority(id), button->GetSceneObject());
    };
    regist(eButtonID::Deck_L, DECK_LEFT_ARROW_BUTTON);
    regist(eButtonID::Deck_R, DECK_RIGHT_ARROW_BUTTON);
    regist(eButtonID::Kick, KICK_BUTTON);
    regist(eButtonID::TagEdit, DECK_EDIT_BUTTON);
    regist(eButtonID::Standby, STANDBY_BUTTON);
    regist(eButtonID::NPCChange, NPC_CHANGE_BUTTON);
    return true;
}

// With active false the panel's part is hidden and its texts and icons stay as last drawn. The
// info is kept at the end whichever way the switch went, even if a missing panel cut the drawing
// short; the drawing itself works from the argument.
void AppMenuLobbyTeamInfoPanel::InitTagPanel(bool active, const stDispInfo& disp_info) {
    switch (m_type) {
        case eType::Single: DrawSingle(active, disp_info); break;
        case eType::Multi:
            if (!USER_TAG_PANEL || !TAG_INFO_PANEL) break;
            ShowUserPart(active);
            if (active) DrawPlayerTeam(active, disp_info, disp_info.is_self ? eFace::Own : eFace::Other);
            break;
        case eType::SingleNPC:
        case eType::ChampionshipNPC:
            if (!NPC_PANEL) break;
            Show(USER_MARK, false);
            Show(USER_TAG_PANEL, false);
            ShowComputerPart(active);
            if (active) DrawComputerTeam(active, disp_info);
            // The one difference between the two computer types: in the championship the change
            // button is hidden, whether the panel is active or not.
            if (m_type == eType::ChampionshipNPC) Show(NPC_CHANGE_BUTTON, false);
            break;
        case eType::Convention: {
            if (!USER_TAG_PANEL || !TAG_INFO_PANEL) break;
            ShowUserPart(active);
            const bool is_admin =
                AppMenuStatusInfo::Instance().m_convention_info.user_type == AppMenuConst::eConventionUserType::Admini;
            // The admin's view comes first: even an entry marked is_self is drawn with the Admin
            // face, without deck arrows or a standby button.
            const eFace face = is_admin ? eFace::Admin : disp_info.is_self ? eFace::Own : eFace::Other;
            if (active) DrawPlayerTeam(active, disp_info, face);
            break;
        }
    }
    m_disp_info = disp_info;
}

void AppMenuLobbyTeamInfoPanel::ShowUserPart(bool active) {
    Show(USER_TAG_PANEL, active);
    Show(NPC_PANEL, false);
}

void AppMenuLobbyTeamInfoPanel::ShowComputerPart(bool active) {
    Show(NPC_PANEL, active);
}

void AppMenuLobbyTeamInfoPanel::DrawSingle(bool active, const stDispInfo& info) {
    if (!USER_TAG_PANEL) return;
    Show(USER_MARK, true);
    ShowUserPart(active);
    if (!active) return;

    const auto& team = info.team_info;
    SetText(GYM_NAME_TEXT, true, team.gym_name);
    SetText(DECK_NAME_TEXT, true, team.deck_name);
    // Old icons go first, so that the list afterwards names just the sprites of this drawing.
    ReleaseCharaIcons();
    SetCharaIcon(MEMBER_0_ICON_COM, team.member_list[0].master_data);
    SetCharaIcon(MEMBER_1_ICON_COM, team.member_list[1].master_data);
    SetColorBar(true, team.slot);
    SetTotals(true, info);
    SetLevelLabels(false, info);
    SetDeckArrows(true, true);
    SetButton(DECK_EDIT_BUTTON, eButtonID::TagEdit, true, true);
}

// Face and presence decide together what is seen. An own team that is present and not on standby
// can be edited; on standby the arrows and the edit button stay visible but disabled, while the
// standby button stays enabled. Another player's team gets the standby panel in place of the
// button. With is_missing set, the missing panel appears, and TAG_INFO_PANEL remains for the own
// face alone.
void AppMenuLobbyTeamInfoPanel::DrawPlayerTeam(bool active, const stDispInfo& info, eFace face) {
    const bool present = !info.is_missing;
    const bool own = face == eFace::Own;
    const auto& team = info.team_info;

    Show(USER_MARK, own);
    SetText(GYM_NAME_TEXT, present, team.gym_name);
    Show(TAG_INFO_PANEL, own || present);
    Show(MISSING_PANEL, !present);
    SetText(DECK_NAME_TEXT, own && present, team.deck_name);
    if (present) {
        ReleaseCharaIcons();
        SetCharaIcon(MEMBER_0_ICON_COM, team.member_list[0].master_data);
        SetCharaIcon(MEMBER_1_ICON_COM, team.member_list[1].master_data);
        SetTotals(true, info);
    } else {
        // Only hidden: the sprites taken earlier stay held until the next drawing with icons or
        // Release.
        HideCharaIcon(MEMBER_0_ICON_COM);
        HideCharaIcon(MEMBER_1_ICON_COM);
    }
    // Another player's empty slot still shows whose colour it would be.
    SetColorBar(present || face == eFace::Other, team.slot);
    SetBackground(!present, info.is_standby);
    SetLevelLabels(false, info);

    const bool can_edit = own && present && !info.is_standby;
    SetDeckArrows(own && present, can_edit);
    SetButton(DECK_EDIT_BUTTON, eButtonID::TagEdit, own && present, can_edit);
    SetStandbyButton(own && present, info.is_standby);
    SetStandbyPanel(!own && present, info.is_standby);

    switch (face) {
        case eFace::Own: SetButton(KICK_BUTTON, eButtonID::Kick, false, false); break;
        // The host sees the button on another player's panel even while the slot is empty, but
        // disabled then. The admin below sees it just where a team is present.
        case eFace::Other: SetButton(KICK_BUTTON, eButtonID::Kick, info.is_host_self, present); break;
        case eFace::Admin: SetButton(KICK_BUTTON, eButtonID::Kick, present, present); break;
    }
    SetHostMark(face != eFace::Admin && present && info.is_host, info.max_team);
    (void)active;
}

void AppMenuLobbyTeamInfoPanel::DrawComputerTeam(bool, const stDispInfo& info) {
    const auto& team = info.team_info;
    const auto& leader = team.member_list[0];
    // A negative id means that no computer team has been picked. The branch below then returns
    // early and leaves the name and icon as they were, with NPC_SEL_PANEL hidden.
    const bool chosen = leader.character_id >= 0;
    Show(NPC_SEL_PANEL, chosen);
    Show(NPC_NO_SEL_PANEL, !chosen);
    SetColorBar(true, team.slot);
    if (!chosen) {
        SetText(NPC_NO_SEL_MESS, true, "");
        SetComputerTotals(false, info);
        return;
    }
    SetText(NPC_NAME, true, team.gym_name);
    ReleaseCharaIcons();
    SetCharaIcon(NPC_ICON_COM, leader.master_data);
    SetComputerTotals(true, info);
}

void AppMenuLobbyTeamInfoPanel::SetText(const Ref<vqGui::AppTextComponent>& text, bool active,
                                        const std::string& value) {
    if (!text) return;
    text->GetSceneObject()->SetActive(active);
    // Reflected, so that a long name takes its label's best fit in place of a second line over the deck's name.
    if (active) text->SetText(value, true);
}

void AppMenuLobbyTeamInfoPanel::SetCharaIcon(const Ref<AppCharacterIconObjectComponent>& icon,
                                             const std::shared_ptr<AppDbTable::AppMasterCharaData>& master) {
    if (!icon || !master) return;
    const std::string& name = master->resource_idstr;
    // The name is noted for ReleaseCharaIcons, which has to use the same category and size as the
    // GetSprite call below.
    if (std::ranges::find(m_asset_bundle_name_list, name) == m_asset_bundle_name_list.end()) {
        m_asset_bundle_name_list.push_back(name);
    }
    if (icon->CharaIcon) icon->CharaIcon->GetSceneObject()->SetActive(true);
    icon->SetSprite(AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, name, eIconSize::M));
}

void AppMenuLobbyTeamInfoPanel::HideCharaIcon(const Ref<AppCharacterIconObjectComponent>& icon) {
    if (!icon) return;
    if (icon->CharaIcon) icon->CharaIcon->GetSceneObject()->SetActive(false);
    if (icon->Gradation) icon->Gradation->color = Color::WHITE;
    if (icon->FrameImage) icon->FrameImage->color = Color::WHITE;
}

// Goes by the noted names and not by the icons, so it needs no widget and does nothing on a second
// call.
void AppMenuLobbyTeamInfoPanel::ReleaseCharaIcons() {
    for (const std::string& name : m_asset_bundle_name_list) {
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, name, eIconSize::M);
    }
    m_asset_bundle_name_list.clear();
}

void AppMenuLobbyTeamInfoPanel::SetColorBar(bool active, int slot) {
    if (!active) return Show(PLAYER_COLOR_BAR_BASE, false);
    // Slots 0 to 3 have a colour. For another number the bar is left exactly as it was, neither
    // hidden nor recoloured.
    if (slot < 0 || slot >= SLOT_COUNT) return;
    Show(PLAYER_COLOR_BAR_BASE, true);
    if (PLAYER_COLOR_BAR) PLAYER_COLOR_BAR->color = AppUIHelper::GetPlayerColor(slot);
}

namespace {

// The pointer to member picks the value, so one loop serves attack and defence: members with 1200
// and 900 in atk_num give 2100, and an empty list gives 0.
int SumOf(const AppMenuStatusInfo::stTeamLobbyInfo& team, int AppMenuStatusInfo::stLobbyMemberInfo::* value) {
    int sum = 0;
    for (const auto& member : team.member_list) sum += member.*value;
    return sum;
}

void SetTotal(const Ref<AppLabelStyleComponent>& label, bool active, int value) {
    if (!label) return;
    label->GetSceneObject()->SetActive(active);
    if (active) label->SetText(AppMenuHelper::FormatFigure(value));
}

} // namespace

void AppMenuLobbyTeamInfoPanel::SetTotals(bool active, const stDispInfo& info) {
    using Member = AppMenuStatusInfo::stLobbyMemberInfo;
    SetTotal(TOTAL_ATTACK_TEXT_STYLE, active, SumOf(info.team_info, &Member::atk_num));
    SetTotal(TOTAL_DEF_TEXT_STYLE, active, SumOf(info.team_info, &Member::def_num));
}

void AppMenuLobbyTeamInfoPanel::SetComputerTotals(bool active, const stDispInfo& info) {
    using Member = AppMenuStatusInfo::stLobbyMemberInfo;
    Show(NPC_TOTAL_ATTACK_ROOT, active);
    Show(NPC_TOTAL_DEF_ROOT, active);
    SetTotal(NPC_TOTAL_ATTACK_TEXT_STYLE, active, SumOf(info.team_info, &Member::atk_num));
    SetTotal(NPC_TOTAL_DEF_TEXT_STYLE, active, SumOf(info.team_info, &Member::def_num));
}

// Needs at least two members in the list. Both drawings that call this pass false, which hides the
// labels, and SetText with false writes no text, so the direct writes below are what fills them.
// The number is joined to the level caption: for level 12 the text ends in 12.
void AppMenuLobbyTeamInfoPanel::SetLevelLabels(bool active, const stDispInfo& info) {
    const auto& members = info.team_info.member_list;
    const std::string level = AppLocalize::GetMsg(TEXT_LEVEL);
    SetText(MEMBER_0_LEV_TEXT, active, level + std::to_string(members[0].character_lv));
    SetText(MEMBER_1_LEV_TEXT, active, level + std::to_string(members[1].character_lv));
    // Filled all the same, for a screen that shows them.
    if (MEMBER_0_LEV_TEXT) MEMBER_0_LEV_TEXT->SetText(level + std::to_string(members[0].character_lv));
    if (MEMBER_1_LEV_TEXT) MEMBER_1_LEV_TEXT->SetText(level + std::to_string(members[1].character_lv));
}

// Empty wins over standby: a missing player whose is_standby is still set gets style 2, not 1.
void AppMenuLobbyTeamInfoPanel::SetBackground(bool is_missing, bool is_standby) {
    if (!BG_STYLE) return;
    BG_STYLE->SetColorStyle(is_missing ? STYLE_EMPTY : is_standby ? STYLE_STANDBY : STYLE_NOT_STANDBY);
}

void AppMenuLobbyTeamInfoPanel::SetStandbyButton(bool active, bool is_standby) {
    if (!STANDBY_BUTTON) return;
    STANDBY_BUTTON->GetSceneObject()->SetActive(active);
    Buttons().ButtonStyleEvent().SetButtonMode(m_button_gp_pri, Priority(eButtonID::Standby),
                                               is_standby ? eButtonMode::Positive : eButtonMode::Negative, false);
    if (active) {
        if (STANDBY_BUTTON_ANIM) {
            const char* clip = is_standby ? STANDBY_ON_CLIP : STANDBY_OFF_CLIP;
            if (auto* state = STANDBY_BUTTON_ANIM->FindState(clip)) {
                // Sampling at the clip's full length shows its last pose at once, so a redraw does
                // not play the animation again.
                STANDBY_BUTTON_ANIM->SampleAt(*state, state->GetLength());
            }
        }
        // PlayAnimationStandbyButton disables the button until its clip is over; a redraw in
        // between enables it here.
        Buttons().ButtonStyleEvent().SetEnableButton(m_button_gp_pri, Priority(eButtonID::Standby), true);
    }
    if (STANDBY_BUTTON_TEXT) {
        STANDBY_BUTTON_TEXT->SetText(
            AppLocalize::GetMsg(is_standby ? TEXT_STANDBY_BUTTON_ON : TEXT_STANDBY_BUTTON_OFF));
    }
}

void AppMenuLobbyTeamInfoPanel::SetStandbyPanel(bool active, bool is_standby) {
    if (!STANDBY_PANEL) return;
    STANDBY_PANEL->GetSceneObject()->SetActive(active);
    // One index serves three styles, so sprite, panel colour and text colour have to list off as 0
    // and on as 1.
    const int style = is_standby ? 1 : 0;
    STANDBY_PANEL->SetSpriteStyle(style);
    STANDBY_PANEL->SetColorStyle(style);
    if (STANDBY_PANEL_TEXT) {
        STANDBY_PANEL_TEXT->SetColorStyle(style);
        STANDBY_PANEL_TEXT->SetText(AppLocalize::GetMsg(is_standby ? TEXT_STANDBY_PANEL_ON : TEXT_STANDBY_PANEL_OFF));
    }
}

// The buttons are switched first because the loop asks IsActiveInHierarchy: an arrow that was just
// shown counts, while one under a hidden parent is skipped.
void AppMenuLobbyTeamInfoPanel::SetDeckArrows(bool active, bool enable) {
    SetButton(DECK_LEFT_ARROW_BUTTON, eButtonID::Deck_L, active, enable);
    SetButton(DECK_RIGHT_ARROW_BUTTON, eButtonID::Deck_R, active, enable);
    if (!active) return;

    for (const Ref<ClipPlayer>& animator : {LEFT_ARROW_ANIMATOR, RIGHT_ARROW_ANIMATOR}) {
        if (!animator || !animator->GetSceneObject()->IsActiveInHierarchy()) continue;
        if (enable) {
            animator->SetEnabled(true);
            continue;
        }
        // A disabled arrow stands still at the start of its clip.
        for (auto& state : animator->GetStates()) state.time = 0;
        // Applies the rewound time to the picture, so it comes after the rewind and before the
        // animator is switched off.
        animator->Sample();
        animator->SetEnabled(false);
    }
}

// A hidden button keeps its old mode and enabling; they are set again the next time it is shown.
void AppMenuLobbyTeamInfoPanel::SetButton(const Ref<AppButton>& button, eButtonID id, bool active, bool enable) {
    if (!button) return;
    button->GetSceneObject()->SetActive(active);
    if (!active) return;
    Buttons().ButtonStyleEvent().SetButtonModeColorEnable(m_button_gp_pri, Priority(id), enable,
                                                          enable ? eButtonMode::Normal : eButtonMode::Negative, false);
}

// Changes nothing unless all three objects are there. With max_team 4 the half is 2, so panels 0
// and 1 have the mark on the right and 2 and 3 on the left; a negative index or a smaller room
// gives the right.
void AppMenuLobbyTeamInfoPanel::SetHostMark(bool active, int max_team) {
    if (!HOST_ICON_FRAME || !HOST_ICON_LEFT || !HOST_ICON_RIGHT) return;
    HOST_ICON_FRAME->SetActive(active);
    if (!active) return;

    // In a full room of four, the right half of the lobby has the mark on the left, toward the middle.
    const bool on_right = max_team < 4 || m_panel_disp_index < 0 || m_panel_disp_index < max_team / 2;
    HOST_ICON_LEFT->SetActive(!on_right);
    HOST_ICON_RIGHT->SetActive(on_right);
}

// Without an animation it returns before the button is disabled, as nothing here would enable it
// again. Otherwise the button is blocked until the clip ends.
void AppMenuLobbyTeamInfoPanel::PlayAnimationStandbyButton(bool is_standby) {
    if (!STANDBY_BUTTON_ANIM) return;
    const int gp = m_button_gp_pri;
    const int pri = Priority(eButtonID::Standby);
    Buttons().ButtonStyleEvent().SetEnableButton(gp, pri, false);
    AppAnimationPlayer::Play(STANDBY_BUTTON_ANIM, is_standby ? STANDBY_ON_CLIP : STANDBY_OFF_CLIP,
                             Bind(this, [gp, pri](Ref<ClipPlayer>) {
                                 // Group and priority are copied, so a Setting call in the
                                 // meantime does not redirect this to another button.
                                 AppButtonEventManager::Instance().ButtonStyleEvent().SetEnableButton(gp, pri, true);
                             }));
}

// Gives back the icon sprites and takes the standby animation out of the player, in case one is
// still running.
void AppMenuLobbyTeamInfoPanel::Release() {
    ReleaseCharaIcons();
    if (STANDBY_BUTTON_ANIM) AppAnimationPlayer::Remove(STANDBY_BUTTON_ANIM);
}
