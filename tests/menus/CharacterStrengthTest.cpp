// Training a fighter against the real server when the gold falls short: the screen says what is short for the level
// chosen, and gold taken behind the client's back is refused by the server, which keeps the fighter as it was.

#include "app/room/AppRoomManager.h"
#include "menus/character/strength/AppMenuCharacterStrength.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/Roster.h"

namespace {

using Strength = AppMenuCharacterStrength;

using namespace Roster;
constexpr int SMALL_SPARK = 4001;
constexpr int NEW_PLAYERS_SPARKS = 10;

constexpr int TEXT_GOLD_SHORT = 1912;
constexpr int TEXT_BOTH_SHORT = 1914;

class CharacterStrengthTest : public GameTest {
protected:
    CharacterStrengthTest() { StartGame(); }

    void TrainKairo() {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::CharacterStrength);
        driver.WaitObject("Chara2");
        driver.Frames(20);
        driver.Tap("Chara2");
        driver.WaitUntil([] { return GetScreen() && GetScreen()->GetStatus() == Strength::eStatusID::Active; },
                         "Kairo's training");
        driver.Frames(30);
    }

    /// One level more on the slider's button, and the screen's word for it.
    void StepUpTo(int level) {
        while (GetScreen()->GetStrengthLevel() < level) {
            const int before = GetScreen()->GetStrengthLevel();
            driver.Tap("Values/Target/Up");
            driver.WaitUntil([&] { return GetScreen()->GetStrengthLevel() > before; }, "a level more");
        }
        driver.Frames(5);
    }

    static Ref<Strength> GetScreen() {
        const auto object = Driver::Find("CharacterStrength");
        return object ? object->GetComponent<Strength>() : nullptr;
    }

    /// The gold of the server's store, set or read with the server stopped.
    void EditGold(const std::function<void(Player&, const Json& user)>& edit) {
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            edit(player, player.GetUserData());
        });
    }

    LocalServer server;
};

TEST_F(CharacterStrengthTest, WithLittleGoldTheScreenSaysWhetherTheGoldOrAlsoTheSparksAreShort) {
    FirstStartToHome();
    AppUserDataHelper::GetUserData()->gold_num = 500;
    TrainKairo();

    StepUpTo(3); // 220 and 480 gold
    EXPECT_TRUE(Driver::ShowsText(AppLocalize::GetMsg(TEXT_GOLD_SHORT)));
    // What the gold doesn't pay for can't be confirmed: the button is off.
    driver.Tap("Values/Strengthen");
    driver.Frames(20);
    EXPECT_FALSE(Driver::ShowsText("These will be used up."));
    EXPECT_EQ(GetScreen()->GetStatus(), Strength::eStatusID::Active);
    StepUpTo(9); // and 15 sparks, of which a new player has 10
    EXPECT_TRUE(Driver::ShowsText(AppLocalize::GetMsg(TEXT_BOTH_SHORT)));
}

TEST_F(CharacterStrengthTest, GoldTakenBehindTheClientsBackIsRefusedAndTheServerKeepsLevelGoldAndSparks) {
    FirstStartToHome();
    TrainKairo();
    driver.Tap("Values/Target/Max");
    driver.WaitText("Ready to strengthen.");
    EditGold(
        [](Player& player, const Json& user) { player.Update(AppTableNameDef::USER_DATA, user, {{"gold_num", 100}}); });

    driver.Tap("Values/Strengthen");
    driver.WaitText("These will be used up.");
    driver.Frames(30);
    driver.Tap("Yes");
    driver.WaitText("E1071");
    driver.TapText("Close");
    driver.WaitRoom("Title");

    EditGold([](Player& player, const Json& user) {
        EXPECT_EQ(user["gold_num"], 100);
        EXPECT_EQ(player.FindRow(AppTableNameDef::USER_CHARA, {{"chara_id", KAIRO}}).value()["level"], 1);
        EXPECT_EQ(player.FindRow(AppTableNameDef::USER_ITEM, {{"item_id", SMALL_SPARK}}).value()["num"],
                  NEW_PLAYERS_SPARKS);
    });
}

} // namespace
