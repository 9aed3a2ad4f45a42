/*
 * Plays the steps of the tutorial through the real screens against a local server, then checks
 * three things: the calls the game sent, the player's rows in the server's store and the game's
 * own record of ended steps. TutorialStepsTest lets a test begin at a chosen step: it makes a new
 * player, rewrites the stored progress and enters again from the title. Its gacha helpers run in a
 * chain, from the draw through the reveal to the acceptance, and share the draw screen that the
 * first of them finds. FirstStartTest rewrites no progress and plays the whole journey from a
 * script. Calls are taken from the server in batches, so the moment at which a test takes them
 * decides which ones it sees.
 */
#include <algorithm>

#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/ui/Image.h"
#include "menus/home/AppMenuHome.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "menus/title/tutorial/AppMenuTutorialGacha.h"
#include "menus/title/tutorial/AppMenuTutorialSupportCardSelect.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/requests/GachaRequests.h"
#include "schema/AppTableNameDef.h"
#include "schema/TutorialGifts.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "storage/rows/UserRows.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using namespace AppTableNameDef;

/// A player whose tutorial the server has set back to where a test wants it, entering the game again from the title.
class TutorialStepsTest : public GameTest {
protected:
    // The game is started in the body, when the member `server` has already been constructed; in a
    // base or an initializer it would start before its server.
    TutorialStepsTest() { StartGame(); }

    /// Home as a new player, then back at the title with only `done` of the tutorial ended, and in again.
    void ReenterWithStepsDone(std::initializer_list<const char*> done) {
        // The first start comes before the id is read, since the rows edited below belong to the
        // player it makes.
        FirstStartToHome();
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            // All progress rows go before the wanted ones are put in, so the store holds exactly
            // the steps in `done`; an empty list leaves none and leads to the tag's choice.
            for (const Json& row : player.GetRows(USER_TUTORIAL_PROG)) player.Delete(USER_TUTORIAL_PROG, row);
            // 99 is the value the game itself posts with UserTutorialDone, as the tag edit's test
            // checks.
            for (const char* step : done)
                player.Insert(USER_TUTORIAL_PROG, {{"tutorial_ident", step}, {"tutorial_done", 99}});
        });
        // The store was changed while the game was running, so the game has to enter again from
        // the title to go by the new progress.
        BackFromHomeToTheTitle();
        // The calls of the first start are dropped before Start is tapped, so a test counts only
        // what is sent from the second entry on.
        server.TakeCalls();
        driver.Tap("Start");
    }

    // The control may not be there yet while the screen changes, so a missing one counts as not
    // yet at the step and the wait goes on.
    void WaitForStep(AppMenuTutorialControl::eMenuID step) {
        driver.WaitUntil(
            [step] {
                const auto control = Driver::Find("TutorialControl");
                return control && control->GetComponent<AppMenuTutorialControl>()->GetCreateMenuId() == step;
            },
            "the tutorial's step");
    }

    // Takes everything the server has seen and keeps one api's calls, in their order. The others
    // are lost to later checks, so a test that needs several kinds from the same stretch calls
    // server.TakeCalls() itself.
    std::vector<LocalServer::SeenCall> TakeCalls(std::string_view api) {
        std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
        std::erase_if(calls, [&](const auto& call) { return call.api != api; });
        return calls;
    }

    /// On the gacha's step, from its first window to the card box of a draw; the card drawn.
    int DrawAtTheGacha() {
        // The four steps before the gacha are ended and the gacha isn't, so the game enters at the
        // gacha.
        ReenterWithStepsDone({"tutorial.tag_select", "tutorial.Battle1", "tutorial.tag_edit", "tutorial.Battle2"});
        WaitForStep(AppMenuTutorialControl::eMenuID::Gacha);
        driver.WaitText("ガチャについて");
        driver.Frames(30);
        Screenshot("tutorial-gacha-popup");
        driver.Tap("Window/Exit");
        driver.WaitText("サポートメモリーガチャ");
        driver.Frames(30);
        Screenshot("tutorial-gacha");
        // The screen's component sits two levels above its banner. It has to be found before
        // RevealDraw, which reads the draw's status and result through it.
        const auto banner = Driver::Find("Body/Banner");
        if (banner) gacha = banner->GetParent()->GetParent()->GetComponent<AppMenuTutorialGacha>();
        driver.Tap("Single/Button");
        // The confirmation says that this draw uses no gems.
        driver.WaitText("今回はジェムを消費しません。");
        driver.Frames(30);
        Screenshot("tutorial-gacha-confirm");
        driver.Tap("Go");
        return RevealDraw();
    }

    /// The draw's production to its card box; the card drawn.
    int RevealDraw() {
        // Needs `gacha` set and a draw under way. The tap below counts only once the card is
        // shown, so the status is waited for rather than a number of frames.
        driver.WaitUntil([this] { return gacha->GetStatus() == AppMenuGacha::eStatusID::ProductionResultWait; },
                         "the drawn card");
        driver.Frames(15);
        Screenshot("tutorial-gacha-card");
        driver.Tap({700, 300});
        driver.WaitText("このサポートメモリーを入手しますか？");
        // The id comes from the screen's own result, because the server isn't told of the card
        // until it is accepted.
        return gacha->GetGachaResult()->m_item_data->GetItemId();
    }

    /// Yes in the card box and in the question after it.
    void AcceptCard() {
        // Slot1 is Yes and Slot0 is No in both boxes. As the buttons share their names, the second
        // question's text must show before the second tap, or that tap could go to the first box.
        // The send's answer isn't waited for here: that is left to the caller, as it may be a
        // success or a refusal.
        driver.Tap("Slot1");
        driver.WaitText("本当にこのサポートメモリーでよろしいですか？");
        driver.Tap("Slot1");
    }

    // Card ids as the server's store has them, one for each row, so a card owned twice is listed
    // twice. The tests rely on this to count a card before and after it is accepted.
    std::vector<int> OwnedCards() {
        std::vector<int> cards;
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            for (const Json& row : Player(store, user_id, now).GetRows(USER_SUPPORT_CARD))
                cards.push_back(row["support_card_id"].AsInt32());
        });
        return cards;
    }

    LocalServer server;
    /// The draw screen, found while it shows.
    Ref<AppMenuTutorialGacha> gacha;
};

} // namespace

