// The SDL2 window with a GL context and the GL renderer. The mouse is delivered as touch (pointer 0
// while the left button is held), fingers as pointers 1 and up, the wheel as notches; sizes are in
// drawable pixels.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SharedLibrary.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/PngFile.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/WebPage.h"
#endif

namespace tw {

namespace {

// The SDL functions the window uses. SDL is opened when the first window is: a headless run never
// loads it, nor the display and sound-server clients it brings.
// clang-format off
#define TW_SDL_WINDOW_FUNCTIONS(X) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyWindow) \
  X(SDL_GL_CreateContext) \
  X(SDL_GL_DeleteContext) \
  X(SDL_GL_GetDrawableSize) \
  X(SDL_GL_MakeCurrent) \
  X(SDL_GL_SetAttribute) \
  X(SDL_GL_SetSwapInterval) \
  X(SDL_GL_SwapWindow) \
  X(SDL_GetError) \
  X(SDL_GetPerformanceCounter) \
  X(SDL_GetPerformanceFrequency) \
  X(SDL_GetWindowFlags) \
  X(SDL_GetWindowSize) \
  X(SDL_InitSubSystem) \
  X(SDL_IsTextInputActive) \
  X(SDL_PollEvent) \
  X(SDL_QuitSubSystem) \
  X(SDL_SetHint) \
  X(SDL_SetTextInputRect) \
  X(SDL_StartTextInput) \
  X(SDL_StopTextInput)
// clang-format on

struct SdlFunctions {
  TW_SDL_WINDOW_FUNCTIONS(TW_LIBRARY_FIELD)
};

// Set once the library is loaded; every use below comes after a window opened.
const SdlFunctions* sdl = nullptr;

// Loads the functions on first call; false (with one log line) when SDL cannot be loaded.
bool LoadSdl() {
  static const bool loaded = [] {
    static SdlFunctions table;
#ifdef __EMSCRIPTEN__
    TW_SDL_WINDOW_FUNCTIONS(TW_LIBRARY_LINKED)
#else
    if (!SharedLibrary::LoadFunctions({"libSDL2-2.0.so.0", "libSDL2.so"}, SharedLibrary::Opening::Load,
                                      {TW_SDL_WINDOW_FUNCTIONS(TW_LIBRARY_FUNCTION)},
                                      "No window: the SDL2 library"))
      return false;
#endif
    sdl = &table;
    return true;
  }();
  return loaded;
}

// Open builds the window, the context and the renderer; after that the work alternates between two
// calls. PumpEvents shows the frame left waiting by Present and then turns SDL's queue into calls
// on Input and Screen, while Present only notes that a new frame exists. A failed Open leaves a
// half-built object, so the destructor checks each part before releasing it.
class WindowBackend : public Backend {
 public:
  static std::unique_ptr<Backend> Create(const AppOptions& options);
  ~WindowBackend() override;

  void Attach(Engine& engine) override;
  bool PumpEvents() override;
  // Starts or stops the window's text input to match Input::TextInputWanted().
  void SyncTextInput();
  void Present() override;
  bool Screenshot(const std::string& file) override;
  double Now() override;

 private:
  WindowBackend() = default;
  bool Open(const AppOptions& options);
  void UpdateSize();
  Vec2 MousePixels(int x, int y) const;
  void HandleKey(const SDL_KeyboardEvent& key);
  void CancelPointers();

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  // Set once the SDL subsystems are up, so that the destructor quits them only if they were
  // started.
  bool _videoStarted = false;
  std::shared_ptr<GlRenderer> _renderer;
  // Both sizes are kept at 1 or more by UpdateSize, because the pointer conversions divide by
  // them.
  int _drawWidth = 1, _drawHeight = 1;
  int _windowWidth = 1, _windowHeight = 1;
  bool _mouseDown = false;
  Vec2 _mouseLast{0.f};
  std::map<SDL_FingerID, int> _fingers;  // SDL finger -> pointer id
  // Last position by pointer id, not by SDL finger. Its keys also serve as the set of ids in use
  // when a new finger needs one.
  std::map<int, Vec2> _fingerLast;
  uint64_t _start = 0;
  unsigned long long _presentedFrame = 0;
  bool _swapPending = false;
};

std::unique_ptr<Backend> WindowBackend::Create(const AppOptions& options) {
  std::unique_ptr<WindowBackend> w(new WindowBackend());
  // On failure the unique_ptr destroys the object here, which releases whatever Open had already
  // created.
  if (!w->Open(options)) return nullptr;
  return w;
}

bool WindowBackend::Open(const AppOptions& options) {
  if (!LoadSdl()) return false;
  // Touch arrives once: as fingers only, and the mouse as the mouse only.
  sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdl->SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdl->SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // In the browser, keys belong to the game only while its canvas has focus; the page's own text
  // box (the phone's keyboard) types into the game by its own path.
  sdl->SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warn(std::string("No video device: ") + sdl->SDL_GetError());
    return false;
  }
  _videoStarted = true;
  _start = sdl->SDL_GetPerformanceCounter();

  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl->SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl->SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl->SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  sdl->SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl->SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl->SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  _window = sdl->SDL_CreateWindow("Tidewhirl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    Log::Warn(std::string("The window could not be opened: ") + sdl->SDL_GetError());
    return false;
  }
  // TW_GLES=1 asks for the phones' OpenGL ES 3.0 on the desktop too, to try the ES shaders there.
  const char* forceEs = std::getenv("TW_GLES");
  bool es = false;
  if (forceEs && *forceEs && std::string(forceEs) != "0") {
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  }
  _context = sdl->SDL_GL_CreateContext(_window);
  if (!_context) {
    // Phones (and some drivers) only offer OpenGL ES 3.0; the shaders are written for both.
    std::string coreError = sdl->SDL_GetError();
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _context = sdl->SDL_GL_CreateContext(_window);
    es = _context != nullptr;
    if (!_context) {
      Log::Warn("No OpenGL 3.3 or ES 3.0 context: " + coreError + "; " + sdl->SDL_GetError());
      return false;
    }
  }
  sdl->SDL_GL_MakeCurrent(_window, _context);
  es = es || !epoxy_is_desktop_gl();
  if (sdl->SDL_GL_SetSwapInterval(1) != 0) Log::Info("render: vertical sync is not available here");
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  Log::Info(std::string("render: ") + (renderer ? renderer : "?") + ", " + (version ? version : "?"));

