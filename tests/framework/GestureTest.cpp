/*
 * Feeds simulated fingers and mouse clicks through the driver and checks which gestures AppInput
 * reports. The fixture binds a callback to each gesture, and the callbacks append a line to one
 * list, so a test sees kind, order and number at once. Time is counted in frames, which the driver
 * runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Format.h"
#include "drive/Driver.h"
#include "engine/input/SdlEvents.h"
#include "framework/flow/vqApplicationManager.h"
#include "framework/input/AppInput.h"
#include "framework/input/vqTouchManager.h"

using testing::ElementsAre;

namespace {

class Gestures : public testing::Test {
protected:
    Gestures() {
        vqApplicationManager::Instance();
        // A plain touch leaves no line; only one flagged as the second of a double tap does.
        input->OnTouchStart =
            Bind(input, [this](int, Vector2, bool twice) { twice ? heard.push_back("double") : void(); });
        input->OnTap = Bind(input, [this](int id, float, Vector2) { heard.push_back(Format("tap {0}", id)); });
        input->OnLongTapStart = Bind(input, [this](int, float, Vector2) { heard.push_back("long"); });
        input->OnFlick = Bind(input, [this](int, float, Vector2, Vector2 way, float length) {
            heard.push_back(Format("flick {0:0} {1:0} {2:0}", way.x, way.y, length));
        });
        input->OnPinch = Bind(input, [this](float length) { heard.push_back(Format("pinch {0:0}", length)); });
        driver.Frames(10);
    }

    static constexpr Vector2 HERE{500, 500};

    // Declared before the input, so that it is constructed first and destroyed last.
    Driver driver;
    std::shared_ptr<AppInput> input = Make<AppInput>(1, 0);
    std::vector<std::string> heard;
};

TEST_F(Gestures, TheSecondOfThreeQuickTapsIsADoubleTap) {
    for (int i = 0; i < 3; ++i) driver.Tap(HERE);
    // The double uses up its pair: the third tap, just as quick, counts as a new first one.
    EXPECT_THAT(heard, ElementsAre("tap 0", "double", "tap 0", "tap 0"));
}

TEST_F(Gestures, AHeldFingerIsOneLongTap) {
    driver.Down(HERE);
    // Eight frames are too short for a long tap and sixteen are enough; lifting the finger then
    // adds no tap.
    driver.Frames(8);
    EXPECT_THAT(heard, ElementsAre());
    driver.Frames(8);
    driver.Up();
    EXPECT_THAT(heard, ElementsAre("long"));
}

TEST_F(Gestures, AQuickSwipeIsAFlickAndNoTap) {
    driver.Drag(HERE, HERE + Vector2{0, -90}, 3);
    // The length is that of one frame's move, 90 / 3 = 30, and the direction has length 1.
    EXPECT_THAT(heard, ElementsAre("flick 0 -1 30"));
}

TEST_F(Gestures, TwoFingersPinchAndFillTwoSlots) {
    driver.Down(HERE, 5);
    driver.Down(HERE + Vector2{300, 0}, 6);
    driver.Move(HERE + Vector2{200, 0}, 6);
    // Closing from 300 to 200 apart gives +100.
    input->OnPinching(Input::GetTouches()[0], Input::GetTouches()[1]);
    EXPECT_THAT(heard, ElementsAre("pinch 100"));

    const auto& slots = vqTouchManager::GetInstance().GetTouchData();
    EXPECT_EQ(slots[0].status, vqTouchManager::eTouchState::Stay);
    EXPECT_EQ(slots[1].status, vqTouchManager::eTouchState::Drag);
    // The slot holds the touch's running number, 1, and not the finger's 6.
    EXPECT_EQ(slots[1].touch_id, 1);
}

TEST_F(Gestures, AClickWithinOneFrameIsStillATap) {
    InjectEvent::SetButton(Button::MouseLeft, true, HERE);
    InjectEvent::SetButton(Button::MouseLeft, false, HERE);
    driver.Frames(2);
    EXPECT_THAT(heard, ElementsAre("tap -1"));
}

} // namespace
