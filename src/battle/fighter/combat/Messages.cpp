// The fighter's key-value messages of a network battle: what this client tells the others beyond the frame
// records, and what it does with theirs.

#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/combat/AppFighterMessage.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBullet.h"
#include "battle/projectile/AppBulletManager.h"
#include "battle/team/AppPlayer.h"
#include "net/realtime/AppNetParams.h"
#include "sound/AudioManager.h"

namespace {

using r0 = AppCharacterBase::r0;
using eKey = AppFighterMessage::eKey;
using eScore = AppBattleScore::eId;
using eActionCount = AppTeamManager::eActionCount;

/// The tracking projectile that a character's own blow leaves on its victim.
constexpr int BULLET_TRACKING_BLOW = 0x10E763F2;

// Without a network manager the message is dropped silently, so callers need no check of their
// own. The target is a team index, or -1 when the message is not meant for one team alone.
void Send(int target_team, eKey key, const Bytes& bytes) {
    if (AppBattleNetworkManager* net = AppBattleNetworkManager::Find()) {
        net->SendKeyValue(target_team, std::string(AppFighterMessage::KeyName(key)), bytes);
    }
}

/// The hit sounds and the commentary on another client's hit, as its own client played them.
void PlayHitSoundOf(eKey key, const AppFighterMessage::stAudioHit& hit) {
    using Vexa::AudioManager;
    // Snh and Sna share one sound. Shh and Sha share a call too, but there the flag tells them
    // apart.
    switch (key) {
        case eKey::Snh:
        case eKey::Sna: AudioManager::BattleAttackHit(); break;
        case eKey::Snl: AudioManager::BattleComboLastHit(hit.chara_id, hit.etc_index); break;
        case eKey::Snc: AudioManager::BattleComboAllHit(hit.chara_id); break;
        case eKey::Shh:
        case eKey::Sha: AudioManager::BattleBlowAttack(hit.chara_id, key == eKey::Sha); break;
        default: break;
    }
}

// Null when the side has no active player or that player has no character; callers must test it.
std::shared_ptr<AppCharacterBase> ActiveFighter(int side) {
    const auto player = AppBattleManager::GetActivePlayer(side);
    return player ? player->GetCharacter() : nullptr;
}

// Scores without a matching action, such as RING_OUT_OWN, give no value, and the receiver then
// counts nothing.
std::optional<eActionCount> ActionOfScore(eScore score) {
    switch (score) {
        case eScore::ATK_N: return eActionCount::AtkNormalHit;
        case eScore::ATK_N_AIR: return eActionCount::AtkNormal_AirHit;
        case eScore::ATK_BLOW: return eActionCount::AtkHardHit;
        case eScore::ATK_BLOW_AIR: return eActionCount::AtkHard_AirHit;
        case eScore::ATK_SP: return eActionCount::AtkSpecHit;
        case eScore::ATK_SP_AIR: return eActionCount::AtkSpec_AirHit;
        case eScore::RING_OUT: return eActionCount::Ringout_Atk;
        case eScore::RING_OUT_H: return eActionCount::Ringout_AtkH;
        case eScore::RING_OUT_SP: return eActionCount::Ringout_AtkSp;
        default: return std::nullopt;
    }
}

} // namespace

// The sender's own side travels along, so that the receiver can tell who was hit and can skip its
// own fall. Ring-outs pass -1 as damage.
void AppCharacterBase::SendAddScore(int target_team, int score_id, int damage, bool fn) {
    Send(target_team, eKey::SCR, AppFighterMessage::EncodeScore({score_id, m_SideId, damage, fn}));
}

// A key that names no known message is dropped here, before anything is encoded.
void AppCharacterBase::SendAudioAttackHit(const std::string& key, int charid, int team_index, int etc_index) {
    const std::optional<eKey> sound = AppFighterMessage::FindKey(key);
    if (!sound) return;
    Send(-1, *sound, AppFighterMessage::EncodeAudioHit({charid, team_index, etc_index}));
}

// First step of the hand-shake. Each grapple message carries only the side of its sender's role:
// GRr and GRs name the attacker, GRo the defender.
void AppCharacterBase::SendGrappleReq(int atk_team, int def_team) {
    Send(def_team, eKey::GRr, AppFighterMessage::EncodeGrapple({atk_team}));
}

