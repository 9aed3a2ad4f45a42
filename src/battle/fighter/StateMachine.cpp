/*
 * Decides which state a fighter is in and runs that state's handler. Callers file a request
 * through ChgState or the helpers that choose for them; the next ExecuteState carries it out by
 * running the old handler's exit, swapping the states, wiping the per-state work, and running the
 * new handler's enter and exec. Two tables indexed by the state's value serve this: STATE_TABLE
 * holds name, category and priority, HANDLERS the member function. The flag words that requests
 * and queries consult are handled here too. Many predicates compare ranges of state values, so the
 * order of the states matters.
 */
#include <array>
#include <string_view>

#include "base/Hash.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"

// The state machine's constant tables: one row per state, indexed by the state's value.

namespace {

using r0 = AppCharacterBase::r0;
using rPrio = AppCharacterBase::rPrio;
using eStateCategory = AppCharacterBase::eStateCategory;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;

constexpr int Index(r0 state) {
    return static_cast<int>(state);
}

// Both ends count, and the test leans on the states of a family having neighbouring values.
constexpr bool InRange(r0 state, r0 first, r0 last) {
    return Index(state) >= Index(first) && Index(state) <= Index(last);
}

// The names are string literals, so the views stay valid for the whole run. CreateStateHashList
// hashes them, which ties a state's hash to its spelling here.
struct StateRow {
    std::string_view name;
    eStateCategory category;
    rPrio priority;
};

/// Rows of a family of ten numbered attacks: "attack", "attack2" .. "attack10".
struct AttackFamily {
    std::string_view names[10];
};

constexpr std::array<StateRow, AppCharacterBase::STATE_NUM> MakeStateTable() {
    using C = eStateCategory;
    using P = rPrio;
    // A state without a row would keep an empty name and zero for category and priority, so a new
    // state needs a call below as well as an entry in HANDLERS.
    std::array<StateRow, AppCharacterBase::STATE_NUM> rows{};
    // Writes by the state's value, so the order of the calls below does not matter, unlike the
    // order of HANDLERS.
    const auto set = [&rows](r0 state, std::string_view name, C category, P priority) {
        rows[static_cast<size_t>(Index(state))] = {name, category, priority};
    };
    // Relies on ten consecutive state values: for first = attack and n = 3 it fills attack4 with
    // names[3].
    const auto family = [&set](r0 first, const AttackFamily& names, C category) {
        for (int n = 0; n < 10; ++n) set(static_cast<r0>(Index(first) + n), names.names[n], category, P::Attack);
    };

    set(r0::idle, "idle", C::Idle, P::Wait);
    set(r0::requestwait, "requestwait", C::Others, P::None);
    set(r0::dash, "dash", C::Move, P::Move);
    set(r0::brake, "brake", C::Others, P::Move);
    family(r0::attack,
           {{"attack", "attack2", "attack3", "attack4", "attack5", "attack6", "attack7", "attack8", "attack9",
             "attack10"}},
           C::AttackGround);
    family(r0::attack_air,
           {{"attack_air", "attack_air2", "attack_air3", "attack_air4", "attack_air5", "attack_air6", "attack_air7",
             "attack_air8", "attack_air9", "attack_air10"}},
           C::AttackAir);
    family(r0::attack_smash,
           {{"attack_smash", "attack_smash2", "attack_smash3", "attack_smash4", "attack_smash5", "attack_smash6",
             "attack_smash7", "attack_smash8", "attack_smash9", "attack_smash10"}},
           C::AttackGroundSmash);
    family(r0::attack_smash_air,
           {{"attack_smash_air", "attack_smash_air2", "attack_smash_air3", "attack_smash_air4", "attack_smash_air5",
             "attack_smash_air6", "attack_smash_air7", "attack_smash_air8", "attack_smash_air9", "attack_smash_air10"}},
           C::AttackAirSmash);
    family(r0::attack_special,
           {{"attack_special", "attack_special2", "attack_special3", "attack_special4", "attack_special5",
             "attack_special6", "attack_special7", "attack_special8", "attack_special9", "attack_special10"}},
           C::AttackGroundSpecial);
    family(r0::attack_special_air,
           {{"attack_special_air", "attack_special_air2", "attack_special_air3", "attack_special_air4",
             "attack_special_air5", "attack_special_air6", "attack_special_air7", "attack_special_air8",
             "attack_special_air9", "attack_special_air10"}},
           C::AttackAirSpecial);
    set(r0::attack_special_zub00_1, "attack_special_zub00_1", C::AttackGroundSpecial, P::Attack);
    set(r0::attack_special_zub00_2, "attack_special_zub00_2", C::AttackGroundSpecial, P::Attack);
    set(r0::attack_special_zub00_3, "attack_special_zub00_3", C::AttackGroundSpecial, P::Attack);
    set(r0::attack_special_zub00_4, "attack_special_zub00_4", C::AttackGroundSpecial, P::Attack);
    set(r0::attack_grapple, "attack_grapple", C::AttackGround, P::None);
    set(r0::appeal, "appeal", C::Appeal, P::Wait);
    set(r0::step, "step", C::Step, P::None);
    set(r0::stepback, "stepback", C::Step, P::None);
    set(r0::jump, "jump", C::RegularMovement, P::Move);
    set(r0::airjump, "airjump", C::RegularMovement, P::Move);
    set(r0::fall, "fall", C::RegularMovement, P::Move);
    set(r0::landing, "landing", C::RegularMovement, P::Move);
    set(r0::passivejump, "passivejump", C::RegularMovement, P::Move);
    set(r0::evationsuccess, "evationsuccess", C::Step, P::None);
    set(r0::floor_getoff, "floor_getoff", C::RegularMovement, P::Move);
    set(r0::damage, "damage", C::Damage, P::DamageLow);
    set(r0::damage_blow, "damage_blow", C::Damage, P::DamageMid);
    set(r0::damage_blowdown, "damage_blowdown", C::Damage, P::DamageHigh);
    set(r0::damage_blowrise, "damage_blowrise", C::Damage, P::DamageHigh);
    // From here on no state takes part in pushing apart.
    set(r0::damage_grapple, "damage_grapple", C::Damage, P::None);
    set(r0::downfall, "downfall", C::Damage, P::None);
    set(r0::downup, "downup", C::Damage, P::None);
    set(r0::down2up, "down2up", C::Others, P::None);
    set(r0::down_roll, "down_roll", C::Damage, P::None);
    set(r0::down_rollback, "down_rollback", C::Damage, P::None);
    set(r0::downdamage, "downdamage", C::Damage, P::None);
    set(r0::external_mot, "external_mot", C::Others, P::None);
    set(r0::request_mot, "request_mot", C::Others, P::None);
    set(r0::entry_stage, "entry_stage", C::Others, P::None);
    set(r0::entry_stage_wait, "entry_stage_wait", C::Others, P::None);
    set(r0::ringout, "ringout", C::Others, P::None);
    set(r0::ringout_shake2, "ringout_shake2", C::Others, P::None);
    set(r0::ringout_shake3, "ringout_shake3", C::Others, P::None);
    set(r0::return_stage, "return_stage", C::Others, P::None);
    set(r0::gameover_wait, "gameover_wait", C::Others, P::None);
    return rows;
}

constexpr std::array<StateRow, AppCharacterBase::STATE_NUM> STATE_TABLE = MakeStateTable();

constexpr bool IsValid(r0 state) {
    return Index(state) >= 0 && Index(state) < AppCharacterBase::STATE_NUM;
}

constexpr bool IsMotionState(r0 state) {
    return state == r0::external_mot || state == r0::request_mot;
}

// The range runs from damage through the blow states and damage_grapple to downfall; external_mot
// counts as well, although its category in the table is Others.
constexpr bool IsHitReaction(r0 state) {
    return InRange(state, r0::damage, r0::downfall) || state == r0::external_mot;
}

// downfall belongs both to this range and to the hit reactions, so IsDamaged and IsDownAction are
// true together there.
constexpr bool IsDown(r0 state) {
    return InRange(state, r0::downfall, r0::downdamage);
}

/// A state given as `Max` means the fighter's current one.
constexpr r0 Resolve(r0 given, r0 current) {
    return given == r0::Max ? current : given;
}

} // namespace

