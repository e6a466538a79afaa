#include <gtest/gtest.h>

#include "platform/device/Input.h"
#include "platform/ui/Canvas.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class CanvasTest : public SceneFixture {
 protected:
  void TearDown() override {
    SceneFixture::TearDown();
    Screen::SetSize(720, 1280);
  }
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(CanvasTest, HeightIsReferenceAndWidthFollowsAspect) {
  struct Case {
    int w, h;
    float width;
  } cases[] = {{720, 1280, 1080.f}, {1280, 720, 3413.333f}, {1080, 1920, 1080.f}, {1440, 1440, 1920.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    Canvas* canvas = MakeCanvas()->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->Size().x, c.width, 0.01f);
    EXPECT_NEAR(canvas->Size().y, 1920.f, 0.001f);
    EXPECT_NEAR(Canvas::ScaleFactor(), c.h / 1920.f, 1e-6f);
    // The canvas covers the screen, in pixels from the lower-left corner.
    Vec2 lo, hi;
    canvas->transform->WorldRect(lo, hi);
    ExpectNear(lo, {0.f, 0.f}, "lower-left");
    ExpectNear(hi, {float(c.w), float(c.h)}, "upper-right");
    // A child placed at a pointer position is at that pixel.
    GameObject* child = MakeRect("Child", canvas->gameObject, {0.f, 0.f}, {10.f, 10.f});
    child->transform.SetPosition({123.f, 456.f, 0.f});
    ExpectNear(Vec2(child->transform.Position()), {123.f, 456.f}, "world position");
    Destroy(canvas->gameObject);
    StepFrames(1);
  }
}

TEST_F(CanvasTest, AnchoredElementsStayAtTheirCornerWhenTheScreenResizes) {
  GameObject* canvas = MakeCanvas();
  // 100 x 100 boxes inset by 20 units from each corner.
  struct Corner {
    const char* name;
    Vec2 anchor;
    Vec2 inset;
  } corners[] = {{"LowerLeft", {0, 0}, {20, 20}},
                 {"UpperRight", {1, 1}, {-20, -20}},
                 {"UpperLeft", {0, 1}, {20, -20}},
                 {"LowerRight", {1, 0}, {-20, 20}}};
  for (auto& c : corners) {
    GameObject* box = MakeRect(c.name, canvas, c.inset, {100, 100}, c.anchor, c.anchor);
    box->transform.SetPivot(c.anchor);
  }
  for (Vec2 screen : {Vec2(720, 1280), Vec2(1280, 720), Vec2(1080, 2400)}) {
    Screen::SetSize(int(screen.x), int(screen.y));
    StepFrames(1);  // the canvas refits in the input step
    float s = screen.y / 1920.f;
    for (auto& c : corners) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)));
      Vec2 lo, hi;
      canvas->Find(c.name)->transform.WorldRect(lo, hi);
      // The corner of the box nearest its anchor sits 20 units (20 * s pixels) in from the screen corner.
      Vec2 corner{c.anchor.x > 0.5f ? hi.x : lo.x, c.anchor.y > 0.5f ? hi.y : lo.y};
      Vec2 expected = c.anchor * screen + c.inset * s;
      ExpectNear(corner, expected, "corner");
      EXPECT_NEAR(hi.x - lo.x, 100.f * s, 0.01f);
    }
  }
}

}  // namespace
