/*
 * Pins down the engine's frame loop and object life cycle: hook order, deferred destruction,
 * sequences and delayed calls, scene loads, templates, and the seeded random generator. Most tests
 * build objects in the fixture's engine, step it by a chosen time, and compare what small
 * behaviours wrote down with an exact expected list. Recorder writes hook names into the fixture's
 * Journal, Waiter notes the frames in which its waits end, and Stepper logs its number in each
 * update. Frame numbers and counts follow from the step lengths, so changing a step or a wait
 * means working out the expected values again.
 */
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

// Records every hook it sees, with its name, into a shared journal.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  int Count(const std::string& s) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), s));
  }
  // Gives the position of the first match, or -1 if the line is absent. Since -1 is less than any
  // real position, a comparison of order needs a separate check that the line is there.
  int IndexOf(const std::string& s) const {
    auto it = std::find(lines.begin(), lines.end(), s);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
};

class Recorder : public Behaviour {
 public:
  // The journal is borrowed, not owned, and must outlive the recorder because OnDisable and
  // OnDestroy still write to it.
  Recorder(Journal* j, std::string tag) : _j(j), _tag(std::move(tag)) {}
  void Awake() override { _j->Add(_tag + ".Awake"); }
  void OnEnable() override { _j->Add(_tag + ".OnEnable"); }
  void Start() override { _j->Add(_tag + ".Start"); }
  void FixedUpdate() override { _j->Add(_tag + ".FixedUpdate"); }
  void Update() override { _j->Add(_tag + ".Update"); }
  void LateUpdate() override { _j->Add(_tag + ".LateUpdate"); }
  void OnDisable() override { _j->Add(_tag + ".OnDisable"); }
  void OnDestroy() override { _j->Add(_tag + ".OnDestroy"); }

 private:
  Journal* _j;
  std::string _tag;
};

// The journal outlives the engine, which tears objects down in TearDown.
class CoreTest : public SceneFixture {
 protected:
  Journal j;
};

TEST_F(CoreTest, HooksRunInFrameOrder) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>(&j, "a");
  // Awake and OnEnable run inside AddComponent, whereas Start waits for the first frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  j.lines.clear();
  engine->Step(0.02f);  // exactly one physics step
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  j.lines.clear();
  Destroy(a);
  EXPECT_EQ(j.lines.size(), 0u) << "destroy is deferred to the end of the frame";
  // A step of 0.01 s is too short for another physics step, so no FixedUpdate appears. The object
  // still gets its whole last frame before OnDisable and OnDestroy.
  engine->Step(0.01f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, BuildHoldsCreationStepsUntilTheTreeIsComplete) {
  engine->BeginBuild();
  GameObject* first = GameObject::Create("Director");
  first->AddComponent<Recorder>(&j, "director");
  GameObject* second = GameObject::Create("Camera");
  second->AddComponent<Recorder>(&j, "camera");
  GameObject* off = GameObject::Create("Off");
  // Switched off before it gets its component, so the end of the build must pass it over. Its
  // Awake comes with the first activation instead.
  off->SetActive(false);
  off->AddComponent<Recorder>(&j, "off");
  EXPECT_TRUE(j.lines.empty());
  engine->EndBuild();
  // Each object gets Awake and OnEnable together, in creation order, rather than all the Awakes
  // first.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"director.Awake", "director.OnEnable", "camera.Awake",
                                               "camera.OnEnable"}));
  j.lines.clear();
  off->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(CoreTest, DeactivationStopsFrameStepsAndReactivationDoesNotRecreate) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform);
  child->AddComponent<Recorder>(&j, "c");
  // One frame gets Start out of the way, so that a second Start or Awake after reactivation would
  // show up in the journal.
  StepFrames(1);
  j.lines.clear();
  parent->SetActive(false);
  // Switching the parent off makes the child inactive in the hierarchy but leaves the child's own
  // flag set, which is why it comes back with the parent.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  StepFrames(2);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnDisable"}));
  j.lines.clear();
  parent->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(CoreTest, RefsReadEmptyAfterDestroyAtFrameEnd) {
  GameObject* go = GameObject::Create("Target");
  Ref<GameObject> ref(go);
  auto* rec = go->AddComponent<Recorder>(&j, "x");
  (void)rec;
  // The lookup goes by base type and finds the Recorder, so this reference watches a component
  // while the others watch objects.
  Ref<Behaviour> cref(go->GetComponent<Behaviour>());
  GameObject* child = GameObject::Create("Child", &go->transform);
  Ref<GameObject> childRef(child);
  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  // The request is visible at once, although the object stays usable until the frame ends.
  EXPECT_TRUE(go->DestroyRequested());
  engine->Step(1.f / 60.f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(ref.Get(), nullptr);
}

// A sequence that notes the frame in which each wait ended.
class Waiter : public Behaviour {
 public:
  float wait = 1.f;
  std::vector<unsigned long long> resumedAt;
  // Each wait starts in the frame where the one before ended, so the delays add up frame by frame.
  // Several runs on one Waiter share resumedAt, and its growth is then the sum over all of them.
  Sequence Run(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await Wait(seconds);
      resumedAt.push_back(Time::FrameCount());
    }
  }
};

