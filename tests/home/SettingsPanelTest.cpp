// The settings panel on a canvas of its own: the switches, the language arrows, the opening on
// unscaled time, and a right-to-left layout in Arabic.
#include "home/SettingsManager.h"
#include "home/SettingsPanel.h"
#include "platform/app/ScriptValues.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/device/Localization.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Drives a real panel by tapping buttons at scene paths, then checks the result in the live
// components, in the static LocalData and Localization state, and in PreferenceStore. SetUp pins
// the device language, creates the audio manager and builds the panel, then runs one frame before
// it takes the settings pointer the tests use. A test that needs other starting values replaces
// the engine, sets the values and builds the panel again, because the panel picks them up as it
// comes up. Static language state outlives the engine, so TearDown puts it back.
const std::string kDetail = "Canvas/SettingPanel/SettingDetail/";
const std::string kContent = kDetail + "Content/";

class SettingsPanelTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // Pinned before the panel is built, so the language cycle and the left-to-right checks start
    // from English whatever the machine running the tests uses.
    SystemLanguage::SetOverride("English");
    audio = AudioManager::Create()->GetComponent<AudioManager>();
    GameObject* canvas = MakeCanvas();
    BuildSettingsPanel(*canvas);
    StepFrames(1);
    settings = FindByScenePath(*engine, "Canvas/SettingPanel")->GetComponent<SettingsManager>();
  }
  void TearDown() override {
    SystemLanguage::SetOverride("");
    // The arrow test ends in Arabic, and the static language would carry over to the next test in
    // the same process.
    Localization::SetLanguage(Localization::kEnglish);
    MatchFixture::TearDown();
  }
  // The half second lets the opening animation finish, so taps and measurements meet the panel at
  // full size.
  void Open() {
    settings->OpenContent();
    StepSeconds(0.5f);
  }
  GameObject* At(const std::string& path) const { return FindByScenePath(*engine, kContent + path); }
  // Counts the recorded starts of the home music; the comparison adds 0 or 1 per play. A restart
  // therefore raises the count by one, which IsPlaying alone could not show. The cast to a
  // reference throws if another backend is current.
  int MusicPlays() const {
    int n = 0;
    for (auto& p : dynamic_cast<HeadlessAudioBackend&>(AudioBackend::Current()).Plays())
      n += p.clip == "Audio/HomeMusic";
    return n;
  }

  AudioManager* audio = nullptr;
  SettingsManager* settings = nullptr;
};

TEST_F(SettingsPanelTest, TheMusicSwitchStopsAndRestartsTheMusicAndIsStored) {
  ASSERT_TRUE(audio->background->IsPlaying()) << "the panel's creation starts the music";
  Open();
  // Taken just before the switch is used, so starts during SetUp do not enter the comparison.
  const int plays = MusicPlays();
  ASSERT_TRUE(TapPath(*engine, kContent + "MusicRow/MusicBtn"));
  EXPECT_FALSE(audio->background->IsPlaying()) << "stops at once";
  EXPECT_FALSE(LocalData::settingsData.music);
  // Checked straight after the tap with no frame stepped between: the press itself has to store
  // both switches together.
  EXPECT_EQ(PreferenceStore::GetString("Settings", ""), R"({"music":false,"sound":true})");
  ASSERT_TRUE(TapPath(*engine, kContent + "MusicRow/MusicBtn"));
  EXPECT_TRUE(audio->background->IsPlaying());
  EXPECT_EQ(MusicPlays(), plays + 1) << "restarted from its beginning";

  ASSERT_TRUE(TapPath(*engine, kContent + "SoundRow/SoundBtn"));
  EXPECT_FALSE(LocalData::settingsData.sound);
  EXPECT_TRUE(audio->background->IsPlaying()) << "the sound switch leaves the music alone";
  EXPECT_EQ(PreferenceStore::GetString("Settings", ""), R"({"music":true,"sound":false})");
}

TEST_F(SettingsPanelTest, TheSwitchesStartAsStored) {
  // Destroys the panel SetUp built, so the settings pointer is stale from here on; At looks
  // objects up in the new engine instead.
  engine = std::make_unique<Engine>();
  LocalData::settingsData.music = false;
  LocalData::settingsData.sound = true;
  GameObject* canvas = MakeCanvas();
  BuildSettingsPanel(*canvas);
  StepFrames(1);
  auto* music = At("MusicRow/MusicBtn")->GetComponent<Toggle>();
  auto* sound = At("SoundRow/SoundBtn")->GetComponent<Toggle>();
  EXPECT_FALSE(music->IsOn());
  EXPECT_TRUE(sound->IsOn());
  // Setting a toggle from code could run the same handler as a tap and save. The key must be
  // absent after both builds, SetUp's and this one.
  EXPECT_FALSE(PreferenceStore::HasKey("Settings")) << "setting them up stores nothing";
}

