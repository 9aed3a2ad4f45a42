#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Files.h"

/// The key-value messages by which the fighters of a network battle tell the other clients what the per-frame
/// records do not carry: scores, hit sounds, grapples, conditions and projectile hits. Every number goes as its low
/// byte, but for a condition's 64-bit end time. A message from a peer is read only when it is as long as its key
/// says and names sides, members and scores that exist; anything else is dropped.
namespace AppFighterMessage {

enum class eKey { SCR, Snh, Sna, Snl, Snc, Shh, Sha, GRr, GRo, GRs, CON, WOB, blt };

/// The key of a message, or none for a text that is not one of the fighter's.
std::optional<eKey> FindKey(std::string_view key);
std::string_view KeyName(eKey key);

/// The number every integer travels as.
constexpr uint8_t ToByte(int value) {
    return static_cast<uint8_t>(value & 0xFF);
}

/// "SCR": a score earned by the receiving side.
struct stScore {
    int score_id = 0;
    int side = 0; ///< The sender's.
    int damage = 0;
    bool finish = false;
};

/// The hit sounds: who hit, and for a combo's last hit its step.
struct stAudioHit {
    int chara_id = 0;
    int team_index = 0;
    int etc_index = -1;
};

/// "GRr", "GRo", "GRs": the one side each names.
struct stGrapple {
    int side = 0;
};

/// "CON": a condition gained by the sender, and when it ends in server time.
struct stCondition {
    int side = 0;
    int condition_id = 0;
    int64_t end_time = 0;
};

/// "WOB": a tracking projectile attached to a hit fighter.
struct stWobBullet {
    int atk_team = 0;
    int def_team = 0;
    int def_member = 0;
    int group_id = 0;
    int atk_rate = 0;
};

/// "blt": a synchronised projectile hit a side. The projectile's numbers arrive as their low bytes.
struct stHitBullet {
    int hit_owner = 0;
    int seq_idx = 0;
    int mot_hash = 0;
    int mot_chg_id = 0;
};

Bytes EncodeScore(const stScore& score);
Bytes EncodeAudioHit(const stAudioHit& hit);
Bytes EncodeGrapple(const stGrapple& grapple);
Bytes EncodeCondition(const stCondition& condition);
Bytes EncodeWobBullet(const stWobBullet& bullet);
Bytes EncodeHitBullet(const stHitBullet& bullet);

/// Each answers none for a payload that is too short or names a side, member or score id that cannot be.
std::optional<stScore> DecodeScore(ByteView bytes);
std::optional<stAudioHit> DecodeAudioHit(ByteView bytes);
std::optional<stGrapple> DecodeGrapple(ByteView bytes);
std::optional<stCondition> DecodeCondition(ByteView bytes);
std::optional<stWobBullet> DecodeWobBullet(ByteView bytes);
std::optional<stHitBullet> DecodeHitBullet(ByteView bytes);

} // namespace AppFighterMessage
