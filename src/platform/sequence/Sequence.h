#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour and resumed by the engine once a frame,
// after the frame steps. Keep them plain: take parameters by value, await the simple awaitables
// below, and build lambdas outside co_await expressions.
#include <coroutine>
#include <cstddef>
#include <functional>

#include "platform/core/BlockPool.h"

namespace tw {

class Transform;

// What a condition's owner found out about it in its own frame step: the condition was false while
// `transform` had `falseAtVersion`. Until that transform changes, the sequence runner takes that for
// the answer and does not test it. Fit for a condition that reads only that transform's pose and
// values that change only in the sequence itself (which sets `known` to false when it changes them).
struct WaitHint {
  const Transform* transform = nullptr;
  unsigned falseAtVersion = 0;
  bool known = false;
};

struct SequenceWait {
  enum class Kind { None, GameTime, RealTime, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;            // clock value at which the wait is over
  unsigned long long frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
  bool (*test)(const void* context) = nullptr;  // the plain form of a predicate
  const void* context = nullptr;
  const WaitHint* hint = nullptr;  // kept by the owner, beside the sequence
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    bool failed = false;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames from the block pool: a match starts sequences by the dozen every second.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : _h(h) {}
  Sequence(Sequence&& o) noexcept : _h(o._h) { o._h = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  Handle Release() {
    Handle h = _h;
    _h = nullptr;
    return h;
  }

 private:
  Handle _h = nullptr;
};

// Awaitables. Each records its wait in the promise; the engine decides when it is over.
struct WaitAwaitable {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time: over in the first frame whose sequence step finds them passed.
WaitAwaitable Wait(float seconds);
// Waits `seconds` of unscaled time.
WaitAwaitable WaitRealtime(float seconds);
// Resumes in the next frame.
WaitAwaitable NextFrame();
// Resumes in the first later frame in which the predicate holds (tested once a frame).
WaitAwaitable WaitUntil(std::function<bool()> predicate);
// The same with a plain function of a context object, for waits kept by the hundred: nothing to
// allocate or call through. The context must outlive the wait (the sequence's owner does).
WaitAwaitable WaitUntil(bool (*test)(const void* context), const void* context);
// The same with a hint that its owner keeps up to date (see WaitHint): a mover that knows in its own
// step whether it has arrived spares the runner a test per mover per frame.
WaitAwaitable WaitUntil(bool (*test)(const void* context), const void* context, const WaitHint* hint);

}  // namespace tw
