// The renderer's shared settings and figures (Renderer.h): plain values, no GL, so headless runs
// and tests can set and read them too.
#include <cstdio>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlRenderer.h"

namespace tw {

namespace {
// Built on first use, so it is ready even for callers that run during static initialisation.
RenderSettings& Settings() {
  static RenderSettings s;
  return s;
}
std::string& LanguageName() {
  static std::string name = "English";
  return name;
}
}  // namespace

RenderSettings& RenderSettings::Current() {
  return Settings();
}
// Assigns defaults into the same object, so references taken earlier from Current() stay valid and
// see the reset.
void RenderSettings::Reset() {
  Settings() = RenderSettings{};
}

// The writable side of the figures. Last() returns this same object read-only, so a reference kept
// from it shows later frames too.
RenderStats& MutableRenderStats() {
  static RenderStats s;
  return s;
}
const RenderStats& RenderStats::Last() {
  return MutableRenderStats();
}

std::string RenderStats::Describe() {
  const RenderStats& s = Last();
  char line[320];
  // snprintf cuts the text to fit the buffer and still ends it with a zero.
  std::snprintf(line, sizeof line,
                "%d draw calls (%d world, %d interface, %d kept), %ld triangles, %d meshes, %d sprites, "
                "%d particles, draw %.2f ms, frame %.2f ms, own %.2f ms, processor %.2f ms",
                s.drawCalls, s.worldDrawCalls, s.interfaceDrawCalls, s.keptRuns, s.triangles, s.meshInstances,
                s.sprites, s.particles, static_cast<double>(s.lastFrameMs),
                static_cast<double>(s.frameIntervalMs), static_cast<double>(s.workMs),
                static_cast<double>(s.cpuMs));
  return line;
}

std::string RenderStats::Values() {
  const RenderStats& s = Last();
  // No interval measured yet gives 0 instead of a division by zero; 20 ms gives 50.
  const double fps = s.frameIntervalMs > 0.f ? 1000.0 / static_cast<double>(s.frameIntervalMs) : 0.0;
  char line[256];
  // Here frame_ms is workMs, which Describe() calls "own"; lastFrameMs is not in this line.
  std::snprintf(
      line, sizeof line,
      "fps=%.1f frame_ms=%.3f interval_ms=%.2f cpu_ms=%.2f draw_calls=%d world=%d interface=%d kept=%d", fps,
      static_cast<double>(s.workMs), static_cast<double>(s.frameIntervalMs), static_cast<double>(s.cpuMs),
      s.drawCalls, s.worldDrawCalls, s.interfaceDrawCalls, s.keptRuns);
  return line;
}

void TextSettings::SetLanguage(const std::string& name) {
  // An empty name selects English, so Language() never returns an empty string.
  LanguageName() = name.empty() ? std::string("English") : name;
}
const std::string& TextSettings::Language() {
  return LanguageName();
}

}  // namespace tw
