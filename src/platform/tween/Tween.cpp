/*
 * Gives callers a chainable handle over a shared tween core: setters store settings in it, control
 * calls forward to it, and the sequence calls place other tweens, gaps and callbacks in it at a
 * given time. Chained calls return a copy of the handle, so every link of a chain acts on the same
 * core. On an empty handle setters and control calls do nothing, queries return false or zero, and
 * sequence calls log a warning. Delay and relative mode must be set before the core starts; later
 * calls leave them unchanged.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenCore.h"

namespace tw {

namespace {
// An empty function becomes a null hook, so passing one to OnComplete or its siblings removes the
// callback set before. The function object and its reference count come from the pool; captures
// too big for std::function's inline storage still use the heap.
TweenCore::Hook MakeHook(std::function<void()> fn) {
  if (!fn) return nullptr;
  using Fn = std::function<void()>;
  return std::allocate_shared<Fn>(PoolAllocator<Fn>(), std::move(fn));
}
}  // namespace

Tween Tween::SetEase(Ease ease) const {
  if (_core) _core->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // A negative delay becomes 0.
  if (_core && !_core->started) _core->delay = std::max(0.f, seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (!_core) return *this;
  // Refuses the loop type along with the count, so a member keeps both as they were when it was
  // added.
  if (_core->nested) {
    Log::Warn("Tween SetLoops: a sequence member's loops are fixed once it is added");
    return *this;
  }
  // Zero becomes 1 and anything below -1 becomes -1: 0 gives 1, -5 gives -1, 3 stays 3.
  _core->loops = loops == 0 ? 1 : std::max(loops, -1);
  _core->loopType = type;
  return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
  if (_core) _core->unscaled = unscaledTime;
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  if (_core) _core->autoKill = autoKill;
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (_core && !_core->started) _core->relative = relative;
  return *this;
}

Tween Tween::SetTarget(Ref<Object> target) const {
  if (_core) {
    // The flag is taken once, at this call, and does not follow the reference if that later turns
    // empty. Passing an empty reference clears it.
    _core->hasTarget = static_cast<bool>(target);
    _core->target = target;
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
  if (_core) _core->onComplete = MakeHook(std::move(fn));
  return *this;
}

Tween Tween::OnRewind(std::function<void()> fn) const {
  if (_core) _core->onRewind = MakeHook(std::move(fn));
  return *this;
}

Tween Tween::OnPlay(std::function<void()> fn) const {
  if (_core) _core->onPlay = MakeHook(std::move(fn));
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
  if (_core) _core->onUpdate = MakeHook(std::move(fn));
  return *this;
}

// Control calls hold their own reference: a callback they fire may drop the caller's handle.

Tween Tween::Pause() const {
  if (auto c = _core) c->Pause();
  return *this;
}

Tween Tween::Play() const {
  // The second argument is the direction. The first is true only here, where the caller names no
  // direction.
  if (auto c = _core) c->Play(true, true);
  return *this;
}

Tween Tween::PlayForward() const {
  if (auto c = _core) c->Play(false, true);
  return *this;
}

Tween Tween::PlayBackwards() const {
  if (auto c = _core) c->Play(false, false);
  return *this;
}

Tween Tween::Restart() const {
  if (auto c = _core) c->Restart();
  return *this;
}

Tween Tween::Rewind() const {
  if (auto c = _core) c->Rewind(true);
  return *this;
}

void Tween::Complete() const {
  if (auto c = _core) c->Complete();
}

// Completion comes before the kill and is skipped for a sequence member, which is just killed. A
// core already killed returns early, so a repeated Kill(true) cannot complete it again.
void Tween::Kill(bool complete) const {
  auto c = _core;
  if (!c || c->killed) return;
  if (complete && !c->nested) c->Complete();
  c->Kill();
}

bool Tween::IsActive() const {
  return _core && !_core->killed;
}
bool Tween::IsPlaying() const {
  return _core && !_core->killed && _core->playing;
}
bool Tween::IsComplete() const {
  // Unlike IsActive and IsPlaying, this does not test for a killed core, so it can still be true
  // after Kill.
  return _core && _core->complete;
}
bool Tween::IsBackwards() const {
  return _core && _core->backwards;
}
bool Tween::IsSequence() const {
  return _core && _core->kind == TweenCore::Kind::Sequence;
}
float Tween::Elapsed() const {
  return _core ? static_cast<float>(_core->full) : 0.f;
}
float Tween::Duration() const {
  return _core ? static_cast<float>(_core->duration) : 0.f;
}
int Tween::CompletedLoops() const {
  return _core ? _core->CompletedLoops() : 0;
}

// ---------------------------------------------------------------------------------------------
// Sequences

Tween Tween::Append(const Tween& member) const {
  // Places the member at the sequence's current content time, whereas Join uses the time of the
  // last insert.
  if (!_core)
    Log::Warn("Tween Append: empty sequence handle");
  else
    _core->Insert(_core->content, member._core, "Append");
  return *this;
}

Tween Tween::Join(const Tween& member) const {
  if (!_core)
    Log::Warn("Tween Join: empty sequence handle");
  else
    _core->Insert(_core->lastInsert, member._core, "Join");
  return *this;
}

Tween Tween::Insert(float time, const Tween& member) const {
  if (!_core)
    Log::Warn("Tween Insert: empty sequence handle");
  else
    _core->Insert(time, member._core, "Insert");
  return *this;
}

Tween Tween::AppendInterval(float seconds) const {
  if (!_core)
    Log::Warn("Tween AppendInterval: empty sequence handle");
  else
    _core->AddInterval(seconds);
  return *this;
}

Tween Tween::AppendCallback(std::function<void()> fn) const {
  // Uses the same position as Append, the content time at the moment of this call.
  if (!_core)
    Log::Warn("Tween AppendCallback: empty sequence handle");
  else
    _core->AddCallback(_core->content, std::move(fn), "AppendCallback");
  return *this;
}

Tween Tween::InsertCallback(float time, std::function<void()> fn) const {
  if (!_core)
    Log::Warn("Tween InsertCallback: empty sequence handle");
  else
    _core->AddCallback(time, std::move(fn), "InsertCallback");
  return *this;
}

}  // namespace tw
