// The practice game's own way into a room of players: a room made there is a training room like one made from the mode
// select, so that another player's search finds it.

#include <chrono>
#include <thread>

#include "app/AppMenuHelper.h"
#include "drive/Driver.h"
#include "menus/training/AppMenuMultiLobby.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/AppMenuTrainingPracticeGameHome.h"
#include "net/RealtimeProcesses.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "net/realtime/AppNetParams.h"
#include "server/realtime/RealtimeServer.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using Lobby = AppMenuMultiLobby;
using Home = AppMenuTrainingPracticeGameHome;
using Control = AppMenuTrainingMenuControl;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

class PracticeGameHomeTest : public GameTest {
protected:
    PracticeGameHomeTest() {
        server.ServeRooms(rooms);
        StartGame();
    }

    /// The other player lives in real time, so the game steps at its pace while it waits.
    void WaitFor(const std::function<bool()>& condition, const std::string& what) {
        for (int step = 0; step < 1500 && !condition(); ++step) {
            driver.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(condition()) << what << "\n" << peer.GetTranscript();
    }

    template <class Menu>
    static Ref<Menu> Get(std::string_view object_name) {
        const auto object = Driver::Find(object_name);
        return object && object->IsActiveInHierarchy() ? object->GetComponent<Menu>() : nullptr;
    }

    /// No transition of the training room leads to the practice game home, so its control is asked for it.
    void OpenPracticeGameHome() {
        FirstStartToHome();
        driver.Tap("Training");
        driver.WaitText("Solo Training");
        const auto control = Get<Control>("Training");
        ASSERT_TRUE(control);
        control->ChangeMenu(ToInt(Control::eMenuID::PracticeGameHome), {}, nullptr);
        WaitFor(
            [] {
                return Get<Home>("PracticeGameHome") &&
                       Get<Home>("PracticeGameHome")->GetStatus() == Home::eStatusID::Active;
            },
            "the practice game home");
    }

    RealtimeServer rooms{{}};
    LocalServer server{GetInstallFolder() / "content", rooms.GetServerListConstants()};
    PeerProcess peer;
};

TEST_F(PracticeGameHomeTest, ARoomMadeThereIsATrainingRoomWithItsCommentThatTheSearchFinds) {
    // A room of another kind made before leaves its kind in the settings that the next room is made with.
    AppNetContainer::GetInstance().GetParamRoomSetting().m_ingame_type = AppDataConst::eIngameType::ChampionShip;
    OpenPracticeGameHome();
    if (HasFatalFailure()) return;
    driver.Tap("CreateRoom");
    driver.WaitObject("Decision");
    driver.Tap("Comment2");
    driver.Tap("Decision");
    WaitFor([] { return Get<Lobby>("MultiRoom") && Get<Lobby>("MultiRoom")->GetStatus() == Lobby::eStatusID::Active; },
            "the host's lobby");
    const AppParamRoomSetting* setting = NetStatus().GetParamRoomSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->m_ingame_type, AppDataConst::eIngameType::Training);
    EXPECT_EQ(setting->m_room_comment_id, 2);

    // Another player searches as the training room search does, for training rooms that have a free place.
    peer.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " 0 -");
    ASSERT_NE(peer.WaitFor("^room [1-9]"), "") << peer.GetTranscript();
    peer.Send("search rules 1 1 1 full 1 kind " + std::to_string(ToInt(AppDataConst::eIngameType::Training)));
    const std::string number = AppMenuHelper::BattleRoomIDToString(NetStatus().GetInputRoomID());
    EXPECT_NE(peer.WaitFor("^found " + number + " "), "") << peer.GetTranscript();
}

} // namespace