TEST_F(SettingsPanelTest, TheArrowsCycleTheLanguagesBothWaysAndTheTextsFollow) {
  Open();
  Text* name = At("LanguageRow/LanguageName")->GetComponent<Text>();
  Text* title = At("Title")->GetComponent<Text>();
  EXPECT_EQ(name->GetText(), "English");
  // Four steps from English come back to English, so the list covers the wrap at the end; the
  // first PrevBtn tap below then wraps the other way, from English to ChineseTw.
  const std::vector<std::pair<const char*, const char*>> forward = {
      {"Chinese", "简体中文"}, {"Arabic", "العربية"}, {"ChineseTw", "繁體中文"}, {"English", "English"}};
  for (auto [language, shown] : forward) {
    ASSERT_TRUE(TapPath(*engine, kContent + "LanguageRow/NextBtn"));
    EXPECT_EQ(Localization::Language(), language);
    EXPECT_EQ(name->GetText(), shown);
  }
  ASSERT_TRUE(TapPath(*engine, kContent + "LanguageRow/PrevBtn"));
  EXPECT_EQ(Localization::Language(), "ChineseTw");
  EXPECT_EQ(title->GetText(), "設定");
  EXPECT_TRUE(LocalData::languageIsChinese);
  ASSERT_TRUE(TapPath(*engine, kContent + "LanguageRow/PrevBtn"));
  EXPECT_EQ(Localization::Language(), "Arabic");
  EXPECT_FALSE(LocalData::languageIsChinese);
  // The language is stored as a number, 2 for Arabic, beside a flag that the player has chosen
  // one.
  EXPECT_EQ(PreferenceStore::GetString("LanguageData", ""), R"({"language":2,"isSetLanguage":true})");
  EXPECT_EQ(ScriptValues::Read("language"), "language=Arabic chosen=1 chinese=0 rtl=1 settings=open");
}

TEST_F(SettingsPanelTest, InArabicRowsReadFromTheRight) {
  Open();
  GameObject* icon = At("MusicRow/Icon");
  GameObject* toggle = At("MusicRow/MusicBtn");
  Text* label = At("MusicRow/Label")->GetComponent<Text>();
  ASSERT_LT(icon->transform.AnchoredPosition().x, toggle->transform.AnchoredPosition().x);
  // No frame is stepped before the checks, so the open panel has to lay itself out again within
  // this call.
  LanguageManager::Instance->SetLanguage(Language::Arabic);
  EXPECT_GT(icon->transform.AnchoredPosition().x, 0.f) << "the icon moves to the right";
  EXPECT_LT(toggle->transform.AnchoredPosition().x, 0.f);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleRight);
  // Going back must undo the mirroring fully, so the layout cannot be a one-way change.
  LanguageManager::Instance->SetLanguage(Language::English);
  EXPECT_LT(icon->transform.AnchoredPosition().x, 0.f);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleLeft);
}

TEST_F(SettingsPanelTest, ThePanelOpensAndClosesWhileGameTimeIsStopped) {
  // At scale 0 an animation on game time would never advance, and the scale and alpha checks below
  // would fail.
  engine->time.timeScale = 0.f;
  GameObject* detail = FindByScenePath(*engine, "Canvas/SettingPanel/SettingDetail");
  ASSERT_NE(detail, nullptr);
  EXPECT_FALSE(detail->ActiveSelf()) << "closed until opened";
  Open();
  EXPECT_TRUE(detail->ActiveSelf());
  EXPECT_NEAR(FindByScenePath(*engine, kDetail + "Content")->transform.LocalScale().x, 1.f, 1e-3f);
  // Kept across the close: the panel is deactivated, not destroyed, so the faded alpha can still
  // be read at the end.
  auto* bg = FindByScenePath(*engine, kDetail + "Bg")->GetComponent<Image>();
  EXPECT_NEAR(bg->color.a, 0.5f, 1e-3f);
  settings->CloseContent();
  StepSeconds(0.5f);
  EXPECT_FALSE(detail->ActiveSelf());
  EXPECT_NEAR(bg->color.a, 0.f, 1e-3f);
}

TEST_F(SettingsPanelTest, ClosingBeforeTheFirstOpeningIsHarmless) {
  // Closing with nothing open must leave no state behind that blocks the Open further down.
  settings->CloseContent();
  StepSeconds(0.5f);
  GameObject* detail = FindByScenePath(*engine, "Canvas/SettingPanel/SettingDetail");
  EXPECT_FALSE(detail->ActiveSelf());
  EXPECT_FALSE(settings->IsOpen());
  Open();
  EXPECT_TRUE(detail->ActiveSelf());
  EXPECT_TRUE(settings->IsOpen());
}

}  // namespace
