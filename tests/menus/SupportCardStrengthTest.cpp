// Strengthening and limit-breaking a new player's support cards against the real server: what they cost and change,
// their warnings, and what a refusal leaves.

#include <functional>
#include <map>

#include "app/room/AppRoomManager.h"
#include "menus/supportcard/AppMenuStrengthConfirmWindow.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreak.h"
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakMaterialList.h"
#include "menus/supportcard/strength/AppMenuSupportCardStrength.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Strength = AppMenuSupportCardStrength;
using LimitBreak = AppMenuSupportCardLimitBreak;
using MaterialList = AppMenuSupportCardLimitBreakMaterialList;
using eRoomId = AppRoomManager::eRoomId;
using Card = std::shared_ptr<AppDbTable::AppUserSupportCardData>;

// The item id whose balance Sparks() reads. The first test compares the change of this balance
// with the single item line of the strengthening's cost.
constexpr int SMALL_SPARK = 4001;

// Drives the real screens through taps and reads results from three places: the screen component,
// the game's local user data and the server's store. Helpers that open or confirm something return
// only after a wait has seen the expected state, so a test can tap or compare right after them.
class SupportCardStrengthTest : public GameTest {
protected:
    // The member server is constructed before this body runs, so the local server exists by the
    // time the game starts.
    SupportCardStrengthTest() { StartGame(); }

    // Gives null both when no object has that name and when the object lacks the component, so a
    // wait can call it repeatedly while a room is still loading.
    template <class Menu>
    static Ref<Menu> Find(std::string_view name) {
        const auto object = Driver::Find(name);
        return object ? object->GetComponent<Menu>() : nullptr;
    }
    // Looked up anew on each call instead of being kept, because the tests leave and reopen these
    // screens.
    static Ref<Strength> GetStrength() { return Find<Strength>("SupportCardStrength"); }
    static Ref<LimitBreak> GetLimitBreak() { return Find<LimitBreak>("SupportCardLimitBreak"); }
    static Ref<MaterialList> GetMaterialList() { return Find<MaterialList>("SupportCardLimitBreakMaterialList"); }

