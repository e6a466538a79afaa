/*
 * Builds the wait records that coroutines await and looks after the ownership of coroutine frames.
 * The builders stamp a SequenceWait with the current frame and, for timed waits, a deadline;
 * awaiting one copies that record into the promise. A Sequence destroys the frame it still holds
 * unless Release has handed it over.
 */
#include "platform/sequence/Sequence.h"

#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace tw {

void Sequence::promise_type::unhandled_exception() {
  // Returning from here takes the coroutine to its final suspend point, so the exception does not
  // reach whoever resumed it; the flag is what tells this end from a normal one.
  failed = true;
  Log::Error("A timed sequence raised an exception and was ended");
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  // Without this test a self-move would destroy the very frame it is meant to keep.
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (_h) _h.destroy();
}

WaitAwaitable Wait(float seconds) {
  Engine& e = Engine::Current();
  SequenceWait w;
  w.kind = SequenceWait::Kind::GameTime;
  // The deadline is absolute: Wait(1.5f) at game time 12.0 is over at 13.5.
  w.until = e.time.time + static_cast<double>(seconds);
  w.frame = e.time.frameCount;
  return {std::move(w)};
}

WaitAwaitable WaitRealtime(float seconds) {
  Engine& e = Engine::Current();
  SequenceWait w;
  w.kind = SequenceWait::Kind::RealTime;
  w.until = e.time.unscaledTime + static_cast<double>(seconds);
  w.frame = e.time.frameCount;
  return {std::move(w)};
}

WaitAwaitable NextFrame() {
  SequenceWait w;
  w.kind = SequenceWait::Kind::NextFrame;
  w.frame = Engine::Current().time.frameCount;
  return {std::move(w)};
}

WaitAwaitable WaitUntil(bool (*test)(const void* context), const void* context) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.frame = Engine::Current().time.frameCount;
  w.test = test;
  w.context = context;
  return {std::move(w)};
}

WaitAwaitable WaitUntil(bool (*test)(const void* context), const void* context, const WaitHint* hint) {
  WaitAwaitable a = WaitUntil(test, context);
  a.wait.hint = hint;
  return a;
}

WaitAwaitable WaitUntil(std::function<bool()> predicate) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.frame = Engine::Current().time.frameCount;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

}  // namespace tw
