#pragma once
// Pictures in the world (flat on the object's x-z plane, or facing the camera) and particle bursts,
// blended over the opaque world in one vertex stream: a draw call per run of one texture.
#include <vector>

#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadBuffer.h"

namespace tw {

class GlTextureCache;
class ParticleSystem;
class SpriteRenderer;

class GlSpritePass {
 public:
  bool Init();
  void Release();
  void Draw(const GlFrame& frame, GlTextureCache& textures);

 private:
  struct Run {
    unsigned texture;
    size_t first;
    size_t count;
  };
  void AddQuad(const Vec3 corners[4], const Vec4& uv, const Color& premultiplied);
  void AddSprite(const GlFrame& f, const SpriteRenderer& r);
  void AddParticles(const GlFrame& f, const ParticleSystem& p);
  void UseTexture(unsigned texture);

  GlProgram _program;
  GlShadeUniforms _shade;
  int _viewProj = -1, _texture = -1;
  GlQuadBuffer _quads;
  std::vector<float> _vertices;
  std::vector<Run> _runs;
  std::vector<const SpriteRenderer*> _sorted;
  std::vector<float> _depth;
};

}  // namespace tw