    // Searches the game's local copy of the user's cards. Null means that the player no longer has
    // the card, which the limit break test uses to see that the material is gone. Tests keep the
    // id and look the card up again after a change, so they read the current row and not one
    // fetched before it.
    static Card CardById(int64_t id) {
        for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
            if (card && card->id == id) return card;
        }
        return nullptr;
    }

    /// A plain card outside the teams: one of the spare copies of a new player.
    static Card SpareCard() {
        // The first match in list order wins. The result is null when each card stands in a team.
        for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
            if (card && !AppUserDataHelper::IsSetSupportCardInDeck(card->id)) return card;
        }
        return nullptr;
    }

    // The balance in the local user data, not the server's. Tests take it before and after an
    // action and compare the difference with the cost that the screen showed.
    static int Gold() { return static_cast<int>(AppUserDataHelper::GetUserData()->gold_num); }
    // A missing row counts as 0, so the balance compares the same whether a used up item keeps a
    // row with 0 or loses its row.
    static int Sparks() {
        for (const auto& item : AppUserDataHelper::GetUserItemDataList()) {
            if (item && item->item_id == SMALL_SPARK) return item->num;
        }
        return 0;
    }

    // Goes through the room's card list, where each card's object is named by its user card id,
    // not by its kind. Two copies of one kind can therefore be told apart.
    void OpenStrength(int64_t id) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::SupportCardStrength);
        driver.Tap("Card" + std::to_string(id));
        WaitStrength(Strength::eStatusID::Active);
    }

    // The component is tested for null before its status is read, since the wait may start before
    // the screen exists. The status is captured by value, so the lambda holds its own copy.
    void WaitStrength(Strength::eStatusID status) {
        driver.WaitUntil([=] { return GetStrength() && GetStrength()->GetStatus() == status; }, "the strengthening");
    }

    // Takes the flow from the confirm window to the end of the production. It expects that
    // something has already been tapped that opens the window; if a test has waited for the window
    // itself, the first wait simply passes at once. while_shown may be left empty.
    void ConfirmAndWatch(std::string_view done_text, const std::function<void()>& while_shown = {}) {
        driver.WaitUntil([] { return AppMenuStrengthConfirmWindow::GetInstance()->IsShow(); }, "the confirm window");
        driver.Frames(20);
        driver.Tap("StrengthConfirmWindow/Yes");
        driver.WaitText(done_text);
        driver.WaitText("Tap to continue");
        // Runs before the closing taps, because those take away the production that the callback
        // wants to look at.
        if (while_shown) while_shown();
        // A tap while it still plays only takes it to its end.
        for (int taps = 0; taps < 3 && driver.ShowsText(done_text); ++taps) {
            driver.Tap(Vector2{960, 540});
            driver.Frames(20);
        }
        // Three taps are the limit, so a production that does not close ends in a failed
        // expectation here and not in an endless loop.
        EXPECT_FALSE(driver.ShowsText(done_text));
    }

    /// Raises a card by that many levels from the strengthening's list, past the warning of a strengthened copy when
    /// one is expected.
    void StrengthenBy(int64_t id, int levels, bool warned) {
        // The card list must be open already, as no room is changed here. The method ends on the
        // same list, which lets calls follow each other.
        driver.Tap("Card" + std::to_string(id));
        WaitStrength(Strength::eStatusID::Active);
        // Each tap moves the target by one level, starting from the card's own level: a level 1
        // card with levels = 2 is tapped to 3.
        for (int i = 0; i < levels; ++i) driver.Tap("Target/Up");
        driver.Tap("Values/Strengthen");
        // The warning comes before the confirm window. Waiting for its status makes the test fail
        // when an expected warning does not appear, and an unexpected one would block the confirm
        // window that ConfirmAndWatch() waits for.
        if (warned) {
            WaitStrength(Strength::eStatusID::StrengthWarning);
            driver.WaitText("Another copy of this card is strengthened already.");
            driver.Frames(20);
            driver.Tap("SupportCardStrengthWarningWindow/Yes");
        }
        ConfirmAndWatch("Card strengthened!");
        WaitStrength(Strength::eStatusID::Active);
        // Escape leaves the card's page for the list, and the wait lets the next call find its
        // card there.
        driver.Key(Button::Escape);
        driver.WaitUntil([] { return Driver::Find("SupportCardList") != nullptr; }, "the cards to strengthen");
        driver.Frames(20);
    }

    /// The spare copies of the kind that a new player has several of outside the teams.
    static std::vector<int64_t> SpareCopies() {
        // Groups the cards outside the teams by kind. The map is ordered, so the smallest kind id
        // with two or more copies is chosen: with kind 5 holding {50}, kind 7 {70, 71} and kind 9
        // {90, 91}, the result is {70, 71}. The ids keep the order of the user's list. Without
        // such a kind the result is empty, which the caller has to check before indexing.
        std::map<int, std::vector<int64_t>> spares;
        for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
            if (card && !AppUserDataHelper::IsSetSupportCardInDeck(card->id))
                spares[card->support_card_id].push_back(card->id);
        }
        for (const auto& [kind, ids] : spares) {
            if (ids.size() >= 2) return ids;
        }
        return {};
    }

    /// What the server holds of a card.
    Json ServerCard(int64_t id) {
        // Stays a null Json when the server has no row with this id, and the limit break test
        // checks for just that. The lambda fills this local through a reference, so the method
        // relies on EditStore() running it before returning.
        Json found;
        server.EditStore([&](Store& store, DateTime) {
            for (const Json& row :
                 store.GetRows(AppNetDataContainer::GetInstance().GetUserId(), AppTableNameDef::USER_SUPPORT_CARD)) {
                if (row["id"].AsInt64() == id) found = row;
            }
        });
        return found;
    }

    // Declared as a member of the fixture, so each test gets a server of its own and changes to
    // the store do not carry over to the next test.
    LocalServer server;
};

} // namespace