// ---- Requests -------------------------------------------------------------------------------------------------------

void AppCharacterBase::ChgState(r0 chg, bool bforced) {
    // One character's special attack is a grapple of its own.
    if ((chg == r0::attack_special || chg == r0::attack_special_air) && GetUniqueProcId() == 1)
        chg = r0::attack_special_zub00_1;
    // A repeat of the current state without force leaves the id alone, as there is nothing to
    // change.
    if (chg != m_r0 || bforced) ++m_r0_chg_id;
    // The last request before ExecuteState wins. In idle, asking for jump and then for idle
    // without force leaves nothing to do, and a force asked for earlier is dropped with it.
    m_r0_chg = chg;
    m_br0_chg_force = bforced;
}

// Instant-act partners go to requestwait and neither idle nor fall through here. CancelMove counts
// like standing on the ground, so with it set an airborne fighter goes to idle and not to fall.
void AppCharacterBase::ChgIdleOrFall(bool bforced) {
    if (IsPartner_InstantAct() || IsPartner_InstantActClone())
        ChgState(r0::requestwait, bforced);
    else if (CheckPlFlag(ePlState::Landing) || CheckPlFlag(ePlState::CancelMove))
        ChgState(r0::idle, bforced);
    else
        ChgState(r0::fall, bforced);
}

