#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/hit/AppAtkPrim.h"
#include "battle/item/AppBattleItemType.h"
#include "battle/item/AppPickupIndicator.h"
#include "effects/AppEffectHandle.h"
#include "framework/object/vqScriptBase.h"

class AppBattlePickupView;
class Animator;
class MeshRenderer;

/// One item lying on the stage. It blinks in, waits to be touched, blinks out and then tells its manager that it is
/// done. The first fighter to touch it takes it; in a networked battle only this client's own fighter can, and the
/// others learn of it by message.
class AppBattleItemComponent : public vqScriptBase {
public:
    using Type = AppBattleItemType;

    /// How near a fighter must reach.
    static constexpr float ITEM_DIST = 1.5f;
    /// The item's states.
    enum class eState {
        Appear = 0,
        BlinkInHidden = 1,
        BlinkInShown = 2,
        Active = 10,
        BlinkOutShown = 20,
        BlinkOutHidden = 21,
        Finish = 90,
        Done = 91
    };

    void SetBattle(std::weak_ptr<AppBattlePickupView> battle) { m_battle = std::move(battle); }

    /// Starts the kind's lasting effects.
    void SetType(Type type, float appear_time);
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    Type GetTypeItem() const { return m_type; }
    bool IsFinidhed() const { return m_finish; }
    bool IsActiveItem() const { return m_Rno == eState::Active; }
    /// How long it has been usable; 0 unless it is.
    float GetActiveTimeCount() const { return IsActiveItem() ? m_time_count : 0; }
    eState GetState() const { return m_Rno; }

    /// Renderers, effects and the indicator together.
    void SetDisp(bool disp);
    void SetIcon(Ref<SceneObject> icon);

    /// Whether a fighter takes it now; the taker's client applies it.
    bool IsGotByPlayer();
    void OnItemGet(int team_index, bool net);
    /// Another client's fighter took it.
    void RecvItemGet(int team_index);

    std::shared_ptr<AppAtkPrim> GetAtkPrim() const { return m_AtkPrim; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeleted() override;

private:
    std::shared_ptr<AppBattlePickupView> GetBattle() const { return m_battle.lock(); }
    void Step(float dt);
    bool CheckPickUp();
    void Explode(int team_index);
    void ChangeMember(int team_index);
    AppEffectHandle StartEffect(int id, Ref<SceneObject> root);
    Vector3 GetPos() const;

    std::weak_ptr<AppBattlePickupView> m_battle;
    Type m_type = Type::None;
    int m_id = 0;
    eState m_Rno = eState::Appear;
    std::vector<Ref<MeshRenderer>> m_mesh_render;
    std::vector<Ref<MeshRenderer>> m_sknmesh_render;
    Ref<Animator> m_animator;
    float m_appear_time = 5;
    float m_time_count = 0;
    int m_blink_count = 0;
    AppEffectHandle m_eff_handle0;
    AppEffectHandle m_eff_handle1;
    AppEffectHandle m_eff_handle2;
    bool m_finish = false;
    std::shared_ptr<AppAtkPrim> m_AtkPrim;
    AppPickupIndicator m_item_invi_icon;
};
