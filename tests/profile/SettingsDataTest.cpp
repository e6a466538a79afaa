/*
 * Checks the two-flag settings record against its JSON text in both directions. The first test
 * writes and reads back all four flag combinations; the second feeds partial, padded and malformed
 * text and checks the flags together with the reported success.
 */
#include <gtest/gtest.h>

#include "profile/SettingsData.h"

namespace {

TEST(SettingsDataTest, WritesCompactMembersInOrder) {
  struct Case {
    bool music, sound;
    const char* json;
  };
  const Case cases[] = {
      {true, true, R"({"music":true,"sound":true})"},
      {true, false, R"({"music":true,"sound":false})"},
      {false, true, R"({"music":false,"sound":true})"},
      {false, false, R"({"music":false,"sound":false})"},
  };
  for (const auto& c : cases) {
    SettingsData d;
    d.music = c.music;
    d.sound = c.sound;
    EXPECT_EQ(d.ToJson(), c.json);
    bool ok = false;
    SettingsData back = SettingsData::FromJson(c.json, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back.music, c.music);
    EXPECT_EQ(back.sound, c.sound);
  }
}

TEST(SettingsDataTest, ReadsWhatItCanAndSaysWhenTextIsBad) {
  struct Case {
    const char* text;
    bool music, sound, ok;
  };
  // A missing member keeps its default of true and still counts as success. Text that is not one
  // complete object yields both defaults, so the truncated music example gives true, not false. A
  // value of the wrong type spoils only its own member: music 0 stays true and reports failure,
  // yet sound is still read as false.
  const Case cases[] = {
      {R"({"music":false})", false, true, true},
      {R"({"sound":false})", true, false, true},
      {R"({})", true, true, true},
      {R"({"volume":3,"sound":false,"music":false})", false, false, true},
      {R"( { "music" : false , "sound" : false } )", false, false, true},
      {"", true, true, false},
      {"not json", true, true, false},
      {R"({"music":false)", true, true, false},
      {"[false,false]", true, true, false},
      {"null", true, true, false},
      {"false", true, true, false},
      {R"({"music":0,"sound":false})", true, false, false},
      {R"({"music":"false"})", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected result, so a reader that leaves the flag unset fails
    // the case.
    bool ok = !c.ok;
    SettingsData d = SettingsData::FromJson(c.text, &ok);
    EXPECT_EQ(d.music, c.music);
    EXPECT_EQ(d.sound, c.sound);
    EXPECT_EQ(ok, c.ok);
  }
  SettingsData::FromJson("not json", nullptr);  // the flag is optional
}

}  // namespace
