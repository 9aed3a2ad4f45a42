// Ring-out: a fighter that leaves the stage's rectangle loses a stock, and whoever knocked it out scores.

#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"

namespace {

using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using eStateCategory = AppCharacterBase::eStateCategory;
using eActionCount = AppTeamManager::eActionCount;
using eScore = AppBattleScore::eId;

using eRingOver = AppBattleStageManager::eRingOver;

/// Which edge of the ring-out rectangle, moved inwards by `margin`, the point is beyond.
eRingOver CheckRingOut(Vector3 pos, float margin) {
    // Without a stage there is no edge, so nobody can be ringed out.
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    return stage ? stage->CheckRingOut(pos, margin) : eRingOver::None;
}

// States in which a fighter doesn't move of its own will. external_mot belongs here because a
// grabbed fighter is put into it.
bool IsKnockedState(r0 state) {
    switch (state) {
        case r0::damage:
        case r0::damage_blow:
        case r0::damage_blowdown:
        case r0::damage_blowrise:
        case r0::damage_grapple:
        case r0::downfall:
        case r0::external_mot: return true;
        default: return false;
    }
}

bool IsBattleTimeOver() {
    const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager();
    // A battle without a time limit, or without a time manager, never runs out.
    return !AppBattleManager::IsTimeInfinity() && time && time->IsEnd();
}

} // namespace

// Tests the position, then settles stock, counts and scores, and at last requests the ring-out
// state. The flag set at the end makes this happen once per ring-out, so a new effect belongs
// before it.
void AppCharacterBase::CheckRingout() {
    if (CheckPlFlag(ePlState::CancelMove) || IsInvincibleAction() || IsPartner()) return;
    // Once the battle is decided, a late fall must not change stock or score any more.
    if (AppBattleManager::IsGameSetByStock() || IsBattleTimeOver()) return;
    if (AppBattleManager::IsTutorialNow()) {
        if (const auto tutorial = AppBattleManager::GetTutorial(); tutorial && tutorial->IsCompleted()) return;
    }
    // Set by an earlier pass through the end of this method. The state is requested again, but the
    // stock and the scores are not touched a second time.
    if (CheckPlFlag(ePlState::CancelRingOut)) {
        ChgState(r0::ringout, false);
        return;
    }
    if (IsSpecialAttack_zub00()) return;

    const Vector3 p = GetLocalPosition();
    // The margin moves the edges inwards, so the flag comes before the real ring-out: with a right
    // edge at 20 it is set from beyond 16, while the ring-out itself needs 20.
    if (CheckPlFlag(ePlState::DmgToRecvery) && CheckRingOut(p, 4.0f) != eRingOver::None) {
        OnPlFlag(ePlState::FrameOutToRecvery);
    }
    const eRingOver over = CheckRingOut(p, 0);
    if (over == eRingOver::None) return;
    // Jumping through the top is no ring-out; being knocked through it is.
    if (over == eRingOver::Top && !IsKnockedState(m_r0) && !(m_r0_chg != m_r0 && IsKnockedState(m_r0_chg))) return;

    r0 next = r0::ringout;
    // The stronger blow is tested first, so when both effects are registered the level 3 shake
    // wins.
    if (IsRegistEff(eEffectTable::BlowLv3)) {
        next = r0::ringout_shake3;
    } else if (IsRegistEff(eEffectTable::BlowLv2)) {
        next = r0::ringout_shake2;
    }

    // Under other rules a ring-out costs no stock, and a tutorial can keep the stock as well.
    if ((AppBattleManager::IsRule(AppBattleSetting::eBattleRule::Stock_Score) ||
         AppBattleManager::IsRule(AppBattleSetting::eBattleRule::StockOnly)) &&
        AppBattleManager::IsTutrialDecreaseStock(m_SideId)) {
        // Comes before the scoring, because IsEnableAddScore reads the stock that is left.
        DecreaseStock();
    }
    AppBattleManager::AddActionCount(m_SideId, m_MemberId, eActionCount::Ringout_Own);

    const bool net = AppBattleNetworkManager::IsActiveNet();
    // Only a fighter's hit credits its side: a floor's owner id names no side.
    const bool hit_by_side =
        CheckPlFlag(ePlState::DmgToRecvery) && m_LastDmgAtkPrim &&
        AppBattleManager::GetOwnerType(m_LastDmgAtkPrim->GetOwnerId()) == AppBattleManager::eOwnerType::Player &&
        AppBattleManager::GetOwnerUniqId(m_LastDmgAtkPrim->GetOwnerId()) < AppTeamManager::TEAM_MAX;
    if (hit_by_side) {
        const int attacker = AppBattleManager::GetOwnerUniqId(m_LastDmgAtkPrim->GetOwnerId());
        // The attacker's RING_OUT score is given here for any category; the finer one is only sent
        // over the network.
        AppBattleManager::AddScore(attacker, eScore::RING_OUT, 1.0f);
        // Stays empty for the category Others, which then earns neither an action count nor a
        // message.
        std::optional<std::pair<eActionCount, eScore>> credit;
        switch (static_cast<eStateCategory>(m_LastDmgAtkPrim->GetCategory())) {
            case eStateCategory::AttackGroundSmash:
            case eStateCategory::AttackAirSmash: credit = {eActionCount::Ringout_AtkH, eScore::RING_OUT_H}; break;
            case eStateCategory::AttackGroundSpecial:
            case eStateCategory::AttackAirSpecial: credit = {eActionCount::Ringout_AtkSp, eScore::RING_OUT_SP}; break;
            case eStateCategory::Others: break;
            default: credit = {eActionCount::Ringout_Atk, eScore::RING_OUT}; break;
        }
        if (credit) {
            AppBattleManager::AddActionCount(attacker, credit->first);
            // A smash by side 1 thus adds RING_OUT for side 1 on this client and sends RING_OUT_H
            // to side 1, whose fighter adds the score and the matching action itself.
            if (net) SendAddScore(attacker, static_cast<int>(credit->second), -1, false);
        }
    } else {
        // A fall of its own: every other side still in the battle scores.
        for (int side = 0; side < AppTeamManager::TEAM_MAX; ++side) {
            if (side == m_SideId || !AppBattleManager::IsActiveTeam(side)) continue;
            const auto player = AppBattleManager::GetActivePlayer(side);
            // A side whose fighter is itself out with no stock left gets nothing from this fall.
            if (!player || !player->GetCharacter() || !player->GetCharacter()->IsEnableAddScore()) continue;
            AppBattleManager::AddScore(side, eScore::RING_OUT_OWN, 1.0f);
        }
        // Sent to -1 with this side's number in it, by which the receiver on the same side knows
        // to skip the score.
        if (net) SendAddScore(-1, static_cast<int>(eScore::RING_OUT_OWN), -1, false);
        AppBattleManager::AddActionCount(m_SideId, m_MemberId, eActionCount::Ringout_Myself);
    }

    // From now on CheckRingout takes its short way out, until this flag is cleared.
    OnPlFlag(ePlState::CancelRingOut);
    ChgState(next, false);
}

