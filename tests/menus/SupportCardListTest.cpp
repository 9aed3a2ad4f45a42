// The support-card list as a new player sees it, against the real server: the room that shows the cards, its sort and
// filter, and the limit-break candidates.

#include <map>

#include "app/room/AppRoomManager.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/AppMenuSupportCardList.h"
#include "menus/supportcard/AppMenuSupportCardSell.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/GachaRequests.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using List = AppMenuSupportCardList;
using eStatusID = List::eStatusID;
using DetailStatus = AppMenuSupportCardDetail::eStatusID;
using eRoomId = AppRoomManager::eRoomId;
using Card = std::shared_ptr<AppDbTable::AppUserSupportCardData>;

constexpr int N_RARITY = 101;

// The tests reach the list through its room and find it again by name on each call. The detail
// opens from the list and has a finder of its own, so a test can tell which of the two is there.
class SupportCardListTest : public GameTest {
protected:
    // The server member is constructed before this body runs, so it is there when the game starts.
    SupportCardListTest() { StartGame(); }

    // The first start isn't part of this, so a test calls FirstStartToHome once and can then enter
    // the room as often as it needs, as the filter test does.
    void EnterListRoom() {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::SupportCardList);
        WaitActive();
    }

    void WaitActive() {
        // The list may not exist yet during the first polls, so it is tested for null before its
        // status is read.
        driver.WaitUntil([] { return GetList() && GetList()->GetStatus() == eStatusID::Active; }, "the card list");
        driver.Frames(10);
    }

    static Ref<AppMenuSupportCardDetail> GetDetail() {
        const auto object = Driver::Find("SupportCardDetail");
        return object ? object->GetComponent<AppMenuSupportCardDetail>() : nullptr;
    }

    static Ref<List> GetList() {
        const auto object = Driver::Find("SupportCardList");
        return object ? object->GetComponent<List>() : nullptr;
    }

    // Collects the records in the order of the cells, which lets a test check the sorting as the
    // player sees it. The shared pointers are copied, so the records outlive a later change of the
    // grid.
    static std::vector<std::shared_ptr<AppSupportCardDetailData>> Shown() {
        std::vector<std::shared_ptr<AppSupportCardDetailData>> shown;
        for (int i = 0; i < GetList()->GetCellCount(); ++i)
            shown.push_back(GetList()->GetCellSetting(i).support_card_detail_data);
        return shown;
    }

    /// The first card of the grid that the player holds more than once.
    static std::string NameOfFirstCell() { return "Card" + std::to_string(Shown().at(0)->id); }

    LocalServer server;
};

TEST_F(SupportCardListTest, TheCardRoomShowsEveryCardStaysOnATapShowsOneInFullAndLeadsBackToTheHub) {
    FirstStartToHome();
    EnterListRoom();
    // As many cells as the player has cards: at first entry the filter hides nothing.
    EXPECT_EQ(GetList()->GetCellCount(), AppUserDataHelper::GetUserSupportCardDataList().Length());
    EXPECT_TRUE(driver.ShowsText("Support cards"));
    EXPECT_TRUE(driver.ShowsText("Obtained / Ascending")) << "the room's own order, oldest first";
    driver.Frames(30);
    Screenshot("support-card-list");

    driver.Tap(NameOfFirstCell());
    driver.Frames(10);
    EXPECT_EQ(GetList()->GetStatus(), eStatusID::Active) << "a tap leaves the list as it was";

    // A long press shows the card in full, and back leads to the list as it was.
    const std::string pressed = NameOfFirstCell();
    // The record is taken before the detail opens, so the comparison doesn't rest on the list's
    // state behind it.
    const auto first = Shown().at(0);
    driver.LongPress(pressed);
    driver.WaitUntil([] { return GetDetail() && GetDetail()->GetStatus() == DetailStatus::Active; }, "the detail");
    EXPECT_EQ(GetDetail()->GetSupportCardData()->id, first->id);
    EXPECT_TRUE(driver.ShowsText(first->name));
    driver.Key(Button::Escape);
    WaitActive();
    EXPECT_TRUE(Driver::Find(pressed)) << "the grid stayed";
    EXPECT_FALSE(GetDetail()) << "the detail is put away";

    // The first back key closed only the detail; this one leaves the room.
    driver.Key(Button::Escape);
    driver.WaitRoom("CharacterStrengthLauncher");
}

