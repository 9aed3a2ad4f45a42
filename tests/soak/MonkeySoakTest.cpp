#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "app/room/AppRoomManager.h"
#include "base/Random.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/InputModule.h"
#include "soak/Soak.h"
#include "storage/AppLocalize.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"

namespace {

/// Longer than any fade, transfer or window that rightly holds the buttons back.
constexpr int LONGEST_WAIT = 40 * 30;

/// The title's question whether to quit the game.
constexpr int QUIT_QUESTION = 1200;

/// How long a player waits on a gauge that has stopped moving before it looks for something to tap.
constexpr int PATIENCE = 5 * 30;

/// A player who taps, drags and presses back at random from the title on, against the real server. The game must
/// neither fault nor stop answering: its buttons may rest, but never for longer than any wait of its own. The player
/// is curious and patient enough to get past the title and its download to the menus and into battles.
class MonkeySoak : public GameTest {
protected:
    /// Where a finger would hit a button, and the button's path.
    struct ButtonSpot {
        Vector2 spot;
        std::string button;
    };

    /// A gauge as last seen, and the frame at which it last came up or grew.
    struct Gauge {
        Ref<Slider> slider;
        float value = 0;
        int news_frame = std::numeric_limits<int>::min() / 2;
    };

    MonkeySoak() { StartGame(); }

    /// Mostly a button that a finger would hit; else the middle of anything visible, or anywhere at all.
    Vector2 PickSpot() {
        std::vector<Vector2> visible;
        std::vector<ButtonSpot> buttons;
        const Json screen = driver.Dump();
        for (const Json& object : screen["objects"].Items()) {
            const Json::List& rect = object["rect"].Items();
            const Vector2 middle{static_cast<float>(rect[0].AsInt32()) + static_cast<float>(rect[2].AsInt32()) / 2,
                                 static_cast<float>(rect[1].AsInt32()) + static_cast<float>(rect[3].AsInt32()) / 2};
            visible.push_back(middle);
            const Ref<SceneObject> hit = InputModule::HitTest(middle).object;
            const Ref<SceneObject> button = hit ? FindButton(hit) : nullptr;
            if (button && std::ranges::find(buttons, button->GetPath(), &ButtonSpot::button) == buttons.end()) {
                buttons.push_back({middle, button->GetPath()});
            }
        }
        const int choice = m_random.Range(0, 10);
        if (!buttons.empty() && choice < 8) return PickButton(buttons);
        if (visible.empty() || choice == 9) {
            return {m_random.Range(0.0f, Screen::SIZE.x), m_random.Range(0.0f, Screen::SIZE.y)};
        }
        return visible[static_cast<size_t>(m_random.Range(0, static_cast<int>(visible.size())))];
    }

    static Ref<SceneObject> FindButton(const Ref<SceneObject>& hit) {
        if (const Ref<AppButton> button = hit->GetComponentInParent<AppButton>()) return button->GetSceneObject();
        if (const Ref<Toggle> toggle = hit->GetComponentInParent<Toggle>()) return toggle->GetSceneObject();
        return nullptr;
    }

    /// A curious player, who tries a button less the more often it has been tried, so that the way on from a screen
    /// is found although the ways back are many.
    Vector2 PickButton(const std::vector<ButtonSpot>& buttons) {
        const auto weight = [this](const ButtonSpot& each) {
            return 1.0f / static_cast<float>(1 + m_taps[each.button]);
        };
        float total = 0;
        for (const ButtonSpot& each : buttons) total += weight(each);
        size_t chosen = 0;
        for (float left = m_random.Range(0.0f, total); chosen + 1 < buttons.size(); ++chosen) {
            left -= weight(buttons[chosen]);
            if (left < 0) break;
        }
        ++m_taps[buttons[chosen].button];
        return buttons[chosen].spot;
    }

    /// Whether the screen shows a gauge that is going: one that came up short of full, or grew, a moment ago without
    /// the player's hand on it, as a download's does.
    bool SeesAGaugeGoing() {
        const int now = Clock::GetFrameCount();
        std::vector<Gauge> gauges;
        for (const Ref<Slider>& slider : ActiveComponents<Slider>()) {
            const auto before = std::ranges::find(m_gauges, slider, &Gauge::slider);
            const float value = slider->GetValue();
            Gauge gauge{slider, value};
            if (before == m_gauges.end()) {
                if (value < 1) gauge.news_frame = now;
            } else {
                gauge.news_frame = value > before->value && !m_dragged ? now : before->news_frame;
            }
            gauges.push_back(gauge);
        }
        m_gauges = std::move(gauges);
        return std::ranges::any_of(m_gauges, [now](const Gauge& gauge) { return now - gauge.news_frame < PATIENCE; });
    }

    void Act() {
        // Yes would end the program, and the game starts once per process: the player plays on.
        if (const std::string quit = AppLocalize::GetMsg(QUIT_QUESTION); !quit.empty() && Driver::ShowsText(quit)) {
            driver.Key(Button::Escape);
            return driver.Frames(30);
        }
        // A player who sees the game fill a gauge by itself lets it finish, and only seldom cancels it. The first
        // start's download is one, and a finger that taps its lone Cancel button keeps the game at the title.
        if (SeesAGaugeGoing() && m_random.Range(0, 50) != 0) {
            m_dragged = false;
            return driver.Frames(30);
        }
        const int choice = m_random.Range(0, 20);
        m_dragged = choice >= 14 && choice < 17;
        if (choice < 14) {
            driver.Tap(PickSpot());
        } else if (m_dragged) {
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
            ++m_actions_in_room[AppRoomManager::GetInstance().GetCurrentRoomId()];
            if (action % 100 == 0) {
                std::printf("%d actions: room %d, frame %d, %d objects, %.0f MB resident\n", action,
                            AppRoomManager::GetInstance().GetCurrentRoomId(), Clock::GetFrameCount(), CountObjects(),
                            ResidentMegabytes());
            }
        }
        // How far it got: a soak that never leaves the title tests little of the game.
        std::printf("actions by room:");
        for (const auto& [room, count] : m_actions_in_room) std::printf(" %d: %d", room, count);
        std::printf("\n");
    }

    LocalServer server;
    Random m_random{static_cast<uint64_t>(SoakLength("VORPA_SOAK_SEED", 20261228))};
    int m_resting = 0;
    int m_last_frame = 0;
    std::map<std::string, int> m_taps;
    std::vector<Gauge> m_gauges;
    bool m_dragged = false;
    std::map<int, int> m_actions_in_room;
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
