/*
 * Checks growth, reuse and clearing in the container templates, along with the node pool behind
 * the lists and the word-zeroing routine. Storage is followed from outside: a test saves data(),
 * capacity() or a node address, changes the container and compares, so a changed allocation rule
 * fails even when the contents are right. Lists take their nodes from a pool passed by reference,
 * which two lists can share, so each pool is declared before its lists and outlives them. The
 * helpers fill a sample buffer, scan it for zeros and copy a list into a std::vector for
 * comparison.
 */
#include "engine/framework/LinkedList.h"
#include "engine/framework/NodePool.h"
#include "engine/framework/PointerVector.h"
#include "engine/framework/RecordVector.h"
#include "engine/framework/SampleBuffer.h"
#include "engine/framework/ZeroWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// An empty buffer also yields true, so the tests check size() separately. NaN differs from 0 and
// therefore fails.
bool allZero(const SampleBuffer& buffer) {
    for (float sample : buffer)
        if (sample != 0.0f) return false;
    return true;
}

// Reaches size() samples, not capacity(); spare storage keeps whatever was there.
void fill(SampleBuffer& buffer, float value) {
    for (float& sample : buffer) sample = value;
}

template <class V>
std::vector<V> values(const LinkedList<V>& list) {
    std::vector<V> result;
    for (auto it = list.begin(); it != list.end(); ++it) result.push_back(*it);
    return result;
}

struct Record {
    std::uint32_t a;
    std::uint32_t b;
};
// The RecordVector test is about eight-byte records, so a new field or padding should stop the
// build here.
static_assert(sizeof(Record) == 8);

}  // namespace

TEST(SampleBuffer, EmptyBufferHasNoStorageUntilResized) {
    SampleBuffer buffer(0);
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.capacity(), 0);
    buffer.resize(64);
    EXPECT_EQ(buffer.size(), 64);
    EXPECT_EQ(buffer.capacity(), 64);
    EXPECT_EQ(buffer.end() - buffer.begin(), 64);
    EXPECT_TRUE(allZero(buffer));
}

TEST(SampleBuffer, ResizeWithinCapacityClearsAndKeepsStorage) {
    SampleBuffer buffer(64);
    fill(buffer, 0.5f);
    const float* storage = buffer.data();
    buffer.resize(32);
    EXPECT_EQ(buffer.size(), 32);
    EXPECT_TRUE(allZero(buffer));
    fill(buffer, 0.25f);
    // The second fill touched 32 samples, so the upper 32 last received 0.5 from the first fill.
    // Growing back within the capacity must show zeros there too, without moving the storage.
    buffer.resize(64);
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_EQ(buffer.capacity(), 64);
    EXPECT_TRUE(allZero(buffer));

    fill(buffer, 1.0f);
    buffer.resize(64);  // same size still clears
    EXPECT_TRUE(allZero(buffer));

    buffer.resize(100);  // growth replaces the storage, exactly as large as asked
    EXPECT_EQ(buffer.capacity(), 100);
    EXPECT_TRUE(allZero(buffer));
}

TEST(SampleBuffer, ClearZeroesOnlyTheUsedSamples) {
    SampleBuffer buffer(8);
    fill(buffer, 3.0f);
    buffer.clear();
    EXPECT_TRUE(allZero(buffer));
}

TEST(PointerVector, ResizeKeepsElementsOnlyWithKeep) {
    int a = 1, b = 2;
    PointerVector<int> kept(2);
    // The elements are addresses of locals; the vector stores them without owning the ints.
    kept[0] = &a;
    kept[1] = &b;
    kept.resize(5, true);
    EXPECT_EQ(kept.size(), 5);
    EXPECT_EQ(kept.capacity(), 5);
    EXPECT_EQ(kept.at(0), &a);
    EXPECT_EQ(kept.at(1), &b);

    int* const* storage = kept.data();
    // Shrinking changes the size alone: capacity stays 5 and the same block serves the remaining
    // three elements.
    kept.resize(3, true);
    EXPECT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.capacity(), 5);
    EXPECT_EQ(kept.data(), storage);
    EXPECT_EQ(kept.at(1), &b);

    PointerVector<int> dropped(2);
    int* const* oldStorage = dropped.data();
    // Without keep the old elements are not promised, so only the new storage and its capacity are
    // checked.
    dropped.resize(5, false);
    EXPECT_NE(dropped.data(), oldStorage);
    EXPECT_EQ(dropped.capacity(), 5);
}