// Unlike ChgIdleOrFall this does not look at CancelMove: only the Landing flag leads to landing.
void AppCharacterBase::ChgLandingOrFall(bool bforced) {
    if (IsPartner_InstantAct() || IsPartner_InstantActClone())
        ChgState(r0::requestwait, bforced);
    else if (CheckPlFlag(ePlState::Landing))
        ChgState(r0::landing, bforced);
    else
        ChgState(r0::fall, bforced);
}

void AppCharacterBase::ChgActionPriority(r0 chg) {
    m_ActionPriority = IsValid(chg) ? STATE_TABLE[static_cast<size_t>(Index(chg))].priority : rPrio::None;
}

AppCharacterBase::eStateCategory AppCharacterBase::GetStateCategory(r0 state) const {
    // A partner in a motion state acts for its leader, so it shares the leader's category, all the way up.
    const AppCharacterBase* fighter = this;
    // Climbs while the fighter looked at is a partner in a motion state. A partner in request_mot
    // whose leader is in attack_smash gets AttackGroundSmash; if the leader is gone, the motion
    // state's own category, Others, is used.
    while (IsMotionState(state) && fighter->IsPartner()) {
        const std::shared_ptr<AppCharacterBase> leader = fighter->m_Leader.lock();
        if (!leader) break;
        state = leader->m_r0;
        fighter = leader.get();
    }
    return IsValid(state) ? STATE_TABLE[static_cast<size_t>(Index(state))].category : eStateCategory::Others;
}

// ---- The change step -----------------------------------------------------------------------------------------------