struct WaitCase {
  float fps;
  float seconds;
  std::vector<unsigned long long> frames;  // frames in which each of three waits ends
};

class WaitTimingTest : public SceneFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, WaitEndsInFirstFrameWhoseTimeHasPassed) {
  const WaitCase& c = GetParam();
  GameObject* go = GameObject::Create("W");
  auto* w = go->AddComponent<Waiter>();
  w->StartSequence(w->Run(c.seconds, 3));  // started before frame 1, at time 0
  // 200 frames cover the longest case, whose third wait ends in frame 180.
  StepFrames(200, 1.f / c.fps);
  EXPECT_EQ(w->resumedAt, c.frames);
}

// A wait takes the first whole number of frames that covers it, and the next one counts from
// there. At 60 fps, 0.02 s needs two frames (0.033 s), giving 2, 4, 6 with no time carried over. A
// zero wait still costs one frame.
INSTANTIATE_TEST_SUITE_P(Rates, WaitTimingTest,
                         ::testing::Values(WaitCase{60.f, 1.f, {60, 120, 180}},  //
                                           WaitCase{25.f, 1.f, {25, 50, 75}},    //
                                           WaitCase{60.f, 0.02f, {2, 4, 6}},     // 1/60 < 0.02
                                           WaitCase{25.f, 0.02f, {1, 2, 3}},     // 0.04 covers it
                                           WaitCase{60.f, 0.f, {1, 2, 3}}));     // never the same frame

TEST_F(CoreTest, DelayedCallsFireOnceAtTheirTime) {
  GameObject* go = GameObject::Create("I");
  auto* b = go->AddComponent<Waiter>();
  std::vector<unsigned long long> fired;
  b->Invoke([&] { fired.push_back(Time::FrameCount()); }, 0.5f);
  b->Invoke([&] { fired.push_back(Time::FrameCount()); }, 0.1f);
  StepFrames(60, 1.f / 25.f);
  // A frame lasts 0.04 s, so 0.1 s is covered in frame 3 (0.12 s) and 0.5 s in frame 13 (0.52 s).
  // The calls fire in order of time, not of request, and the remaining frames show that neither
  // repeats.
  EXPECT_EQ(fired, (std::vector<unsigned long long>{3, 13}));
}

TEST_F(CoreTest, SequencesEndWithTheirOwner) {
  GameObject* go = GameObject::Create("S");
  auto* w = go->AddComponent<Waiter>();
  w->StartSequence(w->Run(0.1f, 100));
  // 0.35 s holds three waits of 0.1 s but not a fourth.
  StepSeconds(0.35f);
  EXPECT_EQ(w->resumedAt.size(), 3u);
  go->SetActive(false);
  // Deactivation takes the sequences off the count at once, without another frame.
  EXPECT_EQ(engine->RunningSequenceCount(), 0u);
  go->SetActive(true);
  StepSeconds(1.f);
  EXPECT_EQ(w->resumedAt.size(), 3u) << "a deactivated owner's sequence does not come back";

  GameObject* other = GameObject::Create("S2");
  auto* w2 = other->AddComponent<Waiter>();
  w2->StartSequence(w2->Run(0.1f, 100));
  Destroy(other);
  // Destruction waits for the end of the frame, so here one step is needed before the count drops.
  StepFrames(1);
  EXPECT_EQ(engine->RunningSequenceCount(), 0u);
}

