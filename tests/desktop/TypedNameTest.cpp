// A name typed on the keyboard, with the keys that also move a fighter among its letters: into the More menu's name
// page and the tutorial's last step, every letter reaches the field and the server, however fast it comes, and none of
// them touches the screen.

#include <SDL.h>

#include <cctype>

#include "app/room/AppRoomManager.h"
#include "desktop/TouchControls.h"
#include "engine/input/Input.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "support/DisplayKeyboard.h"
#include "support/GameTest.h"
#include "support/Keys.h"
#include "support/LocalServer.h"

namespace {

using namespace AppTableNameDef;

/// Has every letter of both hands' moving keys: W, A, S, D, Q, E and F.
constexpr std::string_view NAME = "Swift Dawn";

/// The name that a new account is given, which the field holds when it opens.
constexpr int OLD_NAME_LENGTH = 8;

class TypedNameTest : public GameTest {
protected:
    TypedNameTest() {
        driver.before_each_frame = [this] { controls.Step(); };
        StartGame();
        FirstStartToHome();
    }

    void OpenTheNamePage() {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Etc);
        driver.WaitText("Profile");
        driver.Frames(40);
        driver.TapText("Profile");
        driver.WaitObject("UserNameEditMenu");
        driver.Frames(30);
        BeginEditing();
    }

    void BeginEditing() {
        driver.Tap("Edit");
        for (int i = 0; i < OLD_NAME_LENGTH; ++i) driver.Key(Button::Backspace);
    }

    /// A key as a keyboard sends it: its press, the letter that it types, and its release.
    static void PushKey(char letter, bool down) {
        const SDL_Scancode code =
            letter == ' ' ? SDL_SCANCODE_SPACE : SDL_Scancode(SDL_SCANCODE_A + (std::tolower(letter) - 'a'));
        Keys::Push(code, down);
        if (!down) return;
        SDL_Event text{.text = {.type = SDL_TEXTINPUT}};
        text.text.text[0] = letter;
        SDL_PushEvent(&text);
    }

    /// All the keys between two frames.
    void TypeAtOnce(std::string_view text) {
        for (const char letter : text) {
            PushKey(letter, true);
            PushKey(letter, false);
        }
        driver.Frames(2);
    }

    /// Whether a key was taken for a fighter's.
    bool IsAnyTouchDown() const { return !Input::GetTouches().empty(); }

    std::string GetServersName() {
        std::string name;
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            name = Player(store, user_id, now).GetUserData()["player_name"].AsString();
        });
        return name;
    }

    /// Confirms the name on the More menu's page, and what the server then calls the player.
    std::string ConfirmName() {
        driver.Key(Button::Enter);
        driver.Frames(5);
        driver.Tap("OK");
        // Back on More, with the name's row at the top.
        driver.WaitText("Credits and licences");
        return GetServersName();
    }

    TouchControls controls;
    LocalServer server;
};

TEST_F(TypedNameTest, ANameTypedAsAPersonTypesArrivesWholeAndTouchesNothing) {
    OpenTheNamePage();
    // Each key held for two frames, with a frame between keys: long enough for a held key to be seen as held.
    bool touched = false;
    for (const char letter : NAME) {
        PushKey(letter, true);
        for (int frame = 0; frame < 2; ++frame) {
            driver.Frames(1);
            touched |= IsAnyTouchDown();
        }
        PushKey(letter, false);
        driver.Frames(1);
        touched |= IsAnyTouchDown();
    }
    EXPECT_FALSE(touched) << "a letter was taken for a fighter's key";
    EXPECT_EQ(ConfirmName(), NAME);
}

/// In a real window on the virtual display the letters come from the display's own keyboard, as fast as it types;
/// elsewhere they are put into the window's queue as that keyboard would, between two frames.
TEST_F(TypedNameTest, ATenLetterNameTypedWithoutPausesArrivesWhole) {
    OpenTheNamePage();
    if (!IsWindowReal()) {
        TypeAtOnce(NAME);
        EXPECT_EQ(ConfirmName(), NAME);
        return;
    }
    // The game goes on while the keys come, as it would under a player's hands, for however long a busy machine
    // keeps the typing program from its work.
    const auto frame = [&] { driver.Frames(1); };
    ASSERT_TRUE(DisplayKeyboard::Focus("test", frame));
    ASSERT_TRUE(DisplayKeyboard::Run({"type", "--delay", "0", std::string(NAME)}, frame));
    driver.Frames(10);
    EXPECT_EQ(ConfirmName(), NAME);
}

TEST_F(TypedNameTest, TheTutorialsNameStepTakesANameTypedAtOnce) {
    // Back at the title with all of the tutorial done but its name, and in again.
    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime now) {
        Player player(store, user_id, now);
        for (const Json& row : player.GetRows(USER_TUTORIAL_PROG)) player.Delete(USER_TUTORIAL_PROG, row);
        for (const char* step : {"tutorial.tag_select", "tutorial.Battle1", "tutorial.tag_edit", "tutorial.Battle2",
                                 "tutorial.gacha", "tutorial.download"}) {
            player.Insert(USER_TUTORIAL_PROG, {{"tutorial_ident", step}, {"tutorial_done", 99}});
        }
    });
    BackFromHomeToTheTitle();
    driver.Tap("Start");
    driver.WaitUntil(
        [] {
            const auto control = Driver::Find("TutorialControl");
            return control && control->GetComponent<AppMenuTutorialControl>()->GetCreateMenuId() ==
                                  AppMenuTutorialControl::eMenuID::PlayerNameSet;
        },
        "the tutorial's name step");
    driver.WaitText("最後に");
    driver.Frames(30);
    driver.Tap("Window/Exit");
    driver.WaitText("プレイヤー名入力");
    driver.Frames(30);

    BeginEditing();
    TypeAtOnce(NAME);
    driver.Key(Button::Enter);
    driver.Frames(5);
    driver.Tap("OK");
    driver.WaitRoom("Home");
    EXPECT_EQ(GetServersName(), NAME);
}

} // namespace