// Checks the preview first, then that the confirm window repeats the preview's cost, and last that
// exactly this cost was taken and the level reached. A difference between what is shown and what
// is charged fails here.
TEST_F(SupportCardStrengthTest, MaxAndTheLevelButtonsPickTheLevelAndStrengtheningTakesExactlyItsCost) {
    FirstStartToHome();
    const Card card = SpareCard();
    ASSERT_TRUE(card);
    const int64_t id = card->id;
    // Copied now, because the level is needed for comparison after the target has been moved.
    const int level = card->level;
    OpenStrength(id);
    EXPECT_EQ(GetStrength()->GetStrengthState(), Strength::eStrengthState::None);

    // Two steps up and one down must leave one level above the card's own: from level 1 the target
    // goes 2, 3, 2. This covers both buttons in one check.
    driver.Tap("Target/Up");
    driver.Tap("Target/Up");
    driver.Tap("Target/Down");
    EXPECT_EQ(GetStrength()->GetStrengthLevel(), level + 1);
    driver.Tap("Target/Max");
    const int target = GetStrength()->GetPossibleMaxLevel();
    // Makes sure that Max has something to do. If the possible maximum were just level + 1, the
    // next check would hold even if the Max button did nothing.
    EXPECT_GT(target, level + 1);
    EXPECT_EQ(GetStrength()->GetStrengthLevel(), target);
    EXPECT_EQ(GetStrength()->GetStrengthState(), Strength::eStrengthState::Strength);
    Screenshot("support-card-strength");

    // The amounts are copied into plain numbers before strengthening, since cost is a reference to
    // what the screen holds and the screen shows the raised card afterwards.
    const auto& cost = *GetStrength()->GetStrengthCost();
    const int gold_cost = cost.m_total_need_gold;
    // An assertion that stops the test, because the next lines read entry 0 of the list.
    ASSERT_EQ(cost.m_total_need_item_list.size(), 1u);
    const int spark_cost = cost.m_total_need_item_list[0]->GetItemAmount();
    const int gold = Gold();
    const int sparks = Sparks();

    driver.Tap("Values/Strengthen");
    driver.WaitUntil([] { return AppMenuStrengthConfirmWindow::GetInstance()->IsShow(); }, "the confirm window");
    // Read while the window is still open, before ConfirmAndWatch() taps Yes.
    const auto& lines = AppMenuStrengthConfirmWindow::GetInstance()->GetMaterialInfo();
    ASSERT_EQ(lines.material_list.GetCount(), 2) << "the sparks, then the gold";
    EXPECT_EQ(lines.material_list[0].num, spark_cost);
    EXPECT_EQ(lines.material_list[1].num, gold_cost);
    EXPECT_EQ(lines.material_list[1].item_kind, AppDataConst::eItemKind::Gold);
    ConfirmAndWatch("Card strengthened!");
    WaitStrength(Strength::eStatusID::Active);

    // The new level is checked in the local data, on the screen and in the server's store, as each
    // of them could be left behind by the others.
    EXPECT_EQ(CardById(id)->level, target);
    EXPECT_EQ(GetStrength()->GetSelectCard()->level, target) << "the screen shows the card as it is now";
    EXPECT_EQ(Gold(), gold - gold_cost);
    EXPECT_EQ(Sparks(), sparks - spark_cost);
    EXPECT_EQ(ServerCard(id)["level"].AsInt32(), target);
}

// The gold is taken away on the server only, so the game still believes that it can pay and lets
// the player confirm. The refusal thus comes from the server's answer and not from the screen's
// own check.
TEST_F(SupportCardStrengthTest, GoldSpentBehindTheScreensBackIsRefusedOnStrengthAndChangesNothing) {
    FirstStartToHome();
    const Card card = SpareCard();
    const int64_t id = card->id;
    const int level = card->level;
    OpenStrength(id);
    driver.Tap("Target/Max");

    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime) {
        Json user = store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0);
        user.Set("gold_num", 0);
        // The changed row has to be saved back to the store for the upgrade request to meet a
        // balance of 0.
        store.SaveRow(user);
    });
    driver.Tap("Values/Strengthen");
    driver.WaitUntil([] { return AppMenuStrengthConfirmWindow::GetInstance()->IsShow(); }, "the confirm window");
    driver.Frames(20);
    // ConfirmAndWatch() cannot be used here, since it waits for the text of a success.
    driver.Tap("StrengthConfirmWindow/Yes");
    driver.WaitText("(E1071)");
    driver.Frames(20);
    // Closing the error box is what leads back to the title, so the room is waited for only after
    // this tap.
    driver.Tap("Buttons/Slot0");
    driver.WaitRoom("Title");
    // The level must be unchanged on both sides: a local level raised before the answer came would
    // show here.
    EXPECT_EQ(CardById(id)->level, level);
    EXPECT_EQ(ServerCard(id)["level"].AsInt32(), level);
}

