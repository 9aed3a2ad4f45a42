// The team editor's rules on their own: a fighter's values with its cards, paging by touch, the typed name, where a
// chosen fighter or set of cards goes in a team, and what a tapped card does to the slots of the card selection.

#include <gtest/gtest.h>

#include <map>

#include "menus/character/AppCharaDetailData.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/team/AppTagEditMenuItem.h"
#include "menus/team/AppTagEditMenuSuppourtCardList.h"
#include "menus/team/AppTagEditMenuTouchInfo.h"
#include "menus/team/AppTagEditSubMenu.h"
#include "menus/team/AppTagNameEditWindow.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "support/TestTables.h"

using namespace AppDbTable;

namespace {

// The fighter and card kinds 1, 2 and 4 belong to WORKS and kind 3 to OTHER_WORKS, so kind 3 is
// the card whose skill must not reach the fighter.
constexpr int WORKS = 3;
constexpr int OTHER_WORKS = 4;

/// A fighter and cards of the game's own tables, with skills made for each case.
class TagParameters : public testing::Test {
protected:
    TagParameters() {
        InstallMasterTables();
        CharaRecord chara;
        chara.id = 7;
        chara.works_id = WORKS;
        chara.btl_init_abl_flg = 0; // Neither step, smash nor special.
        // Without any skill these rows show as "2/3" attacks and "1/3" air jumps. The maxima are
        // low enough for the tests to run into them.
        chara.btl_atk_num = 3;
        chara.btl_init_atk_num = 2;
        chara.btl_air_jump_max = 3;
        chara.btl_init_air_jump_num = 1;
        // This value itself appears in no expected result: without a special the cool time reads
        // "--", and with one the tests expect the shortest time that the skills give.
        chara.btl_cool_down_time_sp = 10;
        PutRows(std::vector{chara});

        std::vector<SupportCardRecord> kinds;
        // Naming std::pair on the first entry fixes the element type, which the plain braces after
        // it then take.
        for (const auto& [kind, works] : {std::pair{1, WORKS}, {2, WORKS}, {3, OTHER_WORKS}, {4, WORKS}}) {
            SupportCardRecord card;
            card.id = kind;
            card.works_id = works;
            // The link to Skill(), which files its skill under the same 100 + kind. A kind for
            // which a test makes no skill points to an id that tables does not hold.
            card.skill_id = 100 + kind;
            kinds.push_back(card);
        }
        PutRows(kinds);
    }

    // Defence is half the attack, rounded down, so the two values differ and a mix-up between them
    // would show. Calc() passes 100, which gives a defence of 50.
    std::shared_ptr<AppCharaDetailData> Fighter(int attack) {
        const auto row = Make<AppUserCharaData>();
        row->chara_id = 7;
        row->m_btl_attack = attack;
        row->m_btl_defence = attack / 2;
        return std::make_shared<AppCharaDetailData>(row.get());
    }

    static std::shared_ptr<AppSupportCardDetailData> Card(int kind, int attack) {
        AppUserSupportCardData row;
        row.id = 900 + kind;
        row.support_card_id = kind;
        row.m_btl_attack = attack;
        row.m_btl_defence = attack;
        auto card = std::make_shared<AppSupportCardDetailData>(row);
        // Set again on the detail data, so the card has exactly the given values whatever its
        // constructor derives from the row.
        card->m_btl_attack = attack;
        card->m_btl_defence = attack;
        return card;
    }

    /// The skill of card kind `kind`, from the start of a battle unless said otherwise, with its condition effect.
    void Skill(int kind, const CondEffRecord& effect, int eff_param_type = 1, int skill_cond_type = 1) {
        // Builds the chain from card to effect: the card's skill_id finds the skill, and the
        // skill's eff_param_val holds the effect's id as a float. The default types make a skill
        // that counts for the fighter's values; a test passes others to get one that must be
        // ignored.
        const auto skill = Make<AppMasterSkillData>();
        skill->id = 100 + kind;
        skill->eff_param_type = eff_param_type;
        skill->skill_cond_type = skill_cond_type;
        skill->eff_param_val = static_cast<float>(effect.id);
        tables.skills[skill->id] = skill;
        const auto row = Make<AppMasterCondEffData>();
        static_cast<CondEffRecord&>(*row) = effect;
        // Effects are filed by their own id, so skills may share one, but two different effects
        // with the same id would replace each other.
        tables.effects[effect.id] = row;
    }

