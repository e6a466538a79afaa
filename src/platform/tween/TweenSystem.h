#pragma once
// Runs every tween in the tween phase of the frame (after timed sequences, before after-frame
// steps). Tweens register here when created; finished and killed ones are dropped after the pass.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace tw {

class Object;
class TweenCore;
class Transform;

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  // The current engine's tween system.
  static TweenSystem& Get();

  void OnTweens(float dt, float unscaledDt) override;

  // Takes a new tween into play. Tweens added during the tween phase first advance in the next one.
  void Add(std::shared_ptr<TweenCore> tween);

  // Kills the tweens and sequences tied to `target` and the sequence members tied to it (the rest
  // of their sequence plays on). With `complete`, top-level tweens first jump to their end and fire
  // OnComplete. Returns how many were killed.
  int KillTweensOf(const Object* target, bool complete = false);
  int KillTweensOf(const Transform* target, bool complete = false);
  void KillAll();
  bool IsTweening(const Object* target) const;
  // Live top-level tweens and sequences (members are counted with their sequence).
  size_t ActiveCount() const;

 private:
  void Sweep();

  std::vector<std::shared_ptr<TweenCore>> _tweens;
  bool _updating = false;
};

}  // namespace tw