TEST_F(SupportCardListTest, TheFilterWindowSortsAndFiltersTheGridAndTheRoomForgetsItsChoice) {
    FirstStartToHome();
    EnterListRoom();
    driver.Tap("Area/Filter");
    driver.Tap("Order/Choices/Level");
    driver.Tap("Direction/Choices/Up");
    // A tap on a rarity takes it out of the grid rather than choosing it alone, as the check for N
    // below shows.
    driver.Tap("Rarity/Choices/RarityN");
    // WaitActive follows because the grid is read only once the list is back from its window.
    driver.Tap("Window/Decide");
    WaitActive();

    EXPECT_TRUE(driver.ShowsText("Level / Ascending"));
    const auto shown = Shown();
    // An empty grid would pass both checks below without proving anything.
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::ranges::none_of(shown, [](const auto& card) { return card->rarity == N_RARITY; }));
    // Levels are compared with less-than, so neighbours of equal level count as sorted.
    EXPECT_TRUE(std::ranges::is_sorted(shown, {}, [](const auto& card) { return card->level; }));
    EXPECT_TRUE(driver.ShowsText("Lv.1")) << "the cells show the order's value";
    // The stored setting must read the same after a choice was decided here, so this room's choice
    // isn't written to it.
    EXPECT_EQ(AppLocalSetting::GetSortFilterUpgradeSupportCard(), 0x40000000) << "the other lists keep theirs";

    // The room keeps no choice: entered again, it orders as at first.
    driver.Key(Button::Escape);
    driver.WaitRoom("CharacterStrengthLauncher");
    EnterListRoom();
    EXPECT_TRUE(driver.ShowsText("Obtained / Ascending"));
    EXPECT_EQ(GetList()->GetCellCount(), AppUserDataHelper::GetUserSupportCardDataList().Length());
}

// The rows are made by hand so that each rule is met by one kind: a tie between copies, a kind
// with a fully broken copy, and a kind without a spare.
TEST_F(SupportCardListTest, TheLimitBreakCandidatesAreTheBestCopyOfEachKindThatHasASpare) {
    const auto card = [](int64_t id, int kind, int lb_num, int level, std::string date) {
        auto row = std::make_shared<AppDbTable::AppUserSupportCardData>();
        row->id = id;
        row->support_card_id = kind;
        row->lb_num = lb_num;
        row->level = level;
        row->insert_date = std::move(date);
        return row;
    };
    FirstStartToHome();
    constexpr int N = 20001;
    constexpr int R = 20002;
    constexpr int SR = 60002;
    // Of the kinds below, N has two equal copies and the older, id 2, is offered. R has two copies
    // as well, and id 4 with a count of 2 could still be broken, but id 3 at 5 rules out the whole
    // kind. SR has no second copy to spend. One candidate is left.
    const Rows<AppDbTable::AppUserSupportCardData> cards({
        card(1, N, 1, 1, "2030-01-02 00:00:00"),
        card(2, N, 1, 1, "2030-01-01 00:00:00"), // The older of two equal copies stands for the kind.
        card(3, R, 5, 1, "2030-01-01 00:00:00"), // Fully broken: no copy of the kind is offered.
        card(4, R, 2, 9, "2030-01-01 00:00:00"), card(5, SR, 1, 1, "2030-01-01 00:00:00"), // One copy alone.
    });
    const auto candidates = List::GetLimitBreakEnableList(cards);
    ASSERT_TRUE(candidates);
    // The length is asserted before the first element is read.
    ASSERT_EQ(candidates.Length(), 1);
    EXPECT_EQ(candidates[0]->id, 2);
    // A result without rows tests as false, so a caller can check the list itself.
    EXPECT_FALSE(List::GetLimitBreakEnableList(Rows<AppDbTable::AppUserSupportCardData>({cards[4]})));
}

} // namespace

