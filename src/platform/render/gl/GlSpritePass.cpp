/*
 * Gathers visible sprites and playing particle bursts into one stream of quads each frame, then
 * draws them blended over the world. Draw culls and sorts the sprites, and AddSprite and
 * AddParticles turn them into corners for AddQuad. UseTexture has to come before AddQuad, because
 * quads are counted into the newest run. The vertex and run lists are rebuilt on each drawn frame,
 * and the GL state is changed only once there is something to draw.
 */
#include "platform/render/gl/GlSpritePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Renderers.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/GlTextureCache.h"

namespace tw {

namespace {
constexpr int kMaxParticlesPerSystem = 512;

// The clamp comes first because the particle fade can push alpha above 1. For example (1, 0.5, 0,
// 0.5) becomes (0.5, 0.25, 0, 0.5).
Color Premultiplied(Color c) {
  c = glm::clamp(c, Color(0.f), Color(1.f));
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// A repeatable value in [0, 1) for particle `i` of burst `cycle`.
float Hash01(uint32_t i, uint32_t cycle, uint32_t salt) {
  // Unsigned arithmetic wraps, so the mixing is well defined on overflow. The salt gives one
  // particle several independent values, and the top 24 bits fit a float exactly, which keeps the
  // result below 1.
  uint32_t h = i * 0x9E3779B1u ^ (cycle + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / 16777216.f;
}
}  // namespace

bool GlSpritePass::Init() {
  if (!_program.Build("sprite", std::string(kGlShadeChunk) + kGlSpriteVertex, kGlSpriteFragment))
    return false;
  _viewProj = _program.Uniform("u_viewProj");
  _texture = _program.Uniform("u_texture");
  _shade.Find(_program);
  // Three position, two texture and four colour floats: the same order and sizes that AddQuad
  // writes.
  _quads.Init({3, 2, 4});
  return true;
}

void GlSpritePass::Release() {
  _program.Release();
  _quads.Release();
}

void GlSpritePass::UseTexture(unsigned texture) {
  // A quad is 4 corners of 9 floats, so 72 floats in the stream mean that the next quad is number
  // 2.
  size_t quad = _vertices.size() / 36;
  if (_runs.empty() || _runs.back().texture != texture) _runs.push_back(Run{texture, quad, 0});
}

void GlSpritePass::AddQuad(const Vec3 c[4], const Vec4& uv, const Color& p) {
  // Corners: lower-left, lower-right, upper-right, upper-left of the picture. Image rows run from
  // the top, so texture t is 1 - v.
  const float u[4] = {uv.x, uv.z, uv.z, uv.x};
  const float t[4] = {1.f - uv.y, 1.f - uv.y, 1.f - uv.w, 1.f - uv.w};
  for (int i = 0; i < 4; ++i)
    _vertices.insert(_vertices.end(), {c[i].x, c[i].y, c[i].z, u[i], t[i], p.r, p.g, p.b, p.a});
  // Needs an open run; with no earlier UseTexture, back() would be called on an empty vector.
  ++_runs.back().count;
}

// A flat sprite goes through the object's whole matrix, rotation included. A facing one takes just
// position and scale from the object and its axes from the camera.
void GlSpritePass::AddSprite(const GlFrame& f, const SpriteRenderer& r) {
  Vec2 half = r.size * 0.5f;
  Vec3 c[4];
  if (r.flat) {
    // The picture's up runs along the object's +z.
    const Mat4& m = r.transform->LocalToWorld();
    const Vec3 local[4] = {
        {-half.x, 0.f, -half.y}, {half.x, 0.f, -half.y}, {half.x, 0.f, half.y}, {-half.x, 0.f, half.y}};
    for (int i = 0; i < 4; ++i) c[i] = Vec3(m * Vec4(local[i], 1.f));
  } else {
    Vec3 p = r.transform->Position();
    Vec3 s = r.transform->LossyScale();
    Vec3 right = f.cameraRight * (half.x * s.x), up = f.cameraUp * (half.y * s.y);
    c[0] = p - right - up;
    c[1] = p + right - up;
    c[2] = p + right + up;
    c[3] = p - right + up;
  }
  AddQuad(c, r.sprite->uv, Premultiplied(r.color));
}

// Particles keep no state between frames: each position, size and colour is computed afresh from
// the play time and the particle's hash values.
void GlSpritePass::AddParticles(const GlFrame& f, const ParticleSystem& ps) {
  float lifetime = std::max(ps.lifetime, 1e-3f);
  float t = ps.PlayTime();
  uint32_t cycle = 0;
  if (ps.loop) {
    // With a lifetime of 2 and a play time of 5, this is cycle 2 at t = 1. The cycle feeds the
    // hash, so each repeat scatters differently.
    cycle = static_cast<uint32_t>(std::max(0.f, std::floor(t / lifetime)));
    t -= static_cast<float>(cycle) * lifetime;
  }
  if (t < 0.f || t > lifetime) return;
  const Vec3 origin = ps.transform->Position();
  const Vec3 s = ps.transform->LossyScale();
  const float scale = std::max((std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.f, 0.f);
  const float age = t / lifetime;
  const int count = std::clamp(ps.burst, 0, kMaxParticlesPerSystem);
  for (int i = 0; i < count; ++i) {
    auto idx = static_cast<uint32_t>(i);
    // Out and up from the origin, slowing down, then falling a little; shrinking and fading.
    float angle = Hash01(idx, cycle, 1) * 6.2831853f;
    // The upward part lies between 0.25 and 1, and `side` completes a unit vector: up 0.6 gives
    // side 0.8.
    float up = 0.25f + 0.75f * Hash01(idx, cycle, 2);
    float side = std::sqrt(std::max(0.f, 1.f - up * up));
    Vec3 dir(std::cos(angle) * side, up, std::sin(angle) * side);
    float speed = ps.speed * scale * (0.55f + 0.45f * Hash01(idx, cycle, 3));
    // The outward speed falls evenly to zero at the end of life, so a particle covers half of
    // speed times lifetime. The drop grows with the square of time.
    Vec3 p = origin + dir * (speed * t * (1.f - 0.5f * age)) - Vec3(0.f, 2.f * scale * t * t, 0.f);
    float half = 0.5f * ps.size * scale * (1.f - 0.6f * age) * (0.7f + 0.6f * Hash01(idx, cycle, 4));
    Color color = ps.color;
    // The factor 1.3 holds an opaque colour at full alpha for about the first 12% of its life,
    // since Premultiplied cuts the excess.
    color.a *= (1.f - age) * (1.f - age) * 1.3f;
    Vec3 right = f.cameraRight * half, upv = f.cameraUp * half;
    const Vec3 c[4] = {p - right - upv, p + right - upv, p + right + upv, p - right + upv};
    AddQuad(c, Vec4(0.f, 0.f, 1.f, 1.f), Premultiplied(color));
  }
  if (f.stats) f.stats->particles += count;
}

void GlSpritePass::Draw(const GlFrame& f, GlTextureCache& textures) {
  if (!f.hasCamera) return;
  _vertices.clear();
  _runs.clear();
  _sorted.clear();
  for (const SpriteRenderer* r : SpriteRenderer::All())
    if (r && r->sprite && r->gameObject && r->gameObject->ActiveInHierarchy() && r->color.a > 0.f) {
      Vec3 p = r->transform->Position();
      // A generous bound: a 1x1 sprite at scale 1 gets radius 1.73, while its corners lie 0.71
      // from the centre.
      float radius = std::max(r->size.x, r->size.y) * glm::length(r->transform->LossyScale());
      // A broken pose (not finite) would break the depth sort; such a sprite is not drawn.
      if (std::isfinite(glm::dot(p, p) + radius) && f.SphereVisible(p, radius)) _sorted.push_back(r);
    }
  // Sorting order first, then far to near so that blending comes out right; the texture breaks ties
  // so that equal sprites share a draw.
  _depth.resize(_sorted.size());
  // Depth is measured along the view direction, not as distance from the camera. Indices are
  // sorted instead of the sprites, so that _depth keeps matching _sorted.
  for (size_t i = 0; i < _sorted.size(); ++i)
    _depth[i] = glm::dot(_sorted[i]->transform->Position() - f.cameraPosition, f.cameraForward);
  std::vector<size_t> order(_sorted.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const SpriteRenderer *ra = _sorted[a], *rb = _sorted[b];
    if (ra->sortingOrder != rb->sortingOrder) return ra->sortingOrder < rb->sortingOrder;
    if (_depth[a] != _depth[b]) return _depth[a] > _depth[b];
    return ra->sprite->image.get() < rb->sprite->image.get();
  });
  for (size_t i : order) {
    // Get may upload and so change the bound texture; that is harmless here because the runs bind
    // their own textures later.
    UseTexture(textures.Get(_sorted[i]->sprite->image));
    AddSprite(f, *_sorted[i]);
  }
  if (f.stats) f.stats->sprites = static_cast<int>(_sorted.size());
  bool anyParticles = false;
  for (const ParticleSystem* ps : ParticleSystem::All())
    if (ps && ps->IsPlaying() && ps->gameObject && ps->gameObject->ActiveInHierarchy()) {
      // Particles share one texture and follow all the sprites in the stream, so they are drawn
      // over them and need one run at most.
      if (!anyParticles) UseTexture(textures.Spot());
      anyParticles = true;
      AddParticles(f, *ps);
    }
  if (_vertices.empty()) return;

  _quads.Upload(_vertices);
  _program.Use();
  glUniformMatrix4fv(_viewProj, 1, GL_FALSE, &f.viewProjection[0][0]);
  glUniform1i(_texture, 0);
  _shade.Apply(f);
  glEnable(GL_BLEND);
  // The colours already carry their alpha, so the source factor is one. Depth writes are off so
  // that overlapping pictures blend instead of hiding each other.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Flat pictures can be seen from either side, and a negative scale flips their winding.
  glDisable(GL_CULL_FACE);
  // Skins lie on the water: a small offset keeps them over the wave crests' depth.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.f, -2.f);
  glActiveTexture(GL_TEXTURE0);
  _quads.Bind();
  for (const Run& run : _runs) {
    if (run.count == 0) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture);
    _quads.Draw(run.first, run.count);
    f.CountDraw(true, static_cast<long>(run.count) * 2);
  }
  glBindVertexArray(0);
  // Puts culling, depth writes and blending back for the passes that follow.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace tw
