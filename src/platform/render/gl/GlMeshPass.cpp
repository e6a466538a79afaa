/*
 * Turns the active mesh renderers into instance records, sorts them into runs that share a mesh,
 * and draws each run with one instanced call. Prepare fills the CPU lists and the instance buffer;
 * the two draw entry points then walk the same groups, each taking its own blend class. Prepare
 * must therefore run before either draw in a frame. The groups keep plain pointers to meshes
 * handed out by the mesh cache, so those entries have to stay in place until the draws are done.
 */
#include "platform/render/gl/GlMeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Renderers.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tw {

bool GlMeshPass::Init() {
  if (!_program.Build("mesh", std::string(kGlShadeChunk) + kGlMeshVertex, kGlMeshFragment)) return false;
  _viewProj = _program.Uniform("u_viewProj");
  _shade.Find(_program);
  glGenBuffers(1, &_instanceBuffer);
  return true;
}

void GlMeshPass::Release() {
  _program.Release();
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
  _instanceBuffer = 0;
  _instanceCapacity = 0;
}

void GlMeshPass::Prepare(GlFrame& f, GlMeshCache& meshes) {
  _items.clear();
  _groups.clear();
  _instances.clear();
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r || !r->mesh || !r->gameObject || !r->gameObject->ActiveInHierarchy()) continue;
    // Tested before scale and culling, so a water renderer outside the view still sets the sea. If
    // several match, the last one visited wins; an empty name in the settings matches nothing.
    if (!f.settings.waterMeshName.empty() && r->mesh->name == f.settings.waterMeshName) {
      Color c = r->tint * (r->material ? r->material->color : Color(1.f));
      f.waterColor = Vec3(c);
      f.waterLevel = r->transform->Position().y;
      continue;
    }
    const Mat4& m = r->transform->LocalToWorld();
    // The size tells a collapsed transform, the sign a mirrored one: a scale of (-1, 1, 1) gives
    // -1 and so needs the opposite winding when drawn.
    float det = glm::determinant(Mat4(m));
    if (std::fabs(det) < 1e-12f) continue;  // scaled to nothing: invisible (and no normal to light)
    const GlMesh* mesh = meshes.Get(r->mesh);
    if (!mesh) continue;
    Vec3 center = Vec3(m * Vec4(mesh->center, 1.f));
    // The longest axis scales the culling sphere, so uneven scale does not shrink it too far: axes
    // of 1, 2 and 3 turn a radius of 0.5 into 1.5.
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    // A broken pose (not finite) would break the depth sort; such a renderer is not drawn.
    if (!std::isfinite(glm::dot(center, center) + scale) || !f.SphereVisible(center, mesh->radius * scale))
      continue;
    Color c = r->tint;
    bool unlit = false;
    if (r->material) {
      c *= r->material->color;
      unlit = r->material->unlit;
    }
    if (c.a <= 0.f) continue;
    Item& it = _items.emplace_back();
    it.mesh = mesh;
    it.transparent = c.a < 0.999f;
    it.mirrored = det < 0.f;
    it.depth = glm::dot(center - f.cameraPosition, f.cameraForward);
    std::memcpy(it.instance.model, &m[0][0], sizeof(it.instance.model));
    it.instance.color[0] = c.r;
    it.instance.color[1] = c.g;
    it.instance.color[2] = c.b;
    it.instance.color[3] = std::min(c.a, 1.f);
    it.instance.unlit = unlit ? 1.f : 0.f;
  }
  // Opaque groups near to far (the depth test then skips hidden fragments), transparent ones far to near.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    // False sorts before true, so the opaque items all come first. Transparent items then ignore
    // the mesh, because blending needs depth order more than it needs long runs.
    if (a.transparent != b.transparent) return b.transparent;
    if (a.transparent) return a.depth > b.depth;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.mirrored != b.mirrored) return b.mirrored;
    return a.depth < b.depth;
  });
  for (const Item& it : _items) {
    // Only neighbours merge. Transparent items in depth order A, B, A therefore give three groups,
    // while opaque ones are sorted by mesh and give one group for A and one for B.
    bool extend = !_groups.empty() && _groups.back().mesh == it.mesh &&
                  _groups.back().transparent == it.transparent && _groups.back().mirrored == it.mirrored;
    if (!extend)
      _groups.push_back(Group{it.mesh, it.transparent, it.mirrored, static_cast<int>(_instances.size()), 0});
    ++_groups.back().count;
    _instances.push_back(it.instance);
  }
  if (f.stats) f.stats->meshInstances = static_cast<int>(_instances.size());
  if (_instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  size_t bytes = _instances.size() * sizeof(Instance);
  // Grows at least twofold and does not shrink before Release. An Instance is 21 floats or 84
  // bytes, so going from 100 to 101 instances lifts the store from 8400 to 16800 bytes.
  if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
  // A fresh store each frame (orphaning) so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

void GlMeshPass::DrawGroups(const GlFrame& f, bool transparent) {
  bool any = false;
  for (const Group& g : _groups) any = any || g.transparent == transparent;
  if (!any) return;
  _program.Use();
  glUniformMatrix4fv(_viewProj, 1, GL_FALSE, &f.viewProjection[0][0]);
  _shade.Apply(f);
  // glVertexAttribPointer records the buffer bound here. This binding is not part of a vertex
  // array, so it survives the switches in the loop.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (const Group& g : _groups) {
    if (g.transparent != transparent) continue;
    glBindVertexArray(g.mesh->vao);
    // The pointers are moved to the group's first record because the draw call has no base
    // instance: first = 10 starts at byte 840.
    size_t base = static_cast<size_t>(g.first) * sizeof(Instance);
    for (int col = 0; col < 4; ++col) {
      // A matrix attribute takes one location per column, here 3 to 6.
      GLuint loc = 3 + static_cast<GLuint>(col);
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(
          loc, 4, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<const void*>(base + offsetof(Instance, model) + col * 4 * sizeof(float)));
      glVertexAttribDivisor(loc, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, unlit)));
    glVertexAttribDivisor(8, 1);
    // Meshes wind clockwise seen from outside in the left-handed world; a mirroring transform turns that
    // round.
    glFrontFace(g.mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, g.mesh->indexCount, GL_UNSIGNED_INT, nullptr, g.count);
    f.CountDraw(true, static_cast<long>(g.mesh->indexCount / 3) * g.count);
  }
  // Init sets clockwise once and DrawFrame does not set it again, so a mirrored last group must
  // not leak its winding into later draws.
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

void GlMeshPass::DrawOpaque(const GlFrame& f) {
  DrawGroups(f, false);
}
void GlMeshPass::DrawTransparent(const GlFrame& f) {
  DrawGroups(f, true);
}

}  // namespace tw