// Stopping one owner's sequences, found by id among a crowd's (some already ended and cleared out
// of the list), ends exactly that owner's and leaves every other running.
TEST_F(CoreTest, StoppingAnOwnersSequencesEndsOnlyThose) {
  struct Case {
    const char* name;
    int perOwner;       // sequences each owner starts
    bool clearedFirst;  // an earlier owner's sequences ended and were cleared out before the stop
    bool byId;          // the target's first sequence stopped by id instead of all of its own
  } cases[] = {
      {"one each", 1, false, false},
      {"one each, the list shortened before", 1, true, false},
      {"two each", 2, false, false},
      {"two each, the list shortened before", 2, true, false},
      {"by id, one each, the list shortened before", 1, true, true},
      {"by id, two each", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target sits in the middle, with owners before and after it, so that stopping a wrong
    // neighbour on either side would show.
    constexpr int kOwners = 5, kTarget = 3;
    std::vector<Waiter*> owners;
    std::vector<SequenceId> firstIds;
    for (int k = 0; k < kOwners; ++k) {
      auto* w = GameObject::Create("W" + std::to_string(k))->AddComponent<Waiter>();
      owners.push_back(w);
      firstIds.push_back(0);
    }
    // Started owner by owner in turns, so that an owner's sequences are not side by side.
    for (int i = 0; i < c.perOwner; ++i)
      for (int k = 0; k < kOwners; ++k) {
        // A thousand waits of 0.1 s outlast the test, so a sequence ends here only by being
        // stopped.
        SequenceId id =
            owners[static_cast<size_t>(k)]->StartSequence(owners[static_cast<size_t>(k)]->Run(0.1f, 1000));
        if (i == 0) firstIds[static_cast<size_t>(k)] = id;
      }
    StepSeconds(0.25f);
    if (c.clearedFirst) {
      owners[0]->StopAllSequences();
      // The frame gives the engine the chance to clear the stopped sequences out of its list,
      // which moves the later ones to other positions before the target is looked up.
      StepFrames(1);
    }
    // Taken after the clearing, so with one sequence each and owner 0 stopped it is 4, and 3 once
    // the target is stopped.
    const size_t running = engine->RunningSequenceCount();
    if (c.byId)
      owners[kTarget]->StopSequence(firstIds[kTarget]);
    else
      owners[kTarget]->StopAllSequences();
    const size_t ended = c.byId ? 1u : static_cast<size_t>(c.perOwner);
    EXPECT_EQ(engine->RunningSequenceCount(), running - ended);
    // Growth is measured from the stop onward, because the owners' totals already include the
    // wakes before it.
    std::vector<size_t> before;
    for (Waiter* w : owners) before.push_back(w->resumedAt.size());
    StepSeconds(0.25f);
    std::vector<size_t> grew;
    for (int k = 0; k < kOwners; ++k)
      grew.push_back(owners[static_cast<size_t>(k)]->resumedAt.size() - before[static_cast<size_t>(k)]);
    // Owner 1 is left alone in each case, so its growth divided by its number of sequences gives
    // what one running sequence adds. The others are measured against that instead of a fixed
    // count.
    const size_t perSequence = grew[1] / static_cast<size_t>(c.perOwner);
    EXPECT_GT(perSequence, 0u);
    for (int k = 0; k < kOwners; ++k) {
      SCOPED_TRACE(k);
      size_t left = static_cast<size_t>(c.perOwner);
      // What each owner should have left: nothing for a cleared owner 0, nothing for a target
      // stopped whole, one fewer for a target stopped by id. With two each and a stop by id, the
      // target keeps one and grows by perSequence.
      if (k == 0 && c.clearedFirst) left = 0;
      if (k == kTarget) left = c.byId ? left - 1 : 0;
      EXPECT_EQ(grew[static_cast<size_t>(k)], left * perSequence);
    }
    for (Waiter* w : owners) Destroy(w->gameObject);
    StepFrames(1);
    EXPECT_EQ(engine->RunningSequenceCount(), 0u);
  }
}

// Updates by creation order, one step each frame, whatever joins or leaves the frame lists.
class Stepper : public Behaviour {
 public:
  // The log is borrowed and shared by all steppers of a case, so the order of its entries is the
  // order of the updates.
  Stepper(std::vector<int>* log, int n, bool empty) : _log(log), _n(n), _empty(empty) {}
  void Update() override {
    // Logged before leaving, so an empty stepper shows up exactly once, as -1, in its first frame.
    _log->push_back(_n);
    if (_empty) Behaviour::Update();  // leaves the frame step as one without a body does
  }

 private:
  std::vector<int>* _log;
  int _n;
  bool _empty;
};

// Makes a Stepper in its own frame step, once.
class Spawner : public Behaviour {
 public:
  Spawner(std::vector<int>* log, int n) : _log(log), _n(n) {}
  void Update() override {
    // Without this flag, each frame would add another stepper to the case.
    if (_done) return;
    _done = true;
    GameObject::Create("Late")->AddComponent<Stepper>(_log, _n, false);
  }

 private:
  std::vector<int>* _log;
  int _n;
  bool _done = false;
};

TEST_F(CoreTest, FrameStepsKeepCreationOrderAsBehavioursJoinAndLeave) {
  struct Case {
    const char* name;
    int empties;  // behaviours without a frame step, made among the others at once
  } cases[] = {
      {"a few leave", 3},
      {"more leave at once than are searched one by one", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> log;
    std::vector<GameObject*> made;
    // An empty one is made for each i, and a stepping one after it when i is even. With 3 empties
    // the first frame logs -1, 0, -1, -1, 2.
    for (int i = 0; i < c.empties; ++i) {
      made.push_back(GameObject::Create("E"));
      made.back()->AddComponent<Stepper>(&log, -1, true);
      if (i % 2 == 0) {
        made.push_back(GameObject::Create("S"));
        made.back()->AddComponent<Stepper>(&log, i, false);
      }
    }
    StepFrames(1);
    std::vector<int> first = log;
    log.clear();
    // A spawner joins; in its first step it makes one more, which steps from the next frame on.
    made.push_back(GameObject::Create("Spawner"));
    made.back()->AddComponent<Spawner>(&log, 1000);
    made.push_back(GameObject::Create("E2"));
    made.back()->AddComponent<Stepper>(&log, -1, true);
    made.push_back(GameObject::Create("After"));
    made.back()->AddComponent<Stepper>(&log, 2000, false);
    // The spawner logs nothing itself, and its new stepper is not yet due. With 3 empties the
    // frame reads 0, 2, -1, 2000.
    StepFrames(1);
    std::vector<int> second = log;
    log.clear();
    // Index 1 because index 0 holds the first empty one. This is the stepper with number 0.
    Destroy(made[1]);  // the first stepping one, gone at the end of the frame
    StepFrames(1);
    // The destroyed stepper may still update in its last frame, so that frame's log is thrown away
    // and the next one is judged.
    log.clear();
    StepFrames(1);
    std::vector<int> third = log;
    log.clear();

    std::vector<int> steppers, expectFirst;
    for (int i = 0; i < c.empties; ++i) {
      expectFirst.push_back(-1);
      if (i % 2 == 0) expectFirst.push_back(i);
      if (i % 2 == 0) steppers.push_back(i);
    }
    EXPECT_EQ(first, expectFirst);
    std::vector<int> expectSecond = steppers;
    expectSecond.push_back(-1);
    expectSecond.push_back(2000);
    EXPECT_EQ(second, expectSecond) << "one made during the frame steps from the next";
    // The destroyed first stepper is gone, and the spawned one comes last because it was created
    // last. With 3 empties this is 2, 2000, 1000.
    std::vector<int> expectThird(steppers.begin() + 1, steppers.end());
    expectThird.push_back(2000);
    expectThird.push_back(1000);
    EXPECT_EQ(third, expectThird);
    EXPECT_EQ(std::count(third.begin(), third.end(), -1), 0) << "no empty step comes back";
    for (GameObject* go : made) Destroy(go);
    // The spawned object is not in the list of made ones and has to be found by name, or it would
    // go on logging into the next case.
    Destroy(engine->FindObject("Late"));
    StepFrames(1);
    log.clear();
    StepFrames(1);
    EXPECT_TRUE(log.empty()) << "the destroyed leave the frame step";
  }
}

// Deactivating its own object from inside a sequence must end it safely.
class SelfStopper : public Behaviour {
 public:
  int after = 0;
  Sequence Run() {
    co_await Wait(0.1f);
    // This ends the sequence from inside its own running step. The engine must not free the
    // running coroutine here, because the next statement still uses it.
    gameObject->SetActive(false);
    ++after;  // the rest of this step still runs
    co_await Wait(0.1f);
    ++after;
  }
};

// Waits for its object to pass x = 1, and vouches in its own step for the answer it saw (or, with
// `lie`, claims "not yet" whatever it saw: the runner must believe it while nothing moved).
class Arrival : public Behaviour {
 public:
  bool arrived = false;
  bool lie = false;
  WaitHint hint;
  // Static with an untyped pointer, so that it can be handed to WaitUntil as a plain function
  // together with its object. Exactly x = 1 does not count as passed.
  static bool Passed(const void* self) {
    return static_cast<const Arrival*>(self)->transform->Position().x > 1.f;
  }
  Sequence Run() {
    co_await WaitUntil(&Arrival::Passed, this, &hint);
    arrived = true;
  }
  void Update() override {
    // The hint says that the answer was false at this version of the transform. An honest one sets
    // known only when the test failed, so a passed test leaves known false and the runner has to
    // ask for itself.
    hint.transform = transform;
    hint.falseAtVersion = transform->Version();
    hint.known = lie || !Passed(this);
  }
};

// Steps after the Arrival (created later) and before the sequences: moves the object on.
class Pusher : public Behaviour {
 public:
  // Any movement will do: it changes the transform's version after the Arrival has stamped its
  // hint, which makes the hint out of date.
  void Update() override { transform->Translate({1.f, 0.f, 0.f}, false); }
};

TEST_F(CoreTest, AHintedWaitIsTestedOnlyOnceItsTransformMovedSinceTheHint) {
  struct Case {
    const char* name;
    bool lie;
    bool pushed;
    bool arrived;
  } cases[] = {
      {"an honest hint", false, false, true},
      {"a false hint, nothing moved since: believed", true, false, false},
      {"a false hint, moved since: tested", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("Arrival");
    // The object starts beyond x = 1, so the condition holds from the beginning, and whether the
    // wait ends depends only on whether the runner tests it.
    go->transform.SetPosition({2.f, 0.f, 0.f});
    auto* a = go->AddComponent<Arrival>();
    a->lie = c.lie;
    // Added after the Arrival so that its update runs later in the same frame. In the other order,
    // the hint would be stamped after the move and would still count as current.
    if (c.pushed) go->AddComponent<Pusher>();
    a->StartSequence(a->Run());
    StepFrames(3);
    EXPECT_EQ(a->arrived, c.arrived);
    Destroy(go);
    StepFrames(1);
  }
}

TEST_F(CoreTest, SequenceThatDeactivatesItsOwnerEndsCleanly) {
  auto* s = GameObject::Create("X")->AddComponent<SelfStopper>();
  s->StartSequence(s->Run());
  StepSeconds(1.f);
  // The first increment runs after the deactivation, in the same step. The wait that follows never
  // resumes, so the count stays at 1.
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(engine->RunningSequenceCount(), 0u);
}

TEST_F(CoreTest, TimeScaleZeroHoldsGameTimeButNotRealTime) {
  auto* w = GameObject::Create("T")->AddComponent<Waiter>();
  w->StartSequence(w->Run(0.5f, 1));
  engine->time.timeScale = 0.f;
  // Two seconds would be ample for the 0.5 s wait if it followed real time.
  StepSeconds(2.f);
  EXPECT_TRUE(w->resumedAt.empty());
  EXPECT_NEAR(engine->time.unscaledTime, 2.0, 0.02);
  engine->time.timeScale = 1.f;
  // The wait still needs its full 0.5 s of game time, which 0.6 s covers.
  StepSeconds(0.6f);
  EXPECT_EQ(w->resumedAt.size(), 1u);
}

TEST_F(CoreTest, FrameTimeIsCappedAtAThirdOfASecond) {
  // A long stall must not reach the game as one huge step: 5 s is cut to a third of a second.
  engine->Step(5.f);
  EXPECT_FLOAT_EQ(engine->time.deltaTime, 1.f / 3.f);
}

TEST_F(CoreTest, ParentingKeepsOrResetsTheWorldPose) {
  GameObject* p = GameObject::Create("P");
  p->transform.SetPosition({10, 0, 0});
  p->transform.SetLocalScale({2, 2, 2});
  p->transform.SetRotation(AngleAxis(90, kUp));
  GameObject* c = GameObject::Create("C");
  c->transform.SetPosition({10, 0, 5});

  // Keeping the world pose means working out a new local one. Under a parent scaled by 2 and
  // turned 90°, the local scale becomes 0.5 and the offset of 5 along z becomes 2.5 along local
  // -x.
  c->transform.SetParent(&p->transform, true);
  Vec3 wp = c->transform.Position();
  EXPECT_NEAR(wp.x, 10, 1e-4);
  EXPECT_NEAR(wp.z, 5, 1e-4);
  EXPECT_NEAR(c->transform.LossyScale().x, 1, 1e-4);

  GameObject* d = GameObject::Create("D");
  d->transform.SetLocalPosition({0, 0, 1});
  // Without keeping the pose, the local values stay as they are and the object moves in the world.
  d->transform.SetParent(&p->transform, false);
  Vec3 dp = d->transform.Position();  // local (0,0,1) scaled 2, turned 90° about up: +x
  EXPECT_NEAR(dp.x, 12, 1e-4);
  EXPECT_NEAR(dp.z, 0, 1e-4);
}

TEST_F(CoreTest, ChildLookupByPath) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* content = GameObject::Create("Content", &root->transform);
  GameObject* attr = GameObject::Create("Attribute", &content->transform);
  GameObject* box = GameObject::Create("UpgradeBox", &attr->transform);
  EXPECT_EQ(root->Find("Content/Attribute/UpgradeBox"), box);
  EXPECT_EQ(root->Find("Content/Attribute"), attr);
  // A missing part in the middle fails the whole path, even though an UpgradeBox exists elsewhere
  // in the tree.
  EXPECT_EQ(root->Find("Content/Missing/UpgradeBox"), nullptr);
  EXPECT_EQ(root->Find(""), nullptr);
  // The content has a single sibling level, so index 3 is out of range: the answer is null plus a
  // log line, not a crash.
  EXPECT_EQ(root->transform.GetChild(3), nullptr);
  EXPECT_GE(LogCount("out of range"), 1);
}

TEST_F(CoreTest, TagSearchFindsActiveObjectsOnly) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  for (GameObject* g : {a, b, c}) g->SetTag("Obstacle");
  b->SetActive(false);
  EXPECT_EQ(engine->FindGameObjectsWithTag("Obstacle"), (std::vector<GameObject*>{a, c}));
  // Changing the tag takes effect in the next search, without a frame in between.
  a->SetTag("Untagged");
  EXPECT_EQ(engine->FindGameObjectsWithTag("Obstacle"), (std::vector<GameObject*>{c}));
}

TEST_F(CoreTest, SceneLoadsReplaceTheActiveSceneAndKeepSurvivors) {
  Engine::RegisterScene("One", [&] { GameObject::Create("InOne")->AddComponent<Recorder>(&j, "one"); });
  Engine::RegisterScene("Two", [&] { GameObject::Create("InTwo")->AddComponent<Recorder>(&j, "two"); });
  engine->LoadSceneNow("One");
  // Created after the load, so it belongs to scene One and would go with it if it were not marked
  // to survive.
  GameObject* keeper = GameObject::Create("Keeper");
  engine->DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);
  EXPECT_EQ(engine->ActiveSceneName(), "One");
  engine->LoadScene("Two");
  EXPECT_EQ(engine->ActiveSceneName(), "One") << "a load happens at the end of the frame";
  StepFrames(1);
  EXPECT_EQ(engine->ActiveSceneName(), "Two");
  EXPECT_EQ(engine->FindObject("InOne"), nullptr);
  EXPECT_NE(engine->FindObject("InTwo"), nullptr);
  EXPECT_TRUE(keep);
  // Checked first because a missing line gives -1, which would satisfy the order test below.
  // Together they show that the old scene is torn down before the new one wakes.
  EXPECT_GE(j.IndexOf("one.OnDestroy"), 0);
  EXPECT_LT(j.IndexOf("one.OnDestroy"), j.IndexOf("two.Awake"));
}