  _renderer = std::make_shared<GlRenderer>();
  if (!_renderer->Init(es)) return false;
  UpdateSize();
  // Text input (and a phone's keyboard) only while a text field is being edited.
  sdl->SDL_StopTextInput();
  return true;
}

WindowBackend::~WindowBackend() {
  if (_renderer) {
    if (_context) sdl->SDL_GL_MakeCurrent(_window, _context);
    _renderer->Shutdown();
    _renderer.reset();
  }
  if (_context) sdl->SDL_GL_DeleteContext(_context);
  if (_window) {
    sdl->SDL_StopTextInput();
    sdl->SDL_DestroyWindow(_window);
  }
  if (_videoStarted) sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::Attach(Engine& engine) {
  engine.GetSystem<GlRenderSystem>().SetRenderer(_renderer);
  Presentation::SetShown(true);
  // Sound through the device, unless a device backend is installed already. It stays installed after
  // the window closes: the engine's sound sources may outlive the window and still hold its voices.
  if (dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current())) {
    // Create may give null, and then the headless backend stays and the game runs without sound.
    if (auto mixer = MixerAudioBackend::Create()) AudioBackend::SetCurrent(std::move(mixer));
  }
}

void WindowBackend::UpdateSize() {
  sdl->SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
  sdl->SDL_GL_GetDrawableSize(_window, &_drawWidth, &_drawHeight);
  _windowWidth = std::max(_windowWidth, 1);
  _windowHeight = std::max(_windowHeight, 1);
  _drawWidth = std::max(_drawWidth, 1);
  _drawHeight = std::max(_drawHeight, 1);
  Screen::SetSize(_drawWidth, _drawHeight);
  if (_renderer) _renderer->SetViewport(_drawWidth, _drawHeight);
}

Vec2 WindowBackend::MousePixels(int x, int y) const {
  // Window points to drawable pixels, y flipped so that the bottom row is 0.
  float sx = static_cast<float>(_drawWidth) / static_cast<float>(_windowWidth);
  float sy = static_cast<float>(_drawHeight) / static_cast<float>(_windowHeight);
  // With an 800x600 window and a 1600x1200 drawable both scales are 2: the point (10, 599) on the
  // bottom row becomes (20, 0), and (10, 0) at the top becomes (20, 1198).
  return {static_cast<float>(x) * sx, static_cast<float>(_windowHeight - 1 - y) * sy};
}

// Keys without a case still reach the game, as Key::Other. Typed characters come separately
// through SDL_TEXTINPUT.
void WindowBackend::HandleKey(const SDL_KeyboardEvent& e) {
  Key key = Key::Other;
  bool repeats = false;
  switch (e.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = Key::Escape;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      break;
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      repeats = true;
      break;
    case SDLK_LEFT:
      key = Key::Left;
      repeats = true;
      break;
    case SDLK_RIGHT:
      key = Key::Right;
      repeats = true;
      break;
    case SDLK_SPACE:
      key = Key::Space;
      break;
    default:
      break;
  }
  // Holding a key down makes SDL send repeats. Only Backspace and the arrows pass them on, so a
  // held Enter or Escape acts once.
  if (e.repeat && !repeats) return;
  Input::PushKey(key);
}

// Ends each press in progress at its last known position, since no event supplies one here. With
// the state cleared, later moves and releases of those presses are ignored until a new press
// begins.
void WindowBackend::CancelPointers() {
  if (_mouseDown) Input::PushPointer({PointerInput::Phase::Cancel, 0, _mouseLast});
  _mouseDown = false;
  for (auto& [finger, id] : _fingers) Input::PushPointer({PointerInput::Phase::Cancel, id, _fingerLast[id]});
  _fingers.clear();
  _fingerLast.clear();
}

void WindowBackend::SyncTextInput() {
  const bool wanted = Input::TextInputWanted();
  if (wanted == (sdl->SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (!wanted) {
    sdl->SDL_StopTextInput();
    return;
  }
  // The field's rectangle in window coordinates (from the top-left), so the keyboard avoids it.
  Vec2 lo, hi;
  Input::TextInputArea(lo, hi);
  const float sx = static_cast<float>(_windowWidth) / static_cast<float>(std::max(_drawWidth, 1));
  const float sy = static_cast<float>(_windowHeight) / static_cast<float>(std::max(_drawHeight, 1));
  SDL_Rect area{static_cast<int>(lo.x * sx), static_cast<int>((static_cast<float>(_drawHeight) - hi.y) * sy),
                static_cast<int>((hi.x - lo.x) * sx), static_cast<int>((hi.y - lo.y) * sy)};
  sdl->SDL_SetTextInputRect(&area);
  sdl->SDL_StartTextInput();
}

bool WindowBackend::PumpEvents() {
  SyncTextInput();
  // The frame drawn last goes on screen now, so that a screenshot after Present still reads it.
  if (_swapPending) {
    sdl->SDL_GL_SwapWindow(_window);
    _swapPending = false;
  }
  bool open = true;
  SDL_Event e;
  while (sdl->SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          CancelPointers();
          Screen::SetFocused(false);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Screen::SetFocused(true);
#ifdef __EMSCRIPTEN__
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) WebPage::NoteHidden();
#endif
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        AudioBackend::Current().SetPaused(true);
        Screen::SetFocused(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        AudioBackend::Current().SetPaused(false);
        Screen::SetFocused(true);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        _mouseDown = true;
        _mouseLast = MousePixels(e.button.x, e.button.y);
        Input::PushPointer({PointerInput::Phase::Down, 0, _mouseLast});
        break;
      case SDL_MOUSEMOTION:
        // Hover is not touch: moves count only while the button is held.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        _mouseLast = MousePixels(e.motion.x, e.motion.y);
        Input::PushPointer({PointerInput::Phase::Move, 0, _mouseLast});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
        _mouseDown = false;
        _mouseLast = MousePixels(e.button.x, e.button.y);
        Input::PushPointer({PointerInput::Phase::Up, 0, _mouseLast});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float notches = static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        Input::PushWheel(notches);
        break;
      }
      case SDL_FINGERDOWN: {
        int id = 1;
        while (_fingerLast.count(id)) ++id;
        _fingers[e.tfinger.fingerId] = id;
        Vec2 p(e.tfinger.x * static_cast<float>(_drawWidth),
               (1.f - e.tfinger.y) * static_cast<float>(_drawHeight));
        _fingerLast[id] = p;
        Input::PushPointer({PointerInput::Phase::Down, id, p});
        break;
      }
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        auto it = _fingers.find(e.tfinger.fingerId);
        if (it == _fingers.end()) break;  // its press came before a cancel
        int id = it->second;
        Vec2 p(e.tfinger.x * static_cast<float>(_drawWidth),
               (1.f - e.tfinger.y) * static_cast<float>(_drawHeight));
        _fingerLast[id] = p;
        bool up = e.type == SDL_FINGERUP;
        Input::PushPointer({up ? PointerInput::Phase::Up : PointerInput::Phase::Move, id, p});
        if (up) {
          _fingers.erase(it);
          _fingerLast.erase(id);
        }
        break;
      }
      case SDL_KEYDOWN:
        HandleKey(e.key);
        break;
      case SDL_TEXTINPUT:
        Input::PushText(e.text.text);
        break;
      default:
        break;
    }
  }
#ifdef __EMSCRIPTEN__
  WebPage::Update((sdl->SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0);
#endif
  if (_renderer) _renderer->FrameBegun(Now());
  return open;
}

void WindowBackend::Present() {
  if (!_renderer) return;
  // The renderer's frame count tells whether anything new was drawn. Without a new frame no swap
  // is requested, and the picture on screen stays.
  if (_renderer->FramesDrawn() != _presentedFrame) {
    _presentedFrame = _renderer->FramesDrawn();
    _swapPending = true;
    _renderer->FrameShown(Now());
  }
}

bool WindowBackend::Screenshot(const std::string& file) {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  // Reads through the renderer, so it fails when there is no finished frame to read, and nothing
  // is written.
  if (!_renderer || !_renderer->ReadFrame(pixels, width, height)) {
    Log::Error("Screenshot '" + file + "': no frame has been drawn");
    return false;
  }
  return WritePng(file, width, height, pixels.data());
}

double WindowBackend::Now() {
  return static_cast<double>(sdl->SDL_GetPerformanceCounter() - _start) /
         static_cast<double>(sdl->SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const AppOptions& options) {
  return WindowBackend::Create(options);
}

}  // namespace tw
