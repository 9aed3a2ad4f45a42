/*
 * Pins down who keeps what alive: delegates and their owners, events, routines, shared arrays and
 * singletons. Counter is the object that delegates and routines are tied to, and its total shows
 * which calls got through. The routine and singleton tests write to a trace instead, because there
 * the order matters. Several tests destroy or stop something while it is running, which is where a
 * change to these types is most likely to break them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Array.h"
#include "base/Delegate.h"
#include "base/Enum.h"
#include "base/Routine.h"
#include "base/Singleton.h"

using testing::ElementsAre;

namespace {

struct Counter : Shared {
    int Add(int amount) { return total += amount; }
    int Subtract(int amount) { return total -= amount; }

    // Counts on from the current total, one per step. CountTo(2) from 0 yields at 1 and ends at 2,
    // so its first Step gives true and its second false.
    Routine CountTo(int last) {
        while (++total < last) co_yield NextFrame;
    }

    int total = 0;
};

using Trace = std::vector<std::string>;

TEST(Delegate, DiesWithItsOwnerUnlessBoundStrongly) {
    auto counter = Make<Counter>();
    const Delegate<int(int)> weak = Bind(counter, &Counter::Add);
    Delegate<int(int)> strong = BindStrong(counter, &Counter::Add);
    counter.reset();
    EXPECT_EQ(strong(2), 2);
    // The weak delegate still works, 2 + 3 = 5, because the strong one holds the counter.
    EXPECT_EQ(weak(3), 5);

    strong = nullptr;
    EXPECT_FALSE(weak.IsAlive());
    // A call through a dead delegate does nothing and gives the default value of its return type.
    EXPECT_EQ(weak(3), 0);
}

// Equality goes by object and method, whether bound through a shared or a raw pointer.
// Event::Remove depends on this to find a listener from a newly made delegate.
TEST(Delegate, EqualsTheSameMethodOfTheSameObject) {
    const auto a = Make<Counter>();
    const auto b = Make<Counter>();
    const Delegate<void(int)> add = Bind(a, &Counter::Add);
    EXPECT_TRUE(add == Bind(a.get(), &Counter::Add));
    EXPECT_FALSE(add == Bind(a, &Counter::Subtract));
    EXPECT_FALSE(add == Bind(b, &Counter::Add));
}

TEST(Delegate, SurvivesReplacingItselfAndDroppingItsOwner) {
    auto counter = Make<Counter>();
    Delegate<int()> callback;
    // The function drops both the delegate that holds it and the last reference to its owner, then
    // still uses self and text. The call has to keep both alive until it returns. 64 characters
    // put the text on the heap, where a use after destruction is easier to detect.
    callback = Bind(counter, [&, self = counter.get(), text = std::string(64, 'x')] {
        callback = nullptr;
        counter.reset();
        return self->Add(static_cast<int>(text.size()));
    });
    EXPECT_EQ(callback(), 64);
}

TEST(Delegate, RefusesAnOwnerThatWasNotMade) {
    Counter on_the_stack;
    EXPECT_THROW(Bind(&on_the_stack, &Counter::Add), std::logic_error);
    // A routine needs a shared owner too, and the throw comes from the call itself, before a first
    // Step.
    EXPECT_THROW(on_the_stack.CountTo(1), std::logic_error);
}

TEST(Event, CallsThoseThatListenedWhenItWasRaised) {
    const auto counter = Make<Counter>();
    Event<void(int)> event;
    // Removes the other listener during event(1), which still reaches it, so the total becomes 1.
    // The later event(10) no longer does.
    event.Add(Bind(counter, [&](int) { event.Remove(Bind(counter, &Counter::Add)); }));
    event.Add(Bind(counter, &Counter::Add));
    event(1);
    event(10);
    EXPECT_EQ(counter->total, 1);
}

TEST(Routine, KeepsItsObjectUntilItEnds) {
    auto counter = Make<Counter>();
    const std::weak_ptr<Counter> watcher = counter;
    Routine routine = counter->CountTo(2);
    counter.reset();
    EXPECT_TRUE(routine.Step());
    EXPECT_FALSE(watcher.expired());
    EXPECT_FALSE(routine.Step());
    // The routine lets go of its object as it ends, although the Routine itself is still in scope.
    EXPECT_TRUE(watcher.expired());
}

// Both pointers are kept across the wait, so what they point to must outlive the routine.
Routine Inner(Trace* trace, Routine* to_stop) {
    trace->push_back("inner");
    co_yield Seconds{2};
    to_stop->Stop();
    trace->push_back("inner again");
}

Routine Outer(Trace* trace, Routine* to_stop) {
    co_yield Inner(trace, to_stop);
    trace->push_back("outer");
}

TEST(Routine, RunsAYieldedRoutineWithoutLosingAStep) {
    Trace trace;
    // An empty routine, on which Inner's Stop has no effect.
    Routine none;
    Routine routine = Outer(&trace, &none);
    EXPECT_TRUE(routine.Step());
    // The wait of the yielded routine is seen through the outer one. The next Step then finishes
    // Inner and Outer together, with no extra step between them.
    EXPECT_EQ(std::get<Seconds>(routine.GetWait()).length, 2);
    EXPECT_FALSE(routine.Step());
    EXPECT_THAT(trace, ElementsAre("inner", "inner again", "outer"));
}

TEST(Routine, CanBeStoppedFromInsideItsOwnStep) {
    Trace trace;
    Routine routine;
    // Inner is handed the routine that runs it. Its Stop does not cut off the code in progress, so
    // "inner again" is still written, but Outer is not resumed.
    routine = Outer(&trace, &routine);
    routine.Step();
    EXPECT_FALSE(routine.Step());
    EXPECT_THAT(trace, ElementsAre("inner", "inner again"));
}

// An array made without a size is none and tests false; one of size 0 exists and tests true. A
// copy refers to the same elements, and even a const array lets them be written.
TEST(Array, TellsNoneFromEmptyAndSharesItsElements) {
    EXPECT_FALSE(Array<int>());
    EXPECT_TRUE(Array<int>(0));

    const Array<bool> flags(2);
    const Array<bool> same = flags;
    same[1] = true;
    EXPECT_THAT(flags.ToVector(), ElementsAre(false, true));
    EXPECT_THROW(flags[2], std::out_of_range);
}

// The values leave a gap from 1 to 6, so a number inside the range may still have no name.
enum class Side { None = -1, Left, Right = 7 };

TEST(Enum, KnowsItsNames) {
    EXPECT_EQ(EnumName(Side::None), "None");
    EXPECT_EQ(EnumName(static_cast<Side>(1)), "");
    EXPECT_EQ(ParseEnum<Side>("Right"), Side::Right);
    EXPECT_EQ(ParseEnum<Side>(""), std::nullopt);
}

// Global because the services write to it from their destructors, after the test has let go of
// them.
Trace g_singleton_trace;

// Each NAME makes a type of its own, and so a singleton of its own.
template <char NAME>
struct Service : Shared {
    // Get must already find this object while it is being set up; otherwise it would make another
    // one without end.
    void OnConstructed() override { EXPECT_EQ(&Singleton<Service>::Get(), this); }
    ~Service() override { g_singleton_trace.push_back({NAME}); }
};

TEST(Singleton, CanBeReenteredAndIsTornDownNewestFirst) {
    Singleton<Service<'a'>>::Get();
    Singleton<Service<'b'>>::Get();
    TearDownSingletons();
    EXPECT_THAT(g_singleton_trace, ElementsAre("b", "a"));
}

} // namespace