TEST_F(TutorialStepsTest, ATagIsChosenAfterAQuestionAndTheFirstBattleStarts) {
    // The same tag is tapped twice: No must leave the choice open and send nothing, and Yes must
    // send it once.
    ReenterWithStepsDone({});
    WaitForStep(AppMenuTutorialControl::eMenuID::TagSelect);
    driver.WaitText("Choose your first tag");
    driver.Frames(30);
    Screenshot("tutorial-tag-select");

    driver.Tap("Tag3");
    driver.WaitText("Pixa Popgun ／ Torvo the Tremendous");
    driver.Frames(30);
    Screenshot("tutorial-tag-question");
    driver.Tap("Slot0");
    driver.Frames(20);
    // This also clears the calls so far, so the single call counted after Yes can't come from the
    // first try.
    EXPECT_TRUE(TakeCalls("UserTutorialCharaEntryRoot").empty()) << "No sends nothing";

    driver.Tap("Tag3");
    driver.WaitText("Pixa Popgun ／ Torvo the Tremendous");
    driver.Tap("Slot1");
    // The battle's room is waited for before the calls are taken, as the choice has been sent by
    // then.
    driver.WaitRoom("Battle");
    const std::vector<LocalServer::SeenCall> choices = TakeCalls("UserTutorialCharaEntryRoot");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].params["chara_entry_root_type"], 3);
    // The game's own record must have the step as ended too, not only the server: 0 means not
    // ended.
    EXPECT_NE(AppUserTutorialProgDataContainer::GetInstance().GetEndStatus("tutorial.tag_select"), 0);
}

