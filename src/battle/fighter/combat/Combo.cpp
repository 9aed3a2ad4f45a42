// Attack chains: when the running attack moves to its next step, how long each family's chain is, and the combo
// counts that the hit sounds read.

#include <algorithm>
#include <array>
#include <cmath>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "base/Format.h"
#include "base/Hash.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/combat/AppComboChain.h"
#include "battle/team/AppPlayer.h"
#include "framework/vqSpeedRate.h"

namespace {

using r0 = AppCharacterBase::r0;
using eComboConnectType = AppCharacterBase::eComboConnectType;
using eComboEventType = AppCharacterBase::eComboEventType;

// States are compared by their position in r0, so the order of that enum carries meaning
// throughout this code.
int Index(r0 state) {
    return static_cast<int>(state);
}

// Both ends are included. It works only while the states of a family stand next to each other in
// r0.
bool InRange(r0 state, r0 first, r0 last) {
    return Index(state) >= Index(first) && Index(state) <= Index(last);
}

/// The step number 1 to 10 of a state of a family that starts at `first`.
int StepIn(r0 state, r0 first) {
    return Index(state) - Index(first) + 1;
}

/// The animation names of each family's chain, with their counts.
struct stFamily {
    // Pointers to members let one loop fill the fields of this fighter or copy them from its
    // leader.
    const char* pattern;
    float AppCharacterBase::* hit_max;
    float AppCharacterBase::* combo_max;
};

} // namespace

// Tests the pending combo event. None means that no event is set, Check that the fighter must keep
// waiting, and Connect that the next step may start; End and Grapple are passed on for their own
// events. Each call adds the player's delta time to the event, so a second call in the same frame
// would make its time run too fast.
AppCharacterBase::eComboConnectType AppCharacterBase::CheckComboConnect(bool bComboCount) {
    if (!m_ComboEvent.Set) return eComboConnectType::None;
    m_ComboEvent.fTime += vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);

    // Only the two button-driven events leave the switch and reach the combo limit at the bottom;
    // the others return their answer directly.
    bool input_step = false;
    switch (m_ComboEvent.EventType) {
        case eComboEventType::ReleaseEX: {
            const std::shared_ptr<AppController> controller = AppBattleManager::GetController(m_SideId);
            // Without a controller only the time counts.
            const bool held =
                !controller || !controller->GetBattleCommand() || controller->GetBattleCommand()->IsOnEX();
            // Waits while EX is held, but no longer than EndTime. Letting go earlier ends the wait
            // at once.
            if (held && m_ComboEvent.fTime < m_ComboEvent.EndTime) return eComboConnectType::Check;
            input_step = true;
            break;
        }
        case eComboEventType::InputAttack: {
            const std::shared_ptr<AppController> controller = AppBattleManager::GetController(m_SideId);
            const bool pressed = controller && controller->CheckInputAttackButton(false);
            // An m_PreInput of 1 counts as a press, so the step can connect without the button
            // being pressed in this frame.
            if (!pressed && m_PreInput != 1) return eComboConnectType::Check;
            input_step = true;
            break;
        }
        case eComboEventType::End: return eComboConnectType::End;
        case eComboEventType::Grappled: {
            // This side must be the one that grapples, and the victim's own ids must name the same
            // pair. Until both fighters agree, the event keeps waiting.
            if (m_GrappleAttackId != m_SideId || m_GrappleDeffenceId < 0) return eComboConnectType::Check;
            const auto victim = AppBattleManager::GetActivePlayer(m_GrappleDeffenceId);
            const auto fighter = victim ? victim->GetCharacter() : nullptr;
            if (!fighter || fighter->GetGrappleAttackId() != m_GrappleAttackId) return eComboConnectType::Check;
            return fighter->GetGrappleDeffenceId() == m_GrappleDeffenceId ? eComboConnectType::Grapple
                                                                          : eComboConnectType::Check;
        }
        case eComboEventType::Landing: return IsLanding() ? eComboConnectType::Connect : eComboConnectType::Check;
        case eComboEventType::LoopNum:
            // Connects once the normalized time has reached LoopNum.
            return m_ComboEvent.LoopNum <= GetNormalizedTime(0) ? eComboConnectType::Connect : eComboConnectType::Check;
        case eComboEventType::AtkHit: return IsHitAtkPrim() ? eComboConnectType::Connect : eComboConnectType::Check;
        case eComboEventType::Range: {
            const Vector3 own = GetLocalPosition();
            const Vector3 front = GetPlFront().Normalized();
            for (int team = 0; team < AppBattleManager::TEAM_MAX; ++team) {
                if (team == m_SideId || !AppBattleManager::IsActiveTeam(team)) continue;
                const auto player = AppBattleManager::GetActivePlayer(team);
                const auto other = player ? player->GetCharacter() : nullptr;
                // States from ringout on do not count as targets, which again relies on the order
                // of r0.
                if (!other || Index(other->GetCurState()) >= Index(r0::ringout)) continue;
                const Vector3 d = other->GetLocalPosition() - own;
                // A limit of 0 or less is switched off: with DistMin 0 and DistMax 3, anything up
                // to 3 away passes.
                if (m_ComboEvent.DistMax > 0 && d.Length() > m_ComboEvent.DistMax) continue;
                if (m_ComboEvent.DistMin > 0 && d.Length() < m_ComboEvent.DistMin) continue;
                // Without an angle, distance alone decides.
                if (m_ComboEvent.Angle <= 0) return eComboConnectType::Connect;
                // Rounding can push the dot product just past 1, where acos gives NaN and the
                // comparison below would fail for a target straight ahead.
                const float cosine = std::clamp(Dot(d.Normalized(), front), -1.0f, 1.0f);
                // acos answers in radians and without a sign, so Angle is compared in radians and
                // reaches equally far to both sides of the front.
                if (std::acos(cosine) <= m_ComboEvent.Angle) return eComboConnectType::Connect;
            }
            return eComboConnectType::Check;
        }
        case eComboEventType::Air: return IsLanding() ? eComboConnectType::Check : eComboConnectType::Connect;
        case eComboEventType::RandSelect: return eComboConnectType::Connect;
        default: return eComboConnectType::Check;
    }

    if (!input_step || !bComboCount) return eComboConnectType::Connect;
    // With a limit of 3, step 2 connects and step 3 waits. Outside the normal attack states the
    // current count is 0, which connects as long as the limit is at least 1.
    return GetCurentComboCount() >= CalculateComboCount() ? eComboConnectType::Check : eComboConnectType::Connect;
}

