/*
 * Passes the requests of components and behaviours on to the current engine, which keeps the lists
 * of behaviours and sequences, while the enabled flag and the skipped-hooks mask stay on the
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace tw {

void Component::SetEnabled(bool enabled) {
  // Setting the value it already has changes nothing, so neither the change counter nor OnEnable
  // and OnDisable respond to a repeated call.
  if (enabled == _enabled) return;
  _enabled = enabled;
  ++s_enabledChanges;
  if (gameObject) Engine::Current().ComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && gameObject && gameObject->ActiveInHierarchy();
}

void Behaviour::SkipFrameHooks(unsigned hooks) {
  _skipHooks = hooks;
  // Once in the frame's lists, a change is taken in when they are next made.
  if (_registered && Engine::HasCurrent()) Engine::Current().FrameHooksChanged();
}

void Behaviour::LeftEmpty(unsigned hook) {
  Engine::Current().HookLeftEmpty(this, hook);
}

SequenceId Behaviour::StartSequence(Sequence sequence) {
  return Engine::Current().StartSequence(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) {
  Engine::Current().StopSequence(id);
}

void Behaviour::StopAllSequences() {
  Engine::Current().StopSequencesOf(this);
}

SequenceId Behaviour::Invoke(std::function<void()> fn, float delay) {
  return Engine::Current().StartInvoke(this, std::move(fn), delay);
}

}  // namespace tw