TEST_F(CoreTest, BackgroundLoadReportsProgressAndHoldsActivation) {
  Engine::RegisterScene("Far", [] { GameObject::Create("FarThing"); });
  auto op = engine->LoadSceneAsync("Far");
  op->allowSceneActivation = false;
  float last = -1.f;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    // Progress may stand still while the load is held but must not fall back.
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  // Held loads stop at 0.9, and the rest belongs to activation. Waiting for 1.0 before allowing
  // activation would therefore wait forever.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine->FindObject("FarThing"), nullptr);
  op->allowSceneActivation = true;
  StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine->ActiveSceneName(), "Far");
  EXPECT_NE(engine->FindObject("FarThing"), nullptr);
}

// A scene of two preparation steps and three build steps, each leaving a mark in the journal.
class StagedLoadTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Engine::RegisterScene("Now", [] { GameObject::Create("NowThing"); });
    // A small running scene gives the tests something that must stay visible and active while the
    // staged one is prepared and built.
    engine->LoadSceneNow("Now");
    Engine::RegisterScenePreparation("Staged", {[this] { j.Add("prep1"); }, [this] { j.Add("prep2"); }});
    Engine::RegisterScene(
        "Staged",
        std::vector<Engine::SceneStep>{[this] {
                                         j.Add("build1");
                                         GameObject::Create("StagedRoot")->AddComponent<Recorder>(&j, "root");
                                       },
                                       [this] {
                                         j.Add("build2");
                                         GameObject* root = nullptr;
                                         // The root made by the step before is looked up through
                                         // the active scene's id, which during a build step must
                                         // mean the scene being built, not the one on screen.
                                         for (GameObject* g : engine->Roots(engine->ActiveSceneId()))
                                           if (g->name == "StagedRoot") root = g;
                                         // The steps build into their own scene, so they can find their own
                                         // roots.
                                         if (!root) j.Add("root missing");
                                         // If the lookup failed, the child is still made, as a
                                         // root of its own, and the journal's "root missing" line
                                         // reports the failure.
                                         GameObject* child = GameObject::Create(
                                             "StagedChild", root ? &root->transform : nullptr);
                                         child->SetTag("Case");
                                         child->AddComponent<Recorder>(&j, "child");
                                       },
                                       [this] { j.Add("build3"); }});
  }
};