    // Uses the fixture's tables, so the result depends on the skills made by the test and not on
    // those of the master data. The list needs three entries, with null for an empty slot.
    AppTagEditMenuItem::stTagParameter Calc(std::vector<std::shared_ptr<AppSupportCardDetailData>> cards) {
        return AppTagEditMenuItem::CalcTagParameter(Fighter(100), cards, tables);
    }

    AppTagEditMenuItem::stSkillTables tables;
};

// The other fields keep their defaults, so a test sets just the ones it is about.
CondEffRecord Effect(int id) {
    CondEffRecord effect;
    effect.id = id;
    return effect;
}

TEST_F(TagParameters, CardsAddTheirValuesAndOnlyThoseOfTheFightersWorksLendTheirSkills) {
    CondEffRecord more_attacks = Effect(1);
    more_attacks.atk_num_add = 1;
    more_attacks.abl_enable_flg = 0b011; // Step and smash.
    Skill(1, more_attacks);
    Skill(2, more_attacks);
    Skill(3, more_attacks); // Of another works.

    // Values add up for all three cards: attack 100 + 10 + 20 + 30 = 160 and defence 50 + 10 + 20
    // + 30 = 110. Skills count for kinds 1 and 2 alone, which makes 2 + 1 + 1 = 4 attacks, cut to
    // the maximum of 3.
    const auto values = Calc({Card(1, 10), Card(2, 20), Card(3, 30)});
    EXPECT_EQ(values.attack, "160");
    EXPECT_EQ(values.deffence, "110");
    EXPECT_EQ(values.attack_num, "3/3") << "two matching cards add one each, up to the maximum";
    EXPECT_EQ(values.jump_num, "1/3");
    EXPECT_EQ(values.dash_enable, "Yes");
    EXPECT_EQ(values.blow_enable, "Yes");
    EXPECT_FALSE(values.enable_sp);
    EXPECT_EQ(values.cool_time, "--");

    // The cap above would hide a third skill being counted, so the card of the other works is
    // tried alone: its 30 attack counts, but the attacks stay at 2 and the step stays off.
    const auto other_works_only = Calc({Card(3, 30), nullptr, nullptr});
    EXPECT_EQ(other_works_only.attack, "130");
    EXPECT_EQ(other_works_only.attack_num, "2/3");
    EXPECT_EQ(other_works_only.dash_enable, "No");
}

TEST_F(TagParameters, ASpecialComesWithTheShortestCoolTimeAndOtherSkillsChangeNothing) {
    CondEffRecord special = Effect(1);
    special.abl_enable_flg = 0b100;
    special.sp_time_sec = 8;
    special.air_jump_add = 5;
    // Copies the flag and the air jumps too, so both cards grant the special. The id has to
    // change, or this effect would replace the first one in the tables.
    CondEffRecord slower = special;
    slower.id = 2;
    slower.sp_time_sec = 12;
    Skill(1, special);
    Skill(2, slower);
    CondEffRecord unused = Effect(4);
    unused.atk_num_add = 1;
    // Belongs to the fighter's works, so its type is the one thing that keeps it out. Had it
    // counted, the attacks would read "3/3".
    Skill(4, unused, 2, 1); // Not an effect on the values.

    // The cool time is the smaller of 8 and 12. The air jumps come to 1 + 5 + 5 = 11 and are cut
    // to 3.
    const auto values = Calc({Card(1, 0), Card(2, 0), Card(4, 0)});
    EXPECT_TRUE(values.enable_sp);
    EXPECT_EQ(values.cool_time, "8");
    EXPECT_EQ(values.jump_num, "3/3");
    EXPECT_EQ(values.attack_num, "2/3");
    EXPECT_EQ(values.dash_enable, "No");

    // A missing fighter gives a result whose attack holds no value, so nothing is calculated from
    // the cards alone.
    EXPECT_FALSE(AppTagEditMenuItem::CalcTagParameter(nullptr, {Card(1, 0), nullptr, nullptr}, tables).attack);
    EXPECT_FALSE(Calc({Card(1, 0)}).attack) << "fewer than three slots";
}

TEST(SkillLabels, ACardSlotsShortSkillKeepsWhenItActsAndLeavesOutOnlyTheWholeBattle) {
    InstallMasterTables();
    const auto skills = AppLocalDbUtil::QueryAll<AppMasterSkillData>();
    // Without any skill the loop below would pass without checking anything.
    ASSERT_TRUE(skills && skills.Length() > 0);
    for (const auto& skill : skills) {
        std::string expected = skill->description;
        // The full stop goes first, then everything from the phrase to the end. "Attack up for the
        // whole battle." becomes "Attack up", while a description with another time limit keeps it
        // and loses just its full stop.
        if (expected.ends_with('.')) expected.pop_back();
        if (const size_t whole = expected.find(" for the whole battle"); whole != std::string::npos)
            expected.erase(whole);
        EXPECT_EQ(skill->short_description, expected) << skill->name;
    }
}

// Two independent ways to turn a page: the speed over the last frame, or the distance from where
// the finger came down. The finger's direction and the result are opposite: moving to the right
// gives Left.
TEST(TagEditPaging, AFastLastFramePagesByItsSpeedAndASlowDragByItsDistance) {
    using eMoveDir = AppTagEditMenuTouchInfo::eMoveDir;
    // At this frame time a step of 1 pixel is 30 pixels a second, which leaves the decision to the
    // distance, and a step of 20 pixels is 600 a second, which pages although the finger has moved
    // just 100 in all.
    constexpr float FRAME = 1.0f / 30;
    const struct {
        const char* what;
        // The position one frame ago, the current one, and the one where the touch began. The slow
        // drags to the right differ by a single pixel, 1000 - 701 = 299 against 1000 - 700 = 300,
        // and so pin down the limit.
        float prev_x, x, touch_x;
        eMoveDir expected;
    } cases[] = {
        {"a slow drag of 299 pixels to the right", 999, 1000, 701, eMoveDir::None},
        {"a slow drag of 300 pixels to the right", 999, 1000, 700, eMoveDir::Left},
        {"a slow drag of 300 pixels to the left", 1001, 1000, 1300, eMoveDir::Right},
        {"a short swipe at 600 pixels a second to the right", 980, 1000, 900, eMoveDir::Left},
        {"a short swipe at 600 pixels a second to the left", 1020, 1000, 1100, eMoveDir::Right},
        {"a finger at rest", 1000, 1000, 1000, eMoveDir::None},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(AppTagEditMenuTouchInfo::DecideDirection(each.prev_x, each.x, FRAME, each.touch_x), each.expected)
            << each.what;
    }
}

TEST(TagNameEdit, ATypedNameLosesItsLeadingSpacesAndIsCutToTenCharactersWithAStarForAnEmoji) {
    // The leading spaces go before the cut and do not use up any of the ten characters, and the
    // emoji counts as one: "Tag*Team12345" is cut after "12". Cutting first would have left
    // "Tag*Team".
    EXPECT_EQ(AppTagNameEditWindow::CleanName("  Tag😀Team12345"), "Tag*Team12");
    EXPECT_EQ(AppTagNameEditWindow::CleanName("Twelve chars"), "Twelve cha");
    EXPECT_EQ(AppTagNameEditWindow::CleanName("  Ends  "), "Ends  ") << "trailing spaces stay";
    EXPECT_EQ(AppTagNameEditWindow::CleanName("\u3000Wide"), "Wide") << "a Japanese keyboard's space too";
    // A name of spaces alone ends up empty, the same result as typing nothing.
    EXPECT_EQ(AppTagNameEditWindow::CleanName("   "), "");
    EXPECT_EQ(AppTagNameEditWindow::CleanName(""), "");
}

/// The two rows of a team: a main fighter and a partner, each with three cards.
class DeckPlacement : public testing::Test {
protected:
    // Card ids that differ from the fighter ids used in the tests, so a mix-up between the two
    // shows. 0 stands for an empty card slot.
    static constexpr int64_t A = 11, B = 12, C = 13, D = 14, E = 15, F = 16;

