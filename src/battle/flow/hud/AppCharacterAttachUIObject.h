#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "framework/container/vqList.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqBase.h"
#include "framework/vqFlag.h"

class AppCharacterInvisibleObjectComponent;
class AppPlayer;
class ClipPlayer;
class Image;

/// The own player's mark above its fighter: an icon and a line, in the team's colour.
class AppBattleUserUIObjectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppBattleUserUIObjectComponent>& fields);

    void SetColor(Color color);
    void SetIconActive(bool active);
    void UpDatePosition(Vector3 pos) { SetLocalPosition(pos); }

    Ref<Image> UserIcon;
    Ref<Image> UserIconLine;
};

/// The marks that follow one team's fighter: its off-screen indicator and, for the player's own team, the icon above
/// it.
class AppCharacterAttachUIObject : public vqBase {
public:
    enum class eflag { Active, IsControlled };

    /// The indicator is copied from `loope` under `loope_parent`; its clips join `anim_list`, which the pause freezes.
    AppCharacterAttachUIObject(Ref<SceneObject> loope, Ref<Transform> loope_parent, vqList<Ref<ClipPlayer>>& anim_list);

    bool IsActive() const { return m_flag.Check(eflag::Active); }
    void SetActive(bool active);
    void SetControlledCharacter(Ref<AppBattleUserUIObjectComponent> user_icon);

    /// `screen_pos` is the fighter in the HUD's space; the own icon stands `y_distance` above it.
    void Execution(const AppPlayer& player_main, Vector3 screen_pos, float y_distance);
    void SetColor(Color color);
    void Dispose() override;

    Ref<AppBattleUserUIObjectComponent> UserIcon;
    Ref<AppCharacterInvisibleObjectComponent> Invisible;

private:
    vqFlag m_flag;
    /// Whose face the indicator holds; none yet.
    int m_icon_chara_id = -1;
};