namespace {

using Handler = void (AppCharacterBase::*)(AppCharacterBase::r1);
using C = AppCharacterBase;

/// The handlers in state order; each is virtual, so a variant reaches its base state's handler through it.
constexpr std::array<Handler, AppCharacterBase::STATE_NUM> HANDLERS = {
    &C::r0_idle,
    &C::r0_requestwait,
    &C::r0_dash,
    &C::r0_brake,
    &C::r0_attack,
    &C::r0_attack2,
    &C::r0_attack3,
    &C::r0_attack4,
    &C::r0_attack5,
    &C::r0_attack6,
    &C::r0_attack7,
    &C::r0_attack8,
    &C::r0_attack9,
    &C::r0_attack10,
    &C::r0_attack_air,
    &C::r0_attack_air2,
    &C::r0_attack_air3,
    &C::r0_attack_air4,
    &C::r0_attack_air5,
    &C::r0_attack_air6,
    &C::r0_attack_air7,
    &C::r0_attack_air8,
    &C::r0_attack_air9,
    &C::r0_attack_air10,
    &C::r0_attack_smash,
    &C::r0_attack_smash2,
    &C::r0_attack_smash3,
    &C::r0_attack_smash4,
    &C::r0_attack_smash5,
    &C::r0_attack_smash6,
    &C::r0_attack_smash7,
    &C::r0_attack_smash8,
    &C::r0_attack_smash9,
    &C::r0_attack_smash10,
    &C::r0_attack_smash_air,
    &C::r0_attack_smash_air2,
    &C::r0_attack_smash_air3,
    &C::r0_attack_smash_air4,
    &C::r0_attack_smash_air5,
    &C::r0_attack_smash_air6,
    &C::r0_attack_smash_air7,
    &C::r0_attack_smash_air8,
    &C::r0_attack_smash_air9,
    &C::r0_attack_smash_air10,
    &C::r0_attack_special,
    &C::r0_attack_special2,
    &C::r0_attack_special3,
    &C::r0_attack_special4,
    &C::r0_attack_special5,
    &C::r0_attack_special6,
    &C::r0_attack_special7,
    &C::r0_attack_special8,
    &C::r0_attack_special9,
    &C::r0_attack_special10,
    &C::r0_attack_special_air,
    &C::r0_attack_special_air2,
    &C::r0_attack_special_air3,
    &C::r0_attack_special_air4,
    &C::r0_attack_special_air5,
    &C::r0_attack_special_air6,
    &C::r0_attack_special_air7,
    &C::r0_attack_special_air8,
    &C::r0_attack_special_air9,
    &C::r0_attack_special_air10,
    &C::r0_attack_special_zub00_1,
    &C::r0_attack_special_zub00_2,
    &C::r0_attack_special_zub00_3,
    &C::r0_attack_special_zub00_4,
    &C::r0_attack_grapple,
    &C::r0_appeal,
    &C::r0_step,
    &C::r0_stepback,
    &C::r0_jump,
    &C::r0_airjump,
    &C::r0_fall,
    &C::r0_landing,
    &C::r0_passivejump,
    &C::r0_evationsuccess,
    &C::r0_floor_getoff,
    &C::r0_damage,
    &C::r0_damage_blow,
    &C::r0_damage_blowdwon,
    &C::r0_damage_blowrise,
    &C::r0_damage_grapple,
    &C::r0_downfall,
    &C::r0_downup,
    &C::r0_down2up,
    &C::r0_down_roll,
    &C::r0_down_rollback,
    &C::r0_downdamage,
    &C::r0_external_mot,
    &C::r0_request_mot,
    &C::r0_entry_stage,
    &C::r0_entry_stage_wait,
    &C::r0_ringout,
    &C::r0_ringout_shake2,
    &C::r0_ringout_shake3,
    &C::r0_return_stage,
    &C::r0_gameover_wait,
};

} // namespace

// A state outside the table is passed over in silence. During a change ExecuteState comes through
// here three times: exit, enter, exec.
void AppCharacterBase::UpdateAction(r0 state, r1 chg) {
    if (!IsValid(state)) return;
    (this->*HANDLERS[static_cast<size_t>(Index(state))])(chg);
}

