/*
 * Drives a Button with simulated pointer input and checks its clicks, its tint and how it calls
 * its listeners. The fixture puts an Image and a Button on one object and adds a listener that
 * counts clicks. Tests then change the button's state, queue pointer events or tap by path, and
 * compare the counter or the image's state tint after frames have run.
 */
#include <gtest/gtest.h>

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
  // The button is 120 units high, 80 px on this screen, so a release 300 px above its centre lands
  // well outside. The threshold stays above those 300 px, so the missing click comes from where
  // the release lands and not from a drag having begun.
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

TEST_F(ButtonTest, TintsItsGraphicWhilePressedAndWhenDisabled) {
  image->color = {1.f, 0.5f, 0.5f, 1.f};
  // With no fade the tint reaches its target within the stepped frame, which the exact comparisons
  // below depend on.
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
  // Nine frames in all are 0.15 s, past the 0.1 s fade, so the tint must now equal the target
  // exactly.
  StepFrames(6);
  EXPECT_EQ(image->StateTint(), button->colors.disabledColor);
}

TEST_F(ButtonTest, AFailingListenerDoesNotStopTheOthers) {
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  // The throwing listener sits between the fixture's and this one, so 1 + 10 = 11 shows that the
  // listeners on both sides of it ran once.
  button->onClick.AddListener([this] { clicks += 10; });
  TapPath(*engine, "Canvas/Play");
  EXPECT_EQ(clicks, 11);
  EXPECT_EQ(LogCount("boom"), 1);
}

}  // namespace