// Turns the fighter before an attack. Pad input takes priority over the target search, and -1 is
// returned in that case just as when no target is found; only the search can give a target's team
// index.
int AppCharacterBase::SwitchAtkDirection() {
    const std::shared_ptr<AppController> controller = AppBattleManager::GetController(m_SideId);
    if (controller && controller->CheckInputPad()) {
        const float x = controller->GetInputPadVector().x;
        const bool facing_right = m_CharacterDir.x >= 0;
        // The direction is changed only when it differs from the present facing.
        if (x < 0 && facing_right) ChangeCharacterDirection(Vector3::LEFT, false);
        if (x >= 0 && !facing_right) ChangeCharacterDirection(Vector3::RIGHT, false);
        return -1;
    }
    if (!m_Param) return -1;
    const int target =
        SearchTarget(0, m_Param->SwitchAtkDir_Width, true, m_Param->SwitchAtkDir_Height, false, false, 0, 0);
    if (target < 0) return -1;
    const auto player = AppBattleManager::GetActivePlayer(target);
    if (const auto other = player ? player->GetCharacter() : nullptr) {
        // A target at the same x counts as being on the right.
        const float dx = other->GetLocalPosition().x - GetLocalPosition().x;
        ChangeCharacterDirection(dx < 0 ? Vector3::LEFT : Vector3::RIGHT, false);
    }
    // The index is returned even if the target had no character to turn towards.
    return target;
}

// The character's base count plus the bonus of its calculated status: 3 and 1 give 4. Without
// parameters it is 0.
int AppCharacterBase::CalculateComboCount() const {
    if (!m_Param) return 0;
    const AppCharacterParam::AppCalculateStatus* calc = GetCalculateParam();
    return m_Param->ComboCount + (calc ? calc->ComboCount_Add : 0);
}

// The step number within the normal ground or air chain, so the third state of either gives 3.
// Smash and special attacks give 0.
int AppCharacterBase::GetCurentComboCount() const {
    if (InRange(m_r0, r0::attack, r0::attack10)) return StepIn(m_r0, r0::attack);
    if (InRange(m_r0, r0::attack_air, r0::attack_air10)) return StepIn(m_r0, r0::attack_air);
    return 0;
}

bool AppCharacterBase::IsFinishCombo() const {
    // The first test is needed because a limit of 0 would otherwise make every state outside the
    // normal chains count as a finish.
    return GetCurentComboCount() > 0 && GetCurentComboCount() >= CalculateComboCount();
}