void AppCharacterBase::ExecuteState() {
    // The force flag makes this a change even when both states are equal, which is how a state is
    // restarted.
    if (m_r0 == m_r0_chg && !m_br0_chg_force) {
        UpdateAction(m_r0, r1::exec);
        return;
    }
    // An attached partner gets the same request, force included, and carries it out in its own
    // ExecuteState.
    if (const auto partner = GetPartner(); partner && partner->IsPartner_AttachType())
        partner->ChgState(m_r0_chg, m_br0_chg_force);

    // Both categories are worked out before the swap, because m_r0 no longer holds the old state
    // afterwards.
    const eStateCategory old_category = GetStateCategory(m_r0);
    const eStateCategory new_category = GetStateCategory(m_r0_chg);
    // A step within one category keeps the full-combo marks: attack to attack2 stays in
    // AttackGround, while attack to attack_air crosses over and clears them.
    if (old_category != new_category) {
        OnStateCategoryChanged(old_category, new_category);
        ClearFullComboCheck();
    }

    // The old handler still has its own work values here, and can read m_r0_chg to learn where the
    // fighter is going.
    UpdateAction(m_r0, r1::exit);
    m_r0_prev = m_r0;
    m_r0 = m_r0_chg;
    // Cleared before enter, so that a forced request made by the new handler survives until the
    // next call.
    m_br0_chg_force = false;
    ChgActionPriority(m_r0);
    // Has to lie between exit and enter: the old handler may still read these values, and the new
    // one may fill them.
    ResetStateWork(new_category);

    UpdateAction(m_r0, r1::enter);
    // The new state takes its first step in the same call, so no step is spent on the change
    // alone. It runs even if enter has asked for yet another state, which then waits for the next
    // call.
    UpdateAction(m_r0, r1::exec);
}

// Wipes what belongs to a single state, so that the next handler's enter starts from known values.
// Sequence flags that neither this nor ClearSeq_Move switches off carry over into the new state.
void AppCharacterBase::ResetStateWork(eStateCategory new_category) {
    m_PreInput = 0;
    m_bTimeUpdate = m_bAnimUpdate = m_bSeqUpdate = true;
    // Scratch values shared by the states; IsNoCameraInAction reads m_rf0 during a ring-out.
    m_ri0 = m_ri1 = m_ri2 = m_ri3 = 0;
    m_rf0 = m_rf1 = m_rf2 = m_rf3 = 0;

    ResetModelDecoration();
    // Shapes switched on by the old state must not stay active in the new one, so they go off and
    // lose their link to a damage shape.
    for (const auto& prim : m_AtkPrim_Seq) {
        if (!prim) continue;
        prim->SetActive(false);
        prim->SetDmgPrim(nullptr);
    }

    m_bSearchDmgEff = false;
    m_ComboEvent.EventType = eComboEventType::None;
    m_ComboEvent.Set = false;
    m_ComboEvent.NextNum = 0;
    m_ComboEvent.fTime = 0;
    m_ComboEvent.EndTime = 0;
    m_ComboEvent.LoopNum = 0;

    // The cancel windows close; a stiff time asked for by the last state starts now.
    for (int n = static_cast<int>(ePlSeqState::InvincibleSeq); n <= static_cast<int>(ePlSeqState::CancelActGrdStepSeq);
         ++n)
        OffPlSeqFlag(static_cast<ePlSeqState>(n));
    // The request lasts for one change: a state that sets ReqStiffTimeSeq makes its successor
    // stiff, and since the request is cleared below, the state after that is free unless it is
    // asked for again. While StiffTimeSeq is on, IsForbidReqAction is true.
    if (CheckPlSeqFlag(ePlSeqState::ReqStiffTimeSeq)) {
        OnPlSeqFlag(ePlSeqState::StiffTimeSeq);
        if (AppTimer* timer = Timer(eTimer::StiffTimeSeq)) timer->Clear(true);
    } else {
        OffPlSeqFlag(ePlSeqState::StiffTimeSeq);
    }
    OffPlSeqFlag(ePlSeqState::ReqStiffTimeSeq);
    OffPlSeqFlag(ePlSeqState::NoChkGroundCliffSeq);
    for (int n = static_cast<int>(ePlSeqState::DirLerpSpeedSeq);
         n <= static_cast<int>(ePlSeqState::CancelGmk_DmgThunder); ++n)
        OffPlSeqFlag(static_cast<ePlSeqState>(n));
    OffPlSeqFlag(ePlSeqState::CancelGmk_ForceMove);
    OffPlSeqFlag(ePlSeqState::CancelGmk_SpeedDown);
    OffPlSeqFlag(ePlSeqState::RegistPosRotSeq);
    OffPlSeqFlag(ePlSeqState::DontCatch);

    OffPlFlag(ePlState::CancelLanding);
    OffPlFlag(ePlState::CancelGravity);
    OffPlFlag(ePlState::OnceFloat);
    // Kept along a chain of damage states, such as damage_blow to downfall, and dropped on a
    // change to another category, such as downfall to down2up, which is in Others.
    if (new_category != eStateCategory::Damage) OffPlFlag(ePlState::NoRecavaryDamage);

    m_RotFrontWork.active = false;
    m_RotFrontWork.actived = false;
    ClearSeq_Move();

    m_RegistSeqPos = {};
    m_RegistSeqRot = Quaternion::IDENTITY;
    m_RegistSeqDir = {-1, 0, 0};
    m_fGravityAccRateSeq = 1;
    m_fGravityMaxRateSeq = 1;

    // Must follow the clearing above, which has just switched off the two flags these partners
    // need in each state.
    if (IsPartner_InstantAct() || IsPartner_InstantActClone()) {
        OnPlFlag(ePlState::CancelLanding);
        OnPlFlag(ePlState::CancelGravity);
    }
    if (const auto partner = GetPartner()) partner->SetPartnerChaceLeader(false);
    // The inertia rates return to the character's own values; without m_Param they stay as they
    // are.
    if (m_Param) {
        m_fInertiaRate_Ground = m_Param->InertiaLerpRate;
        m_fInertiaRate_Air = m_Param->InertiaLerpRate_AirN;
    }
}

