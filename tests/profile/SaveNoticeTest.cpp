/*
 * Drives the save warning through the states that raise and clear it: the preference store closed
 * or open, and the island-unsaved flag set or clear. After each change of state a frame is stepped
 * and Shown() reads the overlay, so the checks see what a player would. The flag is set through a
 * static call, so SetUp and TearDown both clear it to keep one test from marking the next.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/device/Localization.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "profile/SaveNotice.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

class SaveNoticeTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    SaveNotice::SetIslandUnsaved(false);
    for (const char* name : {"SceneA", "SceneB"})
      if (!Engine::HasScene(name)) Engine::RegisterScene(name, [] {});
  }
  void TearDown() override {
    SaveNotice::SetIslandUnsaved(false);
    PreferenceStore::Close();
    SceneFixture::TearDown();
  }
  // A missing or inactive panel reads as "", so hidden is one value; a visible panel without a
  // Text gives a marker that cannot pass for hidden.
  std::string Shown() const {
    GameObject* root = engine->FindObject("SaveNotice");
    GameObject* panel = root ? root->Find("Panel") : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) return "";
    Text* t = panel->GetComponentInChildren<Text>();
    return t ? t->GetText() : "<no text>";
  }
};

// The notice shows exactly while progress cannot be saved, in every scene, and once only.
TEST_F(SaveNoticeTest, ShowsWhileProgressCannotBeSavedAndInEveryScene) {
  ASSERT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
  SaveNotice::Ensure();
  SaveNotice::Ensure();
  StepFrames(1);
  EXPECT_EQ(Shown(), "");

  PreferenceStore::Close();  // from here the values live in memory only
  StepFrames(1);
  EXPECT_EQ(Shown(), Localization::Get("save.unwritable"));
  // Pins the wording itself, since the line above would also accept a wrong phrase.
  EXPECT_EQ(Shown(), "Progress cannot be saved right now");

  engine->LoadSceneNow("SceneA");
  StepFrames(1);
  EXPECT_EQ(Shown(), "Progress cannot be saved right now") << "survives scene loads";
  EXPECT_EQ(SaveNotice::instance->gameObject, engine->FindObject("SaveNotice")) << "one overlay";

  ASSERT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
  engine->LoadSceneNow("SceneB");
  StepFrames(1);
  EXPECT_EQ(Shown(), "");

  // The island's save failing shows the same notice while the store itself can write.
  SaveNotice::SetIslandUnsaved(true);
  StepFrames(1);
  EXPECT_EQ(Shown(), "Progress cannot be saved right now");
  SaveNotice::SetIslandUnsaved(false);
  StepFrames(1);
  EXPECT_EQ(Shown(), "");
}

}  // namespace
