// A headless match makes only the meshes whose bounds it reads (the prey's colliders, the heights
// of the things it stands on the water): the water, the whirlpools, the crown and the chests are
// only ever drawn. A fresh process, since other tests make every model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "art/ArtLibrary.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"

namespace {

class HeadlessMeshesTest : public MatchFixture {};

TEST_F(HeadlessMeshesTest, AMatchMakesNoMeshItOnlyDraws) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Loaded in the background as the home screen loads it, through the loading steps.
        LocalData::SetGameMode("Classic");
        engine->LoadSceneAsync("Main");
        StepSeconds(25.f);
        int wrong = 0;
        for (const char* drawnOnly : {"Water", "Whirlpool", "Crown", "Chest", "Sun"})
          if (art::Model(drawnOnly).Made()) {
            std::fprintf(stderr, "%s was made\n", drawnOnly);
            ++wrong;
          }
        // The prey's colliders are sized from their models' bounds.
        for (const char* prey : {"Buoy", "Duck", "Barrel"})
          if (!art::Model(prey).Made()) {
            std::fprintf(stderr, "%s was not made\n", prey);
            ++wrong;
          }
        std::exit(wrong);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
