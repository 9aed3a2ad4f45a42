/*
 * Drives tasks, rooms, routines and sections through the real frame loop and compares what they
 * did, frame by frame, with expected text. The fakes append short notes to one shared string, and
 * RunFrame runs a frame and takes that string away. An expected value such as "a:init a b "
 * therefore fixes both which steps ran and their order. Room tests first call StartRooms, because
 * the rooms step only through a registered scene that passes its execution on to the room manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/FrameLoop.h"
#include "framework/flow/vqApplicationManager.h"
#include "framework/flow/vqRoomManager.h"
#include "framework/flow/vqSceneManager.h"
#include "framework/flow/vqSectionController.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqRoutine.h"

using testing::ElementsAre;

namespace {

// Shared by the fakes below. A note made between two frames, outside the loop, shows up in the
// result of the next RunFrame.
std::string g_trace;

/// What was noted in one frame of the real loop.
std::string RunFrame() {
    // These tests have no fixture, so the application manager is asked for here, before the loop
    // runs.
    vqApplicationManager::Instance();
    FrameLoop::Run(1);
    // The exchange hands out the text and leaves an empty string, so no note is reported twice.
    return std::exchange(g_trace, {});
}

std::vector<std::string> RunFrames(int count) {
    std::vector<std::string> frames(count);
    // The generator is called once per element in order, so element i holds the notes of frame i.
    std::ranges::generate(frames, &RunFrame);
    return frames;
}

vqObjectTaskManager& Tasks() {
    return vqObjectTaskManager::GetInstance();
}

// Writes a note for each life-cycle call the task manager makes. Execution notes the bare name, so
// "a:init a " means that the task was initialized and then executed in the same frame.
struct NotingTask : vqObjectTask {
    explicit NotingTask(std::string name) : name(std::move(name)) {}

    void Note(const char* what) { g_trace += name + what + " "; }

    void Dispose() override { Note(":dispose"); }
    void LoadExecution() override { Note(":load"); }
    void PauseExecution() override { Note(":paused"); }
    void InitializeProcess() override {
        vqObjectTask::InitializeProcess();
        Note(":init");
    }
    void Execution() override {
        Note("");
        // The action is moved out before it is called. It thus runs at most once, stays alive
        // while it runs, and may set a new one for the next frame.
        if (const auto action = std::exchange(once, nullptr)) action();
    }

    std::string name;
    std::function<void()> once;
};

// With loads set, the task gets LoadExecution in place of its normal steps until LoadCompleted is
// called on it.
std::shared_ptr<NotingTask> AddTask(std::string name, int priority, bool loads = false) {
    const auto task = Make<NotingTask>(std::move(name));
    Tasks().RegistTask(task, priority, loads);
    return task;
}

// "c" is registered first but has priority 9, so it runs last; "a" and "b" share priority 1 and
// keep the order of their registration.
TEST(Tasks, RunByPriorityThroughLoadNormalAndPause) {
    const auto late = AddTask("c", 9);
    const auto loader = AddTask("a", 1, true);
    AddTask("b", 1)->SetPauseLv(1);
    EXPECT_EQ(RunFrame(), "a:load b:init b c:init c ");

    loader->LoadCompleted();
    EXPECT_EQ(RunFrame(), "a:init a b c ");

    // At pause 1, "b" with its own level of 1 goes on, while "a" and "c", whose level was never
    // set, get PauseExecution instead.
    Tasks().SetPause(1);
    EXPECT_EQ(RunFrame(), "a:paused b c:paused ");

    Tasks().SetPause(0);
    late->UnRegistFromManager();
    // Disposal comes ahead of the other tasks' steps, in the frame after the request. Leaving the
    // pause initializes "a" a second time; "b" was never paused and simply goes on.
    EXPECT_EQ(RunFrame(), "c:dispose a:init a b ");
}

// Loading goes on under the pause. Once it completes, the task goes straight to its paused state,
// and its first initialization waits until the pause ends.
TEST(Tasks, OneThatIsPausedWhileItLoadsResumes) {
    const auto task = AddTask("a", 1, true);
    Tasks().SetPause(1);
    EXPECT_EQ(RunFrame(), "a:load ");
    task->LoadCompleted();
    EXPECT_EQ(RunFrame(), "a:paused ");
    EXPECT_TRUE(task->HasLoadTerminated());
    Tasks().SetPause(0);
    EXPECT_EQ(RunFrame(), "a:init a ");
}

TEST(Tasks, UnregisteringTwiceFromWithinOrByAStaleIdIsHarmless) {
    const auto first = AddTask("a", 1);
    const auto second = AddTask("b", 2);
    AddTask("c", 3);
    RunFrame();

    // Unregistering from inside a running pass: the first call succeeds, the repeat returns false,
    // and "b" is skipped in that same pass although its turn had yet to come.
    first->once = [&] {
        EXPECT_TRUE(first->UnRegistFromManager());
        EXPECT_FALSE(first->UnRegistFromManager());
        second->UnRegistFromManager();
    };
    EXPECT_EQ(RunFrame(), "a c ");
    // Both are disposed of one frame later, "b" before "a", the reverse of the order in which they
    // were unregistered.
    EXPECT_EQ(RunFrame(), "b:dispose a:dispose c ");

    AddTask("d", 4);
    // The id of the disposed "a" must not hit a task registered later: the call returns false, and
    // "d" still runs.
    EXPECT_FALSE(Tasks().UnRegist(first->GetTaskId()));
    EXPECT_EQ(RunFrame(), "c d:init d ");
}

TEST(Tasks, AreRefusedBeyond400AndAtTheSentinelsPriorities) {
    for (const int priority : {0, vqObjectTaskManager::LAST_TASK_PRIORITY})
        EXPECT_EQ(Tasks().RegistTask(Make<vqObjectTask>(), priority), -1);
    // The first id is 2 and the four hundredth is 401; the next registration is refused with -1,
    // like the two priorities above.
    for (int i = 0; i < 400; ++i) ASSERT_EQ(Tasks().RegistTask(Make<vqObjectTask>(), 1), i + 2);
    EXPECT_EQ(Tasks().RegistTask(Make<vqObjectTask>(), 1), -1);
}

/// Takes one step to fade in and two to fade out. While it stands, it keeps an object, a routine and a task busy.
struct FadingRoom : vqRoomBase {
    void Note(const char* what) { g_trace += Format("{0}{1} ", GetRoomId(), what); }

    // Sets up what the room must leave nothing of once it is gone. The routine's body starts only
    // in the next frame, so runner and task are already set when Linger uses them.
    void FadeInStart() override {
        steps_left = 1;
        object = SceneObject::Create("screen");
        runner = vqRoutine::Execution(Linger());
        task = Make<vqObjectTask>();
        Tasks().RegistTask(task, 5);
    }
    void FadeOutStart() override { steps_left = 2; }
    void FadeInExecution() override { --steps_left, Note(":in"); }
    void FadeOutExecution() override { --steps_left, Note(":out"); }
    bool IsFadeInEnd() override { return steps_left == 0; }
    bool IsFadeOutEnd() override { return steps_left == 0; }
    void Execution() override { Note(""); }
    // Destroying the object is also the signal that ends the loop in Linger, which then cleans up
    // the task and the routine itself.
    void Release() override {
        Note(":release");
        Destroy(object);
    }

    Routine Linger() {
        while (object) co_yield NextFrame;
        task->UnRegistFromManager();
        // The routine deletes itself while it is running, so it still gets as far as the next
        // yield. Being resumed after that yield is what the test counts as a failure.
        runner->Delete();
        co_yield NextFrame;
        ADD_FAILURE() << "a deleted routine went on";
    }

    // One counter serves both fades: each start sets it anew, and the steps of that fade count it
    // down to zero.
    int steps_left = 0;
    Ref<SceneObject> object;
    Ref<vqRoutine> runner;
    std::shared_ptr<vqObjectTask> task;
};

struct Rooms : vqRoomManager {
    std::shared_ptr<vqRoomBase> CreateRoom(int room_id) override {
        const auto room = Make<FadingRoom>();
        room->SetRoomId(room_id);
        return room;
    }
};

struct RoomScene : vqSceneBase {
    void Execution() override { vqRoomManager::GetInstance().Execution(); }
};

vqRoomManager& StartRooms() {
    vqSceneManager::GetInstance().Regist(Make<RoomScene>());
    // Fetched before the first frame runs, since from then on RoomScene asks vqRoomManager for its
    // instance and needs the one that creates FadingRooms.
    return Singleton<Rooms>::Get();
}

TEST(Rooms, ChangeFrameByFrameAndTakeTheirPopupsAlong) {
    vqRoomManager& rooms = StartRooms();
    rooms.ChangeRoom(1);
    // A requested room takes a frame to appear, one to fade in and one more before it executes;
    // asking again for the room that stands is refused.
    EXPECT_THAT(RunFrames(4), ElementsAre("", "1:in ", "", "1 "));
    EXPECT_FALSE(rooms.ChangeRoom(1));

    rooms.ShowPopupRoom(7);
    rooms.ShowPopupRoom(8);
    EXPECT_THAT(RunFrames(3), ElementsAre("1 7:in 8:in ", "1 ", "1 7 8 "));
    rooms.ClosePopupRoom(7);
    // A popup executes on while it fades: two steps out, as FadeOutStart sets, then the release in
    // the third frame.
    EXPECT_THAT(RunFrames(3), ElementsAre("1 7 8 7:out ", "1 7 8 7:out ", "1 7 8 7:release "));

    // Popup 8 leaves first, here after a single step of its fade, and room 1 begins to fade in the
    // frame of the popup's release. Room 2 appears only when room 1 has been released.
    rooms.ChangeRoom(2);
    EXPECT_THAT(RunFrames(7),
                ElementsAre("1 8 8:out ", "1 8 8:release 1:out ", "1 1:out ", "1 1:release ", "2:in ", "", "2 "));
}

TEST(Rooms, AThousandChangesLeaveNothingBehind) {
    vqRoomManager& rooms = StartRooms();
    const auto change_to = [&](int room_id) {
        rooms.ChangeRoom(room_id);
        // The change above took seven frames with a popup open, so eight are enough to see one
        // through.
        RunFrames(8);
        return rooms.GetCurrentRoomId();
    };
    change_to(0);
    // Counted while room 0 stands, so the number includes one room's object. After the last change
    // one room stands again, with its single task.
    const int objects = CountObjects();
    for (int room_id = 1; room_id <= 1000; ++room_id) ASSERT_EQ(change_to(room_id), room_id);
    EXPECT_EQ(CountObjects(), objects);
    EXPECT_EQ(Tasks().GetNowTaskCount(), 1);
}

// Counts before it yields, so the first step already makes the count 1. With throws set, the
// second step counts to 2 and then fails.
Routine CountFrames(int* count, bool throws) {
    for (;; co_yield NextFrame) {
        if (++*count == 2 && throws) throw std::runtime_error("boom");
    }
}

TEST(vqRoutine, StartsInTheNextFrameAndGoesWhenAbortedOrFailed) {
    int aborted_steps = 0;
    int failed_steps = 0;
    const Ref<vqRoutine> aborted = vqRoutine::Execution(CountFrames(&aborted_steps, false));
    const Ref<vqRoutine> failed = vqRoutine::Execution(CountFrames(&failed_steps, true));
    EXPECT_EQ(aborted_steps, 0);

    RunFrame();
    // Aborted between the frames, the routine never takes its second step, so its count stays at
    // 1. The other one throws in that frame, which logs the single fault.
    EXPECT_TRUE(aborted->Abort());
    RunFrame();
    EXPECT_EQ(aborted_steps, 1);
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(failed);
    EXPECT_EQ(Log::TakeFaults().size(), 1u);
}

/// Asks for the first section and then, instead, for the next.
struct Relay : vqSectionBase {
    Relay(int self, int next) : self(self), next(next) {}

    void InitializeExecution() override {
        vqSectionBase::InitializeExecution();
        g_trace += Format("begin {0} ", self);
    }
    // Two requests in one step: the later one must win, so section 0 is never gone back to.
    void Execution() override {
        RequestChangeSection(0);
        RequestChangeSection(next);
    }
    void PostExecution() override { g_trace += "post "; }
    void Terminate() override { g_trace += Format("leave {0} ", self); }

    int self;
    int next;
};

/// Steps its flow in the frame's task pass, as the battle's and the productions' owners do.
struct FlowTask : vqObjectTask {
    struct Controller : vqSectionController {
        // A section's place in the list is the number it is requested by. Section 0 leads to 1,
        // and 1 asks for itself, which must still leave it and begin it anew.
        Controller() { m_section = {Make<Relay>(0, 1), Make<Relay>(1, 1)}; }
    };

    void Execution() override { controller.Execution(); }

    Controller controller;
};

TEST(Sections, SwitchAfterThePostStepToTheLastRequestAndBeginAnewOnEveryVisit) {
    Tasks().RegistTask(Make<FlowTask>(), 1);
    EXPECT_THAT(RunFrames(3), ElementsAre("begin 0 post leave 0 ", "begin 1 post leave 1 ", "begin 1 post leave 1 "));
}

} // namespace
