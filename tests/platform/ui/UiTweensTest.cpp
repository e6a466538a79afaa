/*
 * Runs tweens on one panel and checks the value each drives at its start, halfway and at its end,
 * then what becomes of a tween without a target. The panel carries a canvas group, an image and a
 * scroll view, and a table pairs each tween with a callback that reads its value, so one loop
 * serves them all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class UiTweensTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    GameObject* canvas = MakeCanvas();
    panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    group = panel->AddComponent<CanvasGroup>();
    image = panel->AddComponent<Image>();
    // 1200 units of content in a 400-unit panel give the scroll tween a range to move through.
    GameObject* content = MakeRect("Content", panel, {0, 0}, {0, 1200}, {0, 1}, {1, 1});
    content->transform.SetPivot({0.5f, 1.f});
    scroll = panel->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
  }
  GameObject* panel = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(UiTweensTest, EachRunsFromItsValueToItsEnd) {
  struct Case {
    const char* name;
    // A callback rather than a tween, so that nothing starts to run before its row is reached.
    std::function<Tween()> start;
    std::function<float()> read;
    float from, to;
  };
  std::vector<Case> cases = {
      {"group fade", [&] { return DoFade(group, 0.f, 0.5f); }, [&] { return group->alpha; }, 1.f, 0.f},
      {"graphic fade", [&] { return DoFade(image, 0.2f, 0.5f); }, [&] { return image->color.w; }, 1.f, 0.2f},
      {"colour",
       [&] {
         // The target has no red, so the red read below falls from 1 to 0. The fade before it
         // changed only alpha on the same image.
         return DoColor(image, {0.f, 1.f, 0.f, 1.f}, 0.5f);
       },
       [&] { return image->color.x; }, 1.f, 0.f},
      {"scroll position", [&] { return DoVerticalNormalizedPos(scroll, 0.f, 0.5f); },
       [&] { return scroll->VerticalNormalizedPosition(); }, 1.f, 0.f},
  };
  StepFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.read(), c.from, 1e-4f);
    // Linear easing makes the value at half time the plain mean: from 1 to 0.2 it is 0.6.
    Tween t = c.start().SetEase(Ease::Linear);
    StepSeconds(0.25f);
    EXPECT_NEAR(c.read(), (c.from + c.to) * 0.5f, 0.05f);
    // 0.55 s in all, past the 0.5 s duration, so the end value must be reached closely.
    StepSeconds(0.3f);
    EXPECT_NEAR(c.read(), c.to, 1e-4f);
  }
}

TEST_F(UiTweensTest, AFadeDiesWithItsTargetAndANullTargetGivesAnEmptyHandle) {
  Tween t = DoFade(group, 0.f, 1.f);
  StepFrames(2);
  // The fade lasts a second and has run for two frames, so it is still under way when its target
  // goes.
  Destroy(panel);
  StepFrames(3);
  EXPECT_FALSE(t.IsActive());
  // The cast picks the canvas group overload, as a bare nullptr would fit more than one.
  EXPECT_FALSE(DoFade(static_cast<CanvasGroup*>(nullptr), 0.f, 1.f).IsActive());
  // One line in total, from the null target; losing a target midway logs no such line.
  EXPECT_EQ(LogCount("no target"), 1);
}

}  // namespace
