/*
 * Passes battle message values through each encoder and its matching decoder. Encoding cuts small
 * numbers to one byte instead of failing, so range and length checks belong to the decoders, which
 * answer bad bytes with an empty result.
 */
#include <gtest/gtest.h>

#include "battle/fighter/combat/AppFighterMessage.h"

using namespace AppFighterMessage;

TEST(FighterMessage, EveryKeyIsFoundByItsNameAndNoOtherText) {
    for (const char* name :
         {"SCR", "Snh", "Sna", "Snl", "Snc", "Shh", "Sha", "GRr", "GRo", "GRs", "CON", "WOB", "blt"}) {
        const auto key = FindKey(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(name, KeyName(*key));
    }
    // Lookup is case-sensitive: this differs from a real key only in case.
    EXPECT_FALSE(FindKey("scr"));
    EXPECT_FALSE(FindKey(""));
    EXPECT_FALSE(FindKey("ITM"));
}

TEST(FighterMessage, NumbersTravelAsTheirLowByte) {
    const Bytes bytes = EncodeScore({7, 2, 300, true});
    ASSERT_EQ(4u, bytes.size());
    // 300 is 0x12C, so only 0x2C, or 44, is sent and decoding cannot restore the rest.
    EXPECT_EQ(44, static_cast<uint8_t>(bytes[2]));
    const auto score = DecodeScore(bytes);
    ASSERT_TRUE(score);
    EXPECT_EQ(7, score->score_id);
    EXPECT_EQ(2, score->side);
    EXPECT_EQ(44, score->damage);
    EXPECT_TRUE(score->finish);

    // A negative number does not survive the trip: -1 is sent as 0xFF and read back unsigned.
    EXPECT_EQ(255, DecodeScore(EncodeScore({0, 1, -1, false}))->damage);
    EXPECT_EQ(255, DecodeAudioHit(EncodeAudioHit({12, 3, -1}))->etc_index);
}

TEST(FighterMessage, AConditionCarriesItsWholeEndTimeBigEndian) {
    // Every byte differs, so a swapped or lost one shows.
    const int64_t end = 0x0102030405060708;
    const Bytes bytes = EncodeCondition({1, 12, end});
    // One byte each for the first two fields, then eight for the time, highest byte first at index
    // 2.
    ASSERT_EQ(10u, bytes.size());
    EXPECT_EQ(1, bytes[2]);
    EXPECT_EQ(8, bytes[9]);
    const auto condition = DecodeCondition(bytes);
    EXPECT_EQ(end, condition->end_time);
    EXPECT_EQ(12, condition->condition_id);
}

TEST(FighterMessage, APeersBadPayloadIsDropped) {
    // The length is given because a plain C string would end at the zero byte.
    EXPECT_FALSE(DecodeScore(Bytes("\x01\x01\x00", 3)));       // too short
    EXPECT_FALSE(DecodeScore(EncodeScore({13, 0, 0, false}))); // no such score
    EXPECT_FALSE(DecodeScore(EncodeScore({1, 4, 0, false})));  // no such side
    EXPECT_FALSE(DecodeAudioHit(EncodeAudioHit({1, -1, 0})));
    EXPECT_FALSE(DecodeGrapple(Bytes()));
    EXPECT_FALSE(DecodeGrapple(EncodeGrapple({9})));
    EXPECT_FALSE(DecodeCondition(EncodeCondition({5, 1, 0})));
    // Nine of the ten bytes: the end time lacks its last one.
    EXPECT_FALSE(DecodeCondition(EncodeCondition({0, 1, 0}).substr(0, 9)));
    EXPECT_FALSE(DecodeWobBullet(EncodeWobBullet({0, 1, 2, 0, 1}))); // no third member
    EXPECT_FALSE(DecodeWobBullet(EncodeWobBullet({4, 1, 0, 0, 1})));
    EXPECT_FALSE(DecodeHitBullet(EncodeHitBullet({4, 0, 0, 0})));
    EXPECT_FALSE(DecodeHitBullet(Bytes(3, '\0')));

    const auto wob = DecodeWobBullet(EncodeWobBullet({0, 1, 1, 5, 1}));
    ASSERT_TRUE(wob);
    EXPECT_EQ(5, wob->group_id);
    // 3 is the highest first value accepted, as 4 is refused above; the other fields simply wrap,
    // so 256 becomes 0.
    const auto hit = DecodeHitBullet(EncodeHitBullet({3, 300, -1, 256}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(44, hit->seq_idx);
    EXPECT_EQ(255, hit->mot_hash);
    EXPECT_EQ(0, hit->mot_chg_id);
}
