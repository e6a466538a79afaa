#include "platform/render/gl/GlWater.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/gl/GlShaderSources.h"

namespace tw {

bool GlWater::Init() {
  if (!_program.Build("water", std::string(kGlShadeChunk) + kGlWaterVertex, kGlWaterFragment)) return false;
  _viewProj = _program.Uniform("u_viewProj");
  _origin = _program.Uniform("u_origin");
  _cellSize = _program.Uniform("u_cellSize");
  _level = _program.Uniform("u_level");
  _height = _program.Uniform("u_height");
  _time = _program.Uniform("u_time");
  _water = _program.Uniform("u_water");
  _horizon = _program.Uniform("u_horizon");
  _shade.Find(_program);

  std::vector<float> grid;
  grid.reserve((kCells + 1) * (kCells + 1) * 2);
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      grid.push_back(static_cast<float>(x - kCells / 2));
      grid.push_back(static_cast<float>(z - kCells / 2));
    }
  std::vector<uint32_t> indices;
  indices.reserve(kCells * kCells * 6);
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      uint32_t a = static_cast<uint32_t>(z * (kCells + 1) + x), b = a + 1, c = a + kCells + 1, d = c + 1;
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  _indexCount = static_cast<int>(indices.size());
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  return true;
}

void GlWater::Release() {
  _program.Release();
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
  if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
  _vao = _vertexBuffer = _indexBuffer = 0;
}

void GlWater::Draw(const GlFrame& f) {
  if (!_vao || !f.hasCamera) return;
  const RenderSettings& s = f.settings;
  // Big enough to reach the fog (or the far plane), in cells fine enough for the waves near the camera.
  float reach = s.fog ? s.fogEnd * 1.15f : f.farClip;
  reach = std::clamp(reach, 40.f, 1500.f);
  float cell = reach * 2.f / static_cast<float>(kCells);
  // Centred under what the camera looks at: where its view meets the water, or below the camera.
  Vec3 c = f.cameraPosition;
  Vec2 center(c.x, c.z);
  if (f.cameraForward.y < -1e-3f) {
    float t = (s.waterLevel - c.y) / f.cameraForward.y;
    t = std::min(t, reach * 0.6f);
    center += Vec2(f.cameraForward.x, f.cameraForward.z) * t;
  }
  center = glm::floor(center / cell) * cell;
  float height = std::clamp(s.waveHeight, 0.f, 10.f);

  _program.Use();
  glUniformMatrix4fv(_viewProj, 1, GL_FALSE, &f.viewProjection[0][0]);
  glUniform2f(_origin, center.x, center.y);
  glUniform1f(_cellSize, cell);
  glUniform1f(_level, s.waterLevel);
  glUniform1f(_height, height);
  glUniform1f(_time, std::fmod(f.time * s.waveSpeed, 3600.f));
  glUniform3f(_water, s.waterColor.r, s.waterColor.g, s.waterColor.b);
  glUniform3f(_horizon, s.waterHorizonColor.r, s.waterHorizonColor.g, s.waterHorizonColor.b);
  _shade.Apply(f);
  glBindVertexArray(_vao);
  // Seen from above either way round; no culling for the sea.
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  f.CountDraw(true, _indexCount / 3);
}

}  // namespace tw