// Picks the maximum that CalclateAttackHit stored for the family of the running state. States
// outside the families give 1.
float AppCharacterBase::GetAtkComboCount() const {
    if (InRange(m_r0, r0::attack, r0::attack10)) return m_N_ComboMax;
    if (InRange(m_r0, r0::attack_air, r0::attack_air10)) return m_NA_ComboMax;
    if (InRange(m_r0, r0::attack_smash, r0::attack_smash10)) return m_H_ComboMax;
    if (InRange(m_r0, r0::attack_smash_air, r0::attack_smash_air10)) return m_HA_ComboMax;
    // These four states lie outside the special's own range but share its count.
    if (InRange(m_r0, r0::attack_special, r0::attack_special10) ||
        InRange(m_r0, r0::attack_special_zub00_1, r0::attack_special_zub00_4)) {
        return m_Sp_ComboMax;
    }
    if (InRange(m_r0, r0::attack_special_air, r0::attack_special_air10)) return m_SpA_ComboMax;
    return 1;
}

// Lowers the flags but keeps their number, which is the length of the normal chain.
void AppCharacterBase::ClearFullComboCheck() {
    if (m_FullComboCheck) std::fill(m_FullComboCheck->begin(), m_FullComboCheck->end(), false);
}

// Raises the first flag still down, so they fill from front to back: after two calls on three
// flags, only the last is open. Further calls on a full list change nothing.
void AppCharacterBase::CountUpFullComboCheck() {
    if (!m_FullComboCheck) return;
    const auto first_open = std::find(m_FullComboCheck->begin(), m_FullComboCheck->end(), false);
    if (first_open != m_FullComboCheck->end()) *first_open = true;
}

bool AppCharacterBase::IsFullCombo() const {
    // all_of is true for an empty list, but CalclateAttackHit creates at least one flag. Without a
    // list the answer is false.
    return m_FullComboCheck &&
           std::all_of(m_FullComboCheck->begin(), m_FullComboCheck->end(), [](bool b) { return b; });
}

// With Set lowered, CheckComboConnect answers None until another event is set, and the zeroed
// fTime lets that event count its time from the start.
void AppCharacterBase::ClearComboEvent() {
    m_ComboEvent.EventType = eComboEventType::None;
    m_ComboEvent.Set = false;
    m_ComboEvent.NextNum = 0;
    m_ComboEvent.fTime = 0;
    m_ComboEvent.EndTime = 0;
    m_ComboEvent.LoopNum = 0;
}

// Adds one family's chain to the counts passed in and leaves them as they are when there is no
// animation component. The caller must therefore set them to zero first if it wants the chain
// alone.
void AppCharacterBase::Calculate_ComboChaine(const std::string& namestr, int currentnum, int& combo_count,
                                             int& hit_count, bool& inbc, bool bNext) {
    const Ref<vqAnimationEngine::App3DAnimationComponent> anim = GetAnimationComponent();
    if (!anim) return;
    // The partner's hits count for the leader's steps that call it.
    AppComboChain::PartnerHits partner_hits;
    // The lambda holds its own shared pointer, so the partner stays alive during the walk. Without
    // a partner the function stays empty, and Calculate then skips the requests.
    if (const std::shared_ptr<AppCharacterBase> partner = GetPartner()) {
        partner_hits = [partner](const stSeqParam_RequestPartner& request) {
            const auto partner_anim = partner->GetAnimationComponent();
            if (!partner_anim) return 0;
            // This action names its animation directly. For other actions the hash is turned into
            // one of the partner's states, and that state into an attack animation.
            if (request.req_actionhash == StringHash("request_mot")) return partner_anim->GetHitCount(request.req_anim);
            return partner_anim->GetHitCount(
                GetAttackAnimbyState(partner->GetStateIndexByHash(request.req_actionhash)));
        };
    }
    // The flag goes in with the counts, so one that is already true stays true.
    AppComboChain::stCount count{combo_count, hit_count, inbc};
    AppComboChain::Calculate(*anim, namestr, currentnum, count, bNext, partner_hits);
    combo_count = count.combo_count;
    hit_count = count.hit_count;
    inbc = count.inbc;
}

// Attack hit counts