    // Adds rows up to the wanted slot and numbers each by its index, then overwrites the content.
    // Calling it again for a slot resets that row, which lets one test run through several cases.
    void Set(int slot, int64_t chara, std::array<int64_t, 3> cards) {
        while (rows.GetCount() <= slot) {
            rows.Add(Make<AppUserDeckSetData>());
            rows[rows.GetCount() - 1]->deck_slot_idx = rows.GetCount() - 1;
        }
        rows[slot]->user_chara_id = chara;
        // CardOf() gives a reference to the card field and is assigned through. Cards() reads the
        // three fields by name, so a wrong mapping from index to field would show in the
        // comparisons.
        for (int card = 0; card < 3; ++card) AppTagEditSubMenu::CardOf(*rows[slot], card) = cards[card];
    }

    std::array<int64_t, 3> Cards(int slot) const {
        return {rows[slot]->user_support_card_id1, rows[slot]->user_support_card_id2,
                rows[slot]->user_support_card_id3};
    }

    AppTagEditSubMenu::DeckRows rows{2};
};

TEST_F(DeckPlacement, TheOtherFightersPlaceSwapsTheTwoWithTheirCardsAndTheirOwnPlaceChangesNothing) {
    using eCharaChange = AppTagEditSubMenu::eCharaChange;
    Set(0, 1, {A, B, C});
    Set(1, 2, {D, E, F});
    // Fighter 1 stands in row 0 and is chosen for row 1. Both rows change, and the cards travel
    // with their fighters.
    EXPECT_EQ(AppTagEditSubMenu::PlaceChara(rows, 1, 1), eCharaChange::Both);
    EXPECT_EQ(rows[0]->user_chara_id, 2);
    EXPECT_EQ(rows[1]->user_chara_id, 1);
    EXPECT_EQ(Cards(0), (std::array<int64_t, 3>{D, E, F}));
    EXPECT_EQ(Cards(1), (std::array<int64_t, 3>{A, B, C}));

    // After the swap fighter 1 already stands in row 1, so the same call now has nothing to do.
    EXPECT_EQ(AppTagEditSubMenu::PlaceChara(rows, 1, 1), eCharaChange::None);
    EXPECT_EQ(AppTagEditSubMenu::PlaceChara(rows, 0, 5), eCharaChange::One);
    EXPECT_EQ(rows[0]->user_chara_id, 5);
    EXPECT_EQ(Cards(0), (std::array<int64_t, 3>{D, E, F})) << "a new fighter takes over the cards of its place";
}

TEST_F(DeckPlacement, AChosenSetTakesCardsFromTheOtherFighterAndGivesBackWhatStoodThere) {
    // In the first case A stays with the main fighter while B and C drop out; B fills the place
    // that E left and C leaves the team. In the second C is handed over although it stood in
    // another slot than the one E goes to. In the third no card comes from the partner, whose row
    // stays as it is.
    const struct {
        const char* what;
        std::array<int64_t, 3> main, partner;
        AppTagEditSubMenu::CardIds chosen;
        std::array<int64_t, 3> main_after, partner_after;
    } cases[] = {
        {"E, A, 0 from A, B, C", {A, B, C}, {D, E, F}, {E, A, 0}, {E, A, 0}, {D, B, F}},
        {"E, 0, 0 from 0, 0, C", {0, 0, C}, {D, E, F}, {E, 0, 0}, {E, 0, 0}, {D, C, F}},
        {"its own cards reordered", {A, B, C}, {D, E, F}, {C, B, A}, {C, B, A}, {D, E, F}},
    };
    for (const auto& each : cases) {
        // Both rows are written anew, so no case builds on the result of the one before.
        Set(0, 1, each.main);
        Set(1, 2, each.partner);
        AppTagEditSubMenu::PlaceCardSet(rows, 0, each.chosen);
        EXPECT_EQ(Cards(0), each.main_after) << each.what;
        EXPECT_EQ(Cards(1), each.partner_after) << each.what;
    }

    // Leaves a team with one row. The empty result tells that no change was made.
    rows.Clear();
    Set(0, 1, {A, B, C});
    EXPECT_TRUE(AppTagEditSubMenu::PlaceCardSet(rows, 0, {D, 0, 0}).empty())
        << "a team without both rows is left alone";
}

// The status says which slot is being changed, and what stands in that slot decides between losing
// and exchanging. The texts ask for confirmation and add in red that some cards are removed from
// the partner, exchanged with the partner, or exchanged with the main fighter.
TEST_F(DeckPlacement, TheWarningNamesTheFighterThatLosesOrExchangesACard) {
    Set(0, 1, {0, B, C});
    Set(1, 2, {D, E, F});
    using eSelect = TagEdit::eSelectButtonStatusID;
    // The main fighter's first slot is empty, so the partner gets nothing back for E. In the next
    // case E goes to the second slot, where B stands, and the text speaks of an exchange.
    EXPECT_EQ(AppTagEditSubMenu::GetExchangeWarning(rows, {E, 0, 0}, eSelect::MainCard1Change),
              "デッキを変更しますがよろしいですか？\n<color=red><size=24>一部のカードがパートナーから外れます</size></"
              "color>");
    EXPECT_EQ(AppTagEditSubMenu::GetExchangeWarning(rows, {0, E, 0}, eSelect::MainCard2Change),
              "デッキを変更しますがよろしいですか？\n<color=red><size=24>一部のカードがパートナーと交換されます</"
              "size></color>");
    EXPECT_EQ(
        AppTagEditSubMenu::GetExchangeWarning(rows, {B, 0, 0}, eSelect::SubCard1Change),
        "デッキを変更しますがよろしいですか？\n<color=red><size=24>一部のカードがメインと交換されます</size></color>");
    // Card A is in neither row, so nobody loses it and no warning is given.
    EXPECT_EQ(AppTagEditSubMenu::GetExchangeWarning(rows, {A, 0, 0}, eSelect::MainCard1Change), "");
}

/// The slots of the card selection, with cards looked up in a table of the test's own.
class CardSlots : public testing::Test {
protected:
    using Slot = AppTagEditMenuSuppourtCardList::AppSupportCardSlotParam;

