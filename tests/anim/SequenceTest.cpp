/*
 * Plays short command lists on one App3DAnimationSequence and compares the callbacks it makes, in
 * order, with the expected ones. Lists are registered under a name, Play selects one, and
 * Execution advances the clock and fires what is due, while Skip runs through the rest at once.
 * The fixture's handlers write each callback as a short text into a shared list, so a single
 * comparison covers content, order and number. Some tests replace a handler to act on the sequence
 * from inside a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationSequence.h"

using vqAnimationEngine::App3DAnimationSequence;
using Command = App3DAnimationSequenceCommand;

namespace {

constexpr float FRAME = 1.0f / 30;

Command At(float time, eCommand kind, int i_prm1 = 0) {
    Command command;
    command.BEGIN_TIME = time;
    command.COMMAND = kind;
    command.i_prm1 = i_prm1;
    return command;
}

/// Writes down every callback as it comes, with the sequence's clock.
class SequenceTest : public testing::Test {
protected:
    void SetUp() override {
        sequence = Make<App3DAnimationSequence>();
        // The suffix records bFinish, so the expected texts also show which hit box was reported
        // as the final one.
        sequence->SetAthitFunc(Bind(owner, [this](stSeqParam_AtHit hit) {
            heard.push_back("hit" + std::to_string(hit.Channel) + (hit.bFinish ? " last" : ""));
        }));
        sequence->SetAthitOffFunc(
            Bind(owner, [this](int channel) { heard.push_back("off" + std::to_string(channel)); }));
        sequence->SetSEFunc(Bind(owner, [this](std::string name, Ref<SceneObject>) {
            heard.push_back("se " + name);
            return -1;
        }));
        sequence->SetSequenceDelegateB(Bind(owner, [this](bool on) { heard.push_back(on ? "armour" : "no armour"); }),
                                       eCommand::SwitchSuperArmor);
    }

    void Steps(int count, float frame_time = FRAME) {
        for (int n = 0; n < count; ++n) sequence->Execution(frame_time);
    }

    // Every handler is bound to this object. It is declared before the sequence and therefore
    // outlives it when the fixture is destroyed.
    std::shared_ptr<Shared> owner = Make<Shared>();
    std::shared_ptr<App3DAnimationSequence> sequence;
    std::vector<std::string> heard;
};

} // namespace

TEST_F(SequenceTest, CommandsFireOnceInOrderAndHalfAFrameEarly) {
    Command sound = At(0.1f, eCommand::Se);
    sound.extra_name1 = "swing";
    // The list is deliberately out of order. Commands fire by time, and those with equal times
    // keep their order in the list: the sound before hit1 at 0.1, hit2 before off2 at 0.3.
    sequence->AddSequence("punch", {At(0.3f, eCommand::Athit, 2), sound, At(0, eCommand::SwitchSuperArmor, 1),
                                    At(0.3f, eCommand::AthitOff, 2), At(0.1f, eCommand::Athit, 1)});
    sequence->Play("punch");
    EXPECT_TRUE(heard.empty()) << "nothing fires during Play";
    Steps(1);
    EXPECT_EQ(heard, std::vector<std::string>{"armour"});
    Steps(1); // the clock is at 2/30 s, short of 0.1 - 1/60
    EXPECT_EQ(heard.size(), 1u);
    // A command is due from half a frame before its time, here 0.1 - 0.0167 = 0.0833. Thanks to
    // that margin, rounding in the summed clock cannot push it back by a frame.
    Steps(1); // 0.1 s
    EXPECT_EQ(heard, (std::vector<std::string>{"armour", "se swing", "hit1"}));
    Steps(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"armour", "se swing", "hit1", "hit2 last", "off2"}));
    EXPECT_TRUE(sequence->IsPlayEnd());
}

TEST_F(SequenceTest, AtHalfSpeedTheSameCommandsFireLaterAndEarlierByLess) {
    sequence->AddSequence("punch", {At(0.1f, eCommand::Athit, 1), At(0.2f, eCommand::AthitOff, 1)});
    sequence->SetSpeedRate(0.5f);
    sequence->Play("punch");
    // The margin shrinks with the speed: a quarter of 1/30 s is 0.0083, so the command is due from
    // 0.0917 and the clock stands at 0.0833. The sixth step brings it to 0.1.
    Steps(5); // clock 5/60 s: within a quarter frame of 0.1 s, not yet
    EXPECT_TRUE(heard.empty());
    Steps(1);
    EXPECT_EQ(heard, std::vector<std::string>{"hit1 last"});
    Steps(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit1 last", "off1"}));
    EXPECT_TRUE(sequence->IsPlayEnd());
}

TEST_F(SequenceTest, OnlyTheLatestHitBoxIsTheLast) {
    // The None entries report nothing but take up places, so the hit boxes are neither at the
    // front nor next to each other in the given list. Both begin at 0.2, and only the later one in
    // the list may carry the finish mark.
    sequence->AddSequence("two", {At(0, eCommand::None), At(0, eCommand::None), At(0, eCommand::None),
                                  At(0.2f, eCommand::Athit, 3), At(0, eCommand::None), At(0.2f, eCommand::Athit, 5)});
    sequence->Play("two");
    Steps(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit3", "hit5 last"}));
}

TEST_F(SequenceTest, ALongFrameHoldsBackTheHitBoxSwitchOff) {
    // Both commands are due in the first frame, with the switch-off listed first. It is still held
    // until the next Execution, so the hit box stays on for at least one frame.
    sequence->AddSequence("jab", {At(0, eCommand::AthitOff, 1), At(0, eCommand::Athit, 1)});
    sequence->Play("jab");
    Steps(1, 0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"hit1 last"});
    Steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit1 last", "off1"}));
}

TEST_F(SequenceTest, SkippingFiresEverythingButTheSounds) {
    Command sound = At(0.1f, eCommand::Se);
    sound.extra_name1 = "swing";
    sequence->AddSequence("punch", {sound, At(0.2f, eCommand::Athit, 1), At(0.5f, eCommand::SwitchSuperArmor, 0)});
    EXPECT_EQ(sequence->Skip(1), -1) << "nothing plays yet";
    sequence->Play("punch");
    // Everything up to the end fires within this one call, without any Execution; only the sound
    // at 0.1 is dropped.
    EXPECT_EQ(sequence->Skip(1), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit1 last", "no armour"}));
    EXPECT_TRUE(sequence->IsPlayEnd());
}

TEST_F(SequenceTest, FlagCommandsSwitchNumberedFlags) {
    // The top bit says on or off and the lower bits hold the flag number, so a plain 33 later
    // switches the same flag off.
    const int on_33 = static_cast<int>(0x80000000u | 33u);
    sequence->AddSequence("flags", {At(0, eCommand::Flag, on_33), At(0.5f, eCommand::Flag, 33)});
    sequence->Play("flags");
    Steps(1);
    EXPECT_TRUE(sequence->IsFlagOn(33));
    // Flag 33 must not wrap round to 33 - 32 = 1, as it would if the flags were kept in a single
    // 32-bit word.
    EXPECT_FALSE(sequence->IsFlagOn(1));
    // The clock is now at 21/30 = 0.7 s, past the switch-off at 0.5.
    Steps(20);
    EXPECT_FALSE(sequence->IsFlagOn(33));
}

TEST_F(SequenceTest, ACallbackMayReplayOrReleaseTheSequence) {
    // Both hits are due in the same frame. The first one's handler starts "b", so the rest of "a"
    // must be dropped: hit2 is never heard. "b" has no Athit, so the handler does not start it
    // over again.
    sequence->AddSequence("a", {At(0, eCommand::Athit, 1), At(0, eCommand::Athit, 2)});
    sequence->AddSequence("b", {At(0, eCommand::AthitOff, 9)});
    sequence->SetAthitFunc(Bind(owner, [this](stSeqParam_AtHit hit) {
        heard.push_back("hit" + std::to_string(hit.Channel));
        sequence->Play("b");
    }));
    sequence->Play("a");
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit1", "off9"}));

    sequence->SetAthitFunc(Bind(owner, [this](stSeqParam_AtHit) {
        heard.push_back("gone");
        sequence->Dispose();
        // This releases the test's own reference while Execution is still on the stack, so the
        // sequence has to stay alive until that call returns.
        sequence.reset();
    }));
    // A weak pointer sees the object without keeping it alive, and so can show afterwards that
    // nothing else held on to it.
    const std::weak_ptr<App3DAnimationSequence> watch = sequence;
    sequence->Play("a");
    sequence->Execution(FRAME);
    EXPECT_EQ(heard.back(), "gone");
    EXPECT_TRUE(watch.expired());
}

TEST_F(SequenceTest, RegistrationsKeepTheFirstAndReplacementsNeedAnArray) {
    sequence->AddSequence("a", {At(0.4f, eCommand::Athit, 1), At(0.1f, eCommand::Athit, 2)});
    // The name is taken, so this list is ignored, and the null replacement below leaves the first
    // one in place too. The missing Jump further down confirms it.
    sequence->AddSequence("a", {At(0, eCommand::Jump)});
    sequence->ReplaceSequence("a", nullptr);
    // Without a name the lookup uses the sequence being played, and there is none yet.
    EXPECT_FALSE(sequence->GetSeqFirst(eCommand::Athit, std::nullopt, 0).has_value()) << "nothing plays";
    sequence->Play("a");
    // The search begins at 0.3 and so passes over channel 2 at 0.1 and finds channel 1 at 0.4.
    EXPECT_EQ(sequence->GetSeqFirst(eCommand::Athit, std::nullopt, 0.3f)->i_prm1, 1);
    EXPECT_EQ(sequence->GetSeqList(eCommand::Athit, "a", 0).Length(), 2);
    EXPECT_FALSE(sequence->IsExistSeqCommand(eCommand::Jump, "a", 0));
    EXPECT_FALSE(sequence->IsExistSeqCommand(eCommand::Athit, "nothing", 0));
    // An unknown name also ends what was playing: three steps reach 0.1 s, where "a" would have
    // fired its first hit, and nothing is heard.
    sequence->Play("nothing");
    EXPECT_TRUE(sequence->IsPlayEnd());
    Steps(3);
    EXPECT_TRUE(heard.empty());
}