TEST_F(StagedLoadTest, StepsRunOneAFrameWithHonestProgressAndStayOutOfSight) {
  // Two preparation steps and three build steps.
  ASSERT_EQ(Engine::SceneStepCount("Staged"), 5u);
  auto op = engine->LoadSceneAsync("Staged");
  op->allowSceneActivation = false;
  EXPECT_TRUE(engine->SceneLoadPending());
  const std::vector<std::string> order = {"prep1", "prep2", "build1", "build2", "build3"};
  for (size_t i = 0; i < order.size(); ++i) {
    StepFrames(1);
    EXPECT_EQ(j.lines.back(), order[i]) << "one step a frame, in order";
    // The five steps share the first 0.9 equally: 0.18, 0.36, 0.54, 0.72, 0.9.
    EXPECT_NEAR(op->progress, 0.9f * static_cast<float>(i + 1) / 5.f, 1e-5f);
  }
  EXPECT_EQ(j.Count("root missing"), 0);
  EXPECT_EQ(j.Count("root.Awake"), 0) << "creation steps wait for activation";
  // Lookups by name and by tag, and the list of roots, must all leave the half-built scene out.
  EXPECT_EQ(engine->FindObject("StagedRoot"), nullptr);
  EXPECT_EQ(engine->FindWithTag("Case"), nullptr);
  for (GameObject* r : engine->AllRoots()) EXPECT_NE(r->name, "StagedRoot");
  EXPECT_EQ(engine->ActiveSceneName(), "Now");
  EXPECT_NE(engine->FindObject("NowThing"), nullptr);

  // Something built in the running scene meanwhile is created at once, not held with the load.
  GameObject::Create("Live")->AddComponent<Recorder>(&j, "live");
  EXPECT_EQ(j.Count("live.Awake"), 1);

  // All steps are done, so further frames change nothing until activation is allowed.
  StepFrames(3);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_FALSE(engine->SceneLoadPending());
  EXPECT_EQ(engine->ActiveSceneName(), "Staged");
  EXPECT_EQ(engine->FindObject("NowThing"), nullptr);
  EXPECT_NE(engine->FindObject("StagedChild"), nullptr);
  EXPECT_NE(engine->FindWithTag("Case"), nullptr);
  EXPECT_EQ(j.Count("root.Awake"), 1);
  EXPECT_EQ(j.Count("child.Awake"), 1);
  // Awake came with the activation, and Start follows in the child's first full frame.
  StepFrames(1);
  EXPECT_EQ(j.Count("child.Start"), 1);
}