// Goes back to the attacker and names the defender, so the attacker's client knows whose ids to
// set.
void AppCharacterBase::SendGrappleOK(int atk_team, int def_team) {
    Send(atk_team, eKey::GRo, AppFighterMessage::EncodeGrapple({def_team}));
}

void AppCharacterBase::SendGrappleStart(int atk_team, int def_team) {
    Send(def_team, eKey::GRs, AppFighterMessage::EncodeGrapple({atk_team}));
}

// Sends the end time rather than a duration, so a late message does not lengthen the condition;
// the receiver hands it to Add_ServerTime.
void AppCharacterBase::SendCondition(int other_team, int con_typeid, int64_t endtime) {
    Send(other_team, eKey::CON, AppFighterMessage::EncodeCondition({m_SideId, con_typeid, endtime}));
}

void AppCharacterBase::SendWobBullet(int atk_team, int def_team, int def_member, float atkrate, int gid) {
    // The rate travels as a whole number: 120.7 is sent as 120 and becomes 120.0 again at the
    // receiver.
    Send(-1, eKey::WOB,
         AppFighterMessage::EncodeWobBullet({atk_team, def_team, def_member, gid, static_cast<int>(atkrate)}));
}

void AppCharacterBase::SendHitBullet(int hit_owner, int seq_idx, int mot_hash, int mot_chg_id) {
    Send(-1, eKey::blt, AppFighterMessage::EncodeHitBullet({hit_owner, seq_idx, mot_hash, mot_chg_id}));
}

