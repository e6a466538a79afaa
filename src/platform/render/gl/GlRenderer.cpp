/*
 * Draws a whole frame in a fixed order: opaque meshes, water, transparent meshes, sprites, then
 * the interface over them. DrawFrame gathers camera, light and fog into one GlFrame that the
 * passes share, and without a main camera only the interface is drawn. Init must succeed first,
 * since DrawFrame and ReadFrame do nothing until _ready is set. FrameBegun and FrameShown time the
 * frames from outside and average them over windows of at least a second, in the same statistics
 * that DrawFrame fills.
 */
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/render/Renderers.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
// At 60 frames a second this is a purge every ten seconds.
constexpr unsigned long long kPurgeEveryFrames = 600;
#ifdef __EMSCRIPTEN__
constexpr unsigned long long kBrowserErrorCheckFrames = 600;
#endif
constexpr double kStatsLogSeconds = 5.0;

// Processor seconds of the whole process so far, or -1 where unknown.
double ProcessSeconds() {
#ifdef __EMSCRIPTEN__
  return -1.0;
#else
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return -1.0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

// Planes of the view volume from a view-projection matrix (GL clip space, -w..w on every axis).
void FrustumPlanes(const Mat4& m, Vec4 out[6]) {
  Vec4 row[4];
  // glm indexes by column first, so row r is gathered across the four columns.
  for (int r = 0; r < 4; ++r) row[r] = Vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
  // A point is inside when -w <= x, which is row3 + row0 giving zero or more; the other five
  // follow the same way. Normals therefore point into the view.
  out[0] = row[3] + row[0];
  out[1] = row[3] - row[0];
  out[2] = row[3] + row[1];
  out[3] = row[3] - row[1];
  out[4] = row[3] + row[2];
  out[5] = row[3] - row[2];
  for (int i = 0; i < 6; ++i) {
    // With a normal of length one, the plane applied to a point gives a distance in world units,
    // comparable with a sphere's radius. A degenerate plane is left as it is rather than divided
    // by almost zero.
    float len = glm::length(Vec3(out[i]));
    if (len > 1e-8f) out[i] /= len;
  }
}
}  // namespace

GlRenderer::~GlRenderer() {
  Shutdown();
}

