/*
 * Turns the fighter's messages into short byte strings and back. An encoder fills a zeroed payload
 * of fixed length, one byte per field at a fixed index, and the matching decoder reads the same
 * indices, so the two must be changed together. A decoder checks the length before it reads, then
 * checks the side and any other index it must limit, and answers none if one is out of range. The
 * payload does not hold its key: the receiver finds that with FindKey and picks the decoder by it.
 */
#include "battle/fighter/combat/AppFighterMessage.h"

#include <array>

#include "battle/core/AppBattleScore.h"
#include "battle/core/AppBattleSetting.h"
#include "schema/realtime/AppNetBitConverter.h"

namespace AppFighterMessage {

namespace {

// The order must match eKey, because FindKey and KeyName convert between position and enum value
// by a plain cast.
constexpr std::array<std::string_view, 13> KEY_NAMES = {"SCR", "Snh", "Sna", "Snl", "Snc", "Shh", "Sha",
                                                        "GRr", "GRo", "GRs", "CON", "WOB", "blt"};

// The lengths are exact for the encoders but a minimum for the decoders, which ignore extra bytes.
constexpr size_t SCORE_LENGTH = 4;
constexpr size_t AUDIO_LENGTH = 3;
constexpr size_t GRAPPLE_LENGTH = 1;
// Two single bytes, then eight for the end time.
constexpr size_t CONDITION_LENGTH = 10;
// Only the first five bytes are filled and the rest stay zero, yet the decoder still asks for all
// ten.
constexpr size_t WOB_LENGTH = 10;
constexpr size_t BULLET_LENGTH = 4;

/// A message of `length` zero bytes.
Bytes Payload(size_t length) {
    return Bytes(length, '\0');
}

// Keeps only the low byte: 300 is stored as 44, and -1 as 255, which also reads back as 255. The
// index is not checked, so it must lie inside the payload.
void Put(Bytes& bytes, size_t index, int value) {
    bytes[index] = static_cast<char>(ToByte(value));
}

// The cast through uint8_t matters where char is signed: byte 200 would otherwise read as -56 and
// pass the upper-bound checks below.
int At(ByteView bytes, size_t index) {
    return static_cast<uint8_t>(bytes[index]);
}

// An upper bound is enough because At gives 0 to 255, never a negative number.
bool IsSide(int side) {
    return side < AppBattleSetting::TEAM_MAX;
}

bool IsMember(int member) {
    return member < AppBattleSetting::MEMBER_MAX;
}

} // namespace

// The match is exact and respects case.
std::optional<eKey> FindKey(std::string_view key) {
    for (size_t i = 0; i < KEY_NAMES.size(); ++i) {
        if (KEY_NAMES[i] == key) return static_cast<eKey>(i);
    }
    return std::nullopt;
}

std::string_view KeyName(eKey key) {
    // A value outside the enum makes at() throw std::out_of_range.
    return KEY_NAMES.at(static_cast<size_t>(key));
}

Bytes EncodeScore(const stScore& score) {
    Bytes bytes = Payload(SCORE_LENGTH);
    Put(bytes, 0, score.score_id);
    Put(bytes, 1, score.side);
    Put(bytes, 2, score.damage);
    Put(bytes, 3, score.finish ? 1 : 0);
    return bytes;
}

Bytes EncodeAudioHit(const stAudioHit& hit) {
    Bytes bytes = Payload(AUDIO_LENGTH);
    Put(bytes, 0, hit.chara_id);
    Put(bytes, 1, hit.team_index);
    Put(bytes, 2, hit.etc_index);
    return bytes;
}

Bytes EncodeGrapple(const stGrapple& grapple) {
    Bytes bytes = Payload(GRAPPLE_LENGTH);
    Put(bytes, 0, grapple.side);
    return bytes;
}

Bytes EncodeCondition(const stCondition& condition) {
    Bytes bytes = Payload(CONDITION_LENGTH);
    Put(bytes, 0, condition.side);
    Put(bytes, 1, condition.condition_id);
    AppNetBitConverter::SetBytes(bytes, 2, condition.end_time);
    return bytes;
}

Bytes EncodeWobBullet(const stWobBullet& bullet) {
    Bytes bytes = Payload(WOB_LENGTH);
    Put(bytes, 0, bullet.atk_team);
    Put(bytes, 1, bullet.def_team);
    Put(bytes, 2, bullet.def_member);
    Put(bytes, 3, bullet.group_id);
    Put(bytes, 4, bullet.atk_rate);
    return bytes;
}

Bytes EncodeHitBullet(const stHitBullet& bullet) {
    Bytes bytes = Payload(BULLET_LENGTH);
    Put(bytes, 0, bullet.hit_owner);
    Put(bytes, 1, bullet.seq_idx);
    Put(bytes, 2, bullet.mot_hash);
    Put(bytes, 3, bullet.mot_chg_id);
    return bytes;
}

std::optional<stScore> DecodeScore(ByteView bytes) {
    if (bytes.size() < SCORE_LENGTH) return std::nullopt;
    // Only a byte of exactly 1 reads as a finish.
    const stScore score{At(bytes, 0), At(bytes, 1), At(bytes, 2), At(bytes, 3) == 1};
    if (score.score_id >= static_cast<int>(AppBattleScore::eId::_MAX) || !IsSide(score.side)) return std::nullopt;
    return score;
}

std::optional<stAudioHit> DecodeAudioHit(ByteView bytes) {
    if (bytes.size() < AUDIO_LENGTH) return std::nullopt;
    const stAudioHit hit{At(bytes, 0), At(bytes, 1), At(bytes, 2)};
    if (!IsSide(hit.team_index)) return std::nullopt;
    return hit;
}

std::optional<stGrapple> DecodeGrapple(ByteView bytes) {
    // The length test must come first, since the side is read from the payload in the same
    // condition.
    if (bytes.size() < GRAPPLE_LENGTH || !IsSide(At(bytes, 0))) return std::nullopt;
    return stGrapple{At(bytes, 0)};
}

std::optional<stCondition> DecodeCondition(ByteView bytes) {
    if (bytes.size() < CONDITION_LENGTH || !IsSide(At(bytes, 0))) return std::nullopt;
    return stCondition{At(bytes, 0), At(bytes, 1), AppNetBitConverter::ToInt64(bytes, 2)};
}

std::optional<stWobBullet> DecodeWobBullet(ByteView bytes) {
    if (bytes.size() < WOB_LENGTH) return std::nullopt;
    // The braces fill the record in the order its fields are declared, so reordering stWobBullet
    // would mix up the values.
    const stWobBullet bullet{At(bytes, 0), At(bytes, 1), At(bytes, 2), At(bytes, 3), At(bytes, 4)};
    if (!IsSide(bullet.atk_team) || !IsSide(bullet.def_team) || !IsMember(bullet.def_member)) return std::nullopt;
    return bullet;
}

std::optional<stHitBullet> DecodeHitBullet(ByteView bytes) {
    if (bytes.size() < BULLET_LENGTH || !IsSide(At(bytes, 0))) return std::nullopt;
    return stHitBullet{At(bytes, 0), At(bytes, 1), At(bytes, 2), At(bytes, 3)};
}

} // namespace AppFighterMessage
