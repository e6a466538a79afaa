#pragma once
// What game code may tell the renderer and read back from it, without knowing how it draws: the
// look of the world (water, sky and fog, light), the language texts are laid out in, and the cost
// of the last frame. The headless run keeps the same values and draws nothing.
#include <string>

#include "platform/core/Math.h"

namespace tw {

// The look of the world pass. A map sets these when it loads; the defaults are a bright turquoise sea
// under a light sky.
struct RenderSettings {
  // The sea: an endless animated surface that follows the camera. Its colour is the colour seen
  // looking straight down; at grazing angles it turns towards the sky (the fog colour). A mesh
  // renderer whose mesh is named `waterMeshName` stands for the sea: it is not drawn as a mesh, and its
  // material colour times tint and its height replace waterColor and waterLevel while it is active.
  bool drawWater = true;
  std::string waterMeshName = "Water";
  float waterLevel = 0.f;  // wave crests reach this height, troughs lie a little below
  Color waterColor{0.09f, 0.68f, 0.74f, 1.f};
  float waveHeight = 0.08f;  // from trough to crest is twice this
  float waveSpeed = 1.f;

  // Fog towards the horizon, by distance from the camera. With fogUsesClearColor the fog fades into
  // the main camera's clear colour so that the sea meets the sky without a seam.
  bool fog = true;
  bool fogUsesClearColor = true;
  Color fogColor{0.72f, 0.88f, 0.96f, 1.f};
  float fogStart = 60.f;
  float fogEnd = 220.f;

  // One directional light: the direction it shines in (world space), its colour, and the ambient
  // light added everywhere. `toon` blends from smooth shading (0) to soft bands (1).
  Vec3 lightDirection{-0.35f, -1.f, 0.45f};
  Color lightColor{0.72f, 0.70f, 0.64f, 1.f};
  Color ambientColor{0.46f, 0.50f, 0.56f, 1.f};
  float toon = 0.75f;

  // Whether the interface may keep its lowest layers as a picture while they stay as they were and
  // no world is drawn beneath them (copied to the screen instead of drawn again: the same pixels).
  bool keepStillInterface = true;

  // The settings the renderer reads; changes take effect on the next frame.
  static RenderSettings& Current();
  // Back to the defaults (a new map or a test).
  static void Reset();
};

// The cost of the last frame drawn. Zero in headless runs.
struct RenderStats {
  int drawCalls = 0;
  int worldDrawCalls = 0;
  int interfaceDrawCalls = 0;
  int keptRuns = 0;  // interface batches copied from the kept picture of its still layers, not drawn
  long triangles = 0;
  int meshInstances = 0;  // mesh renderers drawn after culling
  int sprites = 0;
  int particles = 0;
  float lastFrameMs = 0.f;      // CPU time of the drawing step (world and interface)
  float frameIntervalMs = 0.f;  // average time between shown frames over the last second
  // The game's own time a frame over the last second: reading input, the engine's step and its
  // drawing calls, on the game's thread, up to handing the frame over to be shown.
  float workMs = 0.f;
  // Processor time of the whole process a frame over the last second, the GL driver's own threads
  // included (a software rasteriser's work shows here); 0 where it cannot be read.
  float cpuMs = 0.f;
  unsigned long long frames = 0;

  static const RenderStats& Last();
  // One line with the figures above.
  static std::string Describe();
  // The same as name=value words (fps, frame_ms as workMs, interval_ms, cpu_ms, draw_calls, world,
  // interface, kept), for scripts and the browser page.
  static std::string Values();
};

// Whether this run shows anything. Runs without a window leave out work that only shows (the model
// animations). The window backend turns it on when it attaches, before the first scene is built.
class Presentation {
 public:
  static bool Shown();
  static void SetShown(bool shown);
};

// The language texts are laid out in (its font chain and shaping): the name of a language the game
// registered with the localisation facility; any other name draws with the default chain.
class TextSettings {
 public:
  static void SetLanguage(const std::string& name);
  static const std::string& Language();
};

}  // namespace tw