bool GlRenderer::Init(bool es) {
  GlProgram::SetEs(es);
  _textures.Init();
  bool ok = _meshPass.Init() && _water.Init() && _sprites.Init() && _interface.Init();
  if (!ok) {
    Log::Error("The renderer could not build its shaders; nothing will be drawn");
    Shutdown();
    return false;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const char* env = std::getenv("TW_RENDER_STATS");
  // Unset, empty or "0" leaves the log off; any other value, even "false", turns it on.
  _logStats = env && *env && std::strcmp(env, "0") != 0;
  // Layout groups size texts by the same layouts the interface draws.
  Text::measure = [](const Text& text, float maxWidth) { return GlInterfacePass::Measure(text, maxWidth); };
  _ready = true;
  return true;
}

void GlRenderer::Shutdown() {
  if (!_ready) {
    _textures.Release();
    _meshes.Release();
    return;
  }
  // Cleared first, so drawing stops and a later call, such as the destructor's, takes the short
  // path above.
  _ready = false;
  _meshPass.Release();
  _water.Release();
  _sprites.Release();
  _interface.Release();
  _textures.Release();
  _meshes.Release();
}

void GlRenderer::SetViewport(int width, int height) {
  // Kept at one or more, so a window reporting zero size still gives a usable frame size.
  _viewportWidth = std::max(width, 1);
  _viewportHeight = std::max(height, 1);
}

void GlRenderer::DrawFrame(Engine& engine) {
  if (!_ready) return;
  auto start = std::chrono::steady_clock::now();
  RenderStats& stats = MutableRenderStats();
  // The figures over the last second stay; the frame's own are counted afresh.
  const RenderStats window = stats;
  stats = RenderStats{};
  stats.frameIntervalMs = window.frameIntervalMs;
  stats.workMs = window.workMs;
  stats.cpuMs = window.cpuMs;
  stats.frames = ++_frames;

  GlFrame f;
  f.width = _viewportWidth;
  f.height = _viewportHeight;
  f.time = static_cast<float>(engine.time.unscaledTime);
  f.settings = RenderSettings::Current();
  f.stats = &stats;
  Camera* cam = Camera::Main();
  f.clearColor = cam ? cam->clearColor : f.settings.fogColor;
  f.fogColor = f.settings.fogUsesClearColor ? Vec3(f.clearColor) : Vec3(f.settings.fogColor);
  f.waterColor = Vec3(f.settings.waterColor);
  f.waterLevel = f.settings.waterLevel;
  Vec3 light = f.settings.lightDirection;
  // The setting points away from the light and the shaders want the direction towards it, hence
  // the minus. A zero vector cannot be normalized, so light then comes from straight above.
  f.lightTowards = glm::length(light) > 1e-6f ? -glm::normalize(light) : Vec3(0.f, 1.f, 0.f);
  if (cam) {
    f.hasCamera = true;
    f.view = cam->ViewMatrix();
    f.projection = cam->ProjectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.cameraPosition = cam->transform->Position();
    f.cameraForward = cam->transform->Forward();
    f.cameraRight = cam->transform->Right();
    f.cameraUp = cam->transform->Up();
    f.farClip = cam->farClip;
    FrustumPlanes(f.viewProjection, f.frustum);
  }

  glViewport(0, 0, f.width, f.height);
  // glClear obeys the depth mask, so depth writes must be on for the depth buffer to be cleared.
  glDepthMask(GL_TRUE);
  glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.f);
  // Depth only matters to the world: a screen of interface alone leaves it as it is.
  glClear(f.hasCamera ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
  if (f.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Must come before the water: a water mesh found here replaces the frame's sea colour and
    // level.
    _meshPass.Prepare(f, _meshes);
    _meshPass.DrawOpaque(f);
    if (f.settings.drawWater) _water.Draw(f);
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by alpha, so the source is added whole: white at alpha
    // 0.25 adds 0.25 to 0.75 of what is there.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque things hide these, but not written, so one transparent
    // surface does not cut out another.
    glDepthMask(GL_FALSE);
    _meshPass.DrawTransparent(f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    _sprites.Draw(f, _textures);
  }
  if (auto* ui = engine.FindSystem<EventSystem>()) {
    ui->CollectDrawItems(_items);
    _interface.Draw(f, _items, _textures);
  }

#ifdef __EMSCRIPTEN__
  // In the browser an error query waits for the GPU process to finish the frame; ask rarely.
  GLenum error = _frames % kBrowserErrorCheckFrames == 0 ? glGetError() : GL_NO_ERROR;
#else
  GLenum error = glGetError();
#endif
  // Stops after five lines, so an error repeated every frame does not flood the log.
  if (error != GL_NO_ERROR && _glErrorsLogged < 5) {
    ++_glErrorsLogged;
    Log::Warn("GL error " + std::to_string(error) + " in frame " + std::to_string(_frames));
  }
  if (_frames % kPurgeEveryFrames == 0) {
    _textures.Purge();
    _meshes.Purge();
  }
  // Kept apart from the viewport, which may change before ReadFrame asks for this frame.
  _width = f.width;
  _height = f.height;
  _drawn = true;
  stats.lastFrameMs =
      std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!_ready || !_drawn) return false;
  width = _width;
  height = _height;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A buffer swap may leave the back buffer undefined, so the frame should be read before it is
  // swapped.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows run from the bottom.
  rgba.resize(raw.size());
  // Rows are copied in reverse: at height 3, output row 0 takes GL row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
  // The frame is opaque whatever blending left in its alpha.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void GlRenderer::FrameBegun(double now) {
  _frameBegun = now;
}

void GlRenderer::FrameShown(double now) {
  // The process's processor time is asked for once a window of frames, not every frame.
  if (_windowStart < 0.0) {
    _windowStart = now;
    _windowCpuStart = ProcessSeconds();
  }
  ++_windowFrames;
  if (_frameBegun >= 0.0) _windowWork += now - _frameBegun;
  // Marks the start as used, so a frame shown without a FrameBegun adds no work time.
  _frameBegun = -1.0;
  if (now - _windowStart >= 1.0) {
    const double cpu = ProcessSeconds();
    RenderStats& stats = MutableRenderStats();
    const double frames = static_cast<double>(_windowFrames);
    // For example, 50 frames in exactly one second give 20 ms a frame, and 0.3 s of work among
    // them gives 6 ms. Processor time covers all threads, so it can exceed the interval.
    stats.frameIntervalMs = static_cast<float>((now - _windowStart) * 1000.0 / frames);
    stats.workMs = static_cast<float>(_windowWork * 1000.0 / frames);
    stats.cpuMs = cpu >= 0.0 && _windowCpuStart >= 0.0
                      ? static_cast<float>((cpu - _windowCpuStart) * 1000.0 / frames)
                      : 0.f;
    // The next window opens at the moment this one closes, leaving no time uncounted between them.
    _windowStart = now;
    _windowCpuStart = cpu;
    _windowFrames = 0;
    _windowWork = 0.0;
  }
  _lastShown = now;
  if (_logStats && now - _lastStatsLog >= kStatsLogSeconds) {
    _lastStatsLog = now;
    LogStats();
  }
}

void GlRenderer::LogStats() {
  Log::Info("render: " + RenderStats::Describe());
}

}  // namespace tw
