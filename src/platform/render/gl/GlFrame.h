#pragma once
// What every pass of one frame shares: the camera, the look of the world, and the frame's counters.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace tw {

class GlProgram;

struct GlFrame {
  int width = 1;  // pixels
  int height = 1;
  float time = 0.f;  // unscaled seconds: the sea keeps moving while the game is paused
  bool hasCamera = false;
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Mat4 viewProjection{1.f};
  Vec3 cameraPosition{0.f};
  Vec3 cameraForward{0.f, 0.f, 1.f};
  Vec3 cameraRight{1.f, 0.f, 0.f};
  Vec3 cameraUp{0.f, 1.f, 0.f};
  float farClip = 1000.f;
  Vec4 frustum[6];  // planes (normal inwards, distance) from the view-projection
  Color clearColor{0.f, 0.f, 0.f, 1.f};
  Vec3 fogColor{0.f};
  Vec3 lightTowards{0.f, 1.f, 0.f};  // unit vector towards the light
  RenderSettings settings;
  // The sea of this frame: from the settings, or from a water mesh renderer (see RenderSettings).
  Vec3 waterColor{0.f};
  float waterLevel = 0.f;
  RenderStats* stats = nullptr;

  // Whether a sphere is at least partly inside the view.
  bool SphereVisible(const Vec3& center, float radius) const;
  void CountDraw(bool world, long triangles) const;
};

// Locations of the light and fog uniforms shared by the world's lit programs.
class GlShadeUniforms {
 public:
  void Find(const GlProgram& program);
  void Apply(const GlFrame& frame) const;

 private:
  int _lightDir = -1, _lightColor = -1, _ambient = -1, _toon = -1, _camera = -1, _fogColor = -1,
      _fogRange = -1;
};

}  // namespace tw
