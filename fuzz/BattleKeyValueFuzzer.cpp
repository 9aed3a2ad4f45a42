// Hands whatever libFuzzer makes up, as a key-value message of a network battle, to a battle that the game is fighting:
// to the battle's network link, to the item manager and to every fighter on the stage, as each would hear it from a
// peer. Then the battle takes a step. A message that is too short, names what does not exist or comes from the wrong
// client is dropped; nothing may crash, and the battle goes on.
//
// The first byte picks the key (the battle's own, or the next three bytes as they are), the rest is the value. The
// battle is started once, against a local server, and again whenever one ends.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "app/room/AppRoomManager.h"
#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Singleton.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/combat/AppFighterMessage.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "drive/ComputerFight.h"
#include "drive/Driver.h"
#include "drive/GameProbe.h"
#include "engine/Application.h"
#include "engine/render/Screen.h"
#include "net/realtime/AppNetParams.h"
#include "schema/realtime/AppBinData.h"
#include "server/GameServer.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eKey = AppFighterMessage::eKey;

constexpr int TEAMS = AppBattleSetting::TEAM_MAX;
constexpr int SEED = 20;
constexpr int OPENING_PATIENCE = 60 * 30;

constexpr std::string_view LINK_KEYS[] = {
    AppBattleNetworkManager::KEY_ITEM_GET, AppBattleNetworkManager::KEY_CHANGE_OBJECT_ORDER,
    AppBattleNetworkManager::KEY_START_TIME, AppBattleNetworkManager::KEY_GIVE_UP};
constexpr int FIGHTER_KEYS = static_cast<int>(eKey::blt) + 1;

/// What outlives every input: the server, the player's folder and the driver of the frames.
struct Game {
    TemporaryFolder server_data;
    TemporaryFolder profile;
    std::optional<GameServer> server;
    Driver driver;
};
std::optional<Game> game;

/// From home, or from a fight that has ended: its room is left for home first, since a room is never entered again.
void EnterBattle() {
    using eRoomId = AppRoomManager::eRoomId;
    Driver& driver = game->driver;
    AppRoomManager& rooms = AppRoomManager::GetInstance();
    const auto is_at_home = [&] {
        if (rooms.IsNowChangeRoom() || !rooms.GetCurrentRoom()) return false;
        if (rooms.GetCurrentRoomId() == ToInt(eRoomId::Home)) return true;
        rooms.ChangeRoom(eRoomId::Home);
        return false;
    };
    driver.WaitUntil(is_at_home, "home", OPENING_PATIENCE);
    SetUpComputerFight(*AppBattleManager::GetInstance().GetSetting(), SEED);
    rooms.ChangeRoom(eRoomId::Battle);
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::Main; }, "the fight", OPENING_PATIENCE);
}

void StartTheGame() {
    game.emplace();
    // A player past the tutorial: the target fuzzes the battle, not the first start.
    GameServer::Options options{game->server_data.GetPath(), Application::GetContentFolder()};
    options.skip_tutorial = true;
    game->server.emplace(std::move(options));
    ClientSettings::Get().Overlay(game->server->GetClientSettingsFile());
    Application::SetProfileFolder(game->profile.GetPath());
    Screen::Open({.title = "battle-key-value-fuzzer", .offscreen = true});

    Driver& driver = game->driver;
    driver.probe = MakeGameProbe();
    driver.draws_every_frame = false;
    AppMenuHelper::SaveTOSAgreeKey();
    StartGame();
    driver.WaitObject("TouchStart");
    driver.Tap("Start");
    driver.WaitText("データの更新");
    driver.Tap("Slot0");
    driver.WaitRoom("Home");
    EnterBattle();
}

AppNetReceivedKeyValue ReadMessage(ByteView input) {
    AppNetReceivedKeyValue message;
    const int choice = input.empty() ? 0 : static_cast<uint8_t>(input.front());
    input.remove_prefix(input.empty() ? 0 : 1);
    if (choice < std::ssize(LINK_KEYS)) {
        message.m_key = LINK_KEYS[choice];
    } else if (choice < std::ssize(LINK_KEYS) + FIGHTER_KEYS) {
        message.m_key = AppFighterMessage::KeyName(static_cast<eKey>(choice - std::ssize(LINK_KEYS)));
    } else {
        message.m_key = input.substr(0, 3);
        input.remove_prefix(std::min<size_t>(3, input.size()));
    }
    message.m_sender_client_id = choice % 8;
    message.m_target_slot_in_room = -1;
    message.m_value = std::make_shared<AppBinData>(static_cast<int>(input.size()) + 1);
    message.m_value->Append(input);
    return message;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // As the game ends: the battle and the server go, then the singletons, the object table before what its destructor
    // still reads. What is registered last runs first.
    std::atexit(TearDownSingletons);
    std::atexit([] { game.reset(); });
    StartTheGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (AppBattleManager::GetPhase() != ePhase::Main) EnterBattle();

    const AppNetReceivedKeyValue message = ReadMessage(ByteView(reinterpret_cast<const char*>(data), size));
    AppBattleNetworkManager::GetInstance().RecvKeyValue(message);
    if (message.m_key == AppBattleNetworkManager::KEY_ITEM_GET) {
        if (const auto items = AppBattleManager::GetBattleItemManager())
            items->RecvItemGet(message.m_value->GetValue());
    }
    for (int team = 0; team < TEAMS; ++team) {
        const auto player = AppBattleManager::GetActivePlayer(team);
        if (const auto fighter = player ? player->GetCharacter() : nullptr) fighter->RecvKeyValue(message);
    }
    game->driver.Frames(1);
    return 0;
}
