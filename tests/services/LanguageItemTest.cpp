// A text with a phrase follows the language, mirrors its alignment in Arabic, and lets go of the
// language when it is destroyed.
#include "platform/device/Localization.h"
#include "services/LanguageInfo.h"
#include "services/LanguageItem.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class LanguageItemTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Localization::SetLanguage(Localization::kEnglish);
    Localization::AddPhrases({.languages = {"English", "Chinese", "Arabic", "ChineseTw"},
                              .rows = {{"test.item", {"Shop", "商店", "المتجر", "商店"}}}});
  }
  void TearDown() override {
    Localization::SetLanguage(Localization::kEnglish);
    SceneFixture::TearDown();
  }
};

TEST_F(LanguageItemTest, TheTextFollowsTheLanguageAndMirrorsInArabic) {
  GameObject* canvas = MakeCanvas();
  GameObject* label = MakeRect("Label", canvas, {0.f, 0.f}, {200.f, 50.f});
  auto* text = label->AddComponent<Text>();
  text->alignment = TextAnchor::MiddleLeft;
  LanguageItem::Attach(text, "test.item");
  EXPECT_EQ(text->GetText(), "Shop");
  Localization::SetLanguage(LanguageName(Language::Arabic));
  EXPECT_EQ(text->GetText(), "المتجر");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
  Localization::SetLanguage(LanguageName(Language::ChineseTw));
  EXPECT_EQ(text->GetText(), "商店");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);
}

TEST_F(LanguageItemTest, AnInactiveTextCatchesUpWhenShownAndADestroyedOneIsForgotten) {
  GameObject* canvas = MakeCanvas();
  GameObject* label = MakeRect("Label", canvas, {0.f, 0.f}, {200.f, 50.f});
  label->SetActive(false);
  auto* text = label->AddComponent<Text>();
  LanguageItem::Attach(text, "test.item");
  Localization::SetLanguage(LanguageName(Language::Chinese));
  label->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(text->GetText(), "商店");

  GameObject* other = MakeRect("Other", canvas, {0.f, 100.f}, {200.f, 50.f});
  auto* otherText = other->AddComponent<Text>();
  LanguageItem::Attach(otherText, "test.item");
  tw::Destroy(label);
  StepFrames(1);
  // A listener left behind would write into the freed text here (the sanitizer build sees it);
  // the text still alive follows.
  Localization::SetLanguage(Localization::kEnglish);
  EXPECT_EQ(otherText->GetText(), "Shop");
}

}  // namespace
