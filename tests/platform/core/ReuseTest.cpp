// The pieces that let a steady frame run without the heap: the block pool (sequence frames,
// tweens, collision bodies), lent lists, and the sort that needs no buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Engine.h"
#include "platform/core/ScratchLists.h"
#include "platform/sequence/Sequence.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

bool Aligned(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

// Each size: a block as big as asked, aligned, apart from every other live block; once freed, the
// pool hands the same block to the next ask in its size class (not under the address sanitizer,
// where every block goes back to the heap).
TEST(BlockPoolTest, BlocksAreWholeApartAndReusedWithinTheirSizeClass) {
  const std::size_t sizes[] = {1, 15, 16, 17, 100, 512, BlockPool::kLargest, BlockPool::kLargest + 1, 4096};
  std::vector<std::pair<void*, std::size_t>> live;
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    for (int copy = 0; copy < 3; ++copy) {
      void* p = BlockPool::Allocate(size);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(Aligned(p));
      std::memset(p, 0xA5, size);
      for (auto& [q, qsize] : live) {
        const auto* a = static_cast<const unsigned char*>(p);
        const auto* b = static_cast<const unsigned char*>(q);
        EXPECT_TRUE(a + size <= b || b + qsize <= a) << "overlaps a live block";
      }
      live.emplace_back(p, size);
    }
  }
  for (auto& [p, size] : live) BlockPool::Free(p, size);

  if (!BlockPool::Keeps()) GTEST_SKIP() << "blocks are not kept under the address sanitizer";
  struct Reuse {
    std::size_t freed, asked;
    bool same;
  };
  const Reuse cases[] = {{17, 32, true}, {32, 17, true}, {100, 112, true}, {16, 17, false}, {64, 200, false}};
  for (const Reuse& c : cases) {
    SCOPED_TRACE(std::to_string(c.freed) + " then " + std::to_string(c.asked));
    void* p = BlockPool::Allocate(c.freed);
    BlockPool::Free(p, c.freed);
    void* q = BlockPool::Allocate(c.asked);
    EXPECT_EQ(p == q, c.same);
    BlockPool::Free(q, c.asked);
  }
}

struct Payload {
  explicit Payload(int* deaths) : deaths(deaths) {}
  ~Payload() { ++*deaths; }
  int* deaths;
  char bytes[40] = {};
};

// Shared objects made through the pool's allocator die as usual, and their blocks serve the next.
TEST(BlockPoolTest, SharedObjectsFromThePoolDieAndLeaveTheirBlockForTheNext) {
  int deaths = 0;
  auto first = std::allocate_shared<Payload>(PoolAllocator<Payload>(), &deaths);
  const void* firstAt = first.get();
  std::weak_ptr<Payload> watch = first;
  first.reset();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(watch.expired());
  watch.reset();  // the control block lives in the same block: it is freed with the last handle
  auto second = std::allocate_shared<Payload>(PoolAllocator<Payload>(), &deaths);
  if (BlockPool::Keeps()) {
    EXPECT_EQ(static_cast<const void*>(second.get()), firstAt);
  }
  second.reset();
  EXPECT_EQ(deaths, 2);
}

class Sleeper : public Behaviour {
 public:
  int woke = 0;
  Sequence Nap(float seconds) {
    co_await Wait(seconds);
    ++woke;
  }
};

// A timed sequence's frame goes back to the pool when it ends, so the next one of its kind needs no
// trip to the heap.
TEST_F(SceneFixture, SequenceFramesGoBackToThePoolWhenTheyEnd) {
  if (!BlockPool::Keeps()) GTEST_SKIP() << "blocks are not kept under the address sanitizer";
  auto* s = GameObject::Create("Sleeper")->AddComponent<Sleeper>();
  s->StartSequence(s->Nap(0.05f));
  StepFrames(1);
  const std::size_t spareWhileRunning = BlockPool::SpareBlocks();
  StepFrames(5);
  EXPECT_EQ(s->woke, 1);
  EXPECT_EQ(BlockPool::SpareBlocks(), spareWhileRunning + 1) << "the ended frame is kept";
  s->StartSequence(s->Nap(0.05f));
  EXPECT_EQ(BlockPool::SpareBlocks(), spareWhileRunning) << "and taken by the next sequence";
  StepFrames(5);
  EXPECT_EQ(s->woke, 2);
}

TEST(ScratchListsTest, NestedLeasesGetTheirOwnListsAndGiveBackTheirRoom) {
  ScratchLists<int> lists;
  const int* outerData = nullptr;
  {
    ScratchLists<int>::Lease outer(lists);
    outer->assign(100, 1);
    outerData = outer->data();
    {
      ScratchLists<int>::Lease inner(lists);
      EXPECT_TRUE(inner->empty());
      inner->assign(10, 2);
      EXPECT_NE(inner->data(), outer->data());
    }
    EXPECT_EQ(*outer, std::vector<int>(100, 1)) << "the inner walk left the outer list alone";
  }
  // The last list given back comes out first, empty and with its room.
  ScratchLists<int>::Lease again(lists);
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 100u);
  EXPECT_EQ(again->data(), outerData);
}

TEST(StableSortSmallTest, OrdersAsTheStandardStableSortDoes) {
  using Item = std::pair<int, int>;  // key, then the place it started in
  auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
  std::vector<std::vector<Item>> cases = {
      {},
      {{5, 0}},
      {{3, 0}, {2, 1}, {1, 2}},
      {{1, 0}, {1, 1}, {1, 2}, {0, 3}},
      {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}, {2, 5}},
  };
  std::mt19937 rng(7);
  for (int n : {17, 64}) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.emplace_back(static_cast<int>(rng() % 5), i);
    cases.push_back(v);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size());
    std::vector<Item> mine = c, reference = c;
    StableSortSmall(mine.begin(), mine.end(), byKey);
    std::stable_sort(reference.begin(), reference.end(), byKey);
    EXPECT_EQ(mine, reference);
  }
}

// Strings move through the sort without losing their text (the match's ranking sorts names).
TEST(StableSortSmallTest, MovesLongStringsIntact) {
  std::vector<std::pair<std::string, int>> rows = {{std::string(40, 'a'), 1},
                                                   {std::string(40, 'b'), 3},
                                                   {std::string(40, 'c'), 3},
                                                   {std::string(40, 'd'), 2}};
  StableSortSmall(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  EXPECT_EQ(rows[0].first, std::string(40, 'b'));
  EXPECT_EQ(rows[1].first, std::string(40, 'c'));
  EXPECT_EQ(rows[2].first, std::string(40, 'd'));
  EXPECT_EQ(rows[3].first, std::string(40, 'a'));
}

}  // namespace
