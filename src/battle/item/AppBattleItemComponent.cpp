/*
 * Runs one battle item from its appearance to its pick-up or disappearance. OnFrame feeds Step, a
 * state machine that blinks the item in, lets fighters take it, blinks it out and finally raises
 * m_finish. A fighter in reach triggers OnItemGet, which explodes, swaps the team's fighter or has
 * the battle give the item, depending on the type. In a net battle a client tests only the team it
 * controls and sends the result to the others; RecvItemGet applies such a result without sending
 * it on.
 */
#include "battle/item/AppBattleItemComponent.h"

#include "battle/hit/AppAtHitManager.h"
#include "battle/item/AppBattlePickupView.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "effects/AppEffectManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppBattleItemComponent);

namespace {

using State = AppBattleItemComponent::eState;
using Type = AppBattleItemType;

constexpr float APPEAR_SHOWN = 0.15f;
constexpr float APPEAR_HIDDEN = 0.1f;
// Four rounds of 0.15 shown and 0.1 hidden make the blink-in last about a second, during which
// Step tests no pick-up.
constexpr int APPEAR_BLINKS = 4;
// Counts hidings; the eleventh leads to Finish. The waits in Step shrink with 10 less the blink
// count, so a larger value here would bring in waits below zero.
constexpr int VANISH_BLINKS = 11;
/// An item is usable for its life less this.
constexpr float BLINK_TIME = 5;
/// Where a hidden item's effects wait, out of every camera's sight.
constexpr Vector3 EFFECT_HIDING_PLACE{0, 10000, 0};
/// How high above its base a fighter reaches for an item.
constexpr float REACH_HEIGHT = 1.5f;

constexpr int NO_OWNER = static_cast<int>(0x80000000u);
constexpr int64_t EXPLOSION_ACTION_ID = 0x70000000000;
constexpr float EXPLOSION_REHIT = 0.01f;

/// The lasting effect of each kind, and where it hangs.
struct KindEffect {
    int id;
    const char* bone; ///< Null for the item itself.
};

/// Explosions, by size.
struct Blast {
    float radius;
    int atk_type;
    float damage;
    int effect;
    float effect_scale;
};

constexpr Blast SMALL_BLAST{3, 0x07085279, 10, static_cast<int>(0xa09c796au), 1.5f};
constexpr Blast LARGE_BLAST{5, static_cast<int>(0x8a005f8cu), 30, static_cast<int>(0xd264bd10u), 2.5f};
constexpr float BLAST_BLOW = 10;

constexpr int CHANGE_EFFECT = static_cast<int>(0xafaf0a7cu);

} // namespace

void AppBattleItemComponent::OnCreate() {
    const Ref<SceneObject> object = GetSceneObject();
    for (const Ref<MeshRenderer>& mesh : object->GetComponentsInChildren<MeshRenderer>(true)) {
        (mesh.As<SkinnedMeshRenderer>() ? m_sknmesh_render : m_mesh_render).push_back(mesh);
    }
    m_animator = object->GetComponentInChildren<Animator>(true);
    // Stays hidden until the Appear state in Step shows it.
    SetDisp(false);
}

void AppBattleItemComponent::OnDeleted() {
    // Resetting each handle after its deletion keeps a second call from deleting the same effect
    // twice.
    for (AppEffectHandle* handle : {&m_eff_handle0, &m_eff_handle1, &m_eff_handle2}) {
        if (!handle->IsNone()) AppEffectManager::Delete(*handle);
        *handle = NO_EFFECT;
    }
    m_item_invi_icon.Destroy();
}

AppEffectHandle AppBattleItemComponent::StartEffect(int id, Ref<SceneObject> root) {
    // A null root gives no effect, and SetDisp and OnDeleted then skip that handle.
    return root ? AppEffectManager::Regist_R(id, root) : NO_EFFECT;
}

// Has to run before SetIcon, which hands the stored type on, and before the blink-in ends, when
// Step reads the stored time.
void AppBattleItemComponent::SetType(Type type, float appear_time) {
    m_type = type;
    m_appear_time = appear_time;
    const Ref<SceneObject> object = GetSceneObject();
    const Ref<SceneObject> body = object->FindChild("bn_null/bn_body");
    const Ref<SceneObject> null_bone = object->FindChild("bn_null");
    switch (type) {
        case Type::HpRecoveryS: m_eff_handle0 = StartEffect(0x4949f5fb, body); break;
        case Type::HpRecoveryL: m_eff_handle0 = StartEffect(0x0138eee3, body); break;
        case Type::DamageS: m_eff_handle0 = StartEffect(static_cast<int>(0x89818784u), body); break;
        case Type::DamageL: m_eff_handle0 = StartEffect(static_cast<int>(0x87dbb3e8u), body); break;
        case Type::SpRecoveryS: m_eff_handle0 = StartEffect(static_cast<int>(0x957e19c1u), body); break;
        case Type::SpRecoveryL: m_eff_handle0 = StartEffect(0x5a3e5c5e, body); break;
        case Type::Shield:
            m_eff_handle1 = StartEffect(0x6f049c68, object);
            m_eff_handle2 = StartEffect(0x7f8a230c, body);
            break;
        case Type::CharChange: m_eff_handle1 = StartEffect(0x10d4ce69, null_bone); break;
        case Type::None:
        case Type::MaxNum: break;
    }
}