TEST(PointerVector, ClearAndSmallerReserveKeepStorage) {
    PointerVector<int> vector(4);
    int* const* storage = vector.data();
    // A reserve below the capacity does nothing: 2 is less than 4.
    vector.reserve(2, true);
    EXPECT_EQ(vector.capacity(), 4);
    vector.clear();
    EXPECT_EQ(vector.size(), 0);
    EXPECT_TRUE(vector.empty());
    EXPECT_EQ(vector.capacity(), 4);
    // The cleared vector still has room for 4, so even keep = false does not replace the block.
    vector.resize(4, false);
    EXPECT_EQ(vector.data(), storage);
    EXPECT_EQ(vector.end() - vector.begin(), 4);
}

TEST(PointerVector, AppendGrowsByExactlyOneWhenFull) {
    int x = 0;
    PointerVector<int> vector;
    EXPECT_EQ(vector.capacity(), 0);
    // Capacity goes 1, 2, 3 in step with the size, so every append to a full vector reallocates.
    // Code that appends many elements should reserve first, as the lines after the loop do.
    for (int i = 1; i <= 3; ++i) {
        vector.append(&x);
        EXPECT_EQ(vector.size(), i);
        EXPECT_EQ(vector.capacity(), i);
    }
    vector.reserve(8, true);
    int* const* storage = vector.data();
    vector.append(&x);
    EXPECT_EQ(vector.data(), storage);
    EXPECT_EQ(vector.size(), 4);
}

TEST(RecordVector, KeepsEightByteRecordsAcrossGrowth) {
    RecordVector<Record> records(2);
    records[0] = {1, 2};
    records[1] = {3, 4};
    records.resize(128, true);
    EXPECT_EQ(records.capacity(), 128);
    // Field a of the first record and b of the second are the two ends of the 16 bytes carried
    // over.
    EXPECT_EQ(records.at(0).a, 1u);
    EXPECT_EQ(records.at(1).b, 4u);
    records.clear();
    records.resize(10, false);
    EXPECT_EQ(records.capacity(), 128);
}

TEST(LinkedList, PushPopAndEraseAtBothEnds) {
    NodePool<int> pool;
    LinkedList<int> list(pool);
    EXPECT_TRUE(list.empty());
    list.pushBack(2);
    list.pushBack(3);
    list.pushFront(1);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.front(), 1);
    EXPECT_EQ(list.back(), 3);
    EXPECT_EQ(list.count(), 3);

    // Erasing the first node equals popFront and returns the next node.
    auto next = list.erase(list.begin());
    EXPECT_EQ(*next, 2);
    EXPECT_EQ(values(list), (std::vector<int>{2, 3}));

    // Erasing the last node returns the end iterator.
    auto afterLast = list.erase(list.findFirst([](int v) { return v == 3; }));
    EXPECT_EQ(afterLast, list.end());
    EXPECT_EQ(values(list), (std::vector<int>{2}));
    EXPECT_EQ(list.front(), 2);
    EXPECT_EQ(list.back(), 2);

    // With one node left, front and back are the same node. Adding at one end and removing at the
    // other checks that both ends were relinked.
    list.pushFront(1);
    list.popBack();
    EXPECT_EQ(values(list), (std::vector<int>{1}));
    list.popFront();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(LinkedList, EraseInTheMiddleRelinksNeighbours) {
    NodePool<int> pool;
    LinkedList<int> list(pool);
    for (int v : {1, 2, 3, 4}) list.pushBack(v);
    // Both 2 and 4 match, but only the first match goes.
    EXPECT_TRUE(list.removeFirst([](int v) { return v % 2 == 0; }));
    EXPECT_FALSE(list.removeFirst([](int v) { return v == 9; }));
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 4}));
    // Replacing the tail after a middle removal shows that the end of the chain is still right: 1,
    // 3, 4 becomes 1, 3 and then 1, 3, 5.
    list.popBack();
    list.pushBack(5);
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(list.findFirst([](int v) { return v == 9; }), list.end());
}