TEST_F(SupportCardListTest, EveryCardOfTheContentHasAPictureOfItsOwn) {
    FirstStartToHome();
    // Lists that show no names, as the sale's and the limit break's, tell cards apart by their pictures alone.
    const auto masters = AppLocalDbUtil::QueryAll<AppDbTable::AppMasterSupportCardData>();
    // Without any cards the loop below would pass without checking a thing.
    ASSERT_GT(masters.Length(), 0);
    std::map<std::string, std::string> owner_of;
    for (const auto& master : masters) {
        SCOPED_TRACE(master->name);
        // Inserting keeps the first owner of a picture. When a second card names the same one,
        // is_new is false and kept still points to the first card, so the message names it while
        // the trace names the second.
        const auto [kept, is_new] = owner_of.emplace(master->resource_idstr, master->name);
        EXPECT_TRUE(is_new) << "the picture of " << kept->second;
        // A distinct name isn't enough: the small picture must also load at the size asked for.
        EXPECT_TRUE(AppAssetBundleSpriteCache::GetInstance().GetSprite(
            AppAssetBundleSpriteCache::eCategory::SupportCardSS, master->resource_idstr,
            AppAssetBundleSpriteCache::eIconSize::M))
            << master->resource_idstr;
    }

    // Each of them in the player's hands, as the grid shows them.
    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    Json::List changes;
    // The cards are written straight into the server's store, one of each kind at level 1. The
    // changes are taken out in the same call, because the game doesn't know of them yet.
    server.EditStore([&](Store& store, DateTime now) {
        Player player(store, user_id, now);
        for (const auto& master : masters) {
            player.Insert(AppTableNameDef::USER_SUPPORT_CARD,
                          {{"support_card_id", master->id}, {"level", 1}, {"lb_num", 1}});
        }
        changes = player.TakeChanges();
    });
    Json reply = Json::MakeObject({{"result_code", "S0000"}});
    // The changes travel as the operation logs of an ordinary reply, so the game adds the cards in
    // the same way as after any request.
    reply.Set("result", Json::MakeObject({{"op_logs", Json::MakeArray(std::move(changes))}}));
    // The answer must be in place before the request starts, or the server would give its own.
    server.Answer("GachaList", reply);
    AppHttpSequencer::GetInstance().RequestStart(nullptr, Make<AppHttpRequestGachaList>());
    // The new rows alone make exactly as many as there are masters. The count can exceed that only
    // when the cards the player already had are counted too.
    driver.WaitUntil([&] { return AppUserDataHelper::GetUserSupportCardDataList().Length() > masters.Length(); },
                     "the cards");
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::SupportCardSell);
    driver.WaitObject("SupportCardSell");
    driver.Frames(60);
    // The first of them shown large, as its detail shows it.
    const auto sale = Driver::Find("SupportCardSell")->GetComponent<AppMenuSupportCardSell>();
    const auto& first = sale->GetCellSetting(0).support_card_detail_data;
    driver.LongPress("Card" + std::to_string(first->id));
    driver.WaitUntil([] { return GetDetail() && GetDetail()->GetStatus() == DetailStatus::Active; }, "the detail");
    driver.Frames(30);
    Screenshot("support-card-picture-large");
    driver.Key(Button::Escape);
    // Either sign will do: the detail may be gone, or still be found but inactive.
    driver.WaitUntil([] { return !GetDetail() || !GetDetail()->GetSceneObject()->IsActiveInHierarchy(); }, "the sale");
    driver.Frames(30);
    for (int page = 0; page < 6; ++page) {
        Screenshot("support-card-pictures-" + std::to_string(page));
        // The drag covers 600 units, and the 60 frames after it let the grid come to rest before
        // the next picture.
        driver.Drag({600, 250}, {600, 850}, 10);
        driver.Frames(60);
    }
}
