/*
 * Checks the battle's input state, which keeps four sets of bits (pressed this frame, held,
 * released this frame, movement) beside a touch id and a charge time for each button. Each test
 * builds its own command, drives it through the setters and reads it back through the queries. A
 * press fills the pressed and held sets together. A release ends the hold but leaves the pressed
 * bit, so the bits of one frame must be cleared before the next.
 */
#include <gtest/gtest.h>

#include "battle/core/AppBattleCommand.h"

namespace {

using eCommandID = AppBattleCommand::eCommandID;
using eCommandMoveId = AppBattleCommand::eCommandMoveId;

constexpr eCommandID BUTTONS[] = {eCommandID::A, eCommandID::J, eCommandID::S, eCommandID::EX, eCommandID::C};

TEST(AppBattleCommand, StartsWithNothingPressedNoChargeAndNoTouches) {
    const AppBattleCommand command;
    EXPECT_FALSE(command.IsTriggerAnithing() || command.IsOnAnithing() || command.IsReleaseAnithing());
    EXPECT_FALSE(command.IsOnMove() || command.IsOnFlick() || command.IsDoubleTap() || command.IsReleaseChargeA());
    for (const eCommandID id : BUTTONS) {
        EXPECT_FALSE(command.IsOn(id));
        EXPECT_EQ(command.GetLongPressTime(id), 0);
        EXPECT_EQ(command.GetLongPressTimeMax(id), 1.0f);
    }
    // With no touch set, the buttons hold NO_TOUCH_ID itself, so asking for that id finds a match.
    EXPECT_TRUE(command.IsUsingTouchID(AppBattleCommand::NO_TOUCH_ID));
    EXPECT_FALSE(command.IsUsingTouchID(AppBattleCommand::CPU_TOUCH_ID));
    EXPECT_EQ(command.GetFlagsAsInt(), 0);
}

TEST(AppBattleCommand, APressAndReleaseLeaveTheirFrameBitsUntilCleared) {
    AppBattleCommand command;
    command.SetCommandOn(eCommandID::A);
    EXPECT_TRUE(command.IsTriggerA() && command.IsOnA());
    EXPECT_FALSE(command.IsTriggerJ() || command.IsOnJ());
    command.SetCommandOff(eCommandID::A);
    EXPECT_TRUE(command.IsTriggerA() && command.IsReleaseA());
    EXPECT_FALSE(command.IsOnA());

    command.SetCommandOn(eCommandID::C);
    // Clears one button's pressed bit and leaves the others, here the one of C.
    command.TriggerOff(eCommandID::A);
    EXPECT_FALSE(command.IsTriggerA());
    EXPECT_TRUE(command.IsTriggerC() && command.IsOnC());
    command.SetcommandOnRelease(eCommandID::EX);
    command.ReleaseOff(eCommandID::A);
    EXPECT_TRUE(command.IsReleaseEX());
    EXPECT_FALSE(command.IsReleaseA());

    command.SetCommandMoveOn(eCommandMoveId::Flick);
    command.ClearAll();
    EXPECT_FALSE(command.IsTriggerAnithing() || command.IsOnAnithing() || command.IsReleaseAnithing() ||
                 command.IsOnFlick());
}

TEST(AppBattleCommand, PacksTheFirstFourBitsOfEachSetIntoOneByteEach) {
    AppBattleCommand command;
    command.SetCommandOn(eCommandID::A);
    command.SetCommandMoveOn(eCommandMoveId::Move);
    // From the lowest byte up: pressed 0x02 (A is bit 1), held 0x02, released 0x00, movement 0x01
    // (Move is bit 0).
    EXPECT_EQ(command.GetFlagsAsInt(), 0x01000202);

    AppBattleCommand held;
    held.SetcommandOnOn(eCommandID::EX);
    // EX lies beyond the four bits that are packed, so holding it leaves no trace in the number.
    EXPECT_EQ(held.GetFlagsAsInt(), 0);

    AppBattleCommand copy;
    copy.SetcommandOnOn(eCommandID::EX);
    // Unpacking replaces the sets rather than adding to them, so the hold on EX set before is
    // lost. The bytes give pressed 0x02 for A, held 0x04 for J, released 0x06 for both, and
    // movement 0x08 for the released charge.
    copy.SetFlagsAsInt(0x0806'0402);
    EXPECT_TRUE(copy.IsTriggerA() && copy.IsOnJ() && copy.IsReleaseA() && copy.IsReleaseJ() && copy.IsReleaseChargeA());
    EXPECT_FALSE(copy.IsOnA() || copy.IsOn(eCommandID::EX) || copy.IsOnMove());
    EXPECT_EQ(copy.GetFlagsAsInt(), 0x0806'0402);
}

TEST(AppBattleCommand, KnowsWhichTouchHoldsWhichButton) {
    AppBattleCommand command;
    // Every button gets an id here, so none is left at NO_TOUCH_ID.
    for (const eCommandID id : BUTTONS) command.SetTouchID(id, 10 + static_cast<int>(id));
    EXPECT_FALSE(command.IsUsingTouchID(AppBattleCommand::NO_TOUCH_ID));
    EXPECT_TRUE(command.IsUsingTouchID(14));
    // None has no slot, so the id 99 is dropped.
    command.SetTouchID(eCommandID::None, 99);
    EXPECT_FALSE(command.IsUsingTouchID(99));
    command.ClearTouchID();
    EXPECT_FALSE(command.IsUsingTouchID(14));
    EXPECT_TRUE(command.IsUsingTouchID(AppBattleCommand::NO_TOUCH_ID));
}

TEST(AppBattleCommand, MeasuresChargeAgainstItsMaximumAndAnswersZeroOnceDisposed) {
    AppBattleCommand command;
    command.SetLongPressTimeMax(eCommandID::A, 0.6f);
    command.SetLongPressTime(eCommandID::A, 0.3f);
    EXPECT_FLOAT_EQ(command.GetLongPressTimeNormalize(eCommandID::A), 0.5f);
    command.ReSetLongPressTime(eCommandID::A);
    EXPECT_EQ(command.GetLongPressTimeNormalize(eCommandID::A), 0);

    command.SetLongPressTime(eCommandID::C, 0.4f);
    command.Dispose();
    EXPECT_EQ(command.GetLongPressTime(eCommandID::C), 0);
    EXPECT_EQ(command.GetLongPressTimeMax(eCommandID::A), 0);
    // Maximum and time are both 0 now, and the answer is still 0, not the NaN of 0 / 0.
    EXPECT_EQ(command.GetLongPressTimeNormalize(eCommandID::A), 0);
}

} // namespace