// The counterpart to the refusal that ends at the title: here the player stays on the screen, so
// its preview, its card and its button must all survive the failure.
TEST_F(SupportCardStrengthTest, AnUpgradeThatFailsWithoutLeadingToTheTitleLeavesTheScreenUsable) {
    FirstStartToHome();
    const Card card = SpareCard();
    const int level = card->level;
    OpenStrength(card->id);
    driver.Tap("Target/Max");
    const int target = GetStrength()->GetStrengthLevel();

    // A player that the server no longer knows: the flow hands the refusal to the screen as it is.
    server.AnswerCode("UserSupportCardUpgrade", "S0011");
    driver.Tap("Values/Strengthen");
    driver.WaitUntil([] { return AppMenuStrengthConfirmWindow::GetInstance()->IsShow(); }, "the confirm window");
    driver.Frames(20);
    driver.Tap("StrengthConfirmWindow/Yes");
    // Accepts either way of ending: a message box, or a screen that is active again without one.
    // The box is then closed only if it is there, since a tap on a missing button would have
    // nothing to hit.
    driver.WaitUntil(
        [] { return AppMessageBox::IsNowActiveWindow() || GetStrength()->GetStatus() == Strength::eStatusID::Active; },
        "the refusal");
    if (AppMessageBox::IsNowActiveWindow()) {
        driver.Frames(20);
        driver.Tap("Buttons/Slot0");
    }
    WaitStrength(Strength::eStatusID::Active);
    EXPECT_EQ(GetStrength()->GetStrengthLevel(), target) << "the preview as it was";
    EXPECT_EQ(GetStrength()->GetSelectCard()->level, level);
    EXPECT_TRUE(driver.ShowsText("Ready to strengthen.")) << "and Strength may be tried again";
}

TEST_F(SupportCardStrengthTest, ALimitBreakWarnsOfAStrengthenedCopyRaisesTheCapAndTakesTheCopyAway) {
    FirstStartToHome();
    // Two spare copies of one kind strengthened, the first further: it is the kind's best copy, and breaking it with
    // the second warns.
    const std::vector<int64_t> spares = SpareCopies();
    ASSERT_GE(spares.size(), 2u);
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::SupportCardStrength);
    driver.WaitUntil([] { return Driver::Find("SupportCardList") != nullptr; }, "the cards to strengthen");
    // The order and the warned flags belong together. The first copy meets no strengthened copy,
    // so no warning is expected; by the second call the first copy is strengthened, so the warning
    // must come. Two levels against one also keep spares[0] ahead.
    StrengthenBy(spares[0], 2, false);
    StrengthenBy(spares[1], 1, true);

    AppRoomManager::GetInstance().ChangeRoom(eRoomId::SupportCardLimitBreak);
    driver.WaitRoom("SupportCardLimitBreak");
    driver.Tap("Card" + std::to_string(spares[0]));
    driver.WaitUntil([] { return GetLimitBreak() && GetLimitBreak()->GetStatus() == LimitBreak::eStatusID::Active; },
                     "the limit break");
    const int64_t base_id = GetLimitBreak()->GetSelectCard()->id;
    EXPECT_EQ(base_id, spares[0]);
    // The number of breaks and the price are read before breaking, to be compared with the card
    // and the gold afterwards.
    const int lb_num = GetLimitBreak()->GetSelectCard()->lb_num;
    const int cost = GetLimitBreak()->GetTotalCost();
    EXPECT_TRUE(Driver::ShowsText("Tap the slot to choose one."));

    driver.Tap("Material/Slot");
    driver.WaitUntil(
        [] { return GetMaterialList() && GetMaterialList()->GetStatus() == MaterialList::eStatusID::Active; },
        "the copies");
    const int kind = CardById(base_id)->support_card_id;
    // Looks at each cell and not just the one tapped later. An empty list would pass this loop,
    // but the tap on the second copy below needs its cell to exist.
    for (int i = 0; i < GetMaterialList()->GetCellCount(); ++i) {
        const auto& copy = GetMaterialList()->GetCellSetting(i).support_card_detail_data;
        EXPECT_EQ(static_cast<int>(copy->master_id), kind) << "only copies of the card";
        EXPECT_NE(copy->id, base_id) << "never the card itself";
    }
    driver.Frames(20);
    driver.Tap("Card" + std::to_string(spares[1]));
    driver.WaitUntil([] { return GetLimitBreak() && GetLimitBreak()->GetStatus() == LimitBreak::eStatusID::Active; },
                     "the copy chosen");
    ASSERT_TRUE(GetLimitBreak()->GetMaterial());
    EXPECT_EQ(GetLimitBreak()->GetMaterial()->id, spares[1]);
    EXPECT_FALSE(Driver::ShowsText("Tap the slot to choose one.")) << "the hint goes once a copy is chosen";

    // Taken after the two strengthenings, which cost gold themselves, so the difference at the end
    // is the price of the limit break alone.
    const int gold = Gold();
    driver.Tap("Values/Break");
    driver.WaitText("Use it up anyway?");
    Screenshot("support-card-limit-break-warning");
    driver.Frames(20);
    // This answers the warning about the strengthened copy. The general confirm window comes after
    // it and is handled by ConfirmAndWatch().
    driver.Tap("SupportCardLimitBreakWindow/Yes");
    // One less than lb_num_max: a master value of 5 would give 4 stars and 4 marks.
    const int breaks = CardById(base_id)->GetSupportCardMaster()->lb_num_max - 1;
    ConfirmAndWatch("Limit broken!", [&] {
        // As many stars as the card's page has marks, one for each limit break that the card takes.
        const auto count = [](const std::string& path) {
            // Counts objects numbered from 0 without gaps and stops at the first missing number.
            // With Star0 to Star3 present, the search for Star4 fails and the count is 4.
            int found = 0;
            while (Driver::Find(path + std::to_string(found))) ++found;
            return found;
        };
        EXPECT_EQ(count("Stars/Star"), breaks);
        EXPECT_EQ(count("Caps/Now/Mark"), breaks);
        Screenshot("support-card-limit-break-production");
    });
    driver.WaitUntil([] { return GetLimitBreak() && GetLimitBreak()->GetStatus() == LimitBreak::eStatusID::Active; },
                     "the break done");

    // One break uses up one copy: the base card's count rises by one and the material disappears
    // from the local list as well as from the server's store.
    EXPECT_EQ(CardById(base_id)->lb_num, lb_num + 1);
    EXPECT_FALSE(CardById(spares[1])) << "the copy is gone";
    EXPECT_EQ(Gold(), gold - cost);
    EXPECT_TRUE(ServerCard(spares[1]).IsNull());
}

