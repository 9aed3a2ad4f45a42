#include <gtest/gtest.h>

#include "base/Format.h"
#include "battle/core/AppBattleEventManager.h"
#include "engine/FrameLoop.h"
#include "framework/flow/vqApplicationManager.h"

namespace {

using AppConst::eBattleEventType;
using stEventParam = AppBattleEventBase::stEventParam;

/// Queues steps whose callbacks write what they did into a trace, and runs real frames.
class BattleEvents : public testing::Test {
protected:
    ~BattleEvents() override {
        events->UnRegist();
        events->Dispose();
    }

    /// What the steps did in one frame.
    std::string RunFrame() {
        vqApplicationManager::Instance();
        FrameLoop::Run(1);
        return std::exchange(trace, {});
    }

    AppBattleEventBase::StartFunc Note(const char* what) {
        return Bind(owner, [this, what](stEventParam param) { trace += Format("{0}{1} ", what, param.Tag); });
    }

    /// A gate that answers what `open` holds when it is asked.
    AppBattleEventBase::CheckEndExecFunc Gate(const bool& open) {
        return Bind(owner, [&open](stEventParam) { return open; });
    }

    void Queue(eBattleEventType type, std::string_view tag, int step, const bool* start_gate, const bool* end_gate) {
        events->AddTask(type, tag, step, Note("start"), Note("update"), Note("end"),
                        start_gate ? Gate(*start_gate) : nullptr, end_gate ? Gate(*end_gate) : nullptr);
    }

    std::shared_ptr<Shared> owner = Make<Shared>();
    std::shared_ptr<AppBattleEventManager> events = Make<AppBattleEventManager>();
    std::string trace;
    const bool yes = true;
};

TEST_F(BattleEvents, RunTheStepsOfAChainOneAfterTheOtherOneStepPerFrame) {
    for (const int step : {1, 2, 3}) Queue(eBattleEventType::Tutorial, "intro", step, nullptr, &yes);
    const auto header = events->GetHeader(eBattleEventType::Tutorial, "intro");
    ASSERT_TRUE(header);
    EXPECT_EQ(header, events->GetHeader(eBattleEventType::Tutorial, ""));
    EXPECT_EQ(header, events->GetHeader(eBattleEventType::Tutorial, "unknown"));
    EXPECT_FALSE(events->GetHeader(eBattleEventType::OnceEvent, ""));

    // The end gate is open at once: one update in that frame, the end in the next.
    const std::vector<std::string> expected = {"start1 ", "update1 ", "end1 ",    "start2 ", "update2 ",
                                               "end2 ",   "start3 ",  "update3 ", "end3 ",   ""};
    for (const std::string& frame : expected) EXPECT_EQ(RunFrame(), frame);
    EXPECT_FALSE(header->m_Current);
    EXPECT_FALSE(events->GetHeader(eBattleEventType::Tutorial, "intro"));
}

TEST_F(BattleEvents, HoldAChainAtAClosedStartGateWhileOthersRun) {
    bool may_start = false;
    bool may_end = false;
    Queue(eBattleEventType::Tutorial, "held", 1, &may_start, &yes);
    Queue(eBattleEventType::OnceEvent, "once", 2, nullptr, &may_end);
    Queue(eBattleEventType::OnceEvent, "once", 3, nullptr, &may_end);
    EXPECT_EQ(RunFrame(), "start2 start3 ");
    EXPECT_EQ(RunFrame(), "update2 update3 ");
    EXPECT_EQ(RunFrame(), "update2 update3 ");

    may_start = true;
    may_end = true;
    EXPECT_EQ(RunFrame(), "start1 update2 update3 ");
    EXPECT_EQ(RunFrame(), "update1 end2 end3 ");

    // One chain leaves per frame, the first in the list first: of the two that ended together, one waits a frame,
    // and then waits again for the chain before it that ended after it.
    EXPECT_TRUE(events->GetHeader(eBattleEventType::OnceEvent, ""));
    EXPECT_EQ(RunFrame(), "end1 ");
    EXPECT_FALSE(events->GetHeader(eBattleEventType::Tutorial, "held"));
    EXPECT_TRUE(events->GetHeader(eBattleEventType::OnceEvent, ""));
    EXPECT_EQ(RunFrame(), "");
    EXPECT_FALSE(events->GetHeader(eBattleEventType::OnceEvent, ""));
}

TEST_F(BattleEvents, KeepAStepWithoutAnEndGateRunningAndAGateWhoseOwnerWentCountsAsNone) {
    Queue(eBattleEventType::Tutorial, "endless", 1, nullptr, nullptr);
    {
        const auto gate_owner = Make<Shared>();
        events->AddTask(eBattleEventType::OnceEvent, "orphan", 2, Note("start"), {}, Note("end"),
                        Bind(gate_owner, [](stEventParam) { return false; }), {});
    }
    EXPECT_EQ(RunFrame(), "start1 start2 ");
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(RunFrame(), "update1 ");
}

TEST_F(BattleEvents, StopWhenAStepEndsTheBattleFromItsCallback) {
    events->AddTask(eBattleEventType::OnceEvent, "last", 1, Bind(owner, [this](stEventParam) { events->Dispose(); }));
    Queue(eBattleEventType::OnceEvent, "after", 2, nullptr, nullptr);
    EXPECT_EQ(RunFrame(), "");
    EXPECT_FALSE(events->GetHeader(eBattleEventType::OnceEvent, ""));
    events->AddTask(eBattleEventType::OnceEvent, "late", 3, Note("start"));
    EXPECT_EQ(RunFrame(), "");
}

} // namespace
