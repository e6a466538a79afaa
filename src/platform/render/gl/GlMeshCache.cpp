/*
 * Keeps one GPU copy per mesh, keyed by the mesh's address, with a bounding sphere for each. Get
 * uploads on first use and again when the vertex or index count differs, Purge drops copies whose
 * mesh has died, and Release drops them all. Each of these makes GL calls, as does the destructor
 * through Release, so the context must be current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/device/Log.h"

namespace tw {

GlMeshCache::~GlMeshCache() {
  Release();
}

// All checks come before any GL object is created, so a false return leaves nothing to free.
bool GlMeshCache::Upload(const Mesh& mesh, GlMesh& out) {
  if (mesh.vertices.empty() || mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
    Log::Warn("Mesh '" + mesh.name + "' has no whole triangles; not drawn");
    return false;
  }
  // An index past the end would make the GPU read outside the vertex buffer.
  for (uint32_t i : mesh.indices)
    if (i >= mesh.vertices.size()) {
      Log::Warn("Mesh '" + mesh.name + "' has an index past its vertices; not drawn");
      return false;
    }
  // Bounds from the vertices themselves: a mesh may not have had its bounds computed.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const MeshVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The sphere sits on the box's centre and reaches its corners, so it holds every vertex: a 2 by
  // 2 by 1 box has a diagonal of 3 and a radius of 1.5.
  out.center = (lo + hi) * 0.5f;
  out.radius = glm::length(hi - lo) * 0.5f;

  glGenVertexArrays(1, &out.vao);
  glGenBuffers(1, &out.vertexBuffer);
  glGenBuffers(1, &out.indexBuffer);
  glBindVertexArray(out.vao);
  glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  // The vertex array records this binding, so it must be made while the array is bound and not
  // undone before the unbind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  out.indexCount = static_cast<int>(mesh.indices.size());
  out.vertexCount = mesh.vertices.size();
  return true;
}

void GlMeshCache::Free(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
  if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
  m = GlMesh{};
}

const GlMesh* GlMeshCache::Get(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  auto it = _entries.find(mesh.get());
  if (it != _entries.end()) {
    Entry& e = it->second;
    // A new mesh may reuse a dead one's address, which the expired check catches. Counts, not
    // contents, decide whether a live mesh is uploaded again.
    if (!e.mesh.expired() && e.gl.vertexCount == mesh->vertices.size() &&
        e.indexCount == mesh->indices.size())
      return e.valid ? &e.gl : nullptr;
    Free(e.gl);
    _entries.erase(it);
  }
  Entry& e = _entries[mesh.get()];
  e.mesh = mesh;
  e.indexCount = mesh->indices.size();
  e.valid = Upload(*mesh, e.gl);
  // A broken mesh keeps its counts so that it is not tried (and logged) again every frame.
  if (!e.valid) e.gl.vertexCount = mesh->vertices.size();
  return e.valid ? &e.gl : nullptr;
}

void GlMeshCache::Purge() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gl);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Release() {
  for (auto& [key, e] : _entries) Free(e.gl);
  _entries.clear();
}

}  // namespace tw
