#pragma once
// The sea: a grid that follows the camera, its cells fine near what the camera looks at and coarse
// towards the horizon, moved by a few travelling waves and shaded in the vertex stage (paler towards
// the sky at grazing angles, fogged with distance).
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"

namespace tw {

class GlWater {
 public:
  bool Init();
  void Release();
  void Draw(const GlFrame& frame);

  static constexpr int kCells = 96;  // per side

 private:
  GlProgram _program;
  GlShadeUniforms _shade;
  int _viewProj = -1, _origin = -1, _reach = -1, _cells = -1, _level = -1, _height = -1, _time = -1,
      _water = -1;
  unsigned _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
  int _indexCount = 0;
};

}  // namespace tw
