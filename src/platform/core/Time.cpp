/*
 * Forwards every read and write of the clock to the time state of the current engine. Nothing is
 * stored here, so results follow whichever engine Engine::Current() returns at the moment of the
 * call.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace tw {

float Time::DeltaTime() {
  return Engine::Current().time.deltaTime;
}
float Time::UnscaledDeltaTime() {
  return Engine::Current().time.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return Engine::Current().time.fixedDeltaTime;
}
double Time::GameTime() {
  return Engine::Current().time.time;
}
double Time::UnscaledTime() {
  return Engine::Current().time.unscaledTime;
}
float Time::TimeScale() {
  return Engine::Current().time.timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale is stored as 0, so -0.5 stops game time.
  Engine::Current().time.timeScale = scale < 0.f ? 0.f : scale;
}
bool Time::Paused() {
  return Engine::Current().time.paused;
}
void Time::SetPaused(bool paused) {
  Engine::Current().time.paused = paused;
}
unsigned long long Time::FrameCount() {
  return Engine::Current().time.frameCount;
}

}  // namespace tw
