// Whom the brain fights, and the reactions that interrupt its plan: a cut-in, an escape, an item worth fetching.

#include <algorithm>

#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuCmnParam.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "framework/util/vqRandom.h"

using AppCpu::eAreaType;
using AppCpu::eCharaFlag;
using AppCpu::eLevel;
using r0 = AppCharacterBase::r0;

namespace {

/// The spread of the routine review's interval.
constexpr float REVIEW_SPREAD = 3;
/// A target is kept this long before anything but the routine review may change it.
constexpr float TARGET_MIN_TIME = 2.5f;
/// A side that nobody targets is this much likelier to be chosen.
constexpr int UNTARGETED_WEIGHT = 30;

// Group 0 stands for no group, so two fighters with id 0 are not allies. A null fighter is not one
// either.
bool IsOwnGroup(int own_group, const AppCharacterBase* other) {
    return own_group != 0 && other && other->GetGroupId() == own_group;
}

float ClampRate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

// Asking for the fighter's own side does nothing. Asking for the side already targeted still
// restarts the routine timer and clears the far timer, but leaves OneTarget running, since that
// one measures time spent on a single target.
void AppCPUController::ChangeTarget(int target) {
    const auto cpu = AppBattleManager::GetCpuManager();
    if (!cpu || target == m_SideId) return;
    // This comparison needs the old target_side, so it has to come before m_NowCharaParam is
    // fetched again below.
    if (target != m_NowCharaParam.target_side) Restart(eTimer::OneTarget);
    // Without the common parameters the review comes at the spread alone.
    const float chk_time = m_ChangeTargetParam ? m_ChangeTargetParam->chk_time : 0;
    // With a chk_time of 10 the next routine change falls due somewhere between 7 and 13, which
    // keeps several brains from switching in step.
    Restart(eTimer::ChangeTaget, chk_time + Rand(-REVIEW_SPREAD, REVIEW_SPREAD));
    ResetStopped(eTimer::FarTarget);
    cpu->ChangeTarget(m_SideId, target);
    // The manager is told first and the snapshot read after it, so that the brain's own copy
    // reflects the new target at once.
    cpu->GetNowCharaParam(m_SideId, m_NowCharaParam);
    if (m_CpuParamList && !m_CpuParamList->ChangeTargetPlayer(target, m_NowTargetParam)) {
        m_CpuParamList->ClearTarget();
    }
}

// True asks the caller for a fresh choice of target; false means there is nothing more to do. A
// definite candidate is handled by is_chg: when set, the switch is made here and the answer is
// false, otherwise the answer is true and the target stays.
bool AppCPUController::IsChangeTarget(bool is_chg) {
    if (!m_ChangeTargetParam) return false;
    const AppCpuChangeTargetParam& prm = *m_ChangeTargetParam;
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (me.target_side < 0) return true;
    // Apart from having no target at all, no reason counts while the fighter is airborne or in the
    // middle of an attack.
    if (!me.Check(eCharaFlag::Landing) || me.Check(eCharaFlag::Attack) || me.Check(eCharaFlag::Sumash) ||
        me.Check(eCharaFlag::Special)) {
        return false;
    }
    if (Timer(eTimer::ChangeTaget).IsEnd() && !IsAttackState()) return true;
    // A request waits for the brain to leave its attack states, but NearInvi_Player does not. The
    // timer is restarted with a short end, so a choice that keeps the same target is not asked for
    // again on the next call.
    if ((me.Check(eCharaFlag::ReqChgTarget) && !IsAttackState()) || me.Check(eCharaFlag::NearInvi_Player)) {
        Restart(eTimer::ChangeTaget, Rand(1.5f, 3));
        return true;
    }
    // The time runs from the last restart of the routine timer. The checks above stand before this
    // gate and may therefore act sooner; the ones below may not.
    if (Timer(eTimer::ChangeTaget).GetTime() < TARGET_MIN_TIME) return false;

    const AppCpu::stCharaParam& ta = m_NowTargetParam;
    if (!ta.Check(eCharaFlag::Active)) return true;
    const auto& ta_chara = ta.chara;
    if (!ta_chara || ta.cur_state == r0::gameover_wait) return true;
    const auto cpu = AppBattleManager::GetCpuManager();
    // With two teams or fewer an invincible target is kept.
    if (ta_chara->IsInvincibleItem() && cpu && cpu->GetActiveTeamNum() > 2) return true;
    if (ta.Check(eCharaFlag::Ringout) && PctR(prm.ta_ringout_per)) return true;
    // Comparing with the previous state limits this roll to the moment the state changes, instead
    // of repeating it for as long as the ring-out lasts.
    if (me.Check(eCharaFlag::Ringout) && me.cur_state != m_PreCharaParam.cur_state && PctR(prm.my_ringout_per)) {
        return true;
    }
    if (Timer(eTimer::FarTarget).GetTime() >= prm.ta_far_time) {
        // Restarted before the roll, so a failed roll waits the full ta_far_time again rather than
        // being repeated on the next call. The near check below does the same.
        Restart(eTimer::FarTarget);
        if (PctR(prm.ta_far_per)) return true;
    }

    // The nearer fighter is tried first and the last attacker only if that gave nobody. -1 means
    // no candidate yet.
    int candidate = -1;
    // A fighter on side 0 is never taken as the nearer one.
    if (me.near_pl_side >= 1 && me.near_pl_side != me.target_side &&
        Timer(eTimer::NearTarget).GetTime() > prm.near_time) {
        const auto near = AppBattleManager::GetActivePlayer(me.near_pl_side);
        const AppCharacterBase* near_chara = near ? near->GetCharacter().get() : nullptr;
        if (me.group_id == 0 || !near_chara || near_chara->GetGroupId() != me.group_id) {
            Restart(eTimer::NearTarget);
            if (PctR(prm.near_per)) candidate = me.near_pl_side;
        }
    }
    if (candidate < 0 && me.Check(eCharaFlag::HitDamage) &&
        AppBattleManager::GetOwnerType(me.last_dmg_owner_id) == AppBattleManager::eOwnerType::Player) {
        // The damage record holds an owner id, which stands for a side only after the Player check
        // above has passed.
        const int attacker = AppBattleManager::GetOwnerUniqId(me.last_dmg_owner_id);
        const auto player = AppBattleManager::GetActivePlayer(attacker);
        const AppCharacterBase* attacker_chara = player ? player->GetCharacter().get() : nullptr;
        if (attacker != me.target_side && PctR(prm.damage_hit_per) &&
            (me.group_id == 0 || !attacker_chara || attacker_chara->GetGroupId() != me.group_id)) {
            candidate = attacker;
        }
    }
    if (candidate < 0) {
        // With no candidate, this timer is the last reason left to ask for a new choice.
        if (Timer(eTimer::OutGroundTarget).GetTime() > prm.out_ground_time) {
            Restart(eTimer::OutGroundTarget);
            return true;
        }
        return false;
    }
    if (!is_chg) return true;
    ChangeTarget(candidate);
    return false;
}

// Draws the new target by lot. Each side that can be fought gets a weight, and the draw falls on a
// side in proportion to it. The current target takes part too and may be drawn again.
void AppCPUController::CheckChangeTarget() {
    const auto cpu = AppBattleManager::GetCpuManager();
    const auto team = AppBattleManager::GetTeamManager();
    if (!m_ChangeTargetParam || !cpu || !team) return;
    const AppCpuChangeTargetParam& prm = *m_ChangeTargetParam;

    const AppCpuChangeTargetParam::stCheckParam* record = &prm.chk_default;
    const float hp_max = team->GetPlayerHpMax(m_SideId);
    // A team without a maximum counts as having no health and so falls into the low half. Exactly
    // 0.5 belongs to the high half. If the percent roll fails, the default record stays.
    const float hp = hp_max > 0 ? team->GetPlayerHp(m_SideId) / hp_max : 0;
    if (hp < 0.5f && PctR(prm.chk_hp_low.percent)) record = &prm.chk_hp_low;
    if (hp >= 0.5f && PctR(prm.chk_hp_high.percent)) record = &prm.chk_hp_high;

    std::array<int, 4> weight{};
    int total = 0;
    for (int side = 0; side < 4; ++side) {
        if (side == m_SideId) continue;
        const auto player = AppBattleManager::GetActivePlayer(side);
        const AppCharacterBase* chara = player ? player->GetCharacter().get() : nullptr;
        if (!chara) continue;
        const r0 state = chara->GetCurState();
        if (chara->IsRingOut() || state == r0::return_stage || state == r0::gameover_wait) continue;
        // A fighter in the air is passed over when its position has no ground to come down on,
        // while one that is standing skips this test.
        if (!chara->IsLanding() && CheckOutGroundTerminal(player->GetLocalPosition(), -1)) continue;
        if (IsOwnGroup(m_NowCharaParam.group_id, chara) || chara->IsInvincibleItem()) continue;
        using eCheckDist = AppCpuChangeTargetParam::eCheckDist;
        // Starting at 1 gives an eligible side some chance even without a bonus, and leaves 0 to
        // mark the sides that were skipped.
        int w = 1;
        if ((record->dist == eCheckDist::Near && side == m_NowCharaParam.near_pl_side) ||
            (record->dist == eCheckDist::Far && side == m_NowCharaParam.far_pl_side)) {
            w += record->dist_pt;
        }
        if (record->CheckHp(true, m_SideId, side)) w += record->hp_1st_pt;
        if (record->CheckHp(false, m_SideId, side)) w += record->hp_2nd_pt;
        if (record->CheckScore(true, m_SideId, side)) w += record->score_1st_pt;
        if (record->CheckScore(false, m_SideId, side)) w += record->score_2nd_pt;
        if (record->CheckStock(true, m_SideId, side)) w += record->stock_1st_pt;
        if (record->CheckStock(false, m_SideId, side)) w += record->stock_2nd_pt;
        if (cpu->GetTargetingNum(side) == 0) w += UNTARGETED_WEIGHT;
        weight[side] = w;
        total += w;
    }
    if (total < 1) return;
    // With weights 31 and 1 the total is 32: a draw of 30 picks the first side because 31 > 30,
    // and a draw of 31 picks the second because 32 > 31.
    const int g = vqRandom::vqEngineGenerator::Next(0, total);
    int running = 0;
    for (int side = 0; side < 4; ++side) {
        if (side == m_SideId || weight[side] == 0) continue;
        running += weight[side];
        if (running > g) {
            ChangeTarget(side);
            return;
        }
    }
}

// Judged by the brain's state, not the fighter's flags, so it already holds while a combo or smash
// is still closing in.
bool AppCPUController::IsAttackState() const {
    switch (m_CurState) {
        case eState::Combo:
        case eState::Smash:
        case eState::Special:
        case eState::ComboQuick:
        case eState::SmashQuick:
        case eState::ChargeCombo: return true;
        default: return false;
    }
}

bool AppCPUController::CheckCutInAction(eState& action) {
    AppTimer& timer = Timer(eTimer::CutInAction);
    if (!timer.IsEnd()) return false;
    // The level's figure is the chance of holding back. At 40, a random value of 39 returns here
    // and 40 goes on; 100 blocks the cut-in and 0 lets it through. The timer is untouched, so the
    // next call asks again.
    const int a = static_cast<int>(AppCpuManager::GetCpuLevelCutInPearcent(m_CpuLevel) * 100);
    if (a > 99 || (a >= 1 && a > m_RandamValTime)) return false;
    const eState x = m_CpuParamList ? m_CpuParamList->CheckAction_CutIn() : eState::None;
    if (x != eState::None) {
        action = x;
        timer.SetEndTime(5, 0);
        return true;
    }
    timer.SetEndTime(
        Rand(AppCpuManager::GetCpuLevelCutInTimeMin(m_CpuLevel), AppCpuManager::GetCpuLevelCutInTimeMax(m_CpuLevel)),
        0);
    return false;
}

// Adds up how urgent the threat is and rolls against it. Only a fighter that is waiting, moving or
// fetching an item may break off.
bool AppCPUController::CheckEscape() {
    if (static_cast<int>(m_CpuLevel) <= static_cast<int>(eLevel::Easy)) return false;
    switch (m_CurState) {
        case eState::Idle:
        case eState::Approach:
        case eState::Away:
        case eState::FrontStep:
        case eState::BackStep:
        case eState::CollectItem: break;
        default: return false;
    }
    if (!Timer(eTimer::EscapeInterval).IsEnd()) return false;

    const AppCpu::stCharaParam& me = m_NowCharaParam;
    int b = 0;
    if (me.Check(eCharaFlag::NowDangerArea)) {
        b = 30;
    } else if (me.Check(eCharaFlag::NowWarnArea)) {
        // Levels below Hard react just to an area they already stand in; the forecast areas count
        // from Hard upwards, and for less.
        b = 26;
    } else if (m_CpuLevel < eLevel::Hard) {
        return false;
    } else if (me.Check(eCharaFlag::FutureDangerArea)) {
        b = 20;
    } else if (me.Check(eCharaFlag::FutureWarnArea)) {
        b = 16;
    } else {
        return false;
    }
    if (const auto& area = me.hit_area) {
        if (AppBattleManager::GetOwnerType(area->owner_id) == AppBattleManager::eOwnerType::Player &&
            AppBattleManager::GetOwnerUniqId(area->owner_id) == me.target_side) {
            // An area made by the current target weighs more. Standing in danger from its smash
            // gives 30 + 35 + 23 = 88, which CalcCpuLevelVal then adjusts before the roll.
            b += 35;
        }
        switch (area->type) {
            case eAreaType::Attack: b += 15; break;
            case eAreaType::Sumash: b += 23; break;
            case eAreaType::Special: b += 45; break;
            case eAreaType::Damage: b += 15; break;
            case eAreaType::Bullet:
            case eAreaType::None: break;
        }
    }
    const float f = Lv(Rand(1, 1.8f));
    const int c = CalcCpuLevelVal(b, true);
    if (!PctR(c)) {
        // A failed roll also sets the interval, otherwise rolling on each call would soon make the
        // escape certain.
        Restart(eTimer::EscapeInterval, f);
        return false;
    }
    Restart(eTimer::EscapeInterval, Lv(Rand(2.2f, 4)) + 0.5f);
    return true;
}

bool AppCPUController::CheckCollectItem() {
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    if (!IsCpuFlag(eCpuFlag::ReqCheckCollectItem) && !me.Check(eCharaFlag::ReqItemSuperArmor)) return false;
    // The request is used up here. Refusals further down leave it cleared, so the item is not
    // weighed again until a new request, except where the flag is put back for a busy fighter.
    SetCpuFlag(eCpuFlag::ReqCheckCollectItem, false);
    if (IsCpuFlag(eCpuFlag::CollectingItem)) return true;
    // A super armour item is fetched without weighing distance or need.
    if (me.Check(eCharaFlag::ReqItemSuperArmor)) return true;
    if (m_CurState == eState::CollectItem) return false;
    const bool hp_item = me.Check(eCharaFlag::NearItem_RecvHp);
    if (!hp_item && !me.Check(eCharaFlag::NearItem_RecvSp)) {
        SetCpuFlag(eCpuFlag::CollectingItem, false);
        return false;
    }
    switch (m_CurState) {
        case eState::Idle:
        case eState::Approach:
        case eState::Away:
        case eState::FrontStep:
        case eState::BackStep: break;
        default:
            // Busy with an attack or a fall: the item is weighed once the fighter is free, not forgotten.
            SetCpuFlag(eCpuFlag::ReqCheckCollectItem, true);
            return false;
    }
    const AppCharacterBase* chara = Chara();
    if (!hp_item && chara && !chara->IsOpenAttackSp()) return false;
    const auto team = AppBattleManager::GetTeamManager();
    const auto cpu = AppBattleManager::GetCpuManager();
    const AppCpuCollectItem* prm = cpu ? cpu->GetCpuCollectItemParam() : nullptr;
    if (!team || !prm) return false;

    const float level = ClampRate(AppCpuManager::GetCpuItemRecoveryRate(m_CpuLevel));
    const float d = (me.near_item_pos - me.pos).Length();
    const float p = prm->prio_dist;
    float distance = 0;
    // Falls in two slopes that meet at p. With p = 10 and prio_dist_per = 0.4, a distance of 5
    // gives 1, 7.5 gives 0.7, 10 gives 0.4, 15 gives 0.2, and 20 or more gives 0.
    if (d <= p / 2) {
        distance = 1;
    } else if (d < p) {
        distance = 1 - (1 - prm->prio_dist_per) * (d - p / 2) / (p / 2);
    } else if (d < 2 * p) {
        distance = prm->prio_dist_per * (1 - (d - p) / p);
    }
    distance = ClampRate(distance);

    float need = 0;
    const int member = me.member_idx;
    if (hp_item) {
        const float hp_max = team->GetPlayerHpMax(m_SideId, member);
        const float q = hp_max > 0 ? team->GetPlayerHp(m_SideId, member) / hp_max : 0;
        if (q >= prm->hp_max) {
            need = 0;
        } else if (q <= prm->hp_min) {
            need = 1;
        } else {
            // Reached only with q strictly between the two limits, so the divisor is above zero.
            // With limits 0.2 and 0.8, a health share of 0.5 gives a need of 0.5.
            need = ClampRate(1 - (q - prm->hp_min) / (prm->hp_max - prm->hp_min));
        }
    } else {
        // The need is lowest at half the cooldown and rises toward both ends. With t = 20, sp_time
        // = 4 and a minimum of 0.2, s = 10 gives 0.2, s = 7 gives 0.6, and s = 4 or 16 gives 1.
        const float t = chara ? chara->GetMaxTimeParam(AppCharacterBase::eTimer::CoolTime_Sp) : 0;
        const float s = team->GetPlayerSp(m_SideId, member);
        const float h = t / 2;
        const float e = std::abs(s - h);
        const float span = h - prm->sp_time;
        need = e >= span || span <= 0 ? 1 : prm->sp_time_min_per + (1 - prm->sp_time_min_per) * e / span;
        need = std::clamp(need, prm->sp_time_min_per, 1.0f);
    }
    const float total = ClampRate((level + distance + need) / 3);
    // Rates of 0.5, 0.7 and 0.6 average 0.6, so a random value of 59 fetches the item and 61 does
    // not. The value is a stored member, not drawn here, so repeated calls agree until it changes.
    return static_cast<float>(m_RandamValTime) * 0.01f < total;
}

// Without a manager the answer is false, so the position counts as having ground.
bool AppCPUController::CheckOutGroundTerminal(Vector3 pos, int side) {
    const auto cpu = AppBattleManager::GetCpuManager();
    return cpu && cpu->CheckOutGroundTerminal(pos, side);
}
