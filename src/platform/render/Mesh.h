#pragma once
// Triangle meshes made in code. Vertices carry a colour so that one mesh can be painted in parts.
#include <cstdint>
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

// A surface look: a tint over the mesh's vertex colours.
struct Material {
  std::string name;
  Color color{1.f};
  bool unlit = false;
};
using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace tw
