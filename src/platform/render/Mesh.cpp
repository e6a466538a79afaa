/*
 * Fits an axis-aligned box around a mesh's vertex positions.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace tw {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0.f);
    return;
  }
  // Starting from a vertex keeps the origin out of the box unless the vertices span it.
  boundsMin = boundsMax = vertices[0].position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

}  // namespace tw
