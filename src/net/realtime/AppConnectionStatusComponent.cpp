/*
 * Builds and maintains the team panels of a network battle. Show reads the teams from the battle
 * setting, takes a cached panel object for each team that has a main character, fills it and hangs
 * it under m_panel_parent. After that OnFrame renews just the antennas, and Hide gives the sprites
 * and objects back. m_panel_list ties the three together: while it is null nothing is shown, and
 * OnFrame and Hide return at once. The resource names stored on each panel tell Hide which sprites
 * to release.
 */
#include "net/realtime/AppConnectionStatusComponent.h"

#include <cmath>

#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "framework/gui/vqComponents.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppConnectionStatusPanelComponent);
REGISTER_TYPE(AppConnectionStatusComponent);

namespace {

using BundleLayout::eCategory;
using BundleLayout::eIconSize;

/// A battle team as the battle's setting describes it.
struct stTeam {
    // -1 marks an empty place. A team without characterId_1 gets no panel, while one without
    // characterId_2 simply has a single character.
    int characterId_1 = -1;
    int characterId_2 = -1;
    std::string player_name;
};

/// The teams of the running battle; none while there is no battle.
std::optional<std::vector<stTeam>> GetBattleTeams() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // A missing setting and an unset team list both end as nullopt, which Show takes as nothing to
    // display.
    if (!setting || !setting->m_TeamSetting) return std::nullopt;
    std::vector<stTeam> teams;
    for (const AppBattleSetting::stTeamSetting& team : setting->m_TeamSetting)
        teams.push_back({team.characterId_1, team.characterId_2, team.player_name});
    return teams;
}

/// The own battle slot, as the battle's network link sees it.
int GetOwnBattleSlot() {
    const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
    // -1 equals no team index, since those count from 0, so without an own member Show leaves the
    // panels in team order.
    return self ? self->GetSlotInRoom() : -1;
}

// Every sprite fetched here is later released by Hide, which must pass the same category, name and
// size.
Ref<Sprite> GetIcon(const std::string& name) {
    return AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, name, eIconSize::M);
}

} // namespace

void AppConnectionStatusPanelComponent::Describe(Fields<AppConnectionStatusPanelComponent>& fields) {
    fields.Add("m_MainCharacterIcon", &AppConnectionStatusPanelComponent::m_MainCharacterIcon);
    fields.Add("m_SubCharacterIcon", &AppConnectionStatusPanelComponent::m_SubCharacterIcon);
    fields.Add("m_PlayerName", &AppConnectionStatusPanelComponent::m_PlayerName);
    fields.Add("m_PlayerColor", &AppConnectionStatusPanelComponent::m_PlayerColor);
    fields.Add("m_AntennaIcon", &AppConnectionStatusPanelComponent::m_AntennaIcon);
    fields.Add("m_TeamIndex", &AppConnectionStatusPanelComponent::m_TeamIndex);
}

void AppConnectionStatusPanelComponent::SetMainCharacterSprite(Ref<Sprite> sprite) {
    if (m_MainCharacterIcon) m_MainCharacterIcon->SetSprite(sprite);
}

void AppConnectionStatusPanelComponent::SetSubCharacterSprite(Ref<Sprite> sprite) {
    if (m_SubCharacterIcon) m_SubCharacterIcon->SetSprite(sprite);
}

void AppConnectionStatusPanelComponent::SetPlayerName(std::string name) {
    if (m_PlayerName) m_PlayerName->SetText(std::move(name), true);
}

void AppConnectionStatusPanelComponent::SetIconsColor(float r, float g, float b, float a) {
    if (m_PlayerColor) m_PlayerColor->color = Color{r, g, b, a};
}

void AppConnectionStatusPanelComponent::SetAntennaLevel(int level) {
    // The style index runs against the level: 3 gives 0 and 1 gives 2. Nothing is clamped here, so
    // the level has to lie between 0 and ANTENNA_LEVEL_MAX.
    if (m_AntennaIcon) m_AntennaIcon->SetSpriteStyle(ANTENNA_LEVEL_MAX - level);
}

void AppConnectionStatusComponent::Describe(Fields<AppConnectionStatusComponent>& fields) {
    fields.Add("m_panel_parent", &AppConnectionStatusComponent::m_panel_parent);
}

// The team index doubles as the slot in the room, which is how a panel finds its member. Show
// calls this once per new panel and OnFrame repeats it.
void AppConnectionStatusComponent::RefreshAntenna(AppConnectionStatusPanelComponent& panel) {
    const MemberPtr member =
        AppNetContainer::GetInstance().GetCurRoom()->GetMemberBySlotInRoom(panel.GetTeamIndex(), nullptr);
    // Rounding up keeps a weak link apart from none: 0.2 shows level 1, and only 0 or less shows
    // no level.
    if (member) panel.SetAntennaLevel(static_cast<int>(std::ceil(member->GetMemberObjData().m_antenna)));
}