// Handles one message for this fighter. Unknown keys are ignored, and each case decodes its own
// payload and gives up when that fails, so a malformed message changes no state.
void AppCharacterBase::RecvKeyValue(const AppNetReceivedKeyValue& message) {
    const std::optional<eKey> key = AppFighterMessage::FindKey(message.m_key);
    if (!key) return;
    // A message without a value becomes an empty view, which leaves the verdict to the decoder of
    // its case.
    const ByteView bytes = message.m_value ? message.m_value->GetContent() : ByteView();

    switch (*key) {
        case eKey::SCR: {
            const auto score = AppFighterMessage::DecodeScore(bytes);
            // Once this player is ready to calculate the score, late hits no longer count, so the
            // totals can't move under the calculation.
            if (!score || (m_PlNetworkFlag && m_PlNetworkFlag->Check(ePlNetworkState::ReadyToCalcScore))) return;
            const auto id = static_cast<eScore>(score->score_id);
            // A fall's RING_OUT_OWN goes to -1 and names the faller's side. When side 0 falls, the
            // fighter of side 0 takes no score from it, while the others do if they may still
            // score.
            if (!(id == eScore::RING_OUT_OWN && score->side == m_SideId) && IsEnableAddScore()) {
                AppBattleManager::AddScore(m_SideId, id, 1.0f);
            }
            // The action is counted even when the score above was refused.
            if (const auto count = ActionOfScore(id)) AppBattleManager::AddActionCount(m_SideId, m_MemberId, *count);
            AppBattleUIController::SetDamageInfo(m_SideId, score->side, score->damage);
            return;
        }
        case eKey::Snh:
        case eKey::Sna:
        case eKey::Snl:
        case eKey::Snc:
        case eKey::Shh:
        case eKey::Sha:
            // The combo's last-hit sound picks by etc_index, so a value above 10 plays nothing;
            // the other sounds don't use the index and take any.
            if (const auto hit = AppFighterMessage::DecodeAudioHit(bytes);
                hit && (*key != eKey::Snl || hit->etc_index <= 10)) {
                PlayHitSoundOf(*key, *hit);
            }
            return;
        case eKey::GRr: {
            const auto grapple = AppFighterMessage::DecodeGrapple(bytes);
            // The defender's answer to a grab request. A request that names this fighter's own
            // side is ignored.
            if (!grapple || grapple->side == m_SideId) return;
            const auto attacker = ActiveFighter(grapple->side);
            // The attacker tested its own copy of this fighter; here the same rules run on the
            // defender's client, whose state may have moved on. On refusal no answer is sent.
            if (!attacker || !attacker->IsGrappleTargetOk(*this, grapple->side, m_SideId)) return;
            SendGrappleOK(grapple->side, m_SideId);
            m_GrappleAttackId = grapple->side;
            m_GrappleDeffenceId = m_SideId;
            // Both fighters get the same pair of ids. IsGrappleTargetOk then refuses a third
            // attacker, but would still accept a repeated request from this one.
            attacker->SetGrappleAttackId(grapple->side);
            attacker->SetGrappleDeffenceId(m_SideId);
            RequestExternalMot();
            return;
        }
        case eKey::GRo: {
            const auto grapple = AppFighterMessage::DecodeGrapple(bytes);
            // The reply counts only while the attacker is still in the first step of its grab
            // special. If it was hit or has moved on, the defender's ids stay untouched on this
            // client.
            if (!grapple || m_r0 != r0::attack_special_zub00_1) return;
            if (const auto defender = ActiveFighter(grapple->side)) {
                defender->SetGrappleAttackId(m_SideId);
                defender->SetGrappleDeffenceId(grapple->side);
            }
            return;
        }
        case eKey::GRs:
            // The payload only has to decode; its side is not used.
            if (AppFighterMessage::DecodeGrapple(bytes)) RequestExternalMot();
            return;
        case eKey::CON: {
            const auto condition = AppFighterMessage::DecodeCondition(bytes);
            // Partners skip this, so a leader and its partner don't both add the same condition.
            // The condition goes on the sender's fighter, not on the receiver.
            if (!condition || IsPartner() || condition->side == m_SideId) return;
            const auto fighter = ActiveFighter(condition->side);
            if (const auto manager = fighter ? fighter->GetCondition() : nullptr) {
                manager->Add_ServerTime(condition->condition_id, 1.0f, condition->end_time);
            }
            return;
        }
        case eKey::WOB: {
            const auto wob = AppFighterMessage::DecodeWobBullet(bytes);
            // The victim's own side skips the message, so the projectile isn't created a second
            // time there.
            if (!wob || wob->def_team == m_SideId) return;
            const auto attacker = ActiveFighter(wob->atk_team);
            // Without an active attacker the projectile still needs a direction, so left is used.
            const Vector3 front = attacker ? attacker->GetPlFront() : Vector3::LEFT;
            // Position and rotation are left at zero because the bullet is attached to the
            // victim's spine right after.
            const auto bullet = AppBattleManager::CreateBullet(
                BULLET_TRACKING_BLOW, wob->atk_team, wob->group_id, -1, Vector3::ZERO, Vector3::ZERO, front,
                Vector3::ONE, Vector3::ZERO, Vector3::ZERO, static_cast<float>(wob->atk_rate),
                static_cast<int>(eStateCategory::AttackGroundSpecial), -1, 0, -1);
            // Looked up by team and member rather than as the active player, since the message
            // names the one that was struck.
            const auto victim = AppBattleManager::GetPlayer(wob->def_team, wob->def_member);
            if (bullet && victim && victim->GetCharacter()) {
                bullet->Attach(victim->GetCharacter()->GetBoneTransSpine00(),
                               AppBullet::CalcAttackOwnId_Player(wob->def_team, wob->def_member));
            }
            return;
        }
        case eKey::blt: {
            const auto hit = AppFighterMessage::DecodeHitBullet(bytes);
            const auto bullets = AppBattleManager::GetBulletManager();
            // A hit reported for this fighter's own side is skipped; the client concerned already
            // knows of it.
            if (!hit || hit->hit_owner == m_SideId || !bullets) return;
            // Sequence index, motion hash and motion change id together pick out the same bullet
            // on each client. If it is already gone, nothing happens.
            if (const auto bullet = bullets->GetBulletSync(hit->seq_idx, hit->mot_hash, hit->mot_chg_id)) {
                bullet->SetHitSync(hit->hit_owner);
            }
            return;
        }
    }
}

// Writes the state request directly instead of calling ChgState. The change id goes up only when
// the fighter isn't in external_mot yet, so the GRs that follows an accepted GRr doesn't count as
// another change.
void AppCharacterBase::RequestExternalMot() {
    if (m_r0 != r0::external_mot) ++m_r0_chg_id;
    m_r0_chg = r0::external_mot;
    m_br0_chg_force = false;
}