TEST_F(StagedLoadTest, ALoadRequestedWhileAnotherIsPendingIsIgnored) {
  auto first = engine->LoadSceneAsync("Staged");
  // The refused request still returns an operation that can be read, but it will not become done,
  // so code waiting on it would wait without end.
  auto second = engine->LoadSceneAsync("Now");
  engine->LoadScene("Now");
  EXPECT_GE(LogCount("already pending"), 2);
  // More than enough for the five steps and the activation.
  StepFrames(8);
  EXPECT_TRUE(first->isDone);
  EXPECT_FALSE(second->isDone);
  EXPECT_EQ(engine->ActiveSceneName(), "Staged");
  EXPECT_EQ(j.Count("prep1"), 1) << "the scene was built once";

  // Both requests wait for the end of the same frame, and the second must not overwrite the first.
  engine->LoadScene("Now");
  engine->LoadScene("Staged");
  StepFrames(1);
  EXPECT_EQ(engine->ActiveSceneName(), "Now") << "the first immediate request wins too";
}

TEST_F(StagedLoadTest, AnImmediateLoadEndsABackgroundOneAndSkipsPreparation) {
  auto op = engine->LoadSceneAsync("Staged");
  op->allowSceneActivation = false;
  // Four frames run both preparations and the first two build steps, so the root and its child
  // already exist when the load is cut off.
  StepFrames(4);  // part of the build is done
  engine->LoadSceneNow("Now");
  EXPECT_FALSE(engine->SceneLoadPending());
  StepFrames(4);
  // The abandoned operation stays unfinished even after more frames.
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(j.Count("root.Awake"), 0) << "the half-built scene is dropped without creation steps";
  EXPECT_EQ(engine->ActiveSceneName(), "Now");
  for (GameObject* r : engine->AllRoots()) EXPECT_NE(r->name, "StagedRoot");

  j.lines.clear();
  // An immediate load runs all three build steps inside this one call and leaves out the
  // preparation.
  engine->LoadSceneNow("Staged");
  EXPECT_EQ(j.Count("prep1"), 0);
  EXPECT_EQ(j.Count("build3"), 1);
  EXPECT_EQ(j.Count("child.Awake"), 1);
}

