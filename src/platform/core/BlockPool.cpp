#include "platform/core/BlockPool.h"

#include <mutex>
#include <new>

// Under the address sanitizer every block goes back to the heap, where a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
#define TW_BLOCK_POOL_KEEPS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_BLOCK_POOL_KEEPS 0
#endif
#endif
#ifndef TW_BLOCK_POOL_KEEPS
#define TW_BLOCK_POOL_KEEPS 1
#endif

namespace tw {

namespace {

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kGrain;
constexpr std::size_t kChunkBlocks = 8;

struct Lists {
  std::mutex mutex;
  FreeBlock* heads[kClasses] = {};
  std::size_t spare = 0;
};

Lists& TheLists() {
  // Never destroyed: blocks can come back while statics are torn down at exit.
  static Lists* lists = new Lists();
  return *lists;
}

std::size_t ClassOf(std::size_t size) {
  return (size == 0 ? 0 : (size - 1) / BlockPool::kGrain);
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (!TW_BLOCK_POOL_KEEPS || size > kLargest) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  const std::size_t bytes = (c + 1) * kGrain;
  Lists& l = TheLists();
  std::lock_guard lock(l.mutex);
  if (!l.heads[c]) {
    // A new high of live blocks of this size: a few more come with it, so that the next highs
    // need no trip to the heap. Such chunks are never handed back.
    auto* chunk = static_cast<unsigned char*>(::operator new(bytes* kChunkBlocks));
    for (std::size_t i = 0; i < kChunkBlocks; ++i) {
      auto* b = reinterpret_cast<FreeBlock*>(chunk + i * bytes);
      b->next = l.heads[c];
      l.heads[c] = b;
    }
    l.spare += kChunkBlocks;
  }
  FreeBlock* b = l.heads[c];
  l.heads[c] = b->next;
  --l.spare;
  return b;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!TW_BLOCK_POOL_KEEPS || size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(size);
  Lists& l = TheLists();
  std::lock_guard lock(l.mutex);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = l.heads[c];
  l.heads[c] = b;
  ++l.spare;
}

std::size_t BlockPool::SpareBlocks() {
  Lists& l = TheLists();
  std::lock_guard lock(l.mutex);
  return l.spare;
}

bool BlockPool::Keeps() {
  return TW_BLOCK_POOL_KEEPS != 0;
}

}  // namespace tw
