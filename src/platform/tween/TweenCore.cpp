/*
 * Moves a playhead over a tween's loops and turns its position into values and callbacks. Advance
 * spends frame time first on the delay and then on the playhead, and passes the new position to
 * MoveTo, which reads start values on the first move and renders the loop's local time. A sequence
 * renders by seeking its members, which go through the same MoveTo, so sequences can nest.
 * Callbacks may pause, turn or kill the tween, so its flags are tested again after they run.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Guard.h"
#include "platform/device/Log.h"

namespace tw {

// A sequence defaults to Linear so that its members keep their own pace. A NaN duration fails the
// comparison and becomes the minimum, and a length above zero keeps later divisions by it defined.
TweenCore::TweenCore(Kind k, float d)
    : kind(k),
      ease(k == Kind::Sequence ? Ease::Linear : Ease::OutQuad),
      duration(d > kMinDuration ? static_cast<double>(d) : kMinDuration) {}

double TweenCore::Total() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return duration * std::max(loops, 1);
}

int TweenCore::CompletedLoops() const {
  if (complete && loops >= 0) return std::max(loops, 1);
  return static_cast<int>(std::min(std::floor(full / duration), 2147483647.0));
}

// The end of the last loop still belongs to that loop: with 2 loops of 3 s, full = 6 divides to 2
// and is held to 1, which leaves an offset of 3.
long long TweenCore::LoopIndex(double f) const {
  long long i = static_cast<long long>(std::floor(f / duration));
  if (i < 0) i = 0;
  if (loops >= 0) i = std::min<long long>(i, std::max(loops, 1) - 1);
  return i;
}

// In loop 1 of a 3 s yoyo, an offset of 1 gives local time 2.
double TweenCore::LocalOf(long long loop, double inLoop) const {
  inLoop = std::clamp(inLoop, 0.0, duration);
  return Mirrored(loop) ? duration - inLoop : inLoop;
}

void TweenCore::Fire(const Hook& hook) {
  Hook keep = hook;  // the callback may replace itself
  if (keep && *keep) Fire(*keep);
}

void TweenCore::Fire(const std::function<void()>& fn) {
  if (fn) Guarded("Tween callback", fn);
}

// ---------------------------------------------------------------------------------------------
// Moving the playhead

void TweenCore::MoveTo(double to, bool fire) {
  if (!started) {
    started = true;
    Capture();
  }
  double from = full;
  bool forward = to >= from;
  if (kind == Kind::Sequence) {
    long long a = LoopIndex(from), b = LoopIndex(to);
    // A step can span several loops, but just the loop being left and the one arrived in are
    // rendered: going from loop 0 to loop 3 fires no calls for loops 1 and 2.
    if (a != b) {
      // Leave the current loop at its edge so that members finish (or rewind) and calls fire.
      RenderLocal(LocalOf(a, forward ? duration : 0.0), forward != Mirrored(a), fire);
      // Yoyo loops meet at the same edge, so only restarting ones need this jump. It passes fire =
      // false, which resets members and re-arms calls without running callbacks.
      if (loopType == LoopType::Restart) {
        // The next loop begins at the opposite edge.
        RenderLocal(forward ? 0.0 : duration, !forward, false);
      }
    }
  }
  full = to;
  // Moving away from the end clears the flag, so that reaching the end again fires OnComplete
  // again.
  if (full < Total()) complete = false;
  long long loop = LoopIndex(to);
  RenderLocal(LocalOf(loop, to - static_cast<double>(loop) * duration), forward != Mirrored(loop), fire);
  if (fire) Fire(onUpdate);
}

void TweenCore::RenderLocal(double t, bool forward, bool fire) {
  if (kind == Kind::Single) {
    ApplyRatio(Evaluate(ease, static_cast<float>(t / duration)));
    return;
  }
  // An ease on a sequence bends its whole timeline: InQuad halfway through 4 s gives 0.25, so
  // members are placed as at 1 s.
  double local = ease == Ease::Linear ? t : Evaluate(ease, static_cast<float>(t / duration)) * duration;
  // Backwards, later members go first so that the earliest one leaves its start value last.
  size_t n = members.size();
  for (size_t k = 0; k < n; ++k) {
    Member& m = members[forward ? k : n - 1 - k];
    TweenCore& c = *m.tween;
    if (c.killed) continue;
    double at = std::clamp(local - m.start, 0.0, m.span);
    // Seeking now would read the start value too early. Waiting lets two moves of one object
    // follow on, the second starting where the first ended.
    if (!c.started && at <= 0.0) continue;  // not reached yet
    c.SeekFromParent(at, fire);
  }
  for (auto& c : calls) {
    // The epsilon counts a call as reached when the playhead is a hair short of it. The second
    // test is needed for a call at time 0, which the playhead cannot get in front of.
    if (local + kEpsilon < c.time || (!forward && local <= 0.0)) {
      c.fired = false;  // armed again once the playhead is before it (or back at the start)
    } else if (forward && !c.fired) {
      // Set even when fire is false, so a call passed silently is not left due for the next step.
      c.fired = true;
      if (fire) Fire(c.fn);
    }
  }
}

void TweenCore::SeekFromParent(double to, bool fire) {
  if (killed) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  double total = Total();
  if (to >= total - kEpsilon) to = total;
  // A member outside its slot gets the same clamped time every frame; returning here keeps
  // OnUpdate from firing for it.
  if (started && to == full) return;
  // Read before the move changes full, so that OnRewind fires on arriving at the start and not for
  // a member that was already there.
  bool wasAtStart = !started || full <= 0.0;
  MoveTo(to, fire);
  if (killed) return;
  if (to >= total) {
    if (!complete) {
      complete = true;
      if (fire) Fire(onComplete);
    }
  } else if (to <= 0.0 && !wasAtStart && fire) {
    Fire(onRewind);
  }
}

void TweenCore::FinishForward() {
  // The end state is set before the callback, so that a Restart made inside it is not overwritten.
  complete = true;
  playing = false;
  Fire(onComplete);
  // The callback may have restarted or killed it.
  if (autoKill && !killed && complete && !playing) Kill();
}

// There is no automatic kill in this direction, so the tween stays and can be played forward
// again.
void TweenCore::FinishBackward() {
  playing = false;
  Fire(onRewind);
}

// ---------------------------------------------------------------------------------------------
// The frame

void TweenCore::Advance(float dt, float unscaledDt) {
  if (killed || nested) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  if (!playing) return;
  double d = unscaled ? unscaledDt : dt;
  // The negated test turns NaN as well as negative times into 0.
  if (!(d > 0.0)) d = 0.0;
  if (playPending) {
    playPending = false;
    Fire(onPlay);
    if (killed || !playing) return;
  }
  if (!backwards) {
    if (delayElapsed < delay) {
      delayElapsed += d;
      if (delayElapsed + kEpsilon < delay) return;
      // Time left over from the delay goes to the playhead: with a delay of 0.5 and 0.48 already
      // waited, a frame of 0.05 moves it by 0.03.
      d = std::max(0.0, delayElapsed - delay);
      delayElapsed = delay;
    }
    double total = Total();
    double to = full + d;
    if (to >= total - kEpsilon) to = total;
    // The first step goes through even when no time has passed, so that the start value is read.
    if (!started || to != full) MoveTo(to, true);
    if (!killed && !complete && playing && !backwards && full >= total) FinishForward();
  } else {
    double to = full - d;
    if (to <= kEpsilon) to = 0.0;
    if (to != full) MoveTo(to, true);
    if (!killed && playing && backwards && full <= 0.0) FinishBackward();
  }
}

// ---------------------------------------------------------------------------------------------
// Control

void TweenCore::Play(bool keepDirection, bool forward) {
  if (killed || nested) return;
  if (!keepDirection) backwards = !forward;
  bool atEnd = backwards ? full <= 0.0 : (complete || full >= Total());
  if (atEnd) {
    playing = false;  // nothing left to play in that direction
    return;
  }
  // Turning round while already playing does not make OnPlay due again.
  if (!playing) {
    playing = true;
    playPending = true;
  }
}

void TweenCore::Pause() {
  if (killed || nested) return;
  playing = false;
  playPending = false;
}

void TweenCore::Rewind(bool fireRewind) {
  if (killed || nested) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  playing = false;
  playPending = false;
  backwards = false;
  delayElapsed = 0.0;
  bool moved = started && full > 0.0;
  if (moved) MoveTo(0.0, true);
  complete = false;
  if (moved && fireRewind && !killed) Fire(onRewind);
}

void TweenCore::Restart() {
  if (killed || nested) return;
  Rewind(false);
  if (killed) return;
  playing = true;
  playPending = true;
}

void TweenCore::Complete() {
  if (killed || nested || loops < 0) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  if (complete) return;
  // Counts the delay as served, so that the jump to the end leaves no waiting behind.
  delayElapsed = delay;
  backwards = false;
  double total = Total();
  if (!started || full != total) MoveTo(total, true);
  if (!killed && !complete) FinishForward();
}

void TweenCore::Kill() {
  if (killed) return;
  killed = true;
  playing = false;
  playPending = false;
  for (auto& m : members) m.tween->Kill();
}

int TweenCore::KillMembersOf(const Object* obj) {
  int n = 0;
  for (auto& m : members) {
    TweenCore& c = *m.tween;
    if (c.killed) continue;
    if (c.hasTarget && c.target.Get() == obj) {
      c.Kill();
      ++n;
    } else if (c.kind == Kind::Sequence) {
      n += c.KillMembersOf(obj);
    }
  }
  return n;
}

bool TweenCore::HasMemberOf(const Object* obj) const {
  for (auto& m : members) {
    const TweenCore& c = *m.tween;
    if (c.killed) continue;
    if ((c.hasTarget && c.target.Get() == obj) || (c.kind == Kind::Sequence && c.HasMemberOf(obj)))
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Building sequences

bool TweenCore::CanBuild(const char* what) const {
  const char* why = nullptr;
  if (kind != Kind::Sequence)
    why = "not a sequence";
  else if (killed)
    why = "the sequence is dead";
  else if (started)
    why = "the sequence is already running";
  else if (nested)
    why = "the sequence is inside another sequence";
  if (why) Log::Warn(std::string("Tween ") + what + ": " + why);
  return why == nullptr;
}

bool TweenCore::Insert(double time, const std::shared_ptr<TweenCore>& member, const char* what) {
  if (!CanBuild(what)) return false;
  TweenCore* m = member.get();
  // A started tween is refused because its start value has already been read outside the
  // sequence's order.
  if (!m || m == this || m->killed || m->nested || m->started) {
    Log::Warn(std::string("Tween ") + what + ": the tween is empty, dead, already in a sequence or running");
    return false;
  }
  if (m->loops < 0) {
    Log::Warn(std::string("Tween ") + what + ": endless loops play once inside a sequence");
    m->loops = 1;
  }
  // From here Advance and the control calls return early for the member, and the system drops it
  // from its own list at a later sweep.
  m->nested = true;
  m->playing = false;
  m->playPending = false;
  time = std::max(0.0, time);
  // Placed at 2 with a delay of 0.5 and two loops of 1 s, a member starts at 2.5, spans 2 and
  // takes content to at least 4.5.
  double start = time + m->delay;
  double span = m->Total();
  members.push_back({member, start, span});
  lastInsert = time;
  content = std::max(content, start + span);
  duration = std::max(content, kMinDuration);
  return true;
}

bool TweenCore::AddCallback(double time, std::function<void()> fn, const char* what) {
  if (!CanBuild(what)) return false;
  time = std::max(0.0, time);
  calls.push_back({time, std::move(fn), false});
  content = std::max(content, time);
  duration = std::max(content, kMinDuration);
  return true;
}

bool TweenCore::AddInterval(double seconds) {
  if (!CanBuild("AppendInterval")) return false;
  content += std::max(0.0, seconds);
  duration = std::max(content, kMinDuration);
  return true;
}

}  // namespace tw