TEST_F(CoreTest, TemplatesBuildFreshCopiesAndReportTheirRootPosition) {
  Assets::RegisterTemplate("Test/Thing", [&](GameObject& root) {
    root.transform.SetLocalPosition({1, 2, 3});
    GameObject::Create("Model", &root.transform)->AddComponent<Recorder>(&j, "model");
  });
  auto t = Assets::GetTemplate("Test/Thing");
  // The position is set by the template's own build function, so reading it means building the
  // tree while holding back Awake and OnEnable.
  Vec3 p = TemplateLocalPosition(t);
  EXPECT_EQ(p, Vec3(1, 2, 3));
  EXPECT_TRUE(j.lines.empty()) << "looking at a template runs none of its steps";
  GameObject* a = Instantiate(t);
  GameObject* b = Instantiate(t);
  EXPECT_NE(a, b);
  EXPECT_NE(a->Find("Model"), nullptr);
  // One Awake per copy, and none from the position lookup above.
  EXPECT_EQ(j.Count("model.Awake"), 2);
  EXPECT_EQ(Assets::GetTemplate("Test/Nothing"), nullptr);
  // A null template passes through Instantiate as a null object, so an unknown name needs no check
  // in between.
  EXPECT_EQ(Instantiate(Assets::GetTemplate("Test/Nothing")), nullptr);
}

