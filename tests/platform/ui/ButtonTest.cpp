/*
 * Drives a button in a small scene with simulated pointer input and frames, and checks when it
 * counts a click, whether the groups above it let it be used, and how it tints its image. The
 * fixture builds one canvas with one button, whose click listener adds one to a counter. The tests
 * then change the button, its groups or its colours, stepping frames where a change needs time to
 * show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class ButtonTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    canvas = MakeCanvas();
    GameObject* go = MakeRect("Play", canvas, {0, 0}, {300, 120});
    image = go->AddComponent<Image>();
    button = go->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  GameObject* canvas = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenInteractable) {
  struct Case {
    const char* name;
    bool interactable;
    bool groupInteractable;
    Vec2 release;  // offset of the release from the button centre, in pixels
    int clicks;
  } cases[] = {
      {"tap", true, true, {0, 0}, 1},
      {"not interactable", false, true, {0, 0}, 0},
      {"group not interactable", true, false, {0, 0}, 0},
      {"released off the button", true, true, {0, 300}, 0},
  };
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  Vec2 centre = ScreenCentre(*button->gameObject);
  // With the threshold at 1000 pixels, the 300-pixel move of the last case stays below a drag, so
  // its missing click comes from where the pointer was released.
  EventSystem::Current().dragThreshold = 1000.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    clicks = 0;
    DragScreen(*engine, centre, centre + c.release, 1);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// The button keeps the groups' answer between frames: every way a group above can change must reach
// it, asked right after the change (the same frame) and again a frame later.
TEST_F(ButtonTest, FollowsEveryChangeOfTheGroupsAbove) {
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {600, 600});
  GameObject* outside = MakeRect("Outside", canvas, {0, 0}, {600, 600});
  button->transform->SetParent(&panel->transform);
  CanvasGroup* outer = canvas->AddComponent<CanvasGroup>();
  CanvasGroup* inner = panel->AddComponent<CanvasGroup>();
  ASSERT_TRUE(button->IsInteractable());
  // The steps build on each other, so their order matters. Enabling the outer group again gives
  // false, for instance, because its interactable flag was switched off in the first step and is
  // still off.
  struct Case {
    const char* name;
    std::function<void()> change;
    bool interactable;
    bool atEndOfFrame = false;  // a destroy waits for the end of the frame
  } cases[] = {
      {"outer group off", [&] { outer->interactable = false; }, false},
      {"inner group ignores its parents", [&] { inner->ignoreParentGroups = true; }, true},
      {"inner group no longer ignores them", [&] { inner->ignoreParentGroups = false; }, false},
      {"outer group disabled", [&] { outer->SetEnabled(false); }, true},
      {"outer group enabled", [&] { outer->SetEnabled(true); }, false},
      {"moved out of the panel, still under the canvas",
       [&] { button->transform->SetParent(&outside->transform); }, false},
      {"outer group on, inner group off",
       [&] {
         // The button sits under the other panel at this point, so the inner group is not above it
         // and does not count until the button moves back.
         outer->interactable = true;
         inner->interactable = false;
       },
       true},
      {"back into the panel", [&] { button->transform->SetParent(&panel->transform); }, false},
      {"inner group destroyed", [&] { engine->Destroy(inner); }, true, true},
      {"a new group on the button itself",
       [&] { button->gameObject->AddComponent<CanvasGroup>()->interactable = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    if (!c.atEndOfFrame) {
      EXPECT_EQ(button->IsInteractable(), c.interactable);
    }
    StepFrames(1);
    EXPECT_EQ(button->IsInteractable(), c.interactable);
  }
}

TEST_F(ButtonTest, TintsItsGraphicWhilePressedAndWhenDisabled) {
  image->color = {1.f, 0.5f, 0.5f, 1.f};
  // Without a fade, one frame is enough for each tint to reach its final colour.
  button->colors.fadeDuration = 0.f;
  Vec2 centre = ScreenCentre(*button->gameObject);
  PushPointer(PointerInput::Phase::Down, centre);
  StepFrames(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(image->StateTint(), button->colors.pressedColor);
  PushPointer(PointerInput::Phase::Up, centre);
  StepFrames(1);
  EXPECT_EQ(image->StateTint(), button->colors.normalColor);
  button->interactable = false;
  StepFrames(1);
  EXPECT_EQ(image->StateTint(), button->colors.disabledColor);
  // The tint multiplies the game's own colour, which stays as it was set.
  EXPECT_EQ(image->color, Color(1.f, 0.5f, 0.5f, 1.f));
  EXPECT_EQ(image->TintedColor(), image->color * button->colors.disabledColor);
}

TEST_F(ButtonTest, ATintFadesOverItsDuration) {
  button->colors.fadeDuration = 0.1f;
  button->interactable = false;
  StepFrames(3);  // 0.05 s in: half way
  Color half = (button->colors.normalColor + button->colors.disabledColor) * 0.5f;
  EXPECT_NEAR(image->StateTint().w, half.w, 0.02f);
  // Nine frames in all come to 0.15 s, past the 0.1 s fade, so the end colour must now be met
  // exactly and not just nearly.
  StepFrames(6);
  EXPECT_EQ(image->StateTint(), button->colors.disabledColor);
}

// The listeners add 1, throw, and add 10 in turn, so 11 shows that both neighbours of the failing
// one ran; a count of 1 would mean that the exception had cut the round short.
TEST_F(ButtonTest, AFailingListenerDoesNotStopTheOthers) {
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([this] { clicks += 10; });
  TapPath(*engine, "Canvas/Play");
  EXPECT_EQ(clicks, 11);
  EXPECT_EQ(LogCount("boom"), 1);
}

}  // namespace
