/*
 * Holds the list of tweens in play and advances it once per tween phase. Killed tweens and those
 * taken into a sequence are first just flagged, then erased together after the pass, so that
 * indices hold while callbacks add or kill tweens. The _updating flag makes KillAll leave the
 * erasing to a pass that is under way.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenCore.h"

namespace tw {

TweenSystem::TweenSystem(Engine& /*engine*/) {
  _tweens.reserve(64);
}

TweenSystem::~TweenSystem() {
  // Handles can outlive the engine; they must read as dead.
  for (auto& t : _tweens) t->Kill();
}

TweenSystem& TweenSystem::Get() {
  return Engine::Current().GetSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) _tweens.push_back(std::move(tween));
}

void TweenSystem::OnTweens(float dt, float unscaledDt) {
  _updating = true;
  bool sweep = false;
  // Index loop over the tweens present at the start: callbacks may add tweens (and grow the list).
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // The raw pointer survives growth of the list, which moves the shared pointers but not the
    // cores they own.
    TweenCore* t = _tweens[i].get();
    if (!t->killed && !t->nested) {
      // A tween whose guarded update reports failure is killed, so that it does not fail again
      // every frame.
      if (!Guarded("Tween update", [&] { t->Advance(dt, unscaledDt); })) t->Kill();
    }
    sweep = sweep || t->killed || t->nested;
  }
  _updating = false;
  if (sweep) Sweep();
}

void TweenSystem::Sweep() {
  _tweens.erase(
      std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->killed || t->nested; }),
      _tweens.end());
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  size_t count = _tweens.size();  // completing can start new tweens
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> t = _tweens[i];
    if (t->killed || t->nested) continue;
    if (t->hasTarget && t->target.Get() == target) {
      if (complete) t->Complete();
      // Just flagged here; the sweep after the next pass removes it.
      t->Kill();
      ++n;
    } else if (t->kind == TweenCore::Kind::Sequence) {
      // The complete flag is not passed on: members stop where they stand, since their sequence
      // drives their playheads.
      n += t->KillMembersOf(target);
    }
  }
  return n;
}

int TweenSystem::KillTweensOf(const Transform* target, bool complete) {
  return target ? KillTweensOf(target->gameObject, complete) : 0;
}

void TweenSystem::KillAll() {
  for (auto& t : _tweens) t->Kill();
  if (!_updating) Sweep();
}

bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  for (auto& t : _tweens) {
    if (t->killed || t->nested) continue;
    if ((t->hasTarget && t->target.Get() == target) || t->HasMemberOf(target)) return true;
  }
  return false;
}

size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace tw