TEST_F(TutorialStepsTest, TheGuidedTagEditPutsTheTagsSecondCardOnThePartnerAndStartsTheSecondBattle) {
    ReenterWithStepsDone({"tutorial.tag_select", "tutorial.Battle1"});
    WaitForStep(AppMenuTutorialControl::eMenuID::TagEdit);
    driver.WaitText("サポートメモリーについて");
    driver.Frames(30);
    Screenshot("tutorial-tag-edit-popup");
    driver.Tap("Window/Exit");
    driver.WaitUntil(
        [] {
            // The pointer can exist while hidden, so being found isn't enough; it must be active
            // along with its parents.
            const auto pointer = Driver::Find("ThumbPointer");
            return pointer && pointer->IsActiveInHierarchy();
        },
        "the pointer");
    driver.Frames(30);
    Screenshot("tutorial-tag-edit");
    for (const char* locked : {"Save", "Name/Edit"}) {
        const auto object = Driver::Find(locked);
        // Absent and hidden both count as not offered.
        EXPECT_TRUE(!object || !object->IsActiveInHierarchy()) << locked << " is not offered";
    }

    // Only the lesson's team stands on the screen: the fighters of the pages beside it are away.
    int fighters_shown = 0;
    for (const auto& model : Driver::Find("chara_parent")->GetChildren())
        fighters_shown += model->IsActiveInHierarchy();
    // Two are the main fighter and the partner; each active model adds one to the sum.
    EXPECT_EQ(fighters_shown, 2);

    // The main fighter's cards stay as they are: only the partner's open, from its first slot, where the pointer is.
    const Vector2 first_slot = Driver::GetCenter(driver.WaitObject("Partner/Cards/Slot0/Card/Touch"));
    // The pointer need not be exactly on the slot's centre, only less than 40 units from it.
    EXPECT_LT((Driver::GetCenter(Driver::Find("CirclePointer")) - first_slot).Length(), 40.0f);
    for (const char* locked : {"Main/Cards/Edit", "Main/Cards/Slot0/Card/Touch"}) {
        driver.Tap(locked);
        driver.Frames(20);
        EXPECT_FALSE(Driver::Find("Slots/Save")) << "the card list opens for the partner only";
    }
    driver.Tap("Partner/Cards/Slot0/Card/Touch");
    const auto list = driver.WaitObject("Slots/Save")->GetComponentInParent<AppMenuTutorialSupportCardSelect>(true);
    ASSERT_TRUE(list);
    driver.Frames(30);
    Screenshot("tutorial-tag-edit-cards");
    EXPECT_EQ(list->GetRowCount(), 6);

    // Tag 1's second card is the second of the six: the fourth, which another tag's lesson puts on, does not react.
    const auto card_in_slot = [&] { return list->GetSlots() ? (*list->GetSlots())[0].GetId() : -1; };
    driver.Tap(Driver::GetCenter(Driver::Find("Area/Lesson1")));
    driver.Frames(15);
    // 0 is an empty slot, while -1 would mean that the list has no slots at all, so this shows
    // that the slot is there and the tap put nothing in it.
    EXPECT_EQ(card_in_slot(), 0);
    driver.Tap(Driver::GetCenter(Driver::Find("Area/Lesson0")));
    driver.Frames(15);
    EXPECT_EQ(card_in_slot(), 2);
    Screenshot("tutorial-tag-edit-card-set");
    // Set, where the pointer now shows, is offered at full colour, no longer dimmed as while no card was chosen.
    const auto set = Driver::Find("Slots/Save")->GetComponent<Image>();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->color, Color::WHITE);
    driver.Tap("Slots/Save");

    driver.WaitText("ＳＰ技解放スキルについて");
    driver.Frames(30);
    Screenshot("tutorial-tag-edit-skill");
    driver.Tap("Window/Pager/Next");
    driver.Frames(20);
    driver.Tap("Window/Exit");
    driver.WaitRoom("Battle");
    std::vector<std::pair<std::string, int>> posts;
    for (const auto& call : server.TakeCalls()) {
        // Calls of other steps or without a step are passed over. Those left keep their order, and
        // each is paired with the number that its api carries: the progress for
        // UserTutorialProgress, otherwise the done value.
        if (call.params["tutorial_ident"] != "tutorial.tag_edit") continue;
        posts.emplace_back(call.api, call.api == "UserTutorialProgress" ? call.params["tutorial_prog"].AsInt32()
                                                                        : call.params["tutorial_done"].AsInt32());
    }
    // The whole list is compared, so a post that is missing, doubled or out of order fails:
    // progress 1, then 4, then the end with 99.
    EXPECT_EQ(posts, (std::vector<std::pair<std::string, int>>{
                         {"UserTutorialProgress", 1}, {"UserTutorialProgress", 4}, {"UserTutorialDone", 99}}));
    const auto deck = AppTutorialUserDataManager::GetInstance().GetUserDeckSetData(0);
    // Asserted before the entries are read. Entry 0 is the main fighter, still with card 1, and
    // entry 1 the partner, now with card 2.
    ASSERT_EQ(deck.Length(), 2);
    EXPECT_EQ(deck[0]->user_support_card_id1, 1);
    EXPECT_EQ(deck[1]->user_support_card_id1, 2);
}

