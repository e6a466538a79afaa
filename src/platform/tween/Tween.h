#pragma once
// A handle to a running tween or tween sequence. Handles are cheap to copy and every call is safe
// on an empty or dead tween (it does nothing and reads as inactive).
//
// Life of a tween: it is created playing and first advances in the tween phase of the frame it was
// made in, unless paused right after creation. Its start value is read when it first advances
// after its delay, so a tween made paused reads its start value when it is first played. A tween
// whose target has gone is killed silently (no callbacks) before its next update. A finished tween
// is removed unless SetAutoKill(false) kept it, in which case it can be played forward and
// backwards again.
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace tw {

class TweenCore;

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop runs backwards
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

  // Setup. Returns the handle so calls chain; settings are meant to be made before the tween first
  // advances (a delay or relative flag set later has no effect).
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // `loops` -1 repeats endlessly; 0 counts as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // True: driven by unscaled time, so it runs while the time scale is 0.
  Tween SetUpdate(bool unscaledTime) const;
  Tween SetAutoKill(bool autoKill) const;
  // The end value is added to (rotations: applied after) the start value.
  Tween SetRelative(bool relative = true) const;
  // Ties the tween's life to an object (generic To() tweens get it from their target argument).
  Tween SetTarget(Ref<Object> target) const;

  // Callbacks; each replaces an earlier one of its kind.
  Tween OnComplete(std::function<void()> fn) const;  // forward play reached the end
  Tween OnRewind(std::function<void()> fn) const;    // backward play (or Rewind) reached the start
  Tween OnPlay(std::function<void()> fn) const;      // it starts playing (in the tween phase)
  Tween OnUpdate(std::function<void()> fn) const;    // after each change of its value

  // Control.
  Tween Pause() const;
  Tween Play() const;  // resumes in its current direction
  Tween PlayForward() const;
  Tween PlayBackwards() const;
  // Back to the start (and its delay), then plays forward. The start value is kept.
  Tween Restart() const;
  // Back to the start value and paused; the delay will run again.
  Tween Rewind() const;
  // Jumps to the end and fires OnComplete (endless loops cannot complete and are left alone).
  void Complete() const;
  // Removes the tween; with `complete` it first jumps to the end and fires OnComplete.
  void Kill(bool complete = false) const;

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  // Reached its end playing forward (stays true after an automatic kill).
  bool IsComplete() const;
  bool IsBackwards() const;
  bool IsSequence() const;
  // Seconds played over all loops, without the delay.
  float Elapsed() const;
  // One loop's length in seconds.
  float Duration() const;
  int CompletedLoops() const;

  // Sequences (made with NewSequence()). Members are taken out of normal play and driven by the
  // sequence; members can only be added before the sequence first advances. A member's delay
  // places it that much later.
  Tween Append(const Tween& member) const;  // after everything so far
  Tween Join(const Tween& member) const;    // together with the last member added
  Tween Insert(float time, const Tween& member) const;
  Tween AppendInterval(float seconds) const;
  // Fires when the sequence's playhead reaches this point going forward.
  Tween AppendCallback(std::function<void()> fn) const;
  Tween InsertCallback(float time, std::function<void()> fn) const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& o) const { return _core == o._core; }
  TweenCore* Core() const { return _core.get(); }

 private:
  std::shared_ptr<TweenCore> _core;
};

}  // namespace tw
