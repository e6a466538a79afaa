#pragma once

namespace tw {

struct TimeState {
  double time = 0.0;          // game clock (scaled)
  double unscaledTime = 0.0;  // real time since start, frame-capped
  float deltaTime = 0.f;      // this frame's game time (fixed step inside physics steps)
  float unscaledDeltaTime = 0.f;
  float frameDeltaTime = 0.f;  // this frame's game time, also inside physics steps
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  // A pause stops game time whatever the scale: the scale belongs to whoever set it (an advert sets
  // 0 and back to 1), and its restore must not end a pause.
  bool paused = false;
  float maximumDeltaTime = 1.f / 3.f;
  unsigned long long frameCount = 0;
  bool inFixedStep = false;
};

// Reads of the current engine's clock for game code.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double GameTime();
  static double UnscaledTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static bool Paused();
  static void SetPaused(bool paused);
  static unsigned long long FrameCount();
};

}  // namespace tw