TEST_F(TutorialStepsTest, AfterTheGachaTheDownloadAndANameEndTheTutorialOnTheWayHome) {
    ReenterWithStepsDone(
        {"tutorial.tag_select", "tutorial.Battle1", "tutorial.tag_edit", "tutorial.Battle2", "tutorial.gacha"});
    WaitForStep(AppMenuTutorialControl::eMenuID::PlayerNameSet);
    driver.WaitText("最後に");
    driver.Frames(30);
    Screenshot("tutorial-name-popup");
    driver.Tap("Window/Exit");
    driver.WaitText("プレイヤー名入力");
    driver.Frames(30);
    Screenshot("tutorial-name");

    driver.Tap("Edit");
    // Clears the name already in the field, up to eight characters; anything left over would fail
    // the exact comparison with "Kestrel" below.
    for (int i = 0; i < 8; ++i) driver.Key(Button::Backspace);
    // A Japanese keyboard's space in front is white space like any other, and goes.
    driver.Type("\u3000Kestrel");
    driver.Key(Button::Enter);
    driver.Frames(5);
    driver.Tap("OK");
    driver.WaitRoom("Home");
    // Taken once at home and searched several times, since a second take wouldn't give the same
    // calls again.
    const std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
    const auto sent = [&](std::string_view api, std::string_view step) {
        return std::ranges::count_if(
            calls, [&](const auto& call) { return call.api == api && call.params["tutorial_ident"] == step; });
    };
    EXPECT_EQ(sent("UserTutorialDone", "tutorial.download"), 1);
    EXPECT_EQ(sent("UserTutorialDone", "tutorial"), 1);
    // The name has a screen but no end of its own: what is posted after it is the end of the whole
    // tutorial.
    EXPECT_EQ(sent("UserTutorialDone", "tutorial.player_name"), 0);
    EXPECT_TRUE(std::ranges::any_of(calls, [](const auto& call) {
        return call.api == "UserPlayerNameEdit" && call.params["player_name"] == "Kestrel";
    }));
}

