#pragma once
// Triangle meshes made in code. Vertices carry a colour so that one mesh can be painted in parts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tw {

struct MeshVertex {
  Vec3 position{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  Color color{1.f};
};

struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0.f}, boundsMax{0.f};
  void ComputeBounds();
};
using MeshPtr = std::shared_ptr<const Mesh>;

// A mesh made when it is first needed: drawn, or its vertices or bounds read. A headless run draws
// nothing, so the meshes it only places (the water, the scenery) are never made. Copies share one
// making.
class LazyMesh {
 public:
  using Maker = std::function<MeshPtr()>;
  LazyMesh() = default;
  LazyMesh(std::nullptr_t) {}
  LazyMesh(MeshPtr mesh);  // made already
  template <class T>
  LazyMesh(std::shared_ptr<T> mesh) : LazyMesh(MeshPtr(std::move(mesh))) {}
  LazyMesh(std::string name, Maker make);

  // The mesh, made now if it was not yet; null for no mesh.
  const MeshPtr& Get() const;
  const Mesh* get() const { return Get().get(); }
  const Mesh& operator*() const { return *Get(); }
  const Mesh* operator->() const { return Get().get(); }
  operator const MeshPtr&() const { return Get(); }
  explicit operator bool() const { return _state != nullptr; }
  friend bool operator==(const LazyMesh& a, std::nullptr_t) { return !a; }
  // The same mesh: one making shared, or one mesh made already (without making either).
  friend bool operator==(const LazyMesh& a, const LazyMesh& b) {
    return a._state == b._state ||
           (a.Made() && b.Made() && a._state && b._state && a._state->mesh == b._state->mesh);
  }

  // The name without making the mesh.
  const std::string& Name() const;
  bool Made() const { return !_state || !_state->make; }

 private:
  struct State {
    std::string name;
    MeshPtr mesh;
    Maker make;
  };
  std::shared_ptr<State> _state;
};

// A surface look: a tint over the mesh's vertex colours.
struct Material {
  std::string name;
  Color color{1.f};
  bool unlit = false;
};
using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace tw