// Which categories are involved plays no part here; ExecuteState has already found that they
// differ. The unique id tells the camera whose zoom to cancel.
void AppCharacterBase::OnStateCategoryChanged(eStateCategory /*current_category*/, eStateCategory /*next_category*/) {
    if (const auto anim = GetAnimationComponent()) anim->OnStateCategoryChanged();
    if (const auto camera = AppBattleManager::GetBattleCamera()) camera->CancelZoomIn(GetUniqID());
}

// ---- State hashes ---------------------------------------------------------------------------------------------------

void AppCharacterBase::CreateStateHashList() {
    m_StateHashList.emplace();
    for (int n = 0; n < STATE_NUM; ++n)
        m_StateHashList->emplace(static_cast<r0>(n), StringHash(STATE_TABLE[static_cast<size_t>(n)].name));
}

// Walks the states in order, so if two names shared a hash the lower state would win. Max means no
// match, but the attack predicates read Max as the current state, so check the result before
// passing it on to them.
AppCharacterBase::r0 AppCharacterBase::GetStateIndexByHash(int hash) const {
    if (!m_StateHashList) return r0::Max;
    for (int n = 0; n < STATE_NUM; ++n) {
        const auto found = m_StateHashList->find(static_cast<r0>(n));
        if (found != m_StateHashList->end() && found->second == hash) return static_cast<r0>(n);
    }
    return r0::Max;
}

// 0 stands for a state without a hash or a list that has not been built.
int AppCharacterBase::GetHashByStateIndex(r0 state) const {
    if (!m_StateHashList) return 0;
    const auto found = m_StateHashList->find(state);
    return found == m_StateHashList->end() ? 0 : found->second;
}

// ---- Flags ----------------------------------------------------------------------------------------------------------

namespace {

// Flags are grouped 32 to a word: flag 31 is in word 0, flag 37 in word 1. The calls below pass
// the full flag value along with the word number.
template <class Flag>
int WordOf(Flag st) {
    return static_cast<int>(st) / 32;
}

} // namespace

// Like the other flag setters below, this does nothing until Initialize has made the words, and
// again after Dispose.
void AppCharacterBase::OnPlFlag(ePlState st) {
    if (m_PlFlag) m_PlFlag->On(WordOf(st), st);
}

void AppCharacterBase::OffPlFlag(ePlState st) {
    if (m_PlFlag) m_PlFlag->Off(WordOf(st), st);
}

void AppCharacterBase::SetPlFlag(ePlState st, bool sw) {
    if (m_PlFlag) m_PlFlag->Set(WordOf(st), st, sw);
}

