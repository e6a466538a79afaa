#include "platform/device/Vibration.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/SharedLibrary.h"
#include "platform/device/Log.h"

namespace tw {

namespace {

bool g_enabled = true;
int g_asked = 0;
int g_felt = 0;
const char* g_last = "none";
SDL_Haptic* g_haptic = nullptr;
bool g_looked = false;  // the device was looked for once this run

struct Pattern {
  const char* name;
  unsigned ms;
  float strength;  // 0 to 1
};

Pattern PatternOf(Buzz kind) {
  switch (kind) {
    case Buzz::Kill:
      return {"Kill", 40, 0.6f};
    case Buzz::Death:
      return {"Death", 140, 1.f};
    case Buzz::SizeStep:
      return {"SizeStep", 25, 0.4f};
    case Buzz::Reward:
      break;
  }
  return {"Reward", 60, 0.7f};
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, PageVibrate, (int ms), {
  if (typeof navigator === 'undefined' || !navigator.vibrate) return 0;
  return navigator.vibrate(ms) ? 1 : 0;
});
// clang-format on
#else

// SDL's haptic functions, from the SDL a window has loaded: a run without a window loads no SDL.
// clang-format off
#define TW_SDL_HAPTIC_FUNCTIONS(X) \
  X(SDL_WasInit) \
  X(SDL_InitSubSystem) \
  X(SDL_NumHaptics) \
  X(SDL_HapticOpen) \
  X(SDL_HapticClose) \
  X(SDL_HapticName) \
  X(SDL_HapticRumbleSupported) \
  X(SDL_HapticRumbleInit) \
  X(SDL_HapticRumblePlay)
// clang-format on

struct HapticFunctions {
  TW_SDL_HAPTIC_FUNCTIONS(TW_LIBRARY_FIELD)
};

// Null until SDL is loaded and has every function.
const HapticFunctions* Sdl() {
  static HapticFunctions table;
  static bool loaded = false;
  static bool lacking = false;  // SDL is there without a function: said once, not asked again
  if (!loaded && !lacking) {
    loaded = SharedLibrary::LoadFunctions(
        {"libSDL2-2.0.so.0", "libSDL2.so"}, SharedLibrary::Opening::AlreadyLoaded,
        {TW_SDL_HAPTIC_FUNCTIONS(TW_LIBRARY_FUNCTION)}, "Vibration: the SDL2 library");
    lacking = !loaded && SharedLibrary::OpenLoaded({"libSDL2-2.0.so.0", "libSDL2.so"});
  }
  return loaded ? &table : nullptr;
}

// The first haptic device that can rumble; only in a run that has opened a window (a run without
// one never starts SDL).
SDL_Haptic* Device() {
  const HapticFunctions* sdl = Sdl();
  if (!sdl) return nullptr;
  // A window closed since (SDL shut down) took the device with it.
  if (g_looked && sdl->SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
    g_haptic = nullptr;
    g_looked = false;
  }
  if (g_looked) return g_haptic;
  g_looked = true;
  if (sdl->SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  if (sdl->SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < sdl->SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = sdl->SDL_HapticOpen(i);
    if (!h) continue;
    if (sdl->SDL_HapticRumbleSupported(h) == SDL_TRUE && sdl->SDL_HapticRumbleInit(h) == 0) {
      g_haptic = h;
      Log::Info(std::string("Vibration: using ") +
                (sdl->SDL_HapticName(i) ? sdl->SDL_HapticName(i) : "a haptic device"));
      return g_haptic;
    }
    sdl->SDL_HapticClose(h);
  }
  return nullptr;
}
#endif

}  // namespace

void Vibration::SetEnabled(bool on) {
  g_enabled = on;
}

bool Vibration::Enabled() {
  return g_enabled;
}

void Vibration::Play(Buzz kind) {
  if (!g_enabled) return;
  const Pattern p = PatternOf(kind);
  ++g_asked;
  g_last = p.name;
#ifdef __EMSCRIPTEN__
  if (PageVibrate(static_cast<int>(p.ms))) ++g_felt;
#else
  if (SDL_Haptic* h = Device())
    if (Sdl()->SDL_HapticRumblePlay(h, p.strength, p.ms) == 0) ++g_felt;
#endif
}

std::string Vibration::Describe() {
  std::string device = "none";
#ifdef __EMSCRIPTEN__
  device = "page";
#else
  if (g_haptic) device = "haptic";
#endif
  return "on=" + std::to_string(g_enabled ? 1 : 0) + " asked=" + std::to_string(g_asked) +
         " felt=" + std::to_string(g_felt) + " device=" + device + " last=" + g_last;
}

void Vibration::Shutdown() {
#ifndef __EMSCRIPTEN__
  if (g_haptic && Sdl()) Sdl()->SDL_HapticClose(g_haptic);
#endif
  g_haptic = nullptr;
  g_looked = false;
}

}  // namespace tw
