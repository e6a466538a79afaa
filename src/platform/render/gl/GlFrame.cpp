/*
 * Gives the passes of a frame their shared helpers: a sphere test against the view planes, draw
 * counting that does nothing without a stats object, and the upload of light and fog uniforms.
 * Find looks the locations up once per program; Apply then writes to whichever program is in use,
 * so that program must be made current first.
 */
#include "platform/render/gl/GlFrame.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/gl/GlProgram.h"

namespace tw {

bool GlFrame::SphereVisible(const Vec3& center, float radius) const {
  // The sum is the signed distance to the plane, positive inside. With radius 2, a distance of -3
  // culls the sphere and -1 keeps it.
  for (const Vec4& p : frustum)
    if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius) return false;
  return true;
}

void GlFrame::CountDraw(bool world, long triangles) const {
  if (!stats) return;
  ++stats->drawCalls;
  if (world)
    ++stats->worldDrawCalls;
  else
    ++stats->interfaceDrawCalls;
  stats->triangles += triangles;
}

void GlShadeUniforms::Find(const GlProgram& program) {
  _lightDir = program.Uniform("u_lightDir");
  _lightColor = program.Uniform("u_lightColor");
  _ambient = program.Uniform("u_ambient");
  _toon = program.Uniform("u_toon");
  _camera = program.Uniform("u_cameraPos");
  _fogColor = program.Uniform("u_fogColor");
  _fogRange = program.Uniform("u_fogRange");
}

void GlShadeUniforms::Apply(const GlFrame& f) const {
  const RenderSettings& s = f.settings;
  glUniform3f(_lightDir, f.lightTowards.x, f.lightTowards.y, f.lightTowards.z);
  glUniform3f(_lightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b);
  glUniform3f(_ambient, s.ambientColor.r, s.ambientColor.g, s.ambientColor.b);
  glUniform1f(_toon, std::clamp(s.toon, 0.f, 1.f));
  glUniform3f(_camera, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
  glUniform3f(_fogColor, f.fogColor.x, f.fogColor.y, f.fogColor.z);
  // The floor avoids a division by zero when the fog ends where it starts. Start 50 and end 150
  // send 50, 0.01 and the on/off flag.
  float span = std::max(s.fogEnd - s.fogStart, 1e-3f);
  glUniform3f(_fogRange, s.fogStart, 1.f / span, s.fog ? 1.f : 0.f);
}

}  // namespace tw
