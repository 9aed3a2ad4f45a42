#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/rows/CharacterRows.h"
#include "support/ContactSheet.h"
#include "support/DuelTest.h"

// Every attack of every fighter, played against a rival a unit in front and again against one behind. With
// VORPA_MOVE_SHEETS naming a folder, each move is also drawn frame by frame into a contact sheet there.

namespace {

using r0 = AppCharacterBase::r0;

enum class eButton { Attack, Smash, Special };

struct Move {
    const char* name;
    eButton button;
    bool air = false;
};

constexpr Move MOVES[] = {
    {"chain", eButton::Attack},     {"smash", eButton::Smash},           {"special", eButton::Special},
    {"air", eButton::Attack, true}, {"air-smash", eButton::Smash, true}, {"air-special", eButton::Special, true},
};

class Moves : public DuelTest, public testing::WithParamInterface<int> {
protected:
    /// Plays the move from a standing start, pressing on through the chain; the states the attacker went through.
    void Play(const Move& move, float gap, ContactSheet* sheet) {
        // The last move's victim may still be flying or getting up, or riding back from a fall off the floor.
        ASSERT_TRUE(StepUntilIdle(RIDE_BACK_FRAMES));
        Place(start, gap);
        ASSERT_NEAR(start.x + gap, victim->GetLocalPosition().x, 0.2f);
        seen.clear();
        if (move.air) {
            // Both leave the ground together, so that the rival is there to be hit at the same height.
            attacker->DecideJump();
            victim->DecideJump();
            Step(6);
        }
        switch (move.button) {
            case eButton::Attack: attacker->DecideAttack(); break;
            case eButton::Smash: attacker->DecideSmash(); break;
            case eButton::Special: attacker->DecideSpecial(); break;
        }
        for (int frame = 0; frame < LONGEST_MOVE && !(frame > 2 && IsBack()); ++frame) {
            if (move.button == eButton::Attack && (frame == 4 || frame == 14)) Press(0, eCommandID::A);
            if (sheet) {
                ContactSheet::Frame((attacker->GetLocalPosition() + victim->GetLocalPosition()) * 0.5f);
                sheet->Capture();
            }
            Step();
            seen.insert(attacker->GetCurState());
        }
    }

    /// Standing again, or falling with nothing more to do.
    bool IsBack() const {
        const r0 state = attacker->GetCurState();
        return state == r0::idle || state == r0::fall || state == r0::landing;
    }

    static constexpr int LONGEST_MOVE = 150;
    static constexpr int RIDE_BACK_FRAMES = 20 * 30;
    /// A heavy blow throws the rival off the plaza: it has a stock for every move.
    static constexpr int VICTIM_STOCK = 9;
    static constexpr float GAP = 1.4f;
    Vector3 start;
};

} // namespace

TEST_P(Moves, EveryAttackPlaysToItsEndAndHitsInFrontButNotBehind) {
    Face(GetParam(), KAIRO, GAP);
    // What a deck record gives: the chain's length, and the grappler its own special.
    attacker->GetParam()->ComboCount = 3;
    if (const auto row =
            AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(AppTableNameDef::MASTER_CHARA, GetParam()))
        attacker->GetParam()->UniqueProc_Id = row->btl_unique_proc_id;
    start = attacker->GetLocalPosition();
    Teams().SetTeamStock(VICTIM_STOCK, 1);
    const auto folder = ContactSheet::Folder();
    for (const Move& move : MOVES) {
        SCOPED_TRACE(move.name);
        ContactSheet sheet;
        Teams().SetPlayerHP(1000, 1, 0);
        Play(move, GAP, folder ? &sheet : nullptr);
        EXPECT_TRUE(IsBack()) << "the move ends";
        EXPECT_LT(Hp(1), 1000) << "and hits a rival in front";
        if (folder) EXPECT_TRUE(sheet.Write(*folder / (std::to_string(GetParam()) + "-" + move.name + ".png")));

        // Attacks turn toward a rival close by; without that turn the strike lands in front only.
        const float turn_width = attacker->GetParam()->SwitchAtkDir_Width;
        attacker->GetParam()->SwitchAtkDir_Width = 0;
        Teams().SetPlayerHP(1000, 1, 0);
        Play(move, -GAP, nullptr);
        EXPECT_EQ(1000, Hp(1)) << "but not one behind";
        attacker->GetParam()->SwitchAtkDir_Width = turn_width;
        StepUntilIdle();
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, Moves, testing::Values(2, 6, 10, 28, 31, 52, 58, 61),
                         [](const testing::TestParamInfo<int>& info) { return "Chara" + std::to_string(info.param); });
