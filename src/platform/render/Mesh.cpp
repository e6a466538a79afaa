/*
 * Computes a mesh's bounds from its vertices, and makes a lazy mesh on its first read through a
 * state that its copies point to, so that one making serves them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <exception>

#include "platform/device/Log.h"

namespace tw {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0.f);
    return;
  }
  // Starts from a vertex, not from zero, so that a mesh away from the origin gets a tight box.
  boundsMin = boundsMax = vertices[0].position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

LazyMesh::LazyMesh(MeshPtr mesh) {
  if (!mesh) return;
  _state = std::make_shared<State>();
  _state->name = mesh->name;
  _state->mesh = std::move(mesh);
}

LazyMesh::LazyMesh(std::string name, Maker make) : _state(std::make_shared<State>()) {
  _state->name = std::move(name);
  _state->make = std::move(make);
}

const MeshPtr& LazyMesh::Get() const {
  static const MeshPtr none;
  if (!_state) return none;
  State& s = *_state;
  if (s.make) {
    Maker make = std::move(s.make);
    // A moved-from function may still test as set; clearing it before the call makes the maker run
    // once, even if it throws.
    s.make = nullptr;
    try {
      s.mesh = make();
    } catch (const std::exception& e) {
      Log::Error("Mesh '" + s.name + "' could not be made: " + e.what());
    }
    if (!s.mesh) {
      // Drawn as nothing, made once.
      auto empty = std::make_shared<Mesh>();
      empty->name = s.name;
      s.mesh = std::move(empty);
    }
  }
  return s.mesh;
}

const std::string& LazyMesh::Name() const {
  static const std::string none;
  return _state ? _state->name : none;
}

}  // namespace tw
