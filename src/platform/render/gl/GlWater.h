#pragma once
// The sea: a grid that follows the camera (snapped to its cells so the waves do not swim), moved by
// a few travelling waves in the vertex stage and tinted towards a paler colour at grazing angles.
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"

namespace tw {

class GlWater {
 public:
  bool Init();
  void Release();
  void Draw(const GlFrame& frame);

  static constexpr int kCells = 128;  // per side

 private:
  GlProgram _program;
  GlShadeUniforms _shade;
  int _viewProj = -1, _origin = -1, _cellSize = -1, _level = -1, _height = -1, _time = -1, _water = -1,
      _horizon = -1;
  unsigned _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
  int _indexCount = 0;
};

}  // namespace tw
