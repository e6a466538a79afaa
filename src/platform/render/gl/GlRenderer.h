#pragma once
// The GL renderer: draws the world (meshes, sea, sprites, particles) through the main camera, then
// the interface, into the current GL context. Made by the window backend once its context exists;
// every GL object it owns is freed by Shutdown while that context is still current.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlInterfacePass.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlSpritePass.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlWater.h"
#include "platform/ui/UiDrawItem.h"

namespace tw {

class Engine;

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the shaders and buffers; `es` picks the GLSL ES prefix. False (logged) if a shader fails.
  bool Init(bool es);
  void Shutdown();

  // The size of the default framebuffer in pixels.
  void SetViewport(int width, int height);
  // One frame into the default framebuffer.
  void DrawFrame(Engine& engine);
  // Frames drawn so far.
  unsigned long long FramesDrawn() const { return _frames; }
  // The pixels of the frame drawn last, rows from the top, RGBA. False if nothing was drawn yet.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // Told when a frame's own work begins (its input read) and when it was shown, for the frame
  // interval and the game's own time a frame.
  void FrameBegun(double now);
  void FrameShown(double now);

  GlTextureCache& Textures() { return _textures; }
  GlMeshCache& Meshes() { return _meshes; }

 private:
  void LogStats();

  bool _ready = false;
  GlTextureCache _textures;
  GlMeshCache _meshes;
  GlMeshPass _meshPass;
  GlWater _water;
  GlSpritePass _sprites;
  GlInterfacePass _interface;
  std::vector<UiDrawItem> _items;
  int _viewportWidth = 1, _viewportHeight = 1;
  int _width = 0, _height = 0;  // of the frame drawn last
  bool _drawn = false;
  unsigned long long _frames = 0;
  int _glErrorsLogged = 0;
  // Frame interval, own time and processor time over a one second window.
  double _windowStart = -1.0;
  double _lastShown = -1.0;
  int _windowFrames = 0;
  double _frameBegun = -1.0;
  double _windowWork = 0.0;
  double _windowCpuStart = -1.0;
  double _lastStatsLog = 0.0;
  bool _logStats = false;
};

// The renderer's figures, written once a frame.
RenderStats& MutableRenderStats();

}  // namespace tw