void AppConnectionStatusComponent::Show(
    const std::vector<std::shared_ptr<AppDbTable::AppMasterCharaData>>& master_list) {
    const std::optional<std::vector<stTeam>> teams = GetBattleTeams();
    // Leaves before m_panel_list is touched, so without a battle the current panels stay as they
    // are.
    if (!teams) return;

    auto panels = std::make_unique<std::vector<Ref<AppConnectionStatusPanelComponent>>>();
    // Index of the next unread row in master_list, which has no rows for empty places. With teams
    // (5, 6), (-1, -1) and (7, -1), the first reads rows 0 and 1, the second none and the third
    // row 2.
    size_t next = 0;
    // team stays the index in the battle setting even when earlier teams are skipped, because it
    // also picks the slot, the colour and the own panel.
    for (int team = 0; team < std::min<int>(std::ssize(*teams), AppNetConst::ROOM_BATTLE_MEMBER_MAX); ++team) {
        const stTeam& setting = (*teams)[team];
        if (setting.characterId_1 == -1) continue;
        const Ref<SceneObject> object = AppShareCacheObject::Instance().GetObject(PANEL_PATH);
        const Ref<AppConnectionStatusPanelComponent> panel =
            vqSceneObject::GetComponent<AppConnectionStatusPanelComponent>(object);
        // An object without the panel component never enters the list, where Hide would find it,
        // so it is given back here.
        if (!panel) {
            AppShareCacheObject::Instance().DeleteObject(object);
            continue;
        }
        panel->SetTeamIndex(team);
        // Rows the list lacks leave their icons empty rather than reading past it.
        const auto name_of = [&](size_t row) {
            return row < master_list.size() && master_list[row] ? master_list[row]->resource_idstr : std::string();
        };
        panel->SetMainCharaResourceStr(name_of(next));
        panel->SetMainCharacterSprite(GetIcon(panel->GetMainCharaResourceStr()));
        if (setting.characterId_2 == -1) {
            next += 1;
        } else {
            panel->SetSubCharaResourceStr(name_of(next + 1));
            panel->SetSubCharacterSprite(GetIcon(panel->GetSubCharaResourceStr()));
            next += 2;
        }
        const Color color = AppUIHelper::GetPlayerColor(team);
        panel->SetIconsColor(color.r, color.g, color.b, color.a);
        panel->SetPlayerName(setting.player_name);
        RefreshAntenna(*panel);
        panels->push_back(panel);
    }

    // The own team comes first; each panel keeps its place within its parent's layout.
    const int own_slot = GetOwnBattleSlot();
    // Stable, so the other teams keep their order: with own slot 2, panels 0, 1, 2, 3 become 2, 0,
    // 1, 3. It has to precede the loop below, which attaches the panels in list order.
    std::stable_partition(panels->begin(), panels->end(),
                          [&](const auto& panel) { return panel->GetTeamIndex() == own_slot; });
    for (const auto& panel : *panels) {
        panel->GetSceneObject()->SetActive(true);
        panel->GetSceneObject()->SetParent(m_panel_parent->GetSceneObject(), false);
    }
    // Replacing the list gives nothing back by itself, so an earlier showing has to end with Hide
    // before Show runs again.
    m_panel_list = std::move(panels);
}

void AppConnectionStatusComponent::OnFrame() {
    if (!m_panel_list) return;
    for (const auto& panel : *m_panel_list) {
        if (panel) RefreshAntenna(*panel);
    }
}

void AppConnectionStatusComponent::Hide() {
    if (!m_panel_list) return;
    AppAssetBundleSpriteCache& sprites = AppAssetBundleSpriteCache::GetInstance();
    // The member is emptied before the loop, so a second Hide, such as the one from OnDismantled,
    // returns at the check above and releases nothing twice.
    const auto panels = std::exchange(m_panel_list, nullptr);
    for (const auto& panel : *panels) {
        if (!panel) continue;
        if (!panel->GetMainCharaResourceStr().empty())
            sprites.ReleaseSpriteRef(eCategory::CharacterIcon, panel->GetMainCharaResourceStr(), eIconSize::M);
        if (!panel->GetSubCharaResourceStr().empty())
            sprites.ReleaseSpriteRef(eCategory::CharacterIcon, panel->GetSubCharaResourceStr(), eIconSize::M);
        // Detached first, so that the object does not go back to the cache while still hanging
        // under m_panel_parent.
        vqSceneObject::RemoveParent(panel->GetSceneObject());
        AppShareCacheObject::Instance().DeleteObject(panel->GetSceneObject());
    }
}

// Gives sprites and panel objects back even when nobody called Hide before the component goes.
void AppConnectionStatusComponent::OnDismantled() {
    Hide();
}