    CardSlots() {
        InstallMasterTables();
        SupportCardRecord kind_one;
        kind_one.id = 1;
        SupportCardRecord kind_two;
        kind_two.id = 2;
        PutRows(std::vector{kind_one, kind_two});
        // Cards 101 and 102 are of kind 1, card 201 of kind 2.
        for (const auto& [id, kind, attack] : {std::tuple{101, 1, 10}, {102, 1, 11}, {201, 2, 20}}) {
            const auto card = Make<AppUserSupportCardData>();
            card->id = id;
            card->support_card_id = kind;
            card->m_btl_attack = attack;
            card->m_btl_defence = attack;
            cards[id] = card;
        }
        // A static function shared by all slots, set here to read the test's own table. An id that
        // is not in the table gives null, and so does 0, the id that the tests use for an empty
        // slot.
        Slot::search_func = [this](int64_t id) {
            const auto found = cards.find(id);
            return found == cards.end() ? nullptr : found->second;
        };
    }

    // The function captures this fixture, so it has to be dropped before the fixture and its cards
    // are gone.
    ~CardSlots() override { Slot::search_func = nullptr; }

    // Starts from no slots each time and goes through Slot::Set(), so attack and kind come from
    // the looked up card and not just the id.
    void Fill(std::array<int, 3> ids) {
        slots.Clear();
        for (const int id : ids) {
            Slot slot;
            slot.Set(id);
            slots.Add(slot);
        }
    }

