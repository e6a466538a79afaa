// The window backend's events: mouse as touch, fingers, keys, text and closing, pushed through SDL's
// own queue; and what a screenshot needs.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GuiFixture.h"
#include "platform/device/Input.h"

using namespace tw;

namespace {

using Phase = PointerInput::Phase;

// SDL_Event is a union, so just the member that belongs to the type may be filled: motion for a
// move, button for a press or release. The default "which" of 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks mouse events that SDL derives from a finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Finger positions are fractions of the window from 0 to 1, with y growing downwards, unlike the
// pixels of the mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A held key arrives as further key-down events with the repeat flag set.
SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class WindowBackendTest : public GuiFixture {
 protected:
  // Pushes the events, pumps them and returns this frame's input.
  bool Pump(std::vector<SDL_Event> events) {
    // Pumping first brings the display's pending events into the queue, where the flush can drop
    // them. Flushing alone would leave them to arrive among the pushed ones and upset the exact
    // counts below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the display sent on its own
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    bool open = backend->PumpEvents();
    // Must follow the backend's pump: the tests read this frame's pointers, keys and text from
    // Input after it.
    Input::BeginFrame();
    return open;
  }
};

TEST_F(WindowBackendTest, TheMouseIsPointerZeroWhileHeldAndFingersTakeTheLowestFreeIds) {
  const float h = static_cast<float>(kHeight);
  ASSERT_TRUE(Pump({
      Mouse(SDL_MOUSEMOTION, 5, 5),  // hover: not touch
      Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 30, 40),
      Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 31, 41),
      Mouse(SDL_MOUSEMOTION, 60, 60),                                          // hover again
      Mouse(SDL_MOUSEBUTTONDOWN, 70, 70, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // a finger's echo
      Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 502, 0.25f, 0.5f),
      Finger(SDL_FINGERUP, 501, 0.5f, 0.75f), Finger(SDL_FINGERDOWN, 503, 0.f, 1.f),
      Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f),  // never pressed
  }));
  struct Expected {
    Phase phase;
    int id;
    Vec2 position;
  };
  // Twelve events go in and seven come out; both hovers, the right button, the finger's echo and
  // the unknown finger vanish. Screen y grows upwards: mouse row 20 becomes h - 1 - 20 = h - 21,
  // and finger height 0.25 becomes 0.75 h. Finger 501 takes id 1 and 502 takes id 2; when 501
  // lifts, id 1 is free again and goes to 503.
  const std::vector<Expected> expected = {
      {Phase::Down, 0, {10.f, h - 21.f}}, {Phase::Move, 0, {30.f, h - 41.f}},
      {Phase::Up, 0, {31.f, h - 42.f}},   {Phase::Down, 1, {120.f, 0.75f * h}},
      {Phase::Down, 2, {60.f, 0.5f * h}}, {Phase::Up, 1, {120.f, 0.25f * h}},
      {Phase::Down, 1, {0.f, 0.f}},
  };
  const auto& got = Input::Pointers();
  // Fatal, because the loop indexes both lists by the expected size.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(got[i].phase, expected[i].phase);
    EXPECT_EQ(got[i].id, expected[i].id);
    EXPECT_NEAR(got[i].position.x, expected[i].position.x, 1e-3f);
    EXPECT_NEAR(got[i].position.y, expected[i].position.y, 1e-3f);
  }
}

TEST_F(WindowBackendTest, KeysTextAndClosing) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::string typed = "h\xC3\xA9";
  // The copy adds no terminator; the zeroed event supplies it. The accented letter is two bytes in
  // UTF-8, so three bytes are copied for two characters.
  typed.copy(text.text.text, typed.size());
  ASSERT_TRUE(Pump({KeyDown(SDLK_ESCAPE), KeyDown(SDLK_ESCAPE, true), KeyDown(SDLK_AC_BACK),
                    KeyDown(SDLK_RETURN), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_BACKSPACE, true), text}));
  // The repeated Escape is dropped while the repeated Backspace counts, so holding it goes on
  // deleting. The phone's back key arrives as Escape, which makes the second one here.
  EXPECT_EQ(Input::KeysDown(),
            (std::vector<Key>{Key::Escape, Key::Escape, Key::Enter, Key::Backspace, Key::Backspace}));
  EXPECT_EQ(Input::TextTyped(), typed);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(Pump({quit}));
}

TEST_F(WindowBackendTest, AScreenshotNeedsADrawnFrameAndAWritableFile) {
  // No frame has been drawn yet, so there is nothing to save although the path is fine.
  EXPECT_FALSE(backend->Screenshot((dataDir / "early.png").string()));
  engine->Step(1.f / 60.f);
  // Now a frame exists, so the failure can be put down to the folder, which is not created on
  // demand.
  EXPECT_FALSE(backend->Screenshot((dataDir / "missing" / "folder" / "shot.png").string()));
  EXPECT_TRUE(backend->Screenshot((dataDir / "shot.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "shot.png"));
}

TEST_F(WindowBackendTest, AResizedWindowResizesTheScreenAndTheFrame) {
  // The window is found through the GL context current on this thread, which is the backend's.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 200, 300);
  // The display confirms the new size asynchronously.
  for (int i = 0; i < 200 && Screen::Width() != 200; ++i) {
    backend->PumpEvents();
    // At most 200 rounds of 5 ms, about a second; if the size never arrives, the checks below fail
    // instead of the test hanging.
    SDL_Delay(5);
  }
  EXPECT_EQ(Screen::Width(), 200);
  EXPECT_EQ(Screen::Height(), 300);
  Shot shot = Frame();
  EXPECT_EQ(shot.width, 200);
  EXPECT_EQ(shot.height, 300);
}

}  // namespace
