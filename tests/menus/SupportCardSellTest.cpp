// The sale of support cards as a new player makes it, against the real server: picking by tap and automatically, the
// confirmations and their warnings, and what the sale brings.

#include "app/room/AppRoomManager.h"
#include "framework/object/vqSceneObject.h"
#include "menus/supportcard/AppMenuSupportCardSell.h"
#include "menus/supportcard/AppMenuSupportCardSellWindows.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuItemManager.h"

namespace {

using Sell = AppMenuSupportCardSell;
using eStatusID = Sell::eStatusID;
using Window = AppMenuSupportCardSellWindow;

// Spares is asked for these two rarities: cards of the first are sold without a warning, and a
// card of the second brings one up.
constexpr int N_RARITY = 101;
constexpr int SR_RARITY = 121;
// Counted together with the item kind RareMedal after a rare card is sold.
constexpr int STAR_MEDAL = 6001;

// Picks are checked in two places: the sale's own list of picked cards, and the number that each
// cell shows. The helpers read both afresh on each call, so they follow every tap.
class SupportCardSellTest : public GameTest {
protected:
    SupportCardSellTest() { StartGame(); }

    void EnterSale() {
        FirstStartToHome();
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::SupportCardSell);
        WaitActive();
    }

    void WaitActive() {
        driver.WaitUntil([] { return GetSale() && GetSale()->GetStatus() == eStatusID::Active; }, "the sale");
        driver.Frames(10);
    }

    static Ref<Sell> GetSale() {
        const auto object = Driver::Find("SupportCardSell");
        return object ? object->GetComponent<Sell>() : nullptr;
    }

    /// The ids of the cards outside the teams, of one rarity, in the grid's order.
    static std::vector<int64_t> Spares(int rarity) {
        std::vector<int64_t> ids;
        for (int i = 0; i < GetSale()->GetCellCount(); ++i) {
            const auto& card = GetSale()->GetCellSetting(i).support_card_detail_data;
            // Cards in a team are left out because the sale refuses them.
            if (card->rarity == rarity && !AppUserDataHelper::IsSetSupportCardInDeck(card->id)) ids.push_back(card->id);
        }
        return ids;
    }

    // The ids come in the order of the sale's list, so comparing vectors also checks the order of
    // picking.
    static std::vector<int64_t> Picked() {
        std::vector<int64_t> ids;
        for (const auto& card : GetSale()->GetPickedCards()) ids.push_back(card->id);
        return ids;
    }

    // A picked card has its place in the pick, counted from 1, and a card not picked has 0. A card
    // without a cell gives -1.
    static int BatchOf(int64_t id) {
        for (int i = 0; i < GetSale()->GetCellCount(); ++i) {
            if (GetSale()->GetCellSetting(i).support_card_detail_data->id == id)
                return GetSale()->GetCellSetting(i).batch_number;
        }
        return -1;
    }

    static std::string Cell(int64_t id) { return "Card" + std::to_string(id); }
    // The amount is returned by value, so one read before a sale can be compared with one read
    // after it.
    static int Gold() { return AppUserDataHelper::GetUserData()->gold_num; }

    // The sale's question and its warning have buttons under the same names. Where a warning
    // follows, wait for its text before calling this again, or the tap may meet the first window.
    void Confirm(std::string_view button) {
        driver.Frames(30);
        driver.Tap("Window/" + std::string(button));
    }

    /// Whether the window's No stands left of its Yes.
    static bool NoStandsLeft() {
        return vqSceneObject::GetWorldPosition(Driver::Find("Window/No")).x <
               vqSceneObject::GetWorldPosition(Driver::Find("Window/Yes")).x;
    }

    LocalServer server;
};

TEST_F(SupportCardSellTest, TapsNumberThePickAndAPutBackRenumbersIt) {
    EnterSale();
    const auto spares = Spares(N_RARITY);
    // The checks below index three cards.
    ASSERT_EQ(spares.size(), 3u);
    for (const int64_t id : spares) driver.Tap(Cell(id));
    EXPECT_EQ(Picked(), spares);
    EXPECT_EQ(BatchOf(spares[2]), 3);
    // A second tap puts the card back, and the numbers 1, 2, 3 become 0, 1, 2.
    driver.Tap(Cell(spares[0]));
    EXPECT_EQ(Picked(), (std::vector{spares[1], spares[2]}));
    EXPECT_EQ(BatchOf(spares[0]), 0);
    EXPECT_EQ(BatchOf(spares[1]), 1) << "the rest are numbered again in the order picked";
    EXPECT_EQ(BatchOf(spares[2]), 2);
    Screenshot("support-card-sale");

    // A card in a team can't be picked.
    const int64_t in_team = GetSale()->GetCellSetting(0).support_card_detail_data->id;
    // The test relies on the first cell being a team card, so this is made certain before the tap.
    ASSERT_TRUE(AppUserDataHelper::IsSetSupportCardInDeck(in_team));
    driver.Tap(Cell(in_team));
    // The two cards picked earlier are still there and nothing was added.
    EXPECT_EQ(Picked().size(), 2u);
}

