/*
 * Checks the hints a match gives its player: rival plates, edge arrows, the pause card, swallow
 * effects, fair respawn points and the match report. The three tests at the top feed tables to
 * plain functions; the others run a Classic match, move and resize whirlpools by hand, step frames
 * and then read the interface objects. The cue switches, window focus, clock pause and player
 * settings are reached through static calls, so a change made by one test must be undone before
 * the next. A new position, size or switch generally needs a stepped frame before its effect is
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "match/AiController.h"
#include "match/CameraController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/MatchReport.h"
#include "match/MatchScreen.h"
#include "match/PlayerController.h"
#include "match_ui/EdgeArrows.h"
#include "match_ui/MatchPause.h"
#include "match_ui/MenuManager.h"
#include "match_ui/RivalLabels.h"
#include "platform/assets/Assets.h"
#include "platform/device/Input.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Plain names start from nothing and switch the named cues on; names with a minus start from
// everything and switch them off, so "-pause,-labels" leaves the arrows and the respawn rule on.
// An unknown name fails the whole list: "labels,bogus" must not end with labels alone switched on.
TEST(MatchCuesParseTest, ListsSwitchCuesOnAndOff) {
  struct Case {
    const char* list;
    bool ok, labels, arrows, pause, respawn;
  };
  const Case cases[] = {
      {"all", true, true, true, true, true},
      {"none", true, false, false, false, false},
      {"labels,arrows", true, true, true, false, false},
      {"-pause", true, true, true, false, true},
      {"-pause,-labels", true, false, true, false, true},
      {"labels,bogus", false, true, true, true, true},
  };
  for (const Case& c : cases) {
    MatchCues cues;  // all on: a failed parse leaves it so
    EXPECT_EQ(MatchCues::Parse(c.list, cues), c.ok) << c.list;
    EXPECT_EQ(cues.labels, c.labels) << c.list;
    EXPECT_EQ(cues.arrows, c.arrows) << c.list;
    EXPECT_EQ(cues.pause, c.pause) << c.list;
    EXPECT_EQ(cues.fairRespawn, c.respawn) << c.list;
  }
}

// The player's size comes first. The mark depends on which is larger and not by how much, so 9
// against 2 gets the same mark as 3 against 2.
TEST(RivalLabelsMarkTest, TheMarkFollowsWhoCanSwallowWhom) {
  using M = RivalLabels::Mark;
  const std::tuple<float, float, M> cases[] = {
      {3.f, 2.f, M::Prey}, {2.f, 3.f, M::Threat}, {4.f, 4.f, M::Even}, {9.f, 2.f, M::Prey}};
  for (auto [player, rival, mark] : cases)
    EXPECT_EQ(RivalLabels::MarkFor(player, rival), mark) << player << rival;
}

TEST(EdgeArrowsGeometryTest, ArrowsSitOnTheInsetEdgeTowardsTheTarget) {
  // With the inset of 50 used below, arrows sit on a box from x 50 to 670 and from y 50 upwards. Y
  // grows upwards and 0 degrees points right, so a target at (2000, 500) gives (670, 500) at 0
  // degrees, and one straight below gives -90.
  const Vec2 size{720.f, 1280.f};
  const Vec2 from{360.f, 500.f};
  struct Case {
    Vec2 to;
    // A target behind the camera projects mirrored: the last row's point lies above the starting
    // point on screen, yet its arrow must sit on the bottom edge.
    bool behind, shows;
    Vec2 at;
    float degrees;
  };
  const Case cases[] = {
      {{400.f, 600.f}, false, false, {}, 0.f},               // on screen: no arrow
      {{2000.f, 500.f}, false, true, {670.f, 500.f}, 0.f},   // right
      {{360.f, -900.f}, false, true, {360.f, 50.f}, -90.f},  // below
      {{-500.f, 500.f}, false, true, {50.f, 500.f}, 180.f},  // left
      {{360.f, 900.f}, true, true, {360.f, 50.f}, -90.f},    // behind the camera: mirrored
  };
  for (const Case& c : cases) {
    Vec2 at{0.f};
    float degrees = 0.f;
    ASSERT_EQ(EdgeArrows::EdgePoint(size, 50.f, from, c.to, c.behind, at, degrees), c.shows);
    if (!c.shows) continue;
    EXPECT_NEAR(at.x, c.at.x, 0.5f);
    EXPECT_NEAR(at.y, c.at.y, 0.5f);
    // Folding the difference into -180 to 180 makes equal directions compare equal: a result of
    // -180 against the expected 180 differs by -360, which folds to 0.
    EXPECT_NEAR(std::remainder(degrees - c.degrees, 360.f), 0.f, 0.5f);
  }
}

// A running Classic match with every cue on, the player parked in an empty corner of the sea and
// the rivals parked along the far side.
class MatchCuesTest : public MatchFixture {
 protected:
  // The switches are reset and the focus is given before the match starts, because a lost focus
  // pauses it. The countdown is skipped before anything is parked, and two frames then run with
  // the new layout. A null player is a fatal failure here, so the test body is not run.
  void SetUp() override {
    MatchFixture::SetUp();
    MatchCues::Get() = MatchCues{};
    Screen::SetSize(720, 1280);
    Screen::SetFocused(true);
    StartMatch("Classic");
    ASSERT_NE(player(), nullptr);
    SkipCountdown();
    for (int i = 0; i < 7; ++i) Park(gm()->AIList[i].Get(), {-100.f + 8.f * i, -107.f});
    Park(player()->gameObject, {kCorner.x, kCorner.y});
    StepFrames(2);
  }
  // Tests switch cues off and drop the focus. Both are restored here, also after a failed
  // assertion, so the next test does not inherit them.
  void TearDown() override {
    MatchCues::Get() = MatchCues{};
    Screen::SetFocused(true);
    MatchFixture::TearDown();
  }
  AiController* Rival(int i) const { return gm()->AIList[i]->GetComponent<AiController>(); }
  // The second coordinate is world z: {105, 108} means x 105 and z 108, with the height kept. This
  // is a jump and not a hold, so a rival may move on once frames run.
  static void Park(GameObject* go, Vec2 xz) {
    go->transform.SetPosition({xz.x, go->transform.Position().y, xz.y});
  }
  static void Resize(Character* c, float s) {
    c->scale = c->radius = s;
    c->RefreshScale();
  }
  RivalLabels* Labels() const { return engine->FindObject("Canvas")->GetComponent<RivalLabels>(); }
  EdgeArrows* Arrows() const { return engine->FindObject("Canvas")->GetComponent<EdgeArrows>(); }
  MatchPause* Pause() const { return engine->FindObject("Canvas")->GetComponent<MatchPause>(); }
  // Takes a path below the canvas, such as "PausePanel/Count", while TapPath takes the same path
  // with "Canvas/" in front.
  GameObject* Canvas(const std::string& path) const { return engine->FindObject("Canvas")->Find(path); }

  // A corner far from the scattered objects (±80) and the chests' reach from it.
  static constexpr Vec2 kCorner{105.f, 105.f};
};

TEST_F(MatchCuesTest, RivalsWearTheirNameAndAMarkOfWhoSwallowsWhom) {
  AiController* rival = Rival(0);
  Park(rival->gameObject, {kCorner.x - 4.f, kCorner.y + 3.f});  // just ahead of the player
  const std::pair<float, const SpritePtr*> cases[] = {
      {2.f, &Labels()->prey}, {6.f, &Labels()->threat}, {3.f, &Labels()->even}};
  Resize(player(), 3.f);
  const RivalLabels::Label* label = nullptr;
  for (auto [size, sprite] : cases) {
    Resize(rival, size);
    StepFrames(1);
    for (const auto& l : Labels()->Labels())
      if (l.rival.Get() == rival->gameObject) label = &l;
    ASSERT_NE(label, nullptr);
    Vec3 sp = Camera::Main()->WorldToScreen(rival->transform->Position());
    ASSERT_TRUE(label->node->ActiveSelf())
        << "on screen, so labelled " << sp.x << "," << sp.y << "," << sp.z << " dead=" << rival->IsDead();
    EXPECT_EQ(label->name->GetText(), rival->userName);
    EXPECT_EQ(label->mark->sprite, *sprite) << "size " << size;
    // Without this a missing picture could pass the comparison above, as null equals null. The
    // check after the loop likewise makes sure that prey and threat do not share one picture.
    EXPECT_NE(*sprite, nullptr);
  }
  EXPECT_NE(Labels()->prey, Labels()->threat);
  // The label stands over the whirlpool on screen.
  Vec3 onScreen = Camera::Main()->WorldToScreen(rival->transform->Position());
  EXPECT_NEAR(label->node->transform.Position().x, onScreen.x, 15.f);
  EXPECT_GT(label->node->transform.Position().y, onScreen.y);

  // The tag is set by hand, without a real kill, and the label must go by it. It is put back
  // before the switch is turned off, so it is no longer a reason to hide.
  rival->gameObject->SetTag("Die");
  StepFrames(1);
  EXPECT_FALSE(label->node->ActiveSelf()) << "a swallowed rival has no label";
  rival->gameObject->SetTag("Untagged");
  MatchCues::Get().labels = false;
  StepFrames(1);
  EXPECT_FALSE(label->node->ActiveSelf()) << "switched off";
}

// Rivals crowded round the player: every plate shown keeps off the others and off the ranking
// board, the nearest rival keeps its plate, and farther plates are smaller.
TEST_F(MatchCuesTest, CrowdedPlatesNeverOverlapEachOtherOrTheBoard) {
  Resize(player(), 3.f);
  // Side by side just ahead of the player, and a few up the screen towards the board.
  const Vec2 spots[] = {{-1.f, 3.f}, {0.f, 3.2f}, {1.f, 3.f}, {0.5f, 3.4f},
                        {-6.f, 8.f}, {6.f, 9.f},  {0.f, 10.f}};
  for (int i = 0; i < 7; ++i) {
    Resize(Rival(i), 2.f);
    Park(Rival(i)->gameObject, {kCorner.x + spots[i].x, kCorner.y + spots[i].y});
  }
  StepFrames(2);
  struct Box {
    std::string name;
    Vec2 lo, hi;
    float scale;
  };
  std::vector<Box> plates;
  for (const auto& l : Labels()->Labels()) {
    if (!l.node->ActiveSelf()) continue;
    Box b{l.name->GetText(), {}, {}, l.node->transform.LocalScale().x};
    l.node->transform.WorldRect(b.lo, b.hi);
    plates.push_back(b);
  }
  // With fewer than two plates the pair check below would have nothing to compare and would pass.
  ASSERT_GE(plates.size(), 2u) << "the crowd is on screen";
  // The comparisons are strict, so a plate ending at x 100 may sit beside one starting at 100.
  auto overlap = [](const Box& a, Vec2 lo, Vec2 hi) {
    return a.lo.x < hi.x && a.hi.x > lo.x && a.lo.y < hi.y && a.hi.y > lo.y;
  };
  for (size_t i = 0; i < plates.size(); ++i) {
    for (size_t j = i + 1; j < plates.size(); ++j)
      EXPECT_FALSE(overlap(plates[i], plates[j].lo, plates[j].hi))
          << plates[i].name << " / " << plates[j].name;
    for (const char* row : {"Rank1", "Rank2", "Rank3", "SelfRank"}) {
      GameObject* r = Canvas(std::string("ClassicMode/GamePlay/Ranking/") + row);
      // A board row may be hidden, as SelfRank is while the player is among the first three, and a
      // hidden row cannot be covered.
      if (!r->ActiveInHierarchy()) continue;
      Vec2 lo, hi;
      r->transform.WorldRect(lo, hi);
      EXPECT_FALSE(overlap(plates[i], lo, hi)) << plates[i].name << " on " << row;
    }
  }
  bool nearestShown = false;
  // The start values make a missing plate fail: if rival 1 has none, nearScale stays 0 and no
  // visible plate can be smaller. The margin of 0.02 keeps rounding from passing as a difference
  // in size.
  float nearScale = 0.f, farScale = 2.f;
  for (const Box& b : plates) {
    nearestShown = nearestShown || b.name == Rival(1)->userName;
    if (b.name == Rival(1)->userName) nearScale = b.scale;
    farScale = std::min(farScale, b.scale);
  }
  const bool farSmaller = farScale < nearScale - 0.02f;
  EXPECT_TRUE(nearestShown) << "the rival nearest the player keeps its plate";
  EXPECT_TRUE(farSmaller) << "plates shrink with distance";
}

TEST_F(MatchCuesTest, EdgeArrowsPointAtAnOffScreenChestAndABiggerRivalClosingIn) {
  auto chests = engine->FindGameObjectsWithTag("Case");
  ASSERT_FALSE(chests.empty());
  // The chests are first sent about 205 units away, then one is brought back to 70 units left of
  // the player, so it is the nearest and the arrow has one clear target.
  for (GameObject* c : chests) Park(c, {-100.f, 100.f});
  Park(chests[0], {kCorner.x - 70.f, kCorner.y});  // far to the left
  StepSeconds(0.5f);
  GameObject* chestArrow = Arrows()->chestArrow.Get();
  ASSERT_TRUE(chestArrow->ActiveSelf());
  EXPECT_EQ(Arrows()->ChestTarget(), chests[0]);
  EXPECT_LT(chestArrow->transform.Position().x, 720.f / 2.f) << "on the left edge";
  EXPECT_NEAR(std::remainder(chestArrow->Find("Arrow")->transform.LocalEulerAngles().z - 180.f, 360.f), 0.f,
              15.f);
  Park(chests[0], {kCorner.x - 3.f, kCorner.y + 6.f});  // in view
  chests[0]->SetLayer(9);
  StepSeconds(0.5f);
  EXPECT_FALSE(chestArrow->ActiveSelf()) << "no arrow to a chest in view";

  GameObject* threatArrow = Arrows()->threatArrow.Get();
  AiController* rival = Rival(0);
  Resize(rival, 6.f);
  Resize(player(), 3.f);
  EXPECT_FALSE(threatArrow->ActiveSelf());
  Park(rival->gameObject, {kCorner.x, kCorner.y - 30.f});  // behind, out of view
  rival->objToGet.Reset();
  // Five jumps, from 30 down to 22 units behind the player, 0.3 seconds apart. The arrow is for a
  // rival that comes closer, so the distance has to fall over several steps; a single placement
  // would show no approach.
  for (float d = 30.f; d > 20.f; d -= 2.f) {
    Park(rival->gameObject, {kCorner.x, kCorner.y - d});  // coming closer
    StepSeconds(0.3f);
  }
  EXPECT_TRUE(threatArrow->ActiveSelf()) << "a bigger rival closing in from behind";
  Resize(rival, 2.f);
  StepSeconds(0.5f);
  EXPECT_FALSE(threatArrow->ActiveSelf()) << "a smaller rival is no threat";
  MatchCues::Get().arrows = false;
  StepFrames(1);
  EXPECT_FALSE(chestArrow->ActiveSelf());
}

TEST_F(MatchCuesTest, MeetingSomethingTooBigShowsASmallCue) {
  GameObject* tips = player()->tooBigTips.Get();
  ASSERT_NE(tips, nullptr);
  GameObject* big = Instantiate(Assets::GetTemplate("Obstacle/Lighthouse"));
  ASSERT_NE(big, nullptr);
  // Placed right on the player, so it is in reach from the start and stays there. That lets the
  // later check tell a single cue from one that repeats.
  Park(big, kCorner);
  StepFrames(3);
  EXPECT_TRUE(tips->ActiveSelf());
  EXPECT_TRUE(big->ActiveSelf()) << "too big: not swallowed";
  StepSeconds(1.3f);
  EXPECT_FALSE(tips->ActiveSelf()) << "a short cue, not repeated while it stays in reach";
  Destroy(big);
  StepFrames(1);
  MatchCues::Get().tooBig = false;
  GameObject* other = Instantiate(Assets::GetTemplate("Obstacle/Lighthouse"));
  Park(other, kCorner);
  StepFrames(3);
  EXPECT_FALSE(tips->ActiveSelf()) << "switched off";
}

TEST_F(MatchCuesTest, SwallowingPulsesBigPreySplashesAndAKillShakes) {
  Resize(player(), 8.f);
  GameObject* whale = Instantiate(Assets::GetTemplate("Obstacle/Whale"));
  ASSERT_NE(whale, nullptr);
  Park(whale, kCorner);
  float biggest = 1.f;
  bool splashed = false;
  // The pulse and the splash pass quickly, so they are collected frame by frame; one look at the
  // end could miss both.
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    biggest = std::max(biggest, player()->playerImage->LocalScale().x);
    splashed = splashed || engine->FindObject("Splash") != nullptr;
  }
  EXPECT_FALSE(whale->ActiveSelf()) << "swallowed";
  EXPECT_GT(biggest, 1.05f) << "the whirlpool pulsed";
  EXPECT_TRUE(splashed) << "big prey splashes";
  StepSeconds(0.5f);
  EXPECT_NEAR(player()->playerImage->LocalScale().x, 1.f, 1e-3f) << "and settles back";

  CameraController* cam = gm()->cam.Get();
  ASSERT_NE(cam, nullptr);
  AiController* rival = Rival(0);
  Resize(rival, 2.f);
  Park(rival->gameObject, kCorner);
  float shake = 0.f;
  for (int i = 0; i < 10; ++i) {
    StepFrames(1);
    // At rest the camera stands at the player's position plus _offset, so what remains after
    // subtracting both is the shake alone. The largest value over ten frames is kept, since the
    // displacement may be small on a given frame.
    Vec3 off = cam->transform->Position() - player()->transform->Position() - cam->_offset;
    shake = std::max(shake, glm::length(off));
  }
  EXPECT_TRUE(rival->IsDead());
  EXPECT_GT(shake, 0.05f) << "the camera shook on the kill";
  StepSeconds(0.5f);
  Vec3 off = cam->transform->Position() - player()->transform->Position() - cam->_offset;
  EXPECT_LT(glm::length(off), 1e-3f) << "briefly";
}

// Game time stops on pause (the clock and the rivals stand still), unscaled interface tweens go on,
// an advert's restore of the time scale does not end the pause, and resuming counts 3, 2, 1.
TEST_F(MatchCuesTest, PauseStopsGameTimeAndKeepsToItselfBesideTheAdvertsTimeScale) {
  const std::string clock = TextAt("ClassicMode/GamePlay/Timer/Content");
  GameObject* pauseButton = Canvas("ClassicMode/GamePlay/PauseButton");
  ASSERT_NE(pauseButton, nullptr);
  ASSERT_TRUE(pauseButton->ActiveSelf());
  ASSERT_TRUE(TapPath(*engine, "Canvas/ClassicMode/GamePlay/PauseButton"));
  StepFrames(1);
  ASSERT_TRUE(Pause()->IsPaused());
  EXPECT_TRUE(Canvas("PausePanel")->ActiveSelf());
  const Vec3 rivalAt = Rival(1)->transform->Position();
  const double gameTime = Time::GameTime();
  GameObject* probe = GameObject::Create("Probe");
  // SetUpdate(true) runs the tween on unscaled time. It grows from 1 to 2 in half a second, so 20
  // frames at 60 a second bring it to about 1.67.
  DoScale(&probe->transform, 2.f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  StepFrames(20);
  EXPECT_GT(probe->transform.LocalScale().x, 1.4f) << "unscaled tweens go on";
  Time::SetTimeScale(0.f);  // an advert opens and closes
  StepFrames(5);
  // If the pause were itself just a time scale of 0, this line would end it. The pause has to be
  // held apart from the scale.
  Time::SetTimeScale(1.f);
  StepFrames(100);
  EXPECT_TRUE(Pause()->IsPaused()) << "the advert's restore does not unpause";
  EXPECT_EQ(Time::GameTime(), gameTime);
  EXPECT_EQ(Rival(1)->transform->Position(), rivalAt);
  EXPECT_EQ(TextAt("ClassicMode/GamePlay/Timer/Content"), clock);

  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Choices/ResumeButton"));
  StepFrames(1);
  EXPECT_EQ(TextAt("PausePanel/Count"), "3");
  EXPECT_FALSE(Canvas("PausePanel/Choices")->ActiveSelf());
  // Each digit lasts a second: 61 frames after the tap the count shows 2, and after 186 frames the
  // 180 of the whole count have passed, so the match runs again.
  StepFrames(60);
  EXPECT_EQ(TextAt("PausePanel/Count"), "2");
  EXPECT_TRUE(Pause()->IsPaused()) << "still paused while counting";
  StepFrames(125);
  EXPECT_FALSE(Pause()->IsPaused());
  EXPECT_FALSE(Canvas("PausePanel")->ActiveSelf());
  StepFrames(10);
  EXPECT_GT(Time::GameTime(), gameTime) << "game time runs again";
}

// Home on the pause card asks first; Stay keeps the match paused, Leave goes home. The card's
// switches turn the music and the sound off and on, stored as the settings panel's are; labels,
// arrows and notices stand back while it is up.
TEST_F(MatchCuesTest, ThePauseCardAsksBeforeGoingHomeAndSwitchesMusicAndSound) {
  Pause()->Pause();
  StepFrames(1);
  // Veiled means transparent through a CanvasGroup, and a part without a group counts as not
  // veiled. YouRing is switched off instead, so it is checked by its active flag.
  auto veiled = [this](const char* path) {
    auto* g = Canvas(path)->GetComponent<CanvasGroup>();
    return g && g->alpha == 0.f;
  };
  EXPECT_TRUE(veiled("ClassicMode/GamePlay/Labels"));
  EXPECT_TRUE(veiled("ClassicMode/GamePlay/EdgeArrows"));
  EXPECT_TRUE(veiled("Seconds30"));
  EXPECT_FALSE(Canvas("ClassicMode/GamePlay/YouRing")->ActiveSelf());

  // Both start on, so that one tap on each row must turn it off, whatever the shared settings held
  // before.
  LocalData::settingsData.music = LocalData::settingsData.sound = true;
  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Choices/MusicRow"));
  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Choices/SoundRow"));
  StepFrames(1);
  EXPECT_FALSE(LocalData::settingsData.music);
  EXPECT_FALSE(LocalData::settingsData.sound);
  EXPECT_TRUE(Canvas("PausePanel/Choices/MusicRow/Switch/Off")->ActiveSelf());
  EXPECT_FALSE(Canvas("PausePanel/Choices/SoundRow/Switch/On")->ActiveSelf());
  // The second tap is checked without a frame in between, so the row must update the setting and
  // its picture at once.
  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Choices/SoundRow"));
  EXPECT_TRUE(LocalData::settingsData.sound);
  EXPECT_TRUE(Canvas("PausePanel/Choices/SoundRow/Switch/On")->ActiveSelf());

  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Choices/HomeButton"));
  StepFrames(2);
  EXPECT_EQ(engine->ActiveSceneName(), "Main") << "Home asks first";
  EXPECT_TRUE(Canvas("PausePanel/Confirm")->ActiveSelf());
  EXPECT_FALSE(Canvas("PausePanel/Choices")->ActiveSelf());
  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Confirm/StayButton"));
  StepFrames(2);
  EXPECT_TRUE(Pause()->IsPaused());
  EXPECT_TRUE(Canvas("PausePanel/Choices")->ActiveSelf());
  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Choices/HomeButton"));
  ASSERT_TRUE(TapPath(*engine, "Canvas/PausePanel/Confirm/LeaveButton"));
  StepFrames(2);
  EXPECT_EQ(engine->ActiveSceneName(), "Home");
  // The pause lives in the global clock, so it would carry over into the next scene if leaving did
  // not end it.
  EXPECT_FALSE(Time::Paused());
  LocalData::settingsData.music = true;
}

// The director's big count of the last seconds keeps its own text; players read it in the clock's
// form, so the two never disagree.
TEST_F(MatchCuesTest, TheFinalCountReadsAsTheClockDoes) {
  MatchScreen* screen = menu();
  // ShowClock is called directly, so the test need not wait for the last seconds. Both texts must
  // read "5s", then "3s", then "1s", without a frame in between.
  for (int s : {5, 3, 1}) {
    screen->ShowClock(s);
    const std::string shown = std::to_string(s) + "s";
    EXPECT_EQ(Canvas("ClassicMode/GamePlay/Timer/Content")->GetComponent<Text>()->GetText(), shown);
    EXPECT_EQ(Canvas("GameCountDown/Shown")->GetComponent<Text>()->GetText(), shown);
  }
  EXPECT_EQ(Canvas("GameCountDown")->GetComponent<Text>()->color.a, 0.f) << "its own text is not drawn";
}

// While the player is swallowed, what would lie on the death panel stands back: score pop-ups
// (on the skull), the power-up tips, the rival plates and the joystick (on "Back in"); it all comes
// back with the player.
TEST_F(MatchCuesTest, WhileSwallowedPopUpsTipsPlatesAndTheJoystickStandBack) {
  const char* const parts[] = {"PlayerCanvas", "SpeedTips", "ScaleTips", "ClassicMode/GamePlay/Labels",
                               "ClassicMode/GamePlay/Joystick/RemoteBg"};
  // A part without a CanvasGroup counts as fully visible, so it fails the check for being hidden
  // and passes the one for being back.
  auto alpha = [this](const char* path) {
    auto* g = Canvas(path)->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.f;
  };
  Resize(Rival(0), 6.f);
  Park(Rival(0)->gameObject, {kCorner.x, kCorner.y});
  StepSeconds(0.5f);
  ASSERT_TRUE(menu()->GameDie->ActiveSelf());
  for (const char* p : parts) EXPECT_EQ(alpha(p), 0.f) << p;
  // The rival is taken away so that it does not wait at the spot for the player's return. The six
  // seconds then have to cover the whole respawn wait.
  Park(Rival(0)->gameObject, {-100.f, -107.f});
  StepSeconds(6.f);
  ASSERT_FALSE(menu()->GameDie->ActiveSelf());
  for (const char* p : parts) EXPECT_EQ(alpha(p), 1.f) << p;
}

TEST_F(MatchCuesTest, LosingTheFocusPausesUntilThePlayerResumes) {
  Screen::SetFocused(false);
  StepFrames(1);
  EXPECT_TRUE(Pause()->IsPaused());
  EXPECT_TRUE(Time::Paused());
  Screen::SetFocused(true);
  StepFrames(30);
  EXPECT_TRUE(Pause()->IsPaused()) << "coming back shows the pause screen, it does not play on by itself";
  Pause()->Resume();
  StepFrames(190);
  EXPECT_FALSE(Time::Paused());

  // With the cue off the button goes and a lost focus no longer pauses. The focus is still off at
  // the end and is given back by TearDown.
  MatchCues::Get().pause = false;
  StepFrames(1);
  EXPECT_FALSE(Canvas("ClassicMode/GamePlay/PauseButton")->ActiveSelf()) << "switched off";
  Screen::SetFocused(false);
  StepFrames(2);
  EXPECT_FALSE(Time::Paused());
}

// Respawn points are drawn again while they lie in a bigger whirlpool's reach.
TEST_F(MatchCuesTest, AWhirlpoolComingBackNeverLandsInABiggerOnesReach) {
  AiController* me = Rival(0);
  Resize(me, 2.f);
  // Six big rivals spread over the square, reaching over a good part of it.
  for (int i = 1; i < 7; ++i) {
    Resize(Rival(i), 9.f);
    Park(Rival(i)->gameObject, {-60.f + 60.f * static_cast<float>(i % 3), i < 4 ? -45.f : 45.f});
  }
  Resize(player(), 2.f);
  // Measures over the ground, leaving height out, and asks the game's own rule for the reach of
  // size 9, so the test follows a change to it. No frame runs between draws, so the rivals stay
  // where they were put.
  auto inReach = [&](Vec3 p) {
    for (int i = 1; i < 7; ++i) {
      Vec3 d = Rival(i)->transform->Position() - p;
      if (std::hypot(d.x, d.z) < Character::RespawnReach(9.f)) return true;
    }
    return false;
  };
  int unfair = 0;
  for (int k = 0; k < 40; ++k) {
    Vec3 p = me->RespawnPoint();
    EXPECT_LE(std::fabs(p.x), 100.f);
    EXPECT_LE(std::fabs(p.z), 100.f);
    unfair += inReach(p);
  }
  EXPECT_EQ(unfair, 0);
  // The control run: with the cue off, the same layout must catch at least one of 40 draws.
  // Otherwise the zero above could just mean that the big rivals cover too little of the square.
  MatchCues::Get().fairRespawn = false;
  unfair = 0;
  for (int k = 0; k < 40; ++k) unfair += inReach(me->RespawnPoint());
  EXPECT_GT(unfair, 0) << "without the cue the square's draw often lands in reach";
}

TEST_F(MatchCuesTest, TheMatchReportIsOneJsonDocumentPerMatch) {
  const std::string path = (dataDir / "report.jsonl").string();
  auto* report = gm()->gameObject->AddComponent<MatchReport>();
  report->path = path;
  report->seed = 77;
  report->seedKnown = true;
  StepFrames(1);
  Resize(player(), 4.f);
  AiController* rival = Rival(0);
  Resize(rival, 2.f);
  Park(rival->gameObject, kCorner);
  StepFrames(3);
  ASSERT_TRUE(rival->IsDead());
  // The player has made one kill by now, 4 against 2; ending the match is what gets the report
  // written.
  gm()->GameOver();
  StepFrames(2);
  std::ifstream in(path);
  std::string line, extra;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_FALSE(std::getline(in, extra)) << "one line for one match";
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["seed"], 77);
  EXPECT_EQ(j["mode"], "Classic");
  EXPECT_EQ(j["map"], gm()->mapNumber);
  EXPECT_GT(j["duration"].get<double>(), 0.0);
  ASSERT_EQ(j["whirlpools"].size(), 8u);
  const auto& me = j["whirlpools"][0];
  EXPECT_EQ(me["name"], player()->userName);
  EXPECT_TRUE(me["player"].get<bool>());
  EXPECT_EQ(me["kills"], 1);
  EXPECT_EQ(me["score"], player()->score);
  EXPECT_EQ(me["size"], 4.0);
  for (const char* key : {"swallowed", "deaths", "chasing", "wandering", "paused", "dead"})
    EXPECT_TRUE(me.contains(key)) << key;
  // Sums the deaths of all eight entries, the player's included, so a total of 1 also shows that
  // nobody but the one rival died.
  int rivalDeaths = 0;
  for (const auto& w : j["whirlpools"]) rivalDeaths += w["deaths"].get<int>();
  EXPECT_EQ(rivalDeaths, 1);
  ASSERT_EQ(j["duels"].size(), 1u);
  EXPECT_EQ(j["duels"][0]["winner"], player()->userName);
  EXPECT_EQ(j["duels"][0]["loser"], rival->userName);
  ASSERT_FALSE(j["crown"].empty());
  EXPECT_EQ(j["crown"][0]["name"], gm()->GameRanking.front().name);
  EXPECT_GE(j["playerRank"].get<int>(), 1);
  EXPECT_LE(j["playerRank"].get<int>(), 8);
}

}  // namespace
