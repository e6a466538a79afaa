/*
 * Checks a slider both by dragging on the simulated screen and by setting its value from code. The
 * fixture builds an 800-unit track with a fill and a handle and collects notified values in one
 * list. Drag tests turn a share of the track into a screen point, then compare the slider's value
 * with the expected one, while the rect test reads the anchors that the value drives.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class SliderTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    GameObject* canvas = MakeCanvas();
    GameObject* root = MakeRect("Slider", canvas, {0, 0}, {800, 40});
    root->AddComponent<Image>();
    GameObject* fillArea = MakeRect("FillArea", root, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    GameObject* handleArea = MakeRect("HandleArea", root, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    handle = MakeRect("Handle", handleArea, {0, 0}, {40, 0});
    handle->AddComponent<Image>();
    slider = root->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  // Screen x of a share of the slider's length (800 units = 533.3 px from x = 93.3).
  static Vec2 At(float t) { return {360.f + (t - 0.5f) * 800.f * (2.f / 3.f), 640.f}; }

  Slider* slider = nullptr;
  GameObject* fill = nullptr;
  GameObject* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, ValueFollowsPressAndDrag) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    Slider::Direction direction;
    float to;  // share of the length the finger ends at
    // 0.74 of 0..10 is 7.4 and rounds to 7; 0.2 of 50..150 is 50 + 20 = 70; right to left reads 1
    // - 0.25; 1.4 is held at the maximum.
    float value;
  } cases[] = {
      {"0..1", 0.f, 1.f, false, Slider::Direction::LeftToRight, 0.75f, 0.75f},
      {"whole numbers", 0.f, 10.f, true, Slider::Direction::LeftToRight, 0.74f, 7.f},
      {"range", 50.f, 150.f, false, Slider::Direction::LeftToRight, 0.2f, 70.f},
      {"right to left", 0.f, 1.f, false, Slider::Direction::RightToLeft, 0.25f, 0.75f},
      {"past the end", 0.f, 1.f, false, Slider::Direction::LeftToRight, 1.4f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    slider->direction = c.direction;
    // Puts the handle at one end of the track, away from the press in the middle, whichever
    // direction the row uses.
    slider->SetValueWithoutNotify(c.min);
    StepFrames(1);
    values.clear();
    // The press lands away from the handle, so the value jumps there; the drag carries it on.
    DragScreen(*engine, At(0.5f), At(c.to), 4);
    EXPECT_NEAR(slider->Value(), c.value, 1e-3f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), c.value, 1e-3f);
  }
}

TEST_F(SliderTest, DrivesFillAndHandleRects) {
  slider->SetValue(0.25f);
  // No frame is stepped here: SetValue must move the anchors at once.
  EXPECT_EQ(fill->transform.Rect().anchorMax, Vec2(0.25f, 1.f));
  EXPECT_EQ(handle->transform.Rect().anchorMin, Vec2(0.25f, 0.f));
  Vec2 lo, hi;
  fill->transform.WorldRect(lo, hi);
  EXPECT_NEAR(hi.x - lo.x, 0.25f * 800.f * 2.f / 3.f, 0.01f);
  EXPECT_NEAR(ScreenCentre(*handle).x, At(0.25f).x, 0.01f);
  // A filled image shows the value as its fill amount instead.
  Image* image = fill->GetComponent<Image>();
  // In this mode the rect goes back to full width, or the value would shrink the fill twice.
  image->type = Image::Type::Filled;
  slider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
  EXPECT_EQ(fill->transform.Rect().anchorMax, Vec2(1.f, 1.f));
}

TEST_F(SliderTest, APressOnTheHandleDoesNotMakeItJump) {
  slider->SetValue(0.5f);
  StepFrames(1);
  // The handle is 40 units wide, 26.7 px, so its edge is 13.3 px from the centre and 8 px is still
  // on it.
  Vec2 grab = ScreenCentre(*handle) + Vec2(8.f, 0.f);  // off the handle's centre, still on it
  DragScreen(*engine, grab, grab + Vec2(80.f, 0.f), 2);
  // 80 px of 533.3 add 0.15, giving 0.65. Had the handle jumped to the finger, the 8 px would add
  // another 0.015 and fail the tolerance.
  EXPECT_NEAR(slider->Value(), 0.5f + 80.f / (800.f * 2.f / 3.f), 1e-3f);
}

}  // namespace