TEST_F(TutorialStepsTest, TheGachaDrawsAgainAsOftenAsAskedAndSendsOnlyTheCardAccepted) {
    const int first = DrawAtTheGacha();
    EXPECT_TRUE(TutorialGifts::IsGachaCard(first));
    driver.Frames(30);
    Screenshot("tutorial-gacha-card-box");
    // The result takes one tap: a second one before a new draw opens nothing more.
    driver.Tap({700, 300});
    driver.Frames(10);

    driver.Tap("Slot0");
    // The new draw must be seen to begin, so that RevealDraw's wait for a result can't be met by
    // the draw before it.
    driver.WaitUntil([this] { return gacha->GetStatus() == AppMenuGacha::eStatusID::ProductionActive; }, "a new draw");
    const int second = RevealDraw();
    EXPECT_TRUE(TutorialGifts::IsGachaCard(second));
    driver.Tap("Slot1");
    driver.WaitText("本当にこのサポートメモリーでよろしいですか？");
    // No to the second question goes back to the box of the same card and not to a new draw; the
    // card sent below is therefore still `second`.
    driver.Tap("Slot0");
    driver.WaitText("このサポートメモリーを入手しますか？");
    EXPECT_TRUE(TakeCalls("UserTutorialRetryGachaExecute").empty()) << "Nothing is sent before the card is accepted";

    // Counted before the card is accepted, as the draw may give a card the player already has:
    // from 1 it must go to 2, not merely be present.
    const auto owned = std::ranges::count(OwnedCards(), second);
    AcceptCard();
    WaitForStep(AppMenuTutorialControl::eMenuID::PlayerNameSet);
    const std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
    std::vector<int> sent;
    for (const auto& call : calls) {
        if (call.api == "UserTutorialRetryGachaExecute") sent.push_back(call.params["retry_gacha_card_id"].AsInt32());
    }
    // One entry, and the last card drawn: neither the first card nor a repeated send would pass.
    EXPECT_EQ(sent, std::vector<int>{second});
    EXPECT_TRUE(std::ranges::any_of(calls, [](const auto& call) {
        return call.api == "UserTutorialDone" && call.params["tutorial_ident"] == "tutorial.gacha";
    }));
    EXPECT_NE(AppUserTutorialProgDataContainer::GetInstance().GetEndStatus("tutorial.gacha"), 0);
    EXPECT_EQ(std::ranges::count(OwnedCards(), second), owned + 1);
}

TEST_F(TutorialStepsTest, AFailedSendOfTheCardLeadsToTheTitleAndTheGachaAgain) {
    DrawAtTheGacha();
    // Set before the card is accepted, because accepting it is what sends the request.
    server.AnswerCode("UserTutorialRetryGachaExecute", "E0001");
    AcceptCard();
    driver.WaitText("E0001");
    driver.Tap("Slot0");
    driver.WaitUntil([] { return Driver::Find("TouchStart") != nullptr; }, "the title");
    // The step must not count as ended after the failed send, or Start would lead past the gacha.
    EXPECT_EQ(AppUserTutorialProgDataContainer::GetInstance().GetEndStatus("tutorial.gacha"), 0);
    driver.Tap("Start");
    WaitForStep(AppMenuTutorialControl::eMenuID::Gacha);
    driver.WaitText("ガチャについて");
}

TEST_F(TutorialStepsTest, ASendThatFailsOnScreenOffersTheCardAgain) {
    const int card = DrawAtTheGacha();
    const auto owned = std::ranges::count(OwnedCards(), card);
    // A refusal that the screen is left to answer, as the request's own check of the player gives.
    server.AnswerCode("UserTutorialRetryGachaExecute", "S0011");
    AcceptCard();
    // AcceptCard returns while its question may still be showing. Its going marks the answer, and
    // only then does the first box's text mean that the card is offered again.
    driver.WaitUntil([] { return !Driver::ShowsText("本当にこのサポートメモリーでよろしいですか？"); }, "the answer");
    driver.WaitText("このサポートメモリーを入手しますか？");
    // The code set above answers one send only, so this second try goes through.
    AcceptCard();
    WaitForStep(AppMenuTutorialControl::eMenuID::PlayerNameSet);
    // One more and not two: the refused send gave no card.
    EXPECT_EQ(std::ranges::count(OwnedCards(), card), owned + 1);
}

namespace {

/// A new player as the game makes one, through the whole tutorial of the first-start journey.
class FirstStartTest : public GameTest {
protected:
    FirstStartTest() { StartGame(); }

