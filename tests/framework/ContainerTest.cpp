/*
 * Pins down the exact behaviour of the framework's containers and small services, down to results
 * that the standard containers would not give, since callers may lean on them. Lists are built
 * from literals and copied out by iteration, so that whole contents can be compared. The cache and
 * the first mailbox test work on shared instances, whose state outlives the test, so another test
 * that uses them would have to allow for what is left there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "framework/container/AppParamShuffleSelect.h"
#include "framework/container/AppRefCounter.h"
#include "framework/vqFlag.h"
#include "framework/vqSendMessage.h"

using testing::ElementsAre;

namespace {

template <class T>
vqList<T> ListOf(std::initializer_list<T> items, int capacity = 32) {
    vqList<T> list(capacity);
    for (const T& item : items) list.Add(item);
    return list;
}

// Goes through the iterator, so it sees the counted elements only and not the unused rest of the
// buffer, which indexing does reach.
template <class T>
std::vector<T> Walk(const vqList<T>& list) {
    std::vector<T> items;
    for (const T& item : list) items.push_back(item);
    return items;
}

TEST(vqList, IsIndexedUpToItsCapacityWhichDoublesFrom32) {
    // Each pair holds the capacity asked for and the one after a single growth, the larger of 32
    // and twice the old: 8 gives 32, 17 gives 34.
    for (const auto [capacity, grown] : {std::pair{0, 32}, {8, 32}, {17, 34}, {100, 200}}) {
        vqList<int> list(capacity);
        // Runs one past the capacity, which forces exactly one growth.
        for (int i = 0; i <= capacity; ++i) list.Add(7);
        EXPECT_EQ(list[grown - 1], 0);
        EXPECT_THROW(list[grown], std::out_of_range);
    }

    vqList<int> list = ListOf({1, 2, 3});
    list.RemoveAt(0);
    // Removal moves the rest down and resets the freed slot, so the buffer now starts 2, 3, 0.
    EXPECT_EQ(list[2], 0);
    list.Clear();
    // Clearing resets the count but not the values: the old 2 can still be read by index, though a
    // search no longer finds it.
    EXPECT_EQ(list[0], 2);
    EXPECT_FALSE(list.Contains(2));

    list.Dispose();
    EXPECT_THROW(list[0], std::out_of_range);
    EXPECT_THROW(vqList<int>(-1), std::length_error);
}

TEST(vqList, InsertsOutsideItsElementsByAppendingAndIgnoresBadRemovals) {
    vqList<int> list = ListOf({1, 2}, 2);
    // The list goes from 1, 2 to 1, 101, 2; then 110 and 99 are appended, because 10 and -1 lie
    // outside it, and 100 goes in front.
    for (const int index : {1, 10, -1, 0}) list.Insert(index, 100 + index);
    list.RemoveAt(-1);
    // Six elements are in the list, so 6 is the first index past the end.
    list.RemoveAt(6);
    EXPECT_THAT(Walk(list), ElementsAre(100, 1, 101, 2, 110, 99));
    EXPECT_EQ(list.Pop(), 99);
    EXPECT_EQ(vqList<int>().Pop(), 0);
}

TEST(vqList, ToArrayIsNullWhenEmptyAndSharesTheBufferUntilItGrows) {
    EXPECT_FALSE(vqList<int>().ToArray());

    vqList<int> list = ListOf({1, 2, 3});
    const Array<int> array = list.ToArray();
    EXPECT_EQ(list.ToArray(), array);
    // Still writes into the array's buffer. The Add after it needs a larger one, so the later
    // write to index 0 no longer reaches the array.
    list[1] = 9;
    list.Add(4);
    list[0] = 9;
    EXPECT_THAT(array.ToVector(), ElementsAre(1, 9, 3));
}

TEST(vqList, FindsNanAndDestroyedObjects) {
    // NaN is unequal to itself under ==, so the search can't rest on that operator alone.
    EXPECT_EQ(ListOf({1.0f, NAN}).IndexOf(NAN), 1);

    auto objects = ListOf({SceneObject::Create(), SceneObject::Create()});
    DestroyImmediate(objects[1]);
    // A destroyed object compares equal to null, so this removes the second entry and leaves the
    // live one.
    EXPECT_TRUE(objects.Remove(nullptr));
    EXPECT_TRUE(objects[0]);
}

TEST(vqList, IsWalkedLiveByPosition) {
    vqList<int> list = ListOf({1, 2, 3}, 3);
    std::vector<int> seen;
    for (const int item : list) {
        seen.push_back(item);
        // Removing 1 moves 2 into the position already visited, so the walk goes on with 3 and
        // never sees 2. The 4 added at the end is still reached.
        if (item == 1) list.Remove(1);
        if (item == 3) list.Add(4);
    }
    EXPECT_THAT(seen, ElementsAre(1, 3, 4));
}

TEST(vqList, SortsStablyWithTheExactComparisonsOfItsBubbleSort) {
    // Each list comes with the number of comparisons it must take. For 2, 1, 3 that is two passes
    // of two, the last finding nothing to swap; for 5, 4, 3, 2, 1 it is five passes of four. A
    // sort that orders correctly but compares more or less often fails here.
    const std::pair<vqList<int>, int> cases[] = {{ListOf({2, 3, 4, 5, 1}), 19},
                                                 {ListOf({1, 2, 3, 4, 6, 5, 7}), 10},
                                                 {ListOf({2, 1, 3}), 4},
                                                 {ListOf({5, 4, 3, 2, 1}), 20},
                                                 {ListOf({1}), 0}};
    for (auto [list, expected] : cases) {
        int comparisons = 0;
        list.Sort([&](int left, int right) { return ++comparisons, left - right; });
        EXPECT_EQ(comparisons, expected);
        EXPECT_TRUE(std::ranges::is_sorted(Walk(list)));
    }

    vqList<int> list = ListOf({21, 12, 23, 14});
    // Compares the tens only, so 21 and 23 tie, as do 12 and 14, and each pair must keep its
    // order.
    list.Sort([](int left, int right) { return left / 10 - right / 10; });
    EXPECT_THAT(Walk(list), ElementsAre(12, 14, 21, 23));
    EXPECT_THROW(list.Sort(vqList<int>::CompareFunc()), std::invalid_argument);
}

TEST(vqDictionary, InsertsOnlyThroughAddWhichTakesAKeyTwice) {
    vqDictionary<std::string, int> map;
    // Setting a key that isn't there does nothing, and reading it gives the default without adding
    // it.
    map.Item("b", 1);
    EXPECT_EQ(map["b"], 0);
    EXPECT_EQ(map.GetCount(), 0);

    map.Add("b", 1);
    map.Add("a", 2);
    map.Add("b", 3);
    // Lookup finds the first of two equal keys; removing it below uncovers the second, with 3.
    EXPECT_EQ(map["b"], 1);
    map.Sort([](const std::string& left, const std::string& right) { return left.compare(right); });
    EXPECT_THAT(Walk(map.GetValues()), ElementsAre(2, 1, 3));
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_EQ(map["b"], 3);

    map.Dispose();
    // Once disposed, the map ignores additions instead of starting afresh.
    map.Add("c", 4);
    EXPECT_EQ(map.GetCount(), 0);
}

// Records what the cache lets go of, so that a test can check both the object and how often it
// happened.
struct NameCache : AppRefCounter<std::string, NameCache> {
    void OnDeleteInCache(std::string name) override { deleted.push_back(name); }

    std::vector<std::string> deleted;
};

TEST(AppRefCounter, LetsGoWithTheLastHolder) {
    NameCache& cache = NameCache::GetInstance();
    cache.AddObjectAddCounter(1, "one");
    cache.GetObjectAddCounter(1);
    cache.GetObjectAddCounter(1);
    cache.Delete(1);
    EXPECT_TRUE(cache.IsContainsCache(1));
    // Three calls took the object and three give it back, yet the deletion must be reported
    // exactly once.
    cache.Delete(1);
    cache.Delete(1);
    EXPECT_THAT(cache.deleted, ElementsAre("one"));
}

TEST(AppParamShuffleSelect, NeverDrawsALaterEntryWithoutWeight) {
    AppParamShuffleSelect<int> picker;
    picker.Initialize(-1);
    // Only entry 39 has weight. Entry 0 has none but can still be drawn, as can the -1 passed at
    // the start, while 1 to 38 must never come up.
    for (int i = 0; i < 40; ++i) picker.Add(i, i == 39 ? 3 : 0);

    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(picker.Shuffle(i == 98));
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 39));
}

TEST(vqFlag, GrowsByWordsAndCountsBitsModulo32) {
    vqFlag flag;
    // Bit 31 is the sign bit of the 32-bit word, so setting it alone gives the smallest int.
    EXPECT_EQ(flag.On(31), std::numeric_limits<int>::min());
    // Bit 33 wraps to bit 1, so word 3 becomes 2. Word 9 below was never reached and reads as
    // unset.
    EXPECT_EQ(flag.On(3, 33), 2);
    EXPECT_TRUE(flag.Check(3, 1));
    EXPECT_FALSE(flag.Check(9, 1));
}

TEST(vqSendMessage, DropsItsOldestMessageWhenFull) {
    vqSendMessage& mailbox = vqSendMessage::GetInstance();
    // Sends one message more than fits, which pushes out id 0.
    for (int id = 0; id <= vqSendMessage::REQUEST_MAX; ++id) mailbox.Add("from", "to", id, id * 10);

    vqSendMessage::stRequestInfo info;
    EXPECT_FALSE(mailbox.GetId("to", 0, info));
    // The ids listed here are passed over, so the oldest other message, id 2 with data 20, is
    // taken out. That is why the Peek below finds only 1 and 3.
    ASSERT_TRUE(mailbox.GetLimit("to", info, {1}));
    EXPECT_EQ(std::any_cast<int>(info.detail.data), 20);
    EXPECT_EQ(mailbox.Peek("to", {1, 2, 3}).GetCount(), 2);
    EXPECT_FALSE(mailbox.Get("other", info));
}

TEST(vqSendMessage, TellsReceiversOfOneNameApart) {
    vqSendMessage mailbox;
    // Only the addresses of these two matter; equal values make sure that receivers aren't told
    // apart by content.
    const int mine = 0;
    const int theirs = 0;
    mailbox.Add("from", "to", &theirs, {1});
    mailbox.Add("from", "to", {2});

    vqSendMessage::stRequestInfo info;
    // With true, only messages sent to this very receiver count. With false, those sent to the
    // bare name do too, but never the one meant for another receiver, hence id 2 and not 1.
    EXPECT_FALSE(mailbox.Get("to", &mine, info, true));
    ASSERT_TRUE(mailbox.Get("to", &mine, info, false));
    EXPECT_EQ(info.detail.req_id, 2);
}

} // namespace
