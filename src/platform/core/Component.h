#pragma once
// Components hang on scene objects; behaviours are components the frame loop drives.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/sequence/Sequence.h"

namespace tw {

class GameObject;
class Transform;
class Collider;
class Behaviour;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // How many times any component was enabled or disabled (caches of what depends on it compare).
  static unsigned long long EnabledChanges() { return s_enabledChanges; }
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // This component as a behaviour, or null: what a cast would give, without one (event delivery
  // asks it for every component of both objects of every trigger event).
  Behaviour* AsBehaviour();

  // Defined in GameObject.h (where GameObject is complete), which its callers include.
  template <class T>
  T* GetComponent() const;

  // The hooks, as the engine runs them (the frame's phases are listed in Engine::Step).
  // Once, enabled or not, when first in an active hierarchy: added, its build or load ends, activated.
  virtual void Awake() {}
  // After Awake when enabled, then whenever it is enabled again or its object is active again.
  virtual void OnEnable() {}
  // When it stops being enabled and active: disabled, its object deactivated, destroyed (before OnDestroy).
  virtual void OnDisable() {}
  // At the end of the frame that destroyed it or its object, or when its scene unloads; after Awake only.
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class Behaviour;
  bool _enabled = true;
  bool _isBehaviour = false;
  static inline unsigned long long s_enabledChanges = 0;
  bool _awoken = false;
  bool _live = false;  // OnEnable has run without a matching OnDisable
  bool _destroyQueued = false;
};

using SequenceId = unsigned long long;

class Behaviour : public Component {
 public:
  Behaviour() { _isBehaviour = true; }

  // The frame hooks run while enabled, active and started; one left without a body takes itself out
  // of the frame loop the first time it is called. Trigger hooks come enabled or not.
  // Once, in the first start pass (before the physics steps or before Update) after enabled and active.
  virtual void Start() {}
  // Once a frame, after the physics steps and the starts, before timed sequences.
  virtual void Update() { LeftEmpty(kUpdateHook); }
  // Each physics step (none or several a frame, every fixed step of game time), before its collisions.
  virtual void FixedUpdate() { LeftEmpty(kFixedUpdateHook); }
  // Once a frame, after timed sequences and tweens, before drawing.
  virtual void LateUpdate() { LeftEmpty(kLateUpdateHook); }
  // In a physics step, when a pair with a trigger begins touching a collider here or under this body.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // When that pair ends, or one side leaves the world (at the next physics step, or when destroyed).
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // In the input step, when a world press (PhysicsWorld::PointerPress) first hits a collider here.
  virtual void OnMouseDown() {}
  // When that press is released (PhysicsWorld::PointerRelease), wherever the pointer is then.
  virtual void OnMouseUp() {}

  // Starts a timed sequence owned by this behaviour; it runs at once up to its first wait.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  // Calls fn after `delay` seconds of game time (a one-step sequence).
  SequenceId Invoke(std::function<void()> fn, float delay);

  bool Started() const { return _started; }

  enum FrameHook : unsigned { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };

 protected:
  // A behaviour that leaves some of the frame hooks empty can say so; the frame loop then skips it
  // there (a match has hundreds of colliders and graphics that never take a frame step).
  void SkipFrameHooks(unsigned hooks);

 private:
  void LeftEmpty(unsigned hook);
  friend class Engine;
  unsigned _skipHooks = 0;
  bool _started = false;
  bool _startQueued = false;
  bool _registered = false;
  // Sequences started with this owner, and the id of the first: an owner with one or none is found
  // in the engine's list without a walk over every patrol in a crowd.
  unsigned _sequencesStarted = 0;
  SequenceId _firstSequenceId = 0;
};

inline Behaviour* Component::AsBehaviour() {
  return _isBehaviour ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace tw