    /// The rows of one of the player's tables in the server's store.
    Json::List StoredRows(const char* table) {
        Json::List rows;
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) { rows = Player(store, user_id, now).GetRows(table); });
        return rows;
    }

    // New accounts begin in the tutorial here, so the test needs no rewriting of their progress.
    LocalServer server{LocalServer::NewAccounts::InTutorial};
};

} // namespace

TEST_F(FirstStartTest, TheJourneyPlaysTheTutorialInOrderAndGoesHomeWithTheTagAndTheCardAccepted) {
    // The script plays from the first start to home, so the calls taken after it cover the whole
    // journey.
    RunScript(driver, std::filesystem::path(JOURNEY_FOLDER) / "first-start.txt");
    const std::vector<LocalServer::SeenCall> calls = server.TakeCalls();

    std::vector<int> types;
    std::vector<int> drawn;
    std::vector<std::string> ended;
    for (const auto& call : calls) {
        if (call.api == "UserTutorialCharaEntryRoot") types.push_back(call.params["chara_entry_root_type"].AsInt32());
        if (call.api == "UserTutorialRetryGachaExecute") drawn.push_back(call.params["retry_gacha_card_id"].AsInt32());
        // Not every call names a step, so the parameter's type is checked before it is read as
        // text.
        const std::string step =
            call.params["tutorial_ident"].IsString() ? call.params["tutorial_ident"].AsString() : "";
        // Help pages are ended through the same api with names that start with "help"; they are
        // left out as they aren't steps of the tutorial.
        if (call.api == "UserTutorialDone" && !step.starts_with("help")) ended.push_back(step);
    }
    EXPECT_EQ(types, std::vector<int>{3});
    EXPECT_EQ(ended, (std::vector<std::string>{"tutorial.tag_select", "tutorial.Battle1", "tutorial.tag_edit",
                                               "tutorial.Battle2", "tutorial.gacha", "tutorial.download", "tutorial"}))
        << "each step ends once, in order, and the name's step is never posted";
    // Asserted, not expected, because drawn[0] is read from here on.
    ASSERT_EQ(drawn.size(), 1u) << "only the card accepted is sent";
    EXPECT_TRUE(TutorialGifts::IsGachaCard(drawn[0]));

    const Json::List cards = StoredRows(USER_SUPPORT_CARD);
    EXPECT_TRUE(std::ranges::any_of(cards, [&](const Json& card) { return card["support_card_id"] == drawn[0]; }));

    // Every team is the tutorial's tag: Pixa and Torvo, each with the tag's card of its slot.
    const Json::List fighters = StoredRows(USER_CHARA);
    // A slot names the player's own row, not the fighter, so the id is looked up through that row.
    // A row that isn't found gives 0, which shows up as a mismatch in the comparison below.
    const auto fighter_of = [&](const Json& row) {
        const auto found =
            std::ranges::find_if(fighters, [&](const Json& f) { return f["id"] == row["user_chara_id"]; });
        return found != fighters.end() ? (*found)["chara_id"].AsInt32() : 0;
    };
    const auto card_of = [&](const Json& row) {
        const auto found =
            std::ranges::find_if(cards, [&](const Json& c) { return c["id"] == row["user_support_card_id1"]; });
        return found != cards.end() ? (*found)["support_card_id"].AsInt32() : 0;
    };
    const Json::List slots = StoredRows(USER_DECK_SET);
    // Twelve rows are six teams of two slots.
    ASSERT_EQ(slots.size(), 12u);
    for (const Json& slot : slots) {
        const int index = slot["deck_slot_idx"].AsInt32();
        // The tables hold two entries for each tag in turn, so tag 3 begins at (3 - 1) * 2 = 4:
        // slot 0 is compared with entry 4 and slot 1 with entry 5.
        EXPECT_EQ(fighter_of(slot), TutorialGifts::TAG_CHARA_IDS[4 + index]) << "team " << slot["deck_idx"].AsInt32();
        EXPECT_EQ(card_of(slot), TutorialGifts::MEMORY_IDS[4 + index]) << "team " << slot["deck_idx"].AsInt32();
    }
}
