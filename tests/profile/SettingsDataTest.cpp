/*
 * Checks the settings text in both directions: what ToJson writes, what FromJson reads back, and
 * what its optional flag reports. The tables pair a text with the values and flag expected from
 * it, so a new rule usually means a new row. Damage is handled member by member where the text
 * parses as an object, and as a whole where it does not. The last test covers a value derived from
 * the settings rather than stored in them.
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
  // A missing or unknown member is no error, so {"volume":3,...} still reports true. A member of
  // the wrong type keeps its default while the others are read: {"music":0,"sound":false} gives
  // music true, sound false and a false flag. The text that lacks its closing brace yields
  // nothing, so its music stays true.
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
    // Starts as the opposite of the expected value, so a flag that FromJson never wrote would fail
    // the check.
    bool ok = !c.ok;
    SettingsData d = SettingsData::FromJson(c.text, &ok);
    EXPECT_EQ(d.music, c.music);
    EXPECT_EQ(d.sound, c.sound);
    EXPECT_EQ(ok, c.ok);
  }
  SettingsData::FromJson("not json", nullptr);  // the flag is optional
}

}  // namespace

namespace {

// The switches for hands and eyes are written only once changed, so a profile that never touched
// them keeps its two-member text; each reads back, and a bad one is reported and left at its default.
TEST(SettingsDataTest, HandsAndEyesSwitchesRoundTripAndStayOutUntilChanged) {
  struct Case {
    void (*change)(SettingsData&);
    const char* json;
  };
  const Case cases[] = {
      {[](SettingsData&) {}, R"({"music":true,"sound":true})"},
      {[](SettingsData& d) { d.joystick = JoystickMode::Fixed; },
       R"({"music":true,"sound":true,"joystick":"fixed"})"},
      {[](SettingsData& d) { d.joystickSide = JoystickSide::Left; },
       R"({"music":true,"sound":true,"joystickSide":"left"})"},
      {[](SettingsData& d) { d.joystickSide = JoystickSide::Right; },
       R"({"music":true,"sound":true,"joystickSide":"right"})"},
      {[](SettingsData& d) { d.reducedMotion = true; },
       R"({"music":true,"sound":true,"reducedMotion":true})"},
      {[](SettingsData& d) { d.largerText = true; }, R"({"music":true,"sound":true,"largerText":true})"},
      {[](SettingsData& d) { d.vibration = false; }, R"({"music":true,"sound":true,"vibration":false})"},
      {[](SettingsData& d) {
         d.sound = false;
         d.joystick = JoystickMode::Fixed;
         d.joystickSide = JoystickSide::Right;
         d.reducedMotion = d.largerText = true;
         d.vibration = false;
       },
       R"({"music":true,"sound":false,"joystick":"fixed","joystickSide":"right","reducedMotion":true,)"
       R"("largerText":true,"vibration":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    SettingsData d;
    c.change(d);
    EXPECT_EQ(d.ToJson(), c.json);
    bool ok = false;
    const SettingsData back = SettingsData::FromJson(c.json, &ok);
    EXPECT_TRUE(ok);
    // Writing the result out again compares the switches together, including those left out of the
    // text because they hold their defaults.
    EXPECT_EQ(back.ToJson(), c.json);
  }

  const char* const bad[] = {
      R"({"joystick":"wobbly"})",   R"({"joystick":1})",      R"({"joystickSide":"top"})",
      R"({"reducedMotion":"yes"})", R"({"largerText":1.25})", R"({"vibration":null})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    bool ok = true;
    const SettingsData d = SettingsData::FromJson(text, &ok);
    EXPECT_FALSE(ok);
    // A bad member must not disturb its neighbours either, so the whole text is compared with that
    // of fresh settings.
    EXPECT_EQ(d.ToJson(), SettingsData().ToJson());
  }
}

TEST(SettingsDataTest, ReducedMotionHalvesBanners) {
  SettingsData d;
  EXPECT_FLOAT_EQ(d.BannerSeconds(2.f), 2.f);
  d.reducedMotion = true;
  // Reduced motion turns a banner of 2 seconds into one of 1 second.
  EXPECT_FLOAT_EQ(d.BannerSeconds(2.f), 1.f);
}

}  // namespace
