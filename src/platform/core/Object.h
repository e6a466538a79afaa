#pragma once
// Identity and liveness shared by scene objects and their components.
#include <memory>
#include <string>

namespace tw {

class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The token lives exactly as long as the object; handles watch it.
  const std::shared_ptr<char>& LifeToken() const { return _life; }

 private:
  std::shared_ptr<char> _life;
};

// A non-owning handle that reads as empty once its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _ptr(p) {
    if (p) _life = p->LifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return _life.expired() ? nullptr : _ptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    _ptr = nullptr;
    _life.reset();
  }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<char> _life;
};

}  // namespace tw
