// The settings panel's switches for hands and eyes: each tap changes the stored setting and puts it
// in force, the choice buttons name their choice in the language in force, and the rows read from
// the right in Arabic.
#include <gtest/gtest.h>

#include "home/SettingsManager.h"
#include "home/SettingsPanel.h"
#include "platform/device/Localization.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/Vibration.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Drives the settings panel by taps and checks three things after them: the caption shown, the
// stored text and the setting in force. The fixture builds the panel on a canvas of its own and
// opens it before each test. Settings, language and text size are shared by the whole process, so
// each case starts from defaults and TearDown restores them.
const std::string kContent = "Canvas/SettingPanel/SettingDetail/Content/";

class SettingsPanelControlsTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // Fixed before the panel is built, so the English captions expected below do not depend on the
    // machine's language.
    SystemLanguage::SetOverride("English");
    AudioManager::Create();
    BuildSettingsPanel(*MakeCanvas());
    StepFrames(1);
    settings = FindByScenePath(*engine, "Canvas/SettingPanel")->GetComponent<SettingsManager>();
    settings->OpenContent();
    // Lets the panel finish opening before the first tap.
    StepSeconds(0.5f);
  }
  void TearDown() override {
    LocalData::ResetToInitialValues();
    SystemLanguage::SetOverride("");
    // The language test ends in traditional Chinese, which would otherwise carry over to later
    // tests.
    Localization::SetLanguage(Localization::kEnglish);
    MatchFixture::TearDown();
  }
  // Takes a path below the panel's content and reads the first text found there, so it serves
  // labels and buttons with a caption inside. A missing element gives "<missing>", which fails the
  // comparison readably instead of following a null pointer.
  std::string Shown(const std::string& path) {
    GameObject* go = FindByScenePath(*engine, kContent + path);
    Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
  SettingsManager* settings = nullptr;
};

TEST_F(SettingsPanelControlsTest, EachSwitchIsStoredAndPutInForce) {
  struct Case {
    const char* control;
    // Compared as a whole, so it also proves that the tap changed no other setting: beyond music
    // and sound, only the value that left its default appears.
    const char* stored;  // the stored text after one tap
    // A plain function pointer is enough because the lambdas capture nothing; they read shared
    // state, so the same check serves before and after the reload.
    bool (*inForce)();
  };
  const Case cases[] = {
      {"VibrationRow/VibrationBtn", R"({"music":true,"sound":true,"vibration":false})",
       [] { return !Vibration::Enabled(); }},
      {"MotionRow/MotionBtn", R"({"music":true,"sound":true,"reducedMotion":true})",
       [] { return LocalData::settingsData.reducedMotion; }},
      {"TextRow/TextBtn", R"({"music":true,"sound":true,"largerText":true})",
       [] { return Text::sizeScale == SettingsData::kLargerText; }},
      {"JoystickRow/JoystickBtn", R"({"music":true,"sound":true,"joystick":"fixed"})",
       [] { return LocalData::settingsData.joystick == JoystickMode::Fixed; }},
      {"SideRow/SideBtn", R"({"music":true,"sound":true,"joystickSide":"left"})",
       [] { return LocalData::settingsData.joystickSide == JoystickSide::Left; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(TapPath(*engine, kContent + c.control));
    EXPECT_EQ(PreferenceStore::GetString("Settings", ""), c.stored);
    EXPECT_TRUE(c.inForce());
    // A restart reads it back and puts it in force again.
    LocalData::ResetToInitialValues();
    // Memory has just gone back to its initial values, so the check below passes only if the
    // change came from storage.
    LocalData::GameInit();
    EXPECT_TRUE(c.inForce());
    // Back to the start for the next case.
    LocalData::settingsData = SettingsData();
    // Saving the defaults keeps this case's change out of the next one's stored text, and
    // ShowSettings then brings the buttons into line.
    LocalData::SaveSettings();
    settings->ShowSettings();
  }
}

TEST_F(SettingsPanelControlsTest, TheSideStepsThroughItsThreePlacesAndNamesThem) {
  const char* const names[] = {"Left", "Right", "Centre"};
  EXPECT_EQ(Shown("SideRow/SideBtn"), "Centre");
  // Starting from Centre, three taps go to Left, then Right, then round to Centre again.
  for (const char* name : names) {
    ASSERT_TRUE(TapPath(*engine, kContent + "SideRow/SideBtn"));
    EXPECT_EQ(Shown("SideRow/SideBtn"), name);
  }
  ASSERT_TRUE(TapPath(*engine, kContent + "JoystickRow/JoystickBtn"));
  EXPECT_EQ(Shown("JoystickRow/JoystickBtn"), "Fixed");
}

TEST_F(SettingsPanelControlsTest, ChoicesFollowTheLanguageAndRowsMirrorInArabic) {
  struct Case {
    Language language;
    const char* joystick;  // the floating choice's name
    const char* label;     // the larger-text row's label
    bool rtl;
  };
  const Case cases[] = {
      {Language::English, "Floating", "Larger text", false},
      {Language::Chinese, "跟随手指", "大字体", false},
      {Language::Arabic, "تتبع الإصبع", "نص أكبر", true},
      {Language::ChineseTw, "跟隨手指", "大字體", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LanguageManager::Ensure()->SetLanguage(c.language);
    // One frame for the captions and the mirrored rows to take effect before positions are read.
    StepFrames(1);
    EXPECT_EQ(Shown("JoystickRow/JoystickBtn"), c.joystick);
    EXPECT_EQ(Shown("TextRow/Label"), c.label);
    const float labelX = ScreenCentre(*FindByScenePath(*engine, kContent + "TextRow/Label")).x;
    const float switchX = ScreenCentre(*FindByScenePath(*engine, kContent + "TextRow/TextBtn")).x;
    // Compares two truths: in Arabic the switch must lie left of its label, in the other three
    // languages it must not.
    EXPECT_EQ(switchX < labelX, c.rtl) << "the switch reads after its label";
  }
}

}  // namespace
