/*
 * Changes a scene object's tag, layer, activation, components and scene, and reports each change
 * to the engine. The setters return early when the value is unchanged. Otherwise they store the
 * new value before calling the engine, so its handlers read the new state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace tw {

GameObject::~GameObject() = default;

void GameObject::SetTag(const std::string& tag) {
  if (tag == _tag) return;
  // The old tag is kept because TagChanged needs it after _tag is overwritten.
  std::string old = std::move(_tag);
  _tag = tag;
  _engine->TagChanged(this, old);
}

namespace {
unsigned long long g_layerGeneration = 0;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warn("SetLayer: layer " + std::to_string(layer) + " out of range on '" + name + "'");
    return;
  }
  if (layer == _layer) return;
  _layer = layer;
  ++g_layerGeneration;
  _engine->LayerChanged(this);
}

unsigned long long GameObject::LayerGeneration() {
  return g_layerGeneration;
}

void GameObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  _activeSelf = active;
  _engine->ActivationChanged(this);
}

int GameObject::SceneId() const {
  return _sceneId;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointers and ownership are in place before ComponentAdded, so the engine gets a
  // component that GetComponent already finds.
  raw->gameObject = this;
  raw->transform = &transform;
  _components.push_back(std::move(c));
  _engine->ComponentAdded(raw);
}

void GameObject::OnParentChanged() {
  // A child takes its parent's scene; a new root keeps the scene it was in.
  if (Transform* p = transform.Parent()) {
    int scene = p->gameObject->_sceneId;
    std::vector<Transform*> stack{&transform};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject->_sceneId = scene;
      for (Transform* c : t->Children()) stack.push_back(c);
    }
  }
  // Runs for new roots too, since activation in the hierarchy depends on the ancestors.
  _engine->ActivationChanged(this);
}

}  // namespace tw
