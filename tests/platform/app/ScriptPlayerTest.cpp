/*
 * Feeds short scripts to ScriptPlayer and checks what it refuses, how long it runs and what it
 * reports. Most tests load a text with LoadText; some then step the engine frame by frame until
 * the player has finished or asked to quit, while others stop at the load result or the frame
 * budget. Printed lines collect in the fixture's own list and log lines in logLines, so a test can
 * count both. The last test needs no engine and calls the static number parsers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ScriptPlayer.h"
#include "platform/app/ScriptValues.h"
#include "platform/device/Input.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

class ScriptPlayerTest : public SceneFixture {
 protected:
  ScriptPlayer& Player() {
    // The player belongs to the engine, so stepping the engine is what advances the script. The
    // output hook captures this fixture, and without it nothing would reach printed.
    ScriptPlayer& p = engine->GetSystem<ScriptPlayer>();
    p.output = [this](const std::string& line) { printed.push_back(line); };
    return p;
  }
  // Steps frames until the script is done or `limit` frames have passed; returns the frames taken.
  int RunToEnd(ScriptPlayer& p, int limit = 100000) {
    int n = 0;
    // The limit keeps a script that never ends from hanging the test. At 1/60 s a frame, the
    // default 100000 frames is about 1667 s of game time.
    while (!p.Finished() && !p.QuitRequested() && n < limit) {
      engine->Step(1.f / 60.f);
      ++n;
    }
    return n;
  }
  std::vector<std::string> printed;
};

// Lines that cannot be right stop the script before it runs, each with the line number and a reason.
TEST_F(ScriptPlayerTest, MalformedLinesAreRefusedWithTheirLineAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"frames -5", "frames needs a whole number"},
      {"frames nan", "frames needs a whole number"},
      {"frames 1e20", "frames needs a whole number"},
      {"frames 2.5", "frames needs a whole number"},
      {"frames 99999999999999999999", "frames needs a whole number"},
      {"wait inf", "wait needs seconds"},
      {"wait nan", "wait needs seconds"},
      {"wait 1e20", "wait needs seconds"},
      {"wait -1", "wait needs seconds"},
      {"wait 0x10", "wait needs seconds"},
      {"wait", "wait needs seconds"},
      {"wait 1 2", "wait needs seconds"},
      {"drag 10 10 1e30 0", "drag needs a start"},
      {"drag 10 10 5 5 1e30", "drag takes seconds"},
      {"drag 10 10 5 5 0.5 hold extra", "drag: unexpected 'extra'"},
      {"drag Canvas/Knob 5", "drag needs a start"},
      {"tap 1e30 5", "tap needs a scene path or X Y"},
      {"tap nan nan", "tap needs a scene path or X Y"},
      {"tap", "tap needs a scene path or X Y"},
      {"release now", "release takes nothing"},
      {"set name", "set needs a name and a value"},
      {"print", "print needs exactly one word"},
      {"jump 3", "unknown command 'jump'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Emptied for each case, because the check below wants exactly one log line from this load
    // alone.
    logLines.clear();
    ScriptPlayer p(*engine);
    EXPECT_FALSE(p.LoadText(std::string("wait 1\n") + c.line + "\nquit\n"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("line 2: "), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
  }
}

// Every whitespace separates words; a line of whitespace alone is blank.
TEST_F(ScriptPlayerTest, AnyWhitespaceSeparatesAndBlankLinesAreSkipped) {
  std::string named;
  ScriptValues::RegisterSetter("script-test-name", [&](const std::string& v) { named = v; });
  ScriptPlayer& p = Player();
  // Covers form feed, vertical tab, tab, lone CR and CRLF. The value keeps its inner space but
  // loses the trailing CR, giving "x y".
  ASSERT_TRUE(p.LoadText("\f\n\v\n\r\r\n \t \n# a comment\nset\vscript-test-name\fx y\r\nframes\t2\r\n"));
  RunToEnd(p);
  EXPECT_EQ(named, "x y");
  EXPECT_EQ(p.Failures(), 0);
  EXPECT_TRUE(logLines.empty());
  // The setter holds a reference to the local string, so it is taken out before that string goes
  // away.
  ScriptValues::RegisterSetter("script-test-name", nullptr);
}

TEST_F(ScriptPlayerTest, WaitsAndFramesTakeTheGameTimeTheyAskFor) {
  ScriptPlayer& p = Player();
  ASSERT_TRUE(p.LoadText("frames 30\nwait 1.5\nframes 0\n"));
  int frames = RunToEnd(p);
  // 30 frames plus 1.5 s at 60 a second is 120; up to 5 more are allowed for moving between
  // commands. The budget must cover what the run really took.
  EXPECT_GE(frames, 30 + 90);
  EXPECT_LE(frames, 30 + 90 + 5);
  EXPECT_LE(frames, p.BudgetFrames(60.0));
}

// A drag or pinch counts its seconds toward the time the script asks for, never its distances.
TEST_F(ScriptPlayerTest, DragsAndPinchesCountTheirSecondsNotTheirDistances) {
  struct Case {
    const char* line;
    long long frames;  // at 60 frames a second, beside the 3 every command is allowed
  };
  // Without a duration a gesture counts 18 frames, which is 0.3 s; with 2 s it counts 120. The
  // large distances would swell the budget if they were mistaken for seconds.
  const Case cases[] = {
      {"drag 10 10 0 80000", 18},      {"drag 10 10 900 80 2", 120},
      {"drag Canvas/Knob 0 5000", 18}, {"drag Canvas/Knob 0 5000 1 hold", 60},
      {"pinch 10 10 50 9000", 18},     {"pinch Canvas/Knob 50 9000 0.5", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptPlayer p(*engine);
    ASSERT_TRUE(p.LoadText(std::string(c.line) + "\n"));
    EXPECT_EQ(p.BudgetFrames(60.0), 3 + c.frames);
  }
}

// A setter that refuses a value fails the run instead of saying it worked.
TEST_F(ScriptPlayerTest, ARefusedSettingFailsTheRun) {
  ScriptValues::RegisterCheckedSetter("script-test-map", [](const std::string& v, std::string* why) {
    if (v == "2") return true;
    *why = "the map is a whole number from 1 to 2";
    return false;
  });
  ScriptPlayer& p = Player();
  ASSERT_TRUE(p.LoadText("set script-test-map 7\nset script-test-map 2\nset no-such-setting 1\n"));
  RunToEnd(p);
  EXPECT_EQ(p.Failures(), 2);
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_NE(printed[0].find("FAIL line 1: set script-test-map: the map is a whole number from 1 to 2"),
            std::string::npos)
      << printed[0];
  EXPECT_NE(printed[1].find("set script-test-map = 2"), std::string::npos);
  EXPECT_NE(printed[2].find("FAIL line 3"), std::string::npos);
  ScriptValues::RegisterCheckedSetter("script-test-map", nullptr);
}

TEST(ScriptNumbers, OnlyWholeFiniteTextsInRangeAreNumbers) {
  struct Case {
    const char* text;
    bool number;
  };
  // 2e6 is a sound number but outside the range of plus or minus 1e6, while 1e400 overflows a
  // double and 1e-400 underflows it.
  const Case cases[] = {{"1.5", true},  {"-3", true},   {"1e3", true},   {"0", true},     {"1e400", false},
                        {"nan", false}, {"inf", false}, {"-inf", false}, {"", false},     {" 1", false},
                        {"1 ", false},  {"1x", false},  {"2e6", false},  {"-2e6", false}, {"1e-400", false}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(ScriptPlayer::ParseNumber(c.text, -1e6, 1e6, v), c.number) << "'" << c.text << "'";
  }
  long long w = 0;
  EXPECT_TRUE(ScriptPlayer::ParseWhole("+12", 0, 100, w));
  EXPECT_EQ(w, 12);
  // 9223372036854775808 is one more than a signed 64-bit integer can hold, so it must be refused
  // and not wrap round.
  for (const char* bad : {"-1", "101", "1.0", "1e2", "", "9223372036854775808", "12 "})
    EXPECT_FALSE(ScriptPlayer::ParseWhole(bad, 0, 100, w)) << "'" << bad << "'";
}

}  // namespace
