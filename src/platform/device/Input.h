#pragma once
// Raw input of one frame: pointer (touch or mouse) and key events, and the screen's size in pixels.
// The window backend or a script pushes events before the frame; the interface and the physics
// pointer presses read them in the input step.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tw {

struct PointerInput {
  enum class Phase { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int id = 0;          // finger id; the mouse is 0
  Vec2 position{0.f};  // pixels, origin at the lower-left corner of the screen
};

enum class Key { None, Escape, Enter, Backspace, Left, Right, Space, Other };

struct KeyInput {
  Key key = Key::None;
  bool down = true;
};

class Input {
 public:
  // Queued for the next frame.
  static void PushPointer(const PointerInput& p);
  static void PushKey(Key key);
  static void PushText(const std::string& utf8);

  // This frame's events (valid from the input step until the next frame begins).
  static const std::vector<PointerInput>& Pointers();
  static const std::vector<Key>& KeysDown();
  static const std::string& TextTyped();
  static bool GetKeyDown(Key key);

  // Moves queued events into the current frame; called by the engine's input step.
  static void BeginFrame();
  static void Clear();
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static float Dpi();
  static void SetDpi(float dpi);
  // Whether the window has the input focus and the app is in the foreground (the window backend
  // keeps it; a game pauses when it goes false).
  static bool Focused();
  static void SetFocused(bool focused);
};

}  // namespace tw