void AppCharacterBase::CalclateAttackHit() {
    // Measures the chains once and stores their hit and step maxima, which GetAtkComboCount and
    // the full-combo flags build on.
    if (!GetAnimationComponent()) return;
    // The order matters: the loop below uses entry 0 to size the full-combo flags and entries 4
    // and 5 for the two cinematic flags.
    static constexpr std::array<stFamily, 6> FAMILIES = {{
        {"Attack{0}", &AppCharacterBase::m_N_HitMax, &AppCharacterBase::m_N_ComboMax},
        {"AttackAir{0}", &AppCharacterBase::m_NA_HitMax, &AppCharacterBase::m_NA_ComboMax},
        {"AttackHard{0}", &AppCharacterBase::m_H_HitMax, &AppCharacterBase::m_H_ComboMax},
        {"AttackHardAir{0}", &AppCharacterBase::m_HA_HitMax, &AppCharacterBase::m_HA_ComboMax},
        {"AttackSpec{0}", &AppCharacterBase::m_Sp_HitMax, &AppCharacterBase::m_Sp_ComboMax},
        {"AttackSpecAir{0}", &AppCharacterBase::m_SpA_HitMax, &AppCharacterBase::m_SpA_ComboMax},
    }};
    // A partner takes over its leader's numbers, so the leader must have been calculated first. It
    // returns before the flags below are touched.
    if (const std::shared_ptr<AppCharacterBase> leader = GetLeader(); IsPartner() && leader) {
        for (const stFamily& family : FAMILIES) {
            this->*family.hit_max = (*leader).*family.hit_max;
            this->*family.combo_max = (*leader).*family.combo_max;
        }
        return;
    }
    // Both must be lowered here because the walk only ever raises them, and an old true would
    // survive a new calculation.
    m_bStartBC_SP = false;
    m_bStartBC_SPAir = false;
    for (size_t i = 0; i < FAMILIES.size(); ++i) {
        int combo = 0;
        int hits = 0;
        bool discarded = false;
        // Binds to the member itself for the two special families, so the walk writes straight
        // into it; for the others the result is thrown away.
        bool& inbc = i == 4 ? m_bStartBC_SP : i == 5 ? m_bStartBC_SPAir : discarded;
        Calculate_ComboChaine(FAMILIES[i].pattern, 1, combo, hits, inbc, true);
        // Steps with 1, 1 and 4 hits store 6 here and 3 below. An empty chain stores 1 in both, so
        // the maxima are never 0.
        this->*FAMILIES[i].hit_max = static_cast<float>(hits == 0 ? 1 : hits);
        this->*FAMILIES[i].combo_max = static_cast<float>(combo == 0 ? 1 : combo);
        // Must follow the line that stores m_N_ComboMax, which sets the number of flags. Any
        // earlier flags are replaced by ones that are all down.
        if (i == 0) m_FullComboCheck.emplace(static_cast<size_t>(m_N_ComboMax), false);
    }
    if (GetUniqueProcId() == 1) {
        // Only the cinematic flag matters here; the counts are dropped. With bNext false each
        // animation is looked at alone, and the loop stops at the first one that raises the flag.
        for (int n = 1; n <= 4 && !m_bStartBC_SP; ++n) {
            int combo = 0;
            int hits = 0;
            Calculate_ComboChaine(Format("AttackSpecSuccess{0}", n), 1, combo, hits, m_bStartBC_SP, false);
        }
    }
}

// Gives the animation that belongs to an attack state, numbered from the family's first state. A
// state outside the six families gives an empty string.
std::string AppCharacterBase::GetAttackAnimbyState(r0 state) {
    const auto numbered = [state](r0 first, std::string_view base) {
        return Format("{0}{1}", base, StepIn(state, first));
    };
    if (InRange(state, r0::attack, r0::attack10)) return numbered(r0::attack, "Attack");
    if (InRange(state, r0::attack_air, r0::attack_air10)) return numbered(r0::attack_air, "AttackAir");
    // The first smash step has no number in its name, so it is handled before the numbered ones,
    // as StepName does for the chain walk.
    if (state == r0::attack_smash) return "AttackHard";
    // The range starts at the second state but the number is still counted from the first, so
    // attack_smash2 gives "AttackHard2".
    if (InRange(state, r0::attack_smash2, r0::attack_smash10)) return numbered(r0::attack_smash, "AttackHard");
    if (state == r0::attack_smash_air) return "AttackHardAir";
    if (InRange(state, r0::attack_smash_air2, r0::attack_smash_air10)) {
        return numbered(r0::attack_smash_air, "AttackHardAir");
    }
    if (InRange(state, r0::attack_special, r0::attack_special10)) return numbered(r0::attack_special, "AttackSpec");
    if (InRange(state, r0::attack_special_air, r0::attack_special_air10)) {
        return numbered(r0::attack_special_air, "AttackSpecAir");
    }
    return {};
}

bool AppCharacterBase::IsDanger() const {
    // Mid itself does not count; the test relies on the levels being declared in rising order.
    return GetBlowLevel() > eBlowLevel::Mid;
}
