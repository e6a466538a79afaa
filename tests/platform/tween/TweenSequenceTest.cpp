/*
 * Plays tween sequences frame by frame and checks where members stand and which callbacks have
 * fired at chosen frames. Expected numbers come from laying the members on a timeline at 60 frames
 * per second, so 0.5 s is 30 frames. StepTo works with frame numbers counted from the start of the
 * test, which lets one test chain several sequences on the same count. Building must be finished
 * before the first frame runs, and the last test checks that later changes are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

class TweenSequenceTest : public SceneFixture {
 protected:
  Transform* Make(const char* name) { return &GameObject::Create(name)->transform; }
  // Steps one frame at a time, counting frames from the start of the test.
  void StepTo(int frame) {
    // The counter goes up before the frame runs, so a callback fired during that frame reads its
    // number through Frame(). A target already reached steps nothing.
    while (_frame < frame) {
      ++_frame;
      StepFrames(1);
    }
  }
  int Frame() const { return _frame; }
  TweenSystem& Tweens() { return engine->GetSystem<TweenSystem>(); }

 private:
  int _frame = 0;
};

TEST_F(TweenSequenceTest, AppendRunsInOrderJoinRunsAlongsideAndInsertPlacesAtATime) {
  Transform* a = Make("A");
  Transform* b = Make("B");
  std::vector<std::string> events;
  // The returned callback copies what, because that parameter is gone by the time a tween
  // completes; events outlives the sequence and is held by reference.
  auto note = [&](const char* what) {
    return [&, what] { events.push_back(std::string(what) + "@" + std::to_string(Frame())); };
  };
  Tween first = DoLocalMoveX(a, 10.f, 0.5f).SetEase(Ease::Linear).OnComplete(note("first"));
  Tween second = DoLocalMoveX(b, 10.f, 0.5f).SetEase(Ease::Linear).OnComplete(note("second"));
  Tween joined = DoScale(b, 0.f, 0.25f).SetEase(Ease::Linear).OnComplete(note("joined"));
  Tween late = DoLocalMoveY(a, 4.f, 0.5f).SetEase(Ease::Linear).OnComplete(note("late"));
  // Timeline in seconds: first 0 to 0.5, callback at 0.5, second 0.5 to 1, joined 0.5 to 0.75,
  // late 0.75 to 1.25. The sequence ends with its latest member, at frame 75, not with the last
  // one appended.
  Tween seq = NewSequence()
                  .Append(first)
                  .AppendCallback(note("callback"))
                  .Append(second)
                  .Join(joined)
                  .Insert(0.75f, late)
                  .OnComplete(note("sequence"));
  EXPECT_FALSE(first.IsPlaying()) << "members are driven by their sequence";

  StepTo(15);
  EXPECT_NEAR(a->LocalPosition().x, 5.f, 1e-3f);
  EXPECT_EQ(b->LocalPosition().x, 0.f);
  EXPECT_EQ(b->LocalScale().x, 1.f) << "a joined member waits for its partner's slot";
  // Frame 45 is 0.75 s: second is halfway, joined has just finished and late is only starting.
  StepTo(45);
  EXPECT_NEAR(b->LocalPosition().x, 5.f, 1e-3f);
  EXPECT_EQ(b->LocalScale().x, 0.f);
  EXPECT_NEAR(a->LocalPosition().y, 0.f, 1e-3f);
  StepTo(60);
  EXPECT_NEAR(a->LocalPosition().y, 2.f, 1e-3f);
  StepTo(100);
  // Order within a frame matters too: a member completes before the callback placed at its end,
  // and the last member before the sequence.
  EXPECT_EQ(events, (std::vector<std::string>{"first@30", "callback@30", "joined@45", "second@60", "late@75",
                                              "sequence@75"}));
  EXPECT_EQ(a->LocalPosition(), Vec3(10.f, 4.f, 0.f));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(first.IsActive()) << "members go with their sequence";
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, KeptSequencePlaysBackToTheFirstMembersStart) {
  Transform* a = Make("Panel");
  int rewinds = 0;
  // Moves take 30 frames each with a 15-frame gap, 75 in all. Without SetAutoKill(false) the
  // sequence would be gone on completion and could not be played back.
  Tween seq = NewSequence()
                  .Append(DoLocalMoveX(a, 10.f, 0.5f).SetEase(Ease::Linear))
                  .AppendInterval(0.25f)
                  .Append(DoLocalMoveX(a, 4.f, 0.5f).SetEase(Ease::Linear))
                  .SetAutoKill(false)
                  .Pause()
                  .OnRewind([&] { ++rewinds; });
  // Moved after building but before the first play, so -2 is the start that playing back must
  // return to.
  a->SetLocalPosition({-2.f, 0.f, 0.f});
  StepTo(10);
  EXPECT_EQ(a->LocalPosition().x, -2.f);
  seq.PlayForward();
  StepTo(40);
  EXPECT_EQ(a->LocalPosition().x, 10.f);
  // Frame 70 is 60 frames after play began at 10, or 1 s: the second member is halfway from 10 to
  // 4.
  StepTo(70);
  EXPECT_NEAR(a->LocalPosition().x, 7.f, 1e-3f) << "the second member starts from the first's end";
  StepTo(85);
  EXPECT_EQ(a->LocalPosition().x, 4.f);
  EXPECT_TRUE(seq.IsComplete());

  seq.PlayBackwards();
  // Fifteen frames back from the end is the same 1 s point, so x is 7 again.
  StepTo(100);
  EXPECT_NEAR(a->LocalPosition().x, 7.f, 1e-3f);
  StepTo(160);
  EXPECT_EQ(a->LocalPosition().x, -2.f);
  EXPECT_EQ(rewinds, 1);
  seq.Complete();
  EXPECT_EQ(a->LocalPosition().x, 4.f);
  seq.Rewind();  // one jump over both members: the first one's start must win
  EXPECT_EQ(a->LocalPosition().x, -2.f);
  EXPECT_EQ(rewinds, 2);
}

TEST_F(TweenSequenceTest, LoopsRepeatMembersAndForwardCallbacks) {
  Transform* a = Make("Blinker");
  int starts = 0, ends = 0, completes = 0;
  // One pass lasts 15 frames, so three loops end at frame 45.
  Tween restart = NewSequence()
                      .AppendCallback([&] { ++starts; })
                      .Append(DoLocalMoveX(a, 10.f, 0.25f).SetEase(Ease::Linear))
                      .AppendCallback([&] { ++ends; })
                      .SetLoops(3, LoopType::Restart)
                      .OnComplete([&] { ++completes; });
  StepTo(1);
  EXPECT_EQ(starts, 1);
  // Frame 20 is 5 frames into the second pass: its opening callback has fired, its closing one has
  // not, and x restarted from 0.
  StepTo(20);  // early in the second loop
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(a->LocalPosition().x, 10.f * 5.f / 15.f, 1e-3f);
  StepTo(60);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(restart.IsActive());

  // A yoyo's backward pass fires no calls and ends at the start.
  starts = ends = completes = 0;
  Tween yoyo = NewSequence()
                   .AppendCallback([&] { ++starts; })
                   .Append(DoLocalMoveX(a, 0.f, 0.25f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++ends; })
                   .SetLoops(-1, LoopType::Yoyo);
  StepTo(75);  // end of the first pass: x 10 → 0
  EXPECT_EQ(a->LocalPosition().x, 0.f);
  StepTo(90);
  EXPECT_NEAR(a->LocalPosition().x, 10.f, 1e-4f);
  // Frames 60 to 75 run forward, 75 to 90 backward and 90 to 105 forward. Two forward passes give
  // two of each call; a firing backward pass would give more.
  StepTo(105);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(yoyo.IsPlaying());
}

TEST_F(TweenSequenceTest, AMemberDiesWithItsTargetAndTheRestPlaysOn) {
  GameObject* doomed = GameObject::Create("Doomed");
  Transform* b = Make("B");
  int doomedCompletes = 0, completes = 0;
  Tween seq = NewSequence()
                  .Append(DoLocalMoveX(&doomed->transform, 10.f, 0.5f).OnComplete([&] { ++doomedCompletes; }))
                  .Join(DoLocalMoveX(b, 10.f, 1.f))
                  .OnComplete([&] { ++completes; });
  // The target goes well before its move would end at frame 30, so that member can never complete.
  // The joined one keeps the sequence going to frame 60.
  StepTo(10);
  Destroy(doomed);
  StepTo(70);
  EXPECT_EQ(doomedCompletes, 0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(b->LocalPosition().x, 10.f);

  // Killing the members of one target leaves the sequence running.
  Transform* c = Make("C");
  completes = 0;
  NewSequence().Append(DoLocalMoveX(c, 5.f, 0.5f)).Append(DoLocalMoveX(b, 0.f, 0.5f)).OnComplete([&] {
    ++completes;
  });
  // This sequence began at frame 70, so c is only 5 frames into its 30 when its member is killed.
  // b's member still runs in its own slot and ends at frame 130.
  StepTo(75);
  EXPECT_EQ(engine->GetSystem<TweenSystem>().KillTweensOf(c), 1);
  StepTo(140);
  EXPECT_LT(c->LocalPosition().x, 5.f);
  EXPECT_EQ(b->LocalPosition().x, 0.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, CompleteJumpsEveryMemberToItsEndAndFiresEachCallOnce) {
  Transform* a = Make("A");
  int calls = 0, completes = 0;
  Tween seq = NewSequence()
                  .Append(DoLocalMoveX(a, 3.f, 1.f))
                  .AppendCallback([&] { ++calls; })
                  .Append(DoScale(a, 2.f, 1.f))
                  .OnComplete([&] { ++completes; });
  // No frame has been stepped yet: both members, the callback and the completion must all happen
  // inside this call.
  seq.Complete();
  EXPECT_EQ(a->LocalPosition().x, 3.f);
  EXPECT_EQ(a->LocalScale().x, 2.f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completes, 1);
  StepTo(5);
  EXPECT_EQ(calls + completes, 2);
}

TEST_F(TweenSequenceTest, BuildingIsRefusedOnceRunningOrNested) {
  Transform* a = Make("A");
  Tween running = DoLocalMoveX(a, 1.f, 1.f);
  Tween seq = NewSequence().Append(DoLocalMoveY(a, 1.f, 0.5f));
  // One frame is enough for both tweens to count as running, which is what the refusals below
  // depend on.
  StepTo(1);
  seq.Append(DoScale(a, 2.f, 0.5f));
  EXPECT_EQ(LogCount("already running"), 1);
  Tween other = NewSequence().Append(running);
  EXPECT_EQ(LogCount("Append: the tween"), 1);
  Tween outer = NewSequence();
  Tween inner = NewSequence();
  // Nesting inner closes it to further building, even though it has not played a frame.
  outer.Append(inner);
  inner.Append(DoScale(a, 3.f, 0.5f));
  EXPECT_EQ(LogCount("inside another sequence"), 1);
  running.Append(DoScale(a, 3.f, 0.5f));
  EXPECT_EQ(LogCount("not a sequence"), 1);
  StepTo(90);
  // The refused calls must leave the two original moves alone: they take 60 and 30 frames, so both
  // are done by now.
  EXPECT_EQ(a->LocalPosition(), Vec3(1.f, 1.f, 0.f));
}

}  // namespace
