#pragma once
// Vertex and index buffers for meshes, uploaded once per mesh and keyed by the mesh's identity.
// A mesh is treated as unchanging once drawn (a changed vertex or index count uploads it again).
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace tw {

struct GlMesh {
  unsigned vao = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
  size_t vertexCount = 0;
  // Bounding sphere in mesh space, for culling.
  Vec3 center{0.f};
  float radius = 0.f;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The buffers of a mesh, or null for an empty or broken one (logged once).
  const GlMesh* Get(const MeshPtr& mesh);
  void Purge();
  void Release();
  size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GlMesh gl;
    bool valid = false;
    size_t indexCount = 0;
  };
  static bool Upload(const Mesh& mesh, GlMesh& out);
  static void Free(GlMesh& m);

  std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace tw
