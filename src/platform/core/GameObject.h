#pragma once
// A scene object: name, tag, layer, activation, transform, components and (through the transform)
// children. Objects are created and destroyed through the engine.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tw {

class Engine;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Creates an object in the active scene, under `parent` when given (local pose at identity).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);

  std::string name;
  Transform transform{this};

  const std::string& Tag() const { return _tag; }
  void SetTag(const std::string& tag);
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  // Increases whenever any object's layer changes (for caches sorted by layer).
  static unsigned long long LayerGeneration();

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Scene the object belongs to (its root's scene).
  int SceneId() const;
  bool DestroyRequested() const { return _destroyQueued; }
  // Creation order among the engine's objects.
  unsigned long long Serial() const { return _serial; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
      if (T* c = t->gameObject->GetComponent<T>()) return c;
    return nullptr;
  }
  // Self, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* ch : transform.Children())
      if (T* c = ch->gameObject->template GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform.Children())
      ch->gameObject->template GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // A descendant by child path, or null.
  GameObject* Find(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? t->gameObject : nullptr;
  }

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(Engine* engine) : _engine(engine) {}
  void AttachComponent(std::unique_ptr<Component> c);
  void OnParentChanged();

  Engine* _engine;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyQueued = false;
  int _sceneId = 0;
  size_t _slot = 0;                // index in the engine's object list
  unsigned long long _serial = 0;  // creation order
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace tw