void AppBattleItemComponent::SetDisp(bool disp) {
    for (const auto* list : {&m_mesh_render, &m_sknmesh_render}) {
        for (const Ref<MeshRenderer>& mesh : *list) {
            if (mesh) mesh->SetEnabled(disp);
        }
    }
    // Effects are moved rather than ended, so the same handles bring them back at the next blink.
    for (const AppEffectHandle handle : {m_eff_handle0, m_eff_handle1, m_eff_handle2}) {
        if (!handle.IsNone()) AppEffectManager::SetLocalPosition(handle, disp ? Vector3::ZERO : EFFECT_HIDING_PLACE);
    }
    m_item_invi_icon.SetDisp(disp);
}

void AppBattleItemComponent::SetIcon(Ref<SceneObject> icon) {
    m_item_invi_icon.Take(icon, m_type);
}

Vector3 AppBattleItemComponent::GetPos() const {
    return GetTransform()->GetPosition();
}

// Each frame

void AppBattleItemComponent::OnFrame() {
    const auto battle = GetBattle();
    const bool paused = !battle || battle->IsBattlePause();
    // Set before the return, so that on a paused frame the animation freezes together with the
    // timers, which only Step advances.
    if (m_animator) m_animator->speed = paused ? 0.0f : 1.0f;
    if (paused) return;
    Step(vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything));
    m_item_invi_icon.Follow(GetPos() + Vector3::UP);
}

void AppBattleItemComponent::Step(float dt) {
    // One state runs per call. A new wait replaces the leftover time instead of adding to it, so a
    // phase ends on the first frame at or past its time.
    m_time_count -= dt;
    const bool due = m_time_count <= 0;
    switch (m_Rno) {
        case State::Appear:
            SetDisp(true);
            m_time_count = APPEAR_SHOWN;
            m_blink_count = 0;
            Vexa::AudioManager::BattleGimmickAppear(static_cast<int>(m_type), GetPos());
            m_Rno = State::BlinkInHidden;
            break;
        case State::BlinkInHidden:
            if (!due) break;
            SetDisp(false);
            m_time_count = APPEAR_HIDDEN;
            m_Rno = State::BlinkInShown;
            break;
        case State::BlinkInShown:
            if (!due) break;
            SetDisp(true);
            // The count goes up at the end of each hidden spell, so the showing after the fourth
            // one stays and opens the item for taking.
            if (++m_blink_count < APPEAR_BLINKS) {
                m_time_count = APPEAR_SHOWN;
                m_Rno = State::BlinkInHidden;
                break;
            }
            if (m_type == Type::Shield) Vexa::AudioManager::BattleItemDropInvincible(GetPos());
            Vexa::AudioManager::BattleGimmickValid(static_cast<int>(m_type), GetPos());
            // A life of 15 leaves 10 here; one of 5 or less is due on the next step.
            m_time_count = m_appear_time - BLINK_TIME;
            m_Rno = State::Active;
            break;
        case State::Active:
            if (due) {
                m_time_count = APPEAR_HIDDEN;
                m_blink_count = 0;
                m_Rno = State::BlinkOutShown;
            } else {
                CheckPickUp();
            }
            break;
        case State::BlinkOutShown:
            if (!due) {
                // Pick-up is still tested while the item blinks out, in its hidden spells too.
                CheckPickUp();
                break;
            }
            SetDisp(false);
            // Uses the count before it goes up: 0.25 for the first hiding, 0.225 for the second
            // and 0 for the last.
            m_time_count = static_cast<float>(10 - m_blink_count) * 0.5f * 0.05f;
            m_Rno = ++m_blink_count < VANISH_BLINKS ? State::BlinkOutHidden : State::Finish;
            break;
        case State::BlinkOutHidden:
            if (!due) {
                CheckPickUp();
                break;
            }
            SetDisp(true);
            // The count has already gone up here, so the first of these showings lasts 9 * 0.0375
            // = 0.3375 and the tenth 0.
            m_time_count = static_cast<float>(10 - m_blink_count) * 0.5f * 0.075f;
            m_Rno = State::BlinkOutShown;
            break;
        case State::Finish:
            // A pick-up can lead here while the item is still shown, so it is hidden whichever way
            // it ended. Moving on to Done keeps this from repeating.
            SetDisp(false);
            m_finish = true;
            m_Rno = State::Done;
            break;
        case State::Done: break;
    }
}

// A caller must not set m_Rno afterwards, or the Finish set here is lost and the item could be
// taken again.
bool AppBattleItemComponent::CheckPickUp() {
    if (!IsGotByPlayer()) return false;
    m_Rno = State::Finish;
    return true;
}

// Taking it