// Missing words read as a flag that is off.
bool AppCharacterBase::CheckPlFlag(ePlState st) const {
    return m_PlFlag && m_PlFlag->Check(WordOf(st), st);
}

void AppCharacterBase::OnPlSeqFlag(ePlSeqState st) {
    if (m_PlSeqFlag) m_PlSeqFlag->On(WordOf(st), st);
}

void AppCharacterBase::OffPlSeqFlag(ePlSeqState st) {
    if (m_PlSeqFlag) m_PlSeqFlag->Off(WordOf(st), st);
}

void AppCharacterBase::SetPlSeqFlag(ePlSeqState st, bool sw) {
    if (m_PlSeqFlag) m_PlSeqFlag->Set(WordOf(st), st, sw);
}

bool AppCharacterBase::CheckPlSeqFlag(ePlSeqState st) const {
    return m_PlSeqFlag && m_PlSeqFlag->Check(WordOf(st), st);
}

void AppCharacterBase::SetReadyToNext(ePlNetworkState state, bool flag) {
    if (m_PlNetworkFlag) m_PlNetworkFlag->Set(state, flag);
}

void AppCharacterBase::SetPlayerDirectionLeft(bool flag) {
    if (m_PlNetworkFlag) m_PlNetworkFlag->Set(ePlNetworkState::PlayerDirectionLeft, flag);
}

void AppCharacterBase::SetPlNetworkFlag(ePlNetworkState state, bool sw) {
    if (m_PlNetworkFlag) m_PlNetworkFlag->Set(state, sw);
}

int AppCharacterBase::GetPlNetworkFlagEntity() const {
    return m_PlNetworkFlag ? m_PlNetworkFlag->GetEntity() : 0;
}

int AppCharacterBase::GetPlFlagEntity(int num) const {
    return m_PlFlag ? m_PlFlag->GetEntity(num) : 0;
}

// Writes a whole word at once, so flags of that word set earlier through OnPlFlag are overwritten
// too. The num argument is a word number, not a flag.
void AppCharacterBase::SetPlFlagEntity(int num, int entity) {
    if (m_PlFlag) m_PlFlag->SetEntity(num, entity);
}

void AppCharacterBase::ClearSeq_Move() {
    OffPlSeqFlag(ePlSeqState::MoveSeq);
    // The angle outlives the move: it is put back after the rest of the record has returned to its
    // defaults.
    const Vector3 angle = m_MoveSeq.Angle;
    m_MoveSeq = {};
    m_MoveSeq.Angle = angle;
}

// ---- State predicates -----------------------------------------------------------------------------------------------

bool AppCharacterBase::IsJump() const {
    return m_r0 == r0::jump || m_r0 == r0::airjump || m_r0 == r0::passivejump;
}

// With chk_r0_chg a hit that is requested but not yet carried out counts too, so a caller need not
// wait for the next ExecuteState to notice it.
bool AppCharacterBase::IsDamaged(bool chk_r0_chg) const {
    return IsHitReaction(m_r0) || (chk_r0_chg && m_r0_chg != m_r0 && IsHitReaction(m_r0_chg));
}

bool AppCharacterBase::IsDownAction(bool chk_r0_chg) const {
    return IsDown(m_r0) || (chk_r0_chg && m_r0_chg != m_r0 && IsDown(m_r0_chg));
}

// bg admits the ground attacks and ba the air attacks; with both false the answer is false.
bool AppCharacterBase::IsNormalAttack(bool bg, bool ba, r0 r) const {
    r = Resolve(r, m_r0);
    return (bg && InRange(r, r0::attack, r0::attack10)) || (ba && InRange(r, r0::attack_air, r0::attack_air10));
}

bool AppCharacterBase::IsSmashAttack(bool bg, bool ba, r0 r) const {
    r = Resolve(r, m_r0);
    return (bg && InRange(r, r0::attack_smash, r0::attack_smash10)) ||
           (ba && InRange(r, r0::attack_smash_air, r0::attack_smash_air10));
}