    std::array<int, 3> Ids() const { return {slots[0].id, slots[1].id, slots[2].id}; }
    int AttackSum() const { return slots[0].attack + slots[1].attack + slots[2].attack; }

    // Passes the card's kind along, as PlaceCard() must find other copies of it. The tests expect
    // back the index of the other slot that changed, or nothing when the tap changes nothing. The
    // id has to be in the table, since at() throws for an unknown one.
    std::optional<int> Tap(int current, int id) {
        const int kind = static_cast<int>(cards.at(id)->support_card_id);
        return AppTagEditMenuSuppourtCardList::PlaceCard(slots, current, id, kind);
    }

    std::map<int64_t, std::shared_ptr<AppUserSupportCardData>> cards;
    AppTagEditMenuSuppourtCardList::Slots slots{3};
};

TEST_F(CardSlots, ASecondCopyOfAKindTakesTheOtherCopysSlotEmptyAndTheSumsDropIt) {
    Fill({101, 0, 0});
    // Cards 101 and 102 are both of kind 1, which may stand in one slot only. Slot 0 is emptied
    // and reported, and the attack is 11, not 10 + 11 = 21.
    EXPECT_EQ(Tap(2, 102), 0);
    EXPECT_EQ(Ids(), (std::array{0, 0, 102}));
    EXPECT_EQ(AttackSum(), 11);
}

TEST_F(CardSlots, ACardFromAnotherSlotChangesPlacesAndLeavesAnEmptySlotTrulyEmpty) {
    Fill({101, 201, 0});
    // Card 101 moves from slot 0 to slot 1, and card 201 takes the place that it left.
    EXPECT_EQ(Tap(1, 101), 0);
    EXPECT_EQ(Ids(), (std::array{201, 101, 0}));

    // Into an empty slot: the slot it left keeps neither its values nor its kind.
    EXPECT_EQ(Tap(2, 101), 1);
    EXPECT_EQ(Ids(), (std::array{201, 0, 101}));
    // 20 from card 201 and 10 from card 101. Values left behind in slot 1 would count card 101
    // twice and give 40.
    EXPECT_EQ(AttackSum(), 30);
    EXPECT_EQ(slots[1].master_id, 0);
    // Card 102 replaces 201 in slot 0, and its other copy 101 is cleared from slot 2. A kind left
    // behind in slot 1 could be taken for the clash and give 1 here.
    EXPECT_EQ(Tap(0, 102), 2) << "the kind stands in one slot only, so its other copy still clashes there";
    EXPECT_EQ(Ids(), (std::array{102, 0, 0}));

    EXPECT_FALSE(Tap(0, 102)) << "the card already in the current slot";
    EXPECT_EQ(Ids(), (std::array{102, 0, 0}));
}

} // namespace
