/*
 * Moves and shows two screen marks for a player's fighter: a marker for when it is outside the
 * battle area, cloned from a template in the constructor, and a user icon handed over later
 * through SetControlledCharacter. Execution takes the screen position from its caller and places
 * both, while SetActive and SetColor pass their setting on to whichever marks exist. Either mark
 * may be null, so the methods test before use.
 */
#include "battle/flow/hud/AppCharacterAttachUIObject.h"

#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "battle/team/AppPlayer.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

REGISTER_TYPE(AppBattleUserUIObjectComponent);

void AppBattleUserUIObjectComponent::Describe(Fields<AppBattleUserUIObjectComponent>& fields) {
    fields.Add("UserIcon", &AppBattleUserUIObjectComponent::UserIcon);
    fields.Add("UserIconLine", &AppBattleUserUIObjectComponent::UserIconLine);
}

void AppBattleUserUIObjectComponent::SetColor(Color color) {
    if (UserIconLine) UserIconLine->color = color;
    if (UserIcon) UserIcon->color = color;
}

void AppBattleUserUIObjectComponent::SetIconActive(bool active) {
    for (const Ref<Image>& image : {UserIcon, UserIconLine}) {
        if (image) image->GetSceneObject()->SetActive(active);
    }
}

AppCharacterAttachUIObject::AppCharacterAttachUIObject(Ref<SceneObject> loope, Ref<Transform> loope_parent,
                                                       vqList<Ref<ClipPlayer>>& anim_list) {
    // Set before the early return, so an object without a marker still starts active and can carry
    // a user icon.
    m_flag.On(eflag::Active);
    const Ref<SceneObject> mark = loope ? Clone(loope) : nullptr;
    if (!mark) return;
    Invisible = mark->GetComponent<AppCharacterInvisibleObjectComponent>();
    mark->GetTransform()->SetParent(loope_parent, false);
    mark->GetTransform()->SetLocalScale({1, 1, 1});
    for (const Ref<ClipPlayer>& clips : mark->GetComponentsInChildren<ClipPlayer>(true)) anim_list.Add(clips);
}

// Execution returns early while inactive and so can't hide the marks itself; they have to be
// switched here.
void AppCharacterAttachUIObject::SetActive(bool active) {
    m_flag.Set(eflag::Active, active);
    if (m_flag.Check(eflag::IsControlled) && UserIcon && UserIcon->GetSceneObject()->IsActive() != active) {
        UserIcon->GetSceneObject()->SetActive(active);
    }
    if (Invisible) Invisible->SetActive(active);
}

// Takes over the icon's scene object, which Dispose later destroys. SetColor skips the icon until
// this has run, so a colour set earlier has to be set again.
void AppCharacterAttachUIObject::SetControlledCharacter(Ref<AppBattleUserUIObjectComponent> user_icon) {
    m_flag.On(eflag::IsControlled);
    UserIcon = user_icon;
    if (UserIcon) UserIcon->GetSceneObject()->SetActive(true);
}

void AppCharacterAttachUIObject::Execution(const AppPlayer& player_main, Vector3 screen_pos, float y_distance) {
    if (!IsActive()) return;
    if (Invisible) {
        const std::shared_ptr<AppCharacterBase>& fighter = player_main.GetCharacter();
        const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
        // The marker needs a fighter that is active, not beaten, on a team with stock left and
        // outside the area; a missing team manager also hides it.
        const bool is_out = player_main.IsActiveCharacter() && fighter && !fighter->IsLose() && teams &&
                            teams->GetTeamStock(player_main.GetTeamIndex()) >= 1 && fighter->IsOutBattleArea();
        if (is_out) {
            // The face of whichever of the team's two is on the stage, which a tag change swaps.
            if (fighter->GetCharaId() != m_icon_chara_id) {
                // The id is remembered so that the sprite is looked up on a change of fighter, not
                // on each step.
                m_icon_chara_id = fighter->GetCharaId();
                Invisible->SetIcon(AppBattleUIController::GetIconSprite(m_icon_chara_id));
            }
            Invisible->Show();
            Invisible->UpdatePosition(screen_pos);
        } else {
            Invisible->Hide();
        }
    }
    if (m_flag.Check(eflag::IsControlled) && UserIcon) {
        // With y 100 and y_distance 40 the icon goes to 140, while the marker above gets the plain
        // 100.
        UserIcon->UpDatePosition({screen_pos.x, screen_pos.y + y_distance, screen_pos.z});
    }
}

void AppCharacterAttachUIObject::SetColor(Color color) {
    if (Invisible) Invisible->SetColor(color);
    if (m_flag.Check(eflag::IsControlled) && UserIcon) UserIcon->SetColor(color);
}

void AppCharacterAttachUIObject::Dispose() {
    vqBase::Dispose();
    m_flag.Dispose();
    if (UserIcon) Destroy(UserIcon->GetSceneObject());
    UserIcon = nullptr;
    Invisible = nullptr;
}