TEST_F(SupportCardSellTest, TheAutomaticPickTakesThePlainCardsAndTheSaleBringsTheirGold) {
    EnterSale();
    driver.Tap("Side/Auto");
    driver.Tap("Choices/N");
    WaitActive();
    const auto spares = Spares(N_RARITY);
    const auto picked = Picked();
    // Sets are compared, because the order in which the automatic pick takes the cards doesn't
    // matter here.
    EXPECT_EQ(std::set(picked.begin(), picked.end()), std::set(spares.begin(), spares.end()));

    const int gold = Gold();
    const int cells = GetSale()->GetCellCount();
    driver.Tap("Side/Sell");
    Confirm("Yes");
    driver.WaitText("The cards were sold.");
    driver.Frames(20);
    driver.Tap("Buttons/Slot0");
    WaitActive();
    // Each brings 100 gold for its limit break count of 1 and 10 for its level 1.
    EXPECT_EQ(Gold(), gold + 3 * 110);
    EXPECT_EQ(GetSale()->GetCellCount(), cells - 3);
    // The three sold were all the spares of this rarity, so none may be left in the grid.
    EXPECT_TRUE(Spares(N_RARITY).empty());
    EXPECT_TRUE(Picked().empty());
}

TEST_F(SupportCardSellTest, ARareCardIsSoldOnlyAfterItsWarningAndBringsAStarMedal) {
    EnterSale();
    // Only the rare cards, which stand at the end of the grid.
    driver.Tap("Area/Filter");
    driver.Tap("Rarity/Choices/RarityN");
    driver.Tap("Rarity/Choices/RarityR");
    driver.Tap("Window/Decide");
    WaitActive();
    const auto rare = Spares(SR_RARITY);
    ASSERT_EQ(rare.size(), 1u);
    // An empty result proves the filter, since a new player does have spares of this rarity.
    EXPECT_TRUE(Spares(N_RARITY).empty()) << "N is hidden";
    driver.Tap(Cell(rare[0]));
    driver.Tap("Side/Sell");
    driver.WaitText("Sell these cards?");
    driver.Frames(30);
    Screenshot("support-card-sale-confirm");
    // The sale reads No, Yes as every box does; its warning trades them, so that the finger that said Yes stays off it.
    EXPECT_TRUE(NoStandsLeft());
    Confirm("Yes");
    driver.WaitText("★３のサポートメモリー");
    driver.Frames(30);
    Screenshot("support-card-sale-warning");
    EXPECT_FALSE(NoStandsLeft());

    // No at the warning stops the sale.
    Confirm("No");
    WaitActive();
    // The pick survives the refusal, so the player can try again without choosing anew.
    EXPECT_EQ(Picked(), rare);

    // Read after the refusal, so the difference below covers the completed sale alone.
    const int gold = Gold();
    // The pick is still in place, so both questions are simply answered again, this time to the
    // end.
    driver.Tap("Side/Sell");
    Confirm("Yes");
    driver.WaitText("★３のサポートメモリー");
    Confirm("Yes");
    driver.WaitText("The cards were sold.");
    driver.Frames(20);
    driver.Tap("Buttons/Slot0");
    WaitActive();
    EXPECT_EQ(Gold(), gold + 1000 + 100);
    // A total and not a difference: a new player starts without this medal.
    EXPECT_EQ(AppMenuItemHelper::GetPossessionItemNum(AppDataConst::eItemKind::RareMedal, STAR_MEDAL), 1);
}

TEST(SupportCardSellWindow, TheWarningsGatherTheirNamesAndTheLaterOnesWordTheLines) {
    using eDispType = Window::eDispType;
    // Warnings of this sort share one message: the opening line stands alone, and the second text
    // lists one name per line before its ending.
    const auto contains = Window::GetMessageTexts({eDispType::MsgStrength, eDispType::MsgRare});
    EXPECT_EQ(contains[0], "選択中のメモリーに");
    EXPECT_EQ(contains[1], "強化中のサポートメモリー\n★３のサポートメモリー\nが含まれています!");
    // These two put their names into one sentence instead, joined by と, and the same joined names
    // appear again in the second line.
    const auto over = Window::GetMessageTexts({eDispType::MsgOverGold, eDispType::MsgOverMedal});
    EXPECT_EQ(over[0], "売却をするとゴールドとルミナメダルが\n所持上限を超過します。");
    EXPECT_EQ(over[1], "超過したゴールドとルミナメダルは消失します。");
    EXPECT_EQ(over[2], "本当に売却してもよろしいですか？");
}

} // namespace