void AppCharacterBase::DecreaseStock() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    if (!teams) return;
    const int stock = teams->GetTeamStock(m_SideId);
    // At 0 nothing is taken, so the stock can't go negative and the time of losing isn't
    // overwritten.
    if (stock <= 0) return;
    teams->SetTeamStock(stock - 1, m_SideId);
    // Only the last stock sets the time: going from 3 to 2 returns here, going from 1 to 0 goes
    // on.
    if (stock - 1 != 0) return;
    const bool net = AppBattleNetworkManager::IsActiveNet();
    // In a network battle the presumed server time is used instead of the local clock, so that the
    // moments of different clients can be compared.
    teams->SetTeamLoseTime(
        net ? AppNetContainer::GetInstance().GetPresumedServerTickTime(false) : Clock::GetUtcNow().Ticks(), m_SideId);
}

// Tells whether this fighter may still gain score. During a ring-out that depends on the stock:
// with 2 left before the fall 1 remains and it may, with 1 left before 0 remains and it may not.
bool AppCharacterBase::IsEnableAddScore() const {
    switch (m_r0) {
        case r0::gameover_wait: return false;
        case r0::ringout:
        case r0::ringout_shake2:
        case r0::ringout_shake3: {
            const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
            // Without a team manager the stock is unknown and the answer is no.
            return teams && teams->GetTeamStock(m_SideId) > 0;
        }
        default: return true;
    }
}
