#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ScriptPlayer.h"
#include "platform/app/ScriptValues.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

// "until" holds a script on something that is not game time (the advert network's threads).
class ScriptUntilTest : public SceneFixture {
 protected:
  ScriptPlayer& Player(const std::string& script) {
    ScriptPlayer& p = engine->GetSystem<ScriptPlayer>();
    p.output = [this](const std::string& line) { printed.push_back(line); };
    EXPECT_TRUE(p.LoadText(script));
    return p;
  }
  std::vector<std::string> printed;
};

TEST_F(ScriptUntilTest, HoldsUntilTheValueHoldsTheWordsAndStandsStillInGameTimeMeanwhile) {
  int frame = 0;
  // "n=30" for a while, then "n=3": a plain substring search would stop too early.
  ScriptValues::Register("until-test",
                         [&frame] { return std::string("x=1 n=") + (frame < 5 ? "30" : "3") + " y=2"; });
  ScriptPlayer& p = Player("until until-test n=3\nvalue until-test\n");
  engine->time.timeScale = 0.f;
  for (; frame < 4; ++frame) engine->Step(1.f / 60.f);
  EXPECT_FALSE(p.Finished());
  EXPECT_TRUE(printed.empty());
  for (; frame < 8; ++frame) engine->Step(1.f / 60.f);
  EXPECT_TRUE(p.Finished());
  EXPECT_EQ(p.Failures(), 0);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_NE(printed[0].find("ok until-test = x=1 n=3 y=2"), std::string::npos) << printed[0];
}

TEST_F(ScriptUntilTest, AnUnknownValueFailsAtOnce) {
  ScriptPlayer& p = Player("until no-such-value a=1\n");
  engine->Step(1.f / 60.f);
  EXPECT_EQ(p.Failures(), 1);
  EXPECT_TRUE(p.Finished());
}

}  // namespace
