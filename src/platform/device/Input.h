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

// A finger (or the held mouse) as the frame sees it: every pointer that is down, or went up, in
// this frame, in the order they went down.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int fingerId = 0;
  Vec2 position{0.f};       // pixels, origin lower-left
  Vec2 deltaPosition{0.f};  // since the last frame
  Phase phase = Phase::Began;
};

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
  // Mouse wheel notches: positive away from the user (zoom in).
  static void PushWheel(float notches);

  // This frame's events (valid from the input step until the next frame begins).
  static const std::vector<PointerInput>& Pointers();
  static const std::vector<Key>& KeysDown();
  static const std::string& TextTyped();
  static bool GetKeyDown(Key key);
  static float WheelDelta();
  static int TouchCount();
  // The touch at `index`; out of range, an ended touch at the origin (and a log line).
  static const Touch& GetTouch(int index);

  // While an overlay on top of everything (a full-screen advert) takes the keys, no key or typed
  // text reaches the frame: the screens below and the back button's quit see none.
  static void SetKeysTaken(bool taken);
  static bool KeysTaken();
  // Whether the system back button (Escape on desktop) ends the app; a screen turns it on.
  static void SetBackButtonQuits(bool quits);
  static bool BackButtonQuits();
  // Whether a text field is being edited: the window then takes text input (on a phone this
  // raises the on-screen keyboard next to `area`, a screen rectangle in pixels, origin lower-left).
  static void SetTextInputWanted(bool wanted, Vec2 areaMin = Vec2(0.f), Vec2 areaMax = Vec2(0.f));
  static bool TextInputWanted();
  static void TextInputArea(Vec2& areaMin, Vec2& areaMax);

  // Takes the pointer and key events queued for the next frame out of the queue (typed text and
  // wheel notches are dropped): a replay puts recorded events in their place.
  static void TakeQueued(std::vector<PointerInput>& pointers, std::vector<Key>& keys);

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