TEST(RandomTest, BoundsAndDeterminism) {
  // Equal seeds give equal sequences only while both generators make the same draws in the same
  // order.
  RandomGenerator a(7), b(7);
  bool sawMax = false, sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    int ex = a.RangeExclusive(0, 3);
    EXPECT_EQ(ex, b.RangeExclusive(0, 3));
    ASSERT_GE(ex, 0);
    ASSERT_LT(ex, 3);
    int in = a.RangeInclusive(30, 59);
    // The result is not needed, but the draw is: leaving it out would put b out of step with a and
    // break the comparison in the next round.
    b.RangeInclusive(30, 59);
    ASSERT_GE(in, 30);
    ASSERT_LE(in, 59);
    sawMax |= in == 59;
    sawMin |= in == 30;
    float f = a.Range(-100.f, 100.f);
    b.Range(-100.f, 100.f);
    ASSERT_GE(f, -100.f);
    ASSERT_LE(f, 100.f);
  }
  // Both ends of the inclusive range must turn up. With 30 possible values, 20000 draws leave
  // practically no chance of missing one.
  EXPECT_TRUE(sawMax && sawMin);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.RangeExclusive(5, 5), 5);
}

}  // namespace

namespace {
TEST_F(CoreTest, TemplatesBuiltInsideASceneBuildAreCreatedWithTheScene) {
  Assets::RegisterTemplate("Test/Part", [&](GameObject& root) { root.AddComponent<Recorder>(&j, "part"); });
  engine->BeginBuild();
  GameObject::Create("First")->AddComponent<Recorder>(&j, "first");
  // Instantiate would normally run Awake at once, as with the copies in the earlier template test.
  // Inside a build the copy has to wait like everything else.
  Instantiate(Assets::GetTemplate("Test/Part"));
  EXPECT_TRUE(j.lines.empty());
  engine->EndBuild();
  EXPECT_EQ(j.IndexOf("first.Awake"), 0);
  // Greater than 0 proves two things: the line is present, since a missing one gives -1, and it
  // comes after the object made first.
  EXPECT_GT(j.IndexOf("part.Awake"), 0);
}
}  // namespace
