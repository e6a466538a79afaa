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

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Creation: once, when the object is created active or first activated.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;  // OnEnable has run without a matching OnDisable
  bool _destroyQueued = false;
};

using SequenceId = unsigned long long;

class Behaviour : public Component {
 public:
  // Before the first frame step, after every creation step of its scene.
  virtual void Start() {}
  // A hook left without a body takes itself out of the frame loop the first time it is called.
  virtual void Update() { LeftEmpty(kUpdateHook); }
  virtual void FixedUpdate() { LeftEmpty(kFixedUpdateHook); }
  virtual void LateUpdate() { LeftEmpty(kLateUpdateHook); }
  // Physics: another collider entered or left a trigger on this object (or this object's trigger).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // A press that began on one of this object's colliders, and its release wherever the pointer is.
  virtual void OnMouseDown() {}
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
  void SkipFrameHooks(unsigned hooks) { _skipHooks = hooks; }

 private:
  void LeftEmpty(unsigned hook);
  friend class Engine;
  unsigned _skipHooks = 0;
  bool _started = false;
  bool _startQueued = false;
  bool _registered = false;
};

}  // namespace tw

// Component::GetComponent is defined there, once GameObject is complete.
#include "platform/core/GameObject.h"