bool AppBattleItemComponent::IsGotByPlayer() {
    const auto battle = GetBattle();
    if (!battle || !battle->IsBattleStart() || battle->IsBattleToSuddenDeath() || battle->IsBattleEnd() ||
        battle->IsBattlePause())
        return false;
    const float reach = m_type == Type::CharChange ? AppCharChangeObjectManager::CHANGE_DIST : ITEM_DIST;
    const Vector3 item_point = GetPos() + Vector3::UP * REACH_HEIGHT;
    const bool net = battle->IsActiveNet();
    const int first = net ? battle->GetControlTeamIndex() : 0;
    const int last = net ? first : 3;
    // Offline, teams 0 to 3 are tried in order and the first in reach takes the item alone. In a
    // net battle both bounds are the controlled team, and a negative index ends the loop at once.
    for (int team = first; team <= last && team >= 0; ++team) {
        if (!battle->HasActivePlayer(team) || !battle->IsGetItemOK(team)) continue;
        const Vector3 gap = battle->GetReachPosition(team) - item_point;
        // Comparing squares saves a root. A fighter exactly at the reach does not get the item.
        if (Dot(gap, gap) >= reach * reach) continue;
        OnItemGet(team, false);
        if (net) {
            // Five bytes: the team, then the item's id from the highest byte down. An id of
            // 0x01020304 goes out as 1, 2, 3, 4 after the team.
            std::string message(5, '\0');
            message[0] = static_cast<char>(team);
            for (int i = 0; i < 4; ++i)
                message[static_cast<size_t>(i) + 1] =
                    static_cast<char>((static_cast<uint32_t>(m_id) >> (24 - 8 * i)) & 0xFF);
            battle->SendKeyValueAll("ITM", message);
        }
        return true;
    }
    return false;
}

// `net` is true when RecvItemGet calls, and it matters only to a character change. Explosions and
// gifts are carried out on the receiving client as well.
void AppBattleItemComponent::OnItemGet(int team_index, bool net) {
    const auto battle = GetBattle();
    if (!battle) return;
    switch (m_type) {
        case Type::DamageS:
        case Type::DamageL: Explode(team_index); break;
        case Type::CharChange:
            // The taker's own client makes the change; the others see it in its frame records.
            if (!net) ChangeMember(team_index);
            break;
        default: battle->GiveItem(team_index, m_type); break;
    }
}

void AppBattleItemComponent::Explode(int team_index) {
    const Blast& blast = m_type == Type::DamageL ? LARGE_BLAST : SMALL_BLAST;
    // The member shares ownership, so the attack outlives this call whatever the manager keeps of
    // it.
    m_AtkPrim = std::make_shared<AppAtkPrim>(NO_OWNER, 0);
    m_AtkPrim->InitializeTimer(EXPLOSION_REHIT, vqSpeedRate::eType::Anything);
    m_AtkPrim->CreateSphere(GetPos(), blast.radius);
    m_AtkPrim->SetAtkType(blast.atk_type);
    m_AtkPrim->SetAtkDir(Vector3::UP);
    m_AtkPrim->SetCalcDamage(blast.damage);
    m_AtkPrim->SetCalcBlow(BLAST_BLOW);
    m_AtkPrim->SetAtkRate(1);
    m_AtkPrim->SetOverLapAtkRate(0);
    m_AtkPrim->SetDir(Vector3::UP);
    // A fresh id keeps the hits of this blast apart from those of earlier attacks.
    m_AtkPrim->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
    m_AtkPrim->SetActionID(EXPLOSION_ACTION_ID);
    m_AtkPrim->SetActive(true);
    // Owned by nobody, it reaches every fighter near it, the taker too.
    AppAtHitManager::GetInstance().RegistAtkPrim(m_AtkPrim);
    AppEffectManager::Regist_P_A_S(blast.effect, GetPos(), Vector3::ZERO, Vector3::ONE * blast.effect_scale);
    const auto battle = GetBattle();
    Vexa::AudioManager::BattleItemTouchDamage(battle ? battle->GetCharaId(team_index) : 0, static_cast<int>(m_type),
                                              GetPos());
}

// Needs a current battle; OnItemGet has checked for one before calling.
void AppBattleItemComponent::ChangeMember(int team_index) {
    const auto battle = GetBattle();
    // The position is read before the swap, while the outgoing fighter is still in place.
    AppEffectManager::Regist_P_A_S(CHANGE_EFFECT, battle->GetFighterPosition(team_index), Vector3::ZERO, Vector3::ONE);
    const auto [old_chara, new_chara] = battle->SwapInPartner(team_index);
    Vexa::AudioManager::BattleCharacterChangeItem(old_chara, new_chara, GetPos());
    battle->CountItemUse(team_index);
}

void AppBattleItemComponent::RecvItemGet(int team_index) {
    const auto battle = GetBattle();
    // An item already taken or timed out here is left alone, so a late report cannot give it
    // twice. The comparison needs Finish and Done to come after the other states in the enum.
    // Earlier states all accept a report, even the blink-in, since the sender's item may be
    // further along.
    if (m_Rno >= State::Finish || !battle || !battle->HasActivePlayer(team_index)) return;
    OnItemGet(team_index, true);
    m_Rno = State::Finish;
}
