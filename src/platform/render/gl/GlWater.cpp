/*
 * Builds one fixed grid at start and draws it each frame as the sea around the point the camera
 * looks at. The grid itself never changes: Draw passes a centre, a reach, wave values and colours
 * as uniforms, and the vertex shader does the placing and the waves. Init has to succeed first,
 * since Draw does nothing without a vertex array.
 */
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
  _reach = _program.Uniform("u_reach");
  _cells = _program.Uniform("u_cells");
  _level = _program.Uniform("u_level");
  _height = _program.Uniform("u_height");
  _time = _program.Uniform("u_time");
  _water = _program.Uniform("u_water");
  _shade.Find(_program);

  std::vector<float> grid;
  grid.reserve((kCells + 1) * (kCells + 1) * 2);
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      // Coordinates run from -1 to 1 on both axes, so column 48 of 96 is the middle, at 0.
      grid.push_back(static_cast<float>(x) / static_cast<float>(kCells) * 2.f - 1.f);
      grid.push_back(static_cast<float>(z) / static_cast<float>(kCells) * 2.f - 1.f);
    }
  std::vector<uint32_t> indices;
  indices.reserve(kCells * kCells * 6);
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Rows hold kCells + 1 vertices, so c lies one row beyond a. The two triangles share the
      // diagonal from a to d.
      uint32_t a = static_cast<uint32_t>(z * (kCells + 1) + x), b = a + 1, c = a + kCells + 1, d = c + 1;
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  _indexCount = static_cast<int>(indices.size());
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so it is unbound with that buffer still
  // attached.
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
  // Far enough to meet the fog (or the far plane).
  float reach = std::clamp(s.fog ? s.fogEnd * 1.1f : f.farClip, 40.f, 3000.f);
  // Centred under what the camera looks at: where its view meets the water, or below the camera;
  // snapped to the finest cells so that the sea does not swim as the camera moves.
  Vec3 c = f.cameraPosition;
  Vec2 center(c.x, c.z);
  // A level or rising view never meets the water ahead, and dividing by a tiny y would throw the
  // centre far off. From 10 above the water with forward y at -0.5, t is 20, unless the cap of 0.3
  // times the reach is smaller.
  if (f.cameraForward.y < -1e-3f) {
    float t = std::min((f.waterLevel - c.y) / f.cameraForward.y, reach * 0.3f);
    center += Vec2(f.cameraForward.x, f.cameraForward.z) * t;
  }
  // A reach of 480 gives finest cells of 2 units, so a centre at 7.3 snaps to 6. This has to stay
  // in step with the shader's constant and kCells.
  float finest = reach * 0.2f * 2.f / static_cast<float>(kCells);  // 0.2: kLinear in the shader
  center = glm::floor(center / finest) * finest;
  float height = std::clamp(s.waveHeight, 0.f, 10.f);

  _program.Use();
  glUniformMatrix4fv(_viewProj, 1, GL_FALSE, &f.viewProjection[0][0]);
  glUniform2f(_origin, center.x, center.y);
  glUniform1f(_reach, reach);
  glUniform1f(_cells, static_cast<float>(kCells));
  glUniform1f(_level, f.waterLevel);
  glUniform1f(_height, height);
  // Wrapped so that the number stays small enough for a float to keep fine steps after hours of
  // play.
  glUniform1f(_time, std::fmod(f.time * s.waveSpeed, 3600.f));
  glUniform3f(_water, f.waterColor.x, f.waterColor.y, f.waterColor.z);
  _shade.Apply(f);
  glBindVertexArray(_vao);
  // Seen from above either way round; no culling for the sea.
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  // 96 x 96 cells of two triangles make 18432.
  f.CountDraw(true, _indexCount / 3);
}

}  // namespace tw