namespace {

/// The text that a label of the screen shows, without the breaks that its wrapping put in.
std::string ShownText(std::string_view name) {
    // A missing object or label gives an empty string, which callers notice through their own
    // expectations. Line breaks are removed and not replaced by spaces, so "ab\ncd" becomes
    // "abcd"; a text to compare with must not contain breaks either.
    const auto object = Driver::Find(name);
    const auto label = object ? object->GetComponentInChildren<vqGui::vqTextComponent>() : nullptr;
    std::string text = label ? label->GetText() : std::string();
    std::erase(text, '\n');
    return text;
}

} // namespace

TEST_F(SupportCardStrengthTest, TheSkillLineHoldsForEveryCardAndItsPictureShowsTheCardsOwnSkill) {
    FirstStartToHome();
    // Two kinds of card whose skills differ: the line is one text for every card, so it must be true of both.
    std::map<int, int64_t> card_by_skill;
    // emplace() ignores a skill id that is already present, so cards sharing a skill do not count
    // twice. With skills 5, 5 and 9 the map keeps the first card for 5 and then the one for 9, and
    // takes no more after two.
    for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
        if (card && card->GetSupportCardMaster() && card_by_skill.size() < 2)
            card_by_skill.emplace(card->GetSupportCardMaster()->skill_id, card->id);
    }
    ASSERT_EQ(card_by_skill.size(), 2u);

    std::string first_line;
    for (const auto& [skill_id, id] : card_by_skill) {
        const auto skill = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(skill_id);
        ASSERT_TRUE(skill);
        OpenStrength(id);
        driver.Frames(10);
        const std::string line = ShownText("Skill/Text");
        EXPECT_FALSE(line.empty());
        // The first card sets the text to compare with, so the equality below gains its meaning
        // with the second card.
        if (first_line.empty()) first_line = line;
        EXPECT_EQ(line, first_line);
        EXPECT_EQ(line.find("ジャンプ"), std::string::npos) << "no card's page claims one skill for all: " << line;
        EXPECT_EQ(line.find(skill->short_description), std::string::npos) << line;
        Screenshot("support-card-strength-skill-" + std::to_string(skill_id));

        // What the line promises: holding the picture reads the card's own skill.
        driver.LongPress("Picture");
        driver.WaitUntil([] { return Driver::Find("SupportCardDetail") != nullptr; }, "the card's detail");
        // The detail's object can exist before its texts are filled, so a text of the page is
        // waited for before the skill is read.
        driver.WaitText("With a fighter from");
        const std::string detail_skill = ShownText("SupportCardDetail/Values/Skill/Text");
        EXPECT_NE(detail_skill.find(skill->name), std::string::npos) << detail_skill;
        // Two steps back: the first Escape closes the detail and the second leaves the card's
        // page. The wait between them keeps the second from arriving while the detail is still
        // closing.
        driver.Key(Button::Escape);
        WaitStrength(Strength::eStatusID::Active);
        driver.Key(Button::Escape);
        driver.WaitUntil([] { return Driver::Find("SupportCardList") != nullptr; }, "the cards to strengthen");
        driver.Frames(20);
    }
}
