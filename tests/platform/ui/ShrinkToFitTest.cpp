// A one-line title that does not fit its rectangle steps down in size, never below its floor, and
// grows back when the text or the width allows.
#include <gtest/gtest.h>

#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class ShrinkToFitTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    _measure = Text::measure;
    // Half an em a character: enough for a measure the test can reason about.
    Text::measure = [](const Text& t, float) {
      return Vec2(0.5f * static_cast<float>(t.fontSize * t.GetText().size()), static_cast<float>(t.fontSize));
    };
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeRect("Title", canvas, {0, 0}, {300, 80});
    text = box->AddComponent<Text>();
    text->fontSize = 60;
    fit = ShrinkToFit::Attach(text, 30);
  }
  void TearDown() override {
    Text::measure = _measure;
    SceneFixture::TearDown();
  }

  Text* text = nullptr;
  ShrinkToFit* fit = nullptr;

 private:
  std::function<Vec2(const Text&, float)> _measure;
};

TEST_F(ShrinkToFitTest, StepsDownToFitThenBackUpAndStopsAtItsFloor) {
  ASSERT_NE(fit, nullptr);
  EXPECT_FALSE(text->wrap);
  struct Case {
    const char* text;
    int size;  // 300 units wide: a size fits while 0.5 * size * length <= 300
  };
  for (Case c : {Case{"Skins", 60}, Case{"Skin collection", 40}, Case{"Skins", 60},
                 Case{"A far too long title for any phone", 30}}) {
    text->SetText(c.text);
    StepFrames(1);
    EXPECT_EQ(text->fontSize, c.size) << c.text;
  }
}

TEST_F(ShrinkToFitTest, FollowsTheRectangleWidth) {
  text->SetText("Skin collection");  // 15 characters
  StepFrames(1);
  EXPECT_EQ(text->fontSize, 40);
  text->transform->SetSizeDelta({450, 80});
  StepFrames(1);
  EXPECT_EQ(text->fontSize, 60);
}

TEST_F(ShrinkToFitTest, WithoutAMeasureTheSizeStays) {
  Text::measure = nullptr;  // a run that draws nothing
  text->SetText("A far too long title for any phone");
  StepFrames(1);
  EXPECT_EQ(text->fontSize, 60);
}

}  // namespace
