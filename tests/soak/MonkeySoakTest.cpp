#include <cstdio>
#include <string>
#include <vector>

#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "app/room/AppRoomManager.h"
#include "base/Random.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/InputModule.h"
#include "soak/Soak.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"

namespace {

/// Longer than any fade, transfer or window that rightly holds the buttons back.
constexpr int LONGEST_WAIT = 40 * 30;

/// A player who taps, drags and presses back at random from the title on, against the real server. The game must
/// neither fault nor stop answering: its buttons may rest, but never for longer than any wait of its own.
class MonkeySoak : public GameTest {
protected:
    MonkeySoak() { StartGame(); }

    /// Mostly a button that a finger would hit; else the middle of anything visible, or anywhere at all.
    Vector2 PickSpot() {
        std::vector<Vector2> visible;
        std::vector<Vector2> buttons;
        const Json screen = driver.Dump();
        for (const Json& object : screen["objects"].Items()) {
            const Json::List& rect = object["rect"].Items();
            const Vector2 middle{static_cast<float>(rect[0].AsInt32()) + static_cast<float>(rect[2].AsInt32()) / 2,
                                 static_cast<float>(rect[1].AsInt32()) + static_cast<float>(rect[3].AsInt32()) / 2};
            visible.push_back(middle);
            const Ref<SceneObject> hit = InputModule::HitTest(middle).object;
            if (hit && (hit->GetComponentInParent<AppButton>() || hit->GetComponentInParent<Toggle>())) {
                buttons.push_back(middle);
            }
        }
        const int choice = m_random.Range(0, 10);
        const std::vector<Vector2>& from = !buttons.empty() && choice < 8 ? buttons : visible;
        if (from.empty() || choice == 9) {
            return {m_random.Range(0.0f, Screen::SIZE.x), m_random.Range(0.0f, Screen::SIZE.y)};
        }
        return from[static_cast<size_t>(m_random.Range(0, static_cast<int>(from.size())))];
    }

    void Act() {
        const int choice = m_random.Range(0, 20);
        if (choice < 14) {
            driver.Tap(PickSpot());
        } else if (choice < 17) {
            driver.Drag(PickSpot(), PickSpot(), m_random.Range(2, 20));
        } else if (choice < 18) {
            driver.Key(Button::Escape);
        } else {
            driver.Frames(m_random.Range(10, 90));
        }
    }

    /// How many frames in a row the buttons have not taken a touch, now.
    void CheckAnswering() {
        const bool resting = !AppButtonEventManager::Instance().IsActiveButtonWork() || AppFadeControl::IsNowFade() ||
                             AppRoomManager::GetInstance().IsNowChangeRoom();
        m_resting = resting ? m_resting + (Clock::GetFrameCount() - m_last_frame) : 0;
        m_last_frame = Clock::GetFrameCount();
        ASSERT_LT(m_resting, LONGEST_WAIT) << "the screen stopped answering:\n" << driver.Dump().Dump(2);
    }

    void Play(int actions) {
        for (int action = 1; action <= actions; ++action) {
            Act();
            CheckAnswering();
            if (HasFatalFailure()) return;
            if (action % 100 == 0) {
                std::printf("%d actions: room %d, frame %d, %d objects, %.0f MB resident\n", action,
                            AppRoomManager::GetInstance().GetCurrentRoomId(), Clock::GetFrameCount(), CountObjects(),
                            ResidentMegabytes());
            }
        }
    }

    LocalServer server;
    Random m_random{static_cast<uint64_t>(SoakLength("VORPA_SOAK_SEED", 20261228))};
    int m_resting = 0;
    int m_last_frame = 0;
};

TEST_F(MonkeySoak, RandomTapsDragsAndBackKeysFromTheTitleOnNeverFaultOrLeaveTheScreenDead) {
    Play(SoakLength("VORPA_SOAK_ACTIONS", 400));
}

TEST_F(MonkeySoak, RandomTapsDragsAndBackKeysFromHomeOnNeverFaultOrLeaveTheScreenDead) {
    // The way in as a new player takes it, which chance seldom finds.
    FirstStartToHome();
    Play(SoakLength("VORPA_SOAK_ACTIONS", 400));
}

} // namespace
