#pragma once
// Blocks kept for reuse by the short-lived objects made during play (the frames of timed sequences,
// tweens): a freed block goes back to a list for its size and the next object of that size takes
// it, so a steady frame does not go to the heap for them. Blocks are aligned as the heap aligns;
// sizes above kLargest go to the heap as usual. Any thread may allocate and free. Blocks are taken
// from the heap a few at a time and never handed back.
#include <cstddef>

namespace tw {

class BlockPool {
 public:
  static constexpr std::size_t kGrain = 16;  // sizes are rounded up to a multiple of this
  static constexpr std::size_t kLargest = 1024;

  static void* Allocate(std::size_t size);
  // `size` as given to Allocate.
  static void Free(void* block, std::size_t size) noexcept;
  // Blocks waiting in the lists, and whether blocks are kept at all (not under the address
  // sanitizer, which must see every block freed to catch a use after its end).
  static std::size_t SpareBlocks();
  static bool Keeps();
};

// The pool as an allocator, for std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= BlockPool::kGrain, "the pool's blocks are not aligned for this type");

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}

  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const PoolAllocator<U>&) const {
    return false;
  }
};

}  // namespace tw
