/*
 * Exercises single tweens by stepping an engine in fixed frames and comparing values, handle state
 * and callback counts. A tween reads its start value when it first plays, after any delay, then
 * writes to its target once per frame until it ends or is killed. Frame counts follow from 60
 * frames per second, so 0.5 s is 30 steps. Loops and rotation modes are table-driven; the other
 * tests cover playback control, time scale, lost targets, killing and failing callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

class TweenTest : public SceneFixture {
 protected:
  Transform* Make(const char* name) { return &GameObject::Create(name)->transform; }
  TweenSystem& Tweens() { return engine->GetSystem<TweenSystem>(); }
};

TEST_F(TweenTest, LinearScaleEndsOnItsFrameAndCompletesOnce) {
  Transform* t = Make("Box");
  int completed = 0;
  Tween tw = DoScale(t, 0.f, 0.35f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  StepFrames(10);  // 0.35 s is 21 frames at 60 fps
  EXPECT_NEAR(t->LocalScale().x, 1.f - 10.f / 21.f, 1e-4f);
  // After 20 of 21 frames the box must still be visible; the single step below brings scale and
  // completion together.
  StepFrames(10);
  EXPECT_GT(t->LocalScale().x, 0.f);
  EXPECT_EQ(completed, 0);
  StepFrames(1);
  EXPECT_EQ(t->LocalScale(), Vec3(0.f));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_FALSE(tw.IsActive()) << "finished tweens are killed by default";
  StepFrames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartIsReadAfterIt) {
  Transform* t = Make("Mover");
  // The delay takes 30 frames and is stepped in two halves, so that the target can be moved in
  // between.
  Tween tw = DoLocalMoveX(t, 10.f, 1.f).SetDelay(0.5f);  // default ease: out-quad
  StepFrames(15);
  t->SetLocalPosition({2.f, 0.f, 0.f});  // moved by someone else during the delay
  StepFrames(15);
  EXPECT_NEAR(t->LocalPosition().x, 2.f, 1e-5f);
  // Elapsed leaves out the delay: 30 frames have passed, but the tween itself is still at 0.
  EXPECT_NEAR(tw.Elapsed(), 0.f, 1e-5f);
  StepFrames(30);
  // Halfway through, out-quad gives 0.75, and the distance is 10 - 2 = 8, so x is 2 + 6 = 8. A
  // start read before the delay would give 7.5.
  EXPECT_NEAR(t->LocalPosition().x, 2.f + 0.75f * 8.f, 1e-3f);
  StepFrames(29);
  EXPECT_TRUE(tw.IsActive());
  StepFrames(1);
  EXPECT_EQ(t->LocalPosition().x, 10.f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
  Transform* t = Make("Mover");
  t->SetLocalPosition({2.f, 1.f, 0.f});
  // The end becomes (2, 1, 0) + (3, 0, 1) = (5, 1, 1). The returned handle is dropped and the
  // tween still plays to its end.
  DoLocalMove(t, {3.f, 0.f, 1.f}, 0.5f).SetRelative();
  StepFrames(30);
  EXPECT_EQ(t->LocalPosition(), Vec3(5.f, 1.f, 1.f));
}

struct LoopCase {
  const char* name;
  // Counts single passes, with -1 for endless; a yoyo there and back is two.
  int loops;
  LoopType type;
  std::vector<std::pair<int, float>> checks;  // frame, x (0 → 10 over 30 frames)
  int completeFrame;                          // -1: never
};

class TweenLoops : public SceneFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopShape) {
  const LoopCase& c = GetParam();
  Transform* t = &GameObject::Create("Looper")->transform;
  int completedAt = -1, completions = 0;
  int frame = 0;
  Tween tw = DoLocalMoveX(t, 10.f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
    completedAt = frame;
    ++completions;
  });
  for (auto [at, x] : c.checks) {
    while (frame < at) {
      // Raised before the step, so OnComplete records the number of the frame in which it fires.
      ++frame;
      StepFrames(1);
    }
    EXPECT_NEAR(t->LocalPosition().x, x, 1e-3f) << "frame " << at;
  }
  EXPECT_EQ(completedAt, c.completeFrame);
  // Counting completions as well as their frame catches a callback fired again at a later loop
  // boundary.
  EXPECT_EQ(completions, c.completeFrame < 0 ? 0 : 1);
  EXPECT_EQ(tw.IsActive(), c.completeFrame < 0);
}

// Each pass is 30 frames. Two yoyo passes end at frame 60 back at 0, not at the end value. Three
// restarts are checked mid-pass at 45 and 75, where x is 5 again, and after frame 90 the last
// value holds.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TweenLoops,
    ::testing::Values(
        LoopCase{"EndlessYoyo",
                 -1,
                 LoopType::Yoyo,
                 {{15, 5.f},
                  {30, 10.f},
                  {45, 5.f},
                  {60, 0.f},
                  {75, 5.f},
                  {90, 10.f},
                  {120, 0.f},
                  {600, 0.f},
                  {615, 5.f}},
                 -1},
        LoopCase{
            "YoyoTwiceEndsAtTheStart", 2, LoopType::Yoyo, {{30, 10.f}, {45, 5.f}, {60, 0.f}, {90, 0.f}}, 60},
        LoopCase{"RestartThrice",
                 3,
                 LoopType::Restart,
                 {{15, 5.f}, {45, 5.f}, {75, 5.f}, {90, 10.f}, {120, 10.f}},
                 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KeptPausedTweenPlaysForwardAndBackAgain) {
  Transform* t = Make("Panel");
  int completes = 0, rewinds = 0, plays = 0;
  // Paused before any frame runs, so the first 30 frames change nothing, and kept after completion
  // so that one handle can play both ways.
  Tween pop = DoScale(t, 2.f, 0.5f)
                  .SetAutoKill(false)
                  .Pause()
                  .OnComplete([&] { ++completes; })
                  .OnRewind([&] { ++rewinds; })
                  .OnPlay([&] { ++plays; });
  StepFrames(30);
  EXPECT_EQ(t->LocalScale().x, 1.f);
  EXPECT_FALSE(pop.IsPlaying());
  EXPECT_EQ(plays, 0);

  t->SetLocalScale(Vec3(0.5f));  // read as the start when first played
  pop.PlayForward();
  StepFrames(30);
  EXPECT_EQ(t->LocalScale().x, 2.f);
  EXPECT_EQ(completes, 1);
  StepFrames(10);
  EXPECT_TRUE(pop.IsActive()) << "kept after completion";
  EXPECT_FALSE(pop.IsPlaying());
  pop.PlayForward();  // already at the end: nothing to play
  EXPECT_FALSE(pop.IsPlaying());

  pop.PlayBackwards();
  StepFrames(15);
  // Only bounds are checked on the way back, so this step does not depend on the exact shape of
  // the default ease.
  EXPECT_GT(t->LocalScale().x, 0.5f);
  EXPECT_LT(t->LocalScale().x, 2.f);
  EXPECT_FALSE(pop.IsComplete());
  StepFrames(15);
  EXPECT_EQ(t->LocalScale().x, 0.5f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(pop.IsPlaying());
  // Extra frames show that arriving at the start stops the tween and reports the rewind once.
  StepFrames(5);
  EXPECT_EQ(rewinds, 1);

  pop.PlayForward();
  StepFrames(30);
  EXPECT_EQ(t->LocalScale().x, 2.f);
  EXPECT_EQ(completes, 2);
  // Three plays: forward, backward, forward. The PlayForward made at the end had nothing to play
  // and is not counted.
  EXPECT_EQ(plays, 3);

  // Takes effect at once, without a frame being stepped, and still fires OnRewind.
  pop.Rewind();
  EXPECT_EQ(t->LocalScale().x, 0.5f);
  EXPECT_EQ(rewinds, 2);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
  Transform* a = Make("Scaled");
  Transform* b = Make("Unscaled");
  Tween scaled = DoLocalMoveX(a, 10.f, 0.5f);
  // SetUpdate(true) makes the tween follow unscaled time, so a time scale of 0 does not hold it
  // back.
  Tween unscaled = DoLocalMoveX(b, 10.f, 0.5f).SetUpdate(true);
  engine->time.timeScale = 0.f;
  StepFrames(30);
  EXPECT_EQ(a->LocalPosition().x, 0.f);
  EXPECT_EQ(b->LocalPosition().x, 10.f);
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_FALSE(unscaled.IsActive());
  engine->time.timeScale = 1.f;
  // The scaled tween gained nothing while time stood, so it needs its full 30 frames now.
  StepFrames(30);
  EXPECT_EQ(a->LocalPosition().x, 10.f);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
  GameObject* go = GameObject::Create("Doomed");
  Transform* survivor = Make("Survivor");
  int updates = 0, completes = 0;
  // Kept with SetAutoKill(false) to show that losing the target ends even a tween that completion
  // would not.
  Tween tw = DoMove(&go->transform, {5.f, 0.f, 0.f}, 1.f)
                 .SetAutoKill(false)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++completes; });
  Tween other = DoLocalMoveY(survivor, 1.f, 0.5f);
  StepFrames(5);
  EXPECT_EQ(updates, 5);
  Destroy(go);
  StepFrames(1);  // still there during this frame
  EXPECT_EQ(updates, 6);
  // Long enough for the full second to have run out, so a late update or completion would show in
  // the counts.
  StepFrames(60);
  EXPECT_EQ(updates, 6);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(tw.IsActive());
  // Every call on the dead handle is harmless.
  tw.PlayBackwards().Restart().Rewind().Play();
  tw.Complete();
  tw.Kill(true);
  StepFrames(2);
  // Still the 6 updates from before and no completion: the calls on the dead handle revived
  // nothing.
  EXPECT_EQ(updates + completes, 6);
  EXPECT_EQ(survivor->LocalPosition().y, 1.f);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  // A default-made handle refers to no tween and must behave like a dead one.
  EXPECT_FALSE(Tween().IsActive());
  Tween().Complete();
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTarget) {
  Transform* t = Make("Target");
  Transform* u = Make("Other");
  int completes = 0;
  DoLocalMoveX(t, 10.f, 1.f).OnComplete([&] { ++completes; });
  DoScale(t, 3.f, 1.f).OnComplete([&] { ++completes; });
  Tween others = DoLocalMoveX(u, 10.f, 1.f);
  StepFrames(10);
  EXPECT_TRUE(Tweens().IsTweening(t->gameObject));
  float x = t->LocalPosition().x;
  // Returns how many tweens it ended: the move and the scale on t, but not the move on u.
  EXPECT_EQ(Tweens().KillTweensOf(t), 2);
  StepFrames(10);
  EXPECT_EQ(t->LocalPosition().x, x);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(Tweens().IsTweening(t->gameObject));
  EXPECT_TRUE(others.IsPlaying());

  // Completing kills jump to the end first.
  DoLocalMoveX(t, -4.f, 1.f).OnComplete([&] { ++completes; });
  StepFrames(1);
  // The overload taking the GameObject finds the same tweens as the one taking its Transform; true
  // completes them, so OnComplete fires here but not in the plain kill above.
  EXPECT_EQ(Tweens().KillTweensOf(t->gameObject, true), 1);
  EXPECT_EQ(t->LocalPosition().x, -4.f);
  EXPECT_EQ(completes, 1);
  others.Kill(true);
  EXPECT_EQ(u->LocalPosition().x, 10.f);
}

struct RotateCase {
  const char* name;
  RotateMode mode;
  float yawTarget;
  float fraction;  // of the duration
  float yawThen;   // expected world yaw about +y at that point
};

class TweenRotate : public SceneFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotate, TakesTheRequestedWay) {
  const RotateCase& c = GetParam();
  Transform* t = &GameObject::Create("Spinner")->transform;
  DoRotate(t, {0.f, c.yawTarget, 0.f}, 1.f, c.mode).SetEase(Ease::Linear);
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.25 gives 15.
  StepFrames(static_cast<int>(c.fraction * 60.f + 0.5f));
  // Compares orientations rather than yaw numbers, so -45 and 315 count as the same.
  EXPECT_LT(QuatAngle(t->Rotation(), AngleAxis(c.yawThen, kUp)), 0.05f);
}

// Going to 270 the short way is a turn of -90, so half the time gives -45. Beyond360 keeps the
// angle as given: half of 270 is 135, and a quarter of 720 is 180.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotate,
    ::testing::Values(RotateCase{"FastGoesTheShortWay", RotateMode::Fast, 270.f, 0.5f, -45.f},
                      RotateCase{"ShortestArc", RotateMode::Shortest, 270.f, 0.5f, -45.f},
                      RotateCase{"Beyond360Spins", RotateMode::Beyond360, 720.f, 0.25f, 180.f},
                      RotateCase{"Beyond360AsGiven", RotateMode::Beyond360, 270.f, 0.5f, 135.f},
                      RotateCase{"FastEnds", RotateMode::Fast, 270.f, 1.f, 270.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, QuaternionTweenOvershootsWithOutBackAndSettles) {
  Transform* t = Make("Dial");
  DoLocalRotateQuaternion(t, AngleAxis(90.f, kUp), 1.f).SetEase(Ease::OutBack);
  float most = 0.f;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    // Measured from the identity rotation, w being the first argument. Out-back peaks near 1.10,
    // so the dial should swing to about 99 degrees before it settles at 90.
    most = std::max(most, QuatAngle(t->LocalRotation(), Quat(1, 0, 0, 0)));
  }
  EXPECT_GT(most, 95.f);
  EXPECT_LT(QuatAngle(t->LocalRotation(), AngleAxis(90.f, kUp)), 0.05f);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndPlayGoesOn) {
  Transform* t = Make("Fragile");
  int completes = 0;
  // The update callback throws every time it is called, yet the move must go on to its end and
  // still report completion.
  DoLocalMoveX(t, 1.f, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
    ++completes;
  });
  Tween other = DoLocalMoveY(t, 1.f, 0.1f);
  StepFrames(6);
  EXPECT_EQ(completes, 1);
  // The y value comes from the second tween, so an exception in one tween must not keep others
  // from their updates.
  EXPECT_EQ(t->LocalPosition(), Vec3(1.f, 1.f, 0.f));
  EXPECT_GE(LogCount("boom"), 1);
}

TEST_F(TweenTest, GenericTweensAndDelayedCallsWithoutTargets) {
  std::vector<float> seen;
  // Lasts 3 frames at normal speed. The setter is called with the start value first and then once
  // per frame: 10, 13.33, 16.67 and 20, the four values expected below.
  DoFloat(10.f, 20.f, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  int calls = 0;
  // Runs on unscaled time, so the 5 frames spent with time stopped count towards its 6.
  DelayedCall(0.1f, [&] { ++calls; }).SetUpdate(true);
  Color colour{1.f, 1.f, 1.f, 1.f};
  // With no target object, the getter and setter alone connect the tween to the local colour,
  // which has to outlive it.
  To(
      nullptr, [&] { return colour; }, [&](Color c) { colour = c; }, Color{1.f, 0.f, 0.f, 0.f}, 0.5f);
  engine->time.timeScale = 0.f;
  StepFrames(5);
  EXPECT_EQ(calls, 0);
  // Five frames at scale 0 add only one entry: the setter is not called again while scaled time
  // stands.
  EXPECT_EQ(seen, std::vector<float>{10.f}) << "the first update sets the start value";
  engine->time.timeScale = 1.f;
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  // With the step before it this makes 31 frames of running time, enough for the 30-frame colour
  // tween to finish.
  StepFrames(30);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[1], 10.f + 10.f / 3.f, 1e-3f);
  EXPECT_EQ(seen[3], 20.f);
  EXPECT_EQ(colour, (Color{1.f, 0.f, 0.f, 0.f}));
  EXPECT_EQ(calls, 1);
}

}  // namespace
