#pragma once
// The shared state of one tween or sequence: its settings, its playhead and, for a sequence, its
// members. Used by the tween module only; game code holds Tween handles.
//
// The playhead `full` runs over all loops (0 .. duration × loops, without the delay). Within a loop
// the local time is the playhead's offset into it, mirrored on every other loop of a yoyo.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tw {

class TweenCore {
 public:
  enum class Kind { Single, Sequence };

  // Shorter durations count as this, so that a zero-length tween still ends in its first step.
  static constexpr double kMinDuration = 1e-6;
  // Playheads this close to an end count as there (frame times do not add up exactly).
  static constexpr double kEpsilon = 1e-5;

  TweenCore(Kind kind, float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings.
  const Kind kind;
  Ease ease;
  double duration;  // one loop
  int loops = 1;    // -1 endless
  LoopType loopType = LoopType::Restart;
  double delay = 0.0;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  Ref<Object> target;
  bool hasTarget = false;
  // Shared so that a callback can replace itself while it runs.
  using Hook = std::shared_ptr<const std::function<void()>>;
  Hook onComplete, onRewind, onPlay, onUpdate;

  // State.
  bool killed = false;
  bool playing = true;
  bool playPending = true;  // OnPlay is due at the next update
  bool backwards = false;
  bool started = false;  // start values have been read
  bool complete = false;
  bool nested = false;  // driven by a sequence
  double delayElapsed = 0.0;
  double full = 0.0;

  // Sequence contents.
  struct Member {
    std::shared_ptr<TweenCore> tween;
    double start;
    double span;
  };
  struct TimedCall {
    double time;
    std::function<void()> fn;
    bool fired;
  };
  std::vector<Member> members;
  std::vector<TimedCall> calls;
  double content = 0.0;     // length of the timeline built so far
  double lastInsert = 0.0;  // where Join places its member

  // All loops; infinity when endless.
  double Total() const;
  int CompletedLoops() const;
  bool TargetGone() const { return hasTarget && !target; }

  // The tween phase of a frame.
  void Advance(float dt, float unscaledDt);
  // Handle control.
  void Play(bool keepDirection, bool forward);
  void Pause();
  void Restart();
  void Rewind(bool fireRewind);
  void Complete();
  // Marks this tween and its members dead; no callbacks.
  void Kill();
  // Kills the members (at any depth) that target `obj`; returns how many.
  int KillMembersOf(const Object* obj);
  bool HasMemberOf(const Object* obj) const;

  // Sequence building; false (and a log line) when refused.
  bool Insert(double time, const std::shared_ptr<TweenCore>& member, const char* what);
  bool AddCallback(double time, std::function<void()> fn, const char* what);
  bool AddInterval(double seconds);

 protected:
  // Reads the start value (and works out the end value).
  virtual void Capture() {}
  // Sets the value at `ratio` of the way from start to end (can leave 0..1 with an overshooting ease).
  virtual void ApplyRatio(float /*ratio*/) {}

 private:
  bool CanBuild(const char* what) const;
  void MoveTo(double to, bool fire);
  void RenderLocal(double t, bool forward, bool fire);
  void SeekFromParent(double to, bool fire);
  void FinishForward();
  void FinishBackward();
  long long LoopIndex(double f) const;
  double LocalOf(long long loop, double inLoop) const;
  bool Mirrored(long long loop) const { return loopType == LoopType::Yoyo && (loop & 1) != 0; }
  static void Fire(const Hook& hook);
  static void Fire(const std::function<void()>& fn);
};

}  // namespace tw