TEST(LinkedList, NodesAreRecycledLastInFirstOut) {
    NodePool<int> pool;
    LinkedList<int> list(pool);
    list.pushBack(1);
    list.pushBack(2);
    auto* second = list.findFirst([](int v) { return v == 2; }).node();
    list.popBack();
    // A node given back keeps its value readable until it is taken again.
    EXPECT_EQ(second->value, 2);
    // The pool hands out the node returned last, so the new front reuses the node that held 2.
    list.pushFront(7);
    EXPECT_EQ(list.begin().node(), second);

    // A cleared list's chain goes in front of the free list in list order.
    auto* first = list.begin().node();
    list.clear();
    EXPECT_TRUE(list.empty());
    list.pushBack(8);
    EXPECT_EQ(list.begin().node(), first);
}

TEST(NodePool, GrowsByBlocksOf256AndNeverFreesThemEarly) {
    NodePool<std::uint64_t> pool;
    EXPECT_EQ(pool.blockCount(), 0);
    LinkedList<std::uint64_t> a(pool);
    LinkedList<std::uint64_t> b(pool);
    // Odd numbers go to a (128 nodes) and even ones to b (129). Together that is one more than a
    // block of 256, so the shared pool needs a second.
    for (int i = 0; i < 257; ++i) (i % 2 ? a : b).pushBack(static_cast<std::uint64_t>(i));
    EXPECT_EQ(pool.blockCount(), 2);

    a.clear();
    b.clear();
    EXPECT_EQ(pool.blockCount(), 2);
    // The cleared lists returned all their nodes, so 512 pushes fit in the two blocks and the next
    // one needs a third.
    for (int i = 0; i < 512; ++i) a.pushFront(static_cast<std::uint64_t>(i));
    EXPECT_EQ(pool.blockCount(), 2);
    a.pushFront(0);
    EXPECT_EQ(pool.blockCount(), 3);
}

TEST(NodePool, ReserveMakesLaterTakesAllocationFree) {
    NodePool<int> pool;
    pool.reserve(600);
    // 600 nodes round up to 3 blocks of 256, which gives 768.
    EXPECT_EQ(pool.blockCount(), 3);
    EXPECT_EQ(pool.freeCount(), 768);
    LinkedList<int> list(pool);
    for (int i = 0; i < 768; ++i) list.pushBack(i);
    EXPECT_EQ(pool.blockCount(), 3);
    EXPECT_EQ(pool.freeCount(), 0);
    // reserve counts free nodes, not the total. None of the 768 is free, so asking for 10 adds a
    // whole block.
    pool.reserve(10);
    EXPECT_EQ(pool.blockCount(), 4);
}

TEST(ZeroWords, ClearsExactlyTheGivenWords) {
    std::uint32_t words[6] = {1, 2, 3, 4, 5, 6};
    // Words 0 and 5 are guards on either side of the cleared range 1 to 4.
    zeroWords(words + 1, 4);
    EXPECT_EQ(words[0], 1u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(words[i], 0u);
    EXPECT_EQ(words[5], 6u);
    // A count of zero writes nothing, so words[0] stays 1.
    zeroWords(words, 0);
    EXPECT_EQ(words[0], 1u);
}