bool AppCharacterBase::IsSpecialAttack(bool bg, bool ba, r0 r) const {
    r = Resolve(r, m_r0);
    // The zub00 states count as ground specials even when the request was for attack_special_air,
    // since ChgState swaps both special requests for attack_special_zub00_1.
    const bool ground = InRange(r, r0::attack_special, r0::attack_special10) ||
                        InRange(r, r0::attack_special_zub00_1, r0::attack_special_zub00_4);
    return (bg && ground) || (ba && InRange(r, r0::attack_special_air, r0::attack_special_air10));
}

// attack_grapple lies outside these ranges, so it is no attack here although its category is
// AttackGround.
bool AppCharacterBase::IsAttack(bool bg, bool ba, r0 r) const {
    return IsNormalAttack(bg, ba, r) || IsSmashAttack(bg, ba, r) || IsSpecialAttack(bg, ba, r);
}

bool AppCharacterBase::IsNoCameraInAction() const {
    return IsRingOut() && m_rf0 > 2.0f;
}

bool AppCharacterBase::IsRingOut() const {
    return InRange(m_r0, r0::ringout, r0::ringout_shake3);
}

// Either lock is enough: the fighter's own flag, or the stiff time that ResetStateWork carries
// over from the last state.
bool AppCharacterBase::IsForbidReqAction() const {
    return CheckPlFlag(ePlState::ForbidReqAction) || CheckPlSeqFlag(ePlSeqState::StiffTimeSeq);
}

bool AppCharacterBase::IsGetItemOK() const {
    switch (m_r0) {
        case r0::attack_special_zub00_1:
        case r0::attack_special_zub00_2:
        case r0::attack_special_zub00_3:
        case r0::attack_grapple:
        case r0::external_mot:
        case r0::return_stage: return false;
        // Asking with true also bars a fighter whose hit or fall is requested but not yet carried
        // out.
        default: return !IsForbidReqAction() && !IsDamaged(true) && !IsDownAction(true);
    }
}

// ---- Priorities -----------------------------------------------------------------------------------------------------

AppCharacterBase::rPrio AppCharacterBase::GetReactionPriority(AppAtkType::eReactionId nextReact,
                                                              eStateCategory atkcategory) const {
    using R = AppAtkType::eReactionId;
    // The category is that of the incoming attack, not of this fighter's state.
    const bool special =
        atkcategory == eStateCategory::AttackGroundSpecial || atkcategory == eStateCategory::AttackAirSpecial;
    // A NockBack gives DamageLow from an ordinary attack and DamageLowSp from a special; a Blow
    // gives DamageHigh or DamageHighSp. Reactions not listed give None.
    switch (nextReact) {
        case R::NockBack:
        case R::Down:
        case R::DragIn:
        case R::DragInNew: return special ? rPrio::DamageLowSp : rPrio::DamageLow;
        case R::Blow:
        case R::BlowRise:
        case R::BlowReflect_Y:
        case R::Blow_UniqueSp: return special ? rPrio::DamageHighSp : rPrio::DamageHigh;
        default: return rPrio::None;
    }
}

// True means that the armour holds. In attack_smash with the flag on it holds against attack but
// fails against attack_special; in attack it holds against both.
bool AppCharacterBase::CheckSuperArmor(const AppAtkPrim& chkAtkPrim) const {
    if (!CheckPlSeqFlag(ePlSeqState::SuperArmorSeq)) return false;
    // A smash swings wide open: a special attack breaks through its armour.
    const eStateCategory own = GetStateCategory(m_r0);
    // The category may come from a leader, so a partner in a motion state falls under the smash
    // rule while its leader is in a smash.
    if (own != eStateCategory::AttackGroundSmash && own != eStateCategory::AttackAirSmash) return true;
    const auto attack = static_cast<eStateCategory>(chkAtkPrim.GetCategory());
    return attack != eStateCategory::AttackGroundSpecial && attack != eStateCategory::AttackAirSpecial;
}
