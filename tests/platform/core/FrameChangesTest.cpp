// What a frame does when its own hooks change what it walks: systems attached during a phase,
// behaviours made, destroyed or turned off during the frame steps, children moved or made during an
// activation. The engine walks these without copying them each frame; these cases pin down that the
// walks still see what they did when each list was copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

using Lines = std::vector<std::string>;

// The engine makes systems itself (from the engine alone), so they find their journal here.
Lines* g_lines = nullptr;

const char* const kPhases[] = {"input", "physics", "tweens", "draw", "end"};

// Notes each phase it takes part in as "<name>.<phase>", and each object it hears destroyed.
class Probe : public EngineSystem {
 public:
  void OnInput() override { Note("input"); }
  void OnPhysicsStep(float) override { Note("physics"); }
  void OnTweens(float, float) override { Note("tweens"); }
  void OnDraw() override { Note("draw"); }
  void OnEndFrame() override { Note("end"); }
  void OnObjectDestroyed(GameObject& go) override { Note(("gone " + go.name).c_str()); }

  // Runs inside the phase, after the note.
  std::function<void(const std::string& phase)> during;

 protected:
  explicit Probe(const char* name) : _name(name) {}

 private:
  void Note(const char* phase) {
    if (g_lines) g_lines->push_back(_name + "." + phase);
    if (during) during(phase);
  }
  std::string _name;
};

// Runs before the late one in every phase, once attached.
class EarlyProbe : public Probe {
 public:
  explicit EarlyProbe(Engine&) : Probe("early") {}
  int Order() const override { return -10; }
};

class LateProbe : public Probe {
 public:
  explicit LateProbe(Engine&) : Probe("late") {}
  int Order() const override { return 10; }
};

class FrameChangesTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    lines.clear();
    g_lines = &lines;
  }
  void TearDown() override {
    SceneFixture::TearDown();
    g_lines = nullptr;
  }

  Lines lines;
};

// A system attached inside a phase (its first use) sits out the rest of that walk and takes its
// place by order from the next phase on.
TEST_F(FrameChangesTest, ASystemAttachedDuringAPhaseJoinsFromTheNextPhaseInOrder) {
  for (size_t at = 0; at < std::size(kPhases); ++at) {
    const std::string phase = kPhases[at];
    SCOPED_TRACE(phase);
    TearDown();
    SetUp();
    LateProbe& late = engine->GetSystem<LateProbe>();
    late.during = [this, phase](const std::string& now) {
      if (now == phase) engine->GetSystem<EarlyProbe>();
    };
    engine->Step(0.02f);  // exactly one physics step
    Lines expected;
    for (size_t p = 0; p < std::size(kPhases); ++p) {
      if (p > at) expected.push_back(std::string("early.") + kPhases[p]);
      expected.push_back(std::string("late.") + kPhases[p]);
    }
    EXPECT_EQ(lines, expected);
    ASSERT_NE(engine->FindSystem<EarlyProbe>(), nullptr);
    lines.clear();
    engine->Step(0.02f);
    EXPECT_EQ(lines, (Lines{"early.input", "late.input", "early.physics", "late.physics", "early.tweens",
                            "late.tweens", "early.draw", "late.draw", "early.end", "late.end"}));
  }
}

// A walk that begins inside another (a scene loaded from an input hook unloads the old one) goes over
// the systems as they are then, the one just attached included; the outer walk keeps its own.
TEST_F(FrameChangesTest, AWalkBegunInsideAnotherSeesTheSystemJustAttached) {
  Engine::RegisterScene("FrameChangesNext", [] { GameObject::Create("Next"); });
  GameObject::Create("Old");
  LateProbe& late = engine->GetSystem<LateProbe>();
  bool done = false;
  late.during = [this, &done](const std::string& now) {
    if (now != "input" || done) return;
    done = true;
    engine->GetSystem<EarlyProbe>();
    engine->LoadSceneNow("FrameChangesNext");
  };
  engine->Step(0.01f);  // no physics step
  EXPECT_EQ(lines, (Lines{"late.input", "early.gone Old", "late.gone Old", "early.tweens", "late.tweens",
                          "early.draw", "late.draw", "early.end", "late.end"}));
}

// Notes its hooks, and runs an action from its frame step once.
class Actor : public Behaviour {
 public:
  Actor(Lines* lines, std::string name) : _lines(lines), _name(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (act) std::exchange(act, nullptr)();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::function<void()> act;

 private:
  void Note(const char* hook) { _lines->push_back(_name + "." + hook); }
  Lines* _lines;
  std::string _name;
};

struct FrameStepCase {
  const char* name;
  // What A does from its first frame step to B (made after A) and the scene.
  std::function<void(Lines* lines, Actor& b)> act;
  Lines sameFrame;  // from A's Update to the end of that frame
  Lines nextFrame;
};

TEST_F(FrameChangesTest, BehavioursMadeOrEndedDuringTheFrameStepsKeepTheirHookOrder) {
  const FrameStepCase cases[] = {
      {"make a behaviour",
       [](Lines* lines, Actor&) { GameObject::Create("C")->AddComponent<Actor>(lines, "c"); },
       {"a.Update", "c.Awake", "c.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"},
       {"c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
      {"destroy the next one",
       [](Lines*, Actor& b) { Destroy(b.gameObject); },
       {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"},
       {"a.Update", "a.LateUpdate"}},
      {"deactivate the next one",
       [](Lines*, Actor& b) { b.gameObject->SetActive(false); },
       {"a.Update", "b.OnDisable", "a.LateUpdate"},
       {"a.Update", "a.LateUpdate"}},
      {"disable the next one and enable it again",
       [](Lines*, Actor& b) {
         b.SetEnabled(false);
         b.SetEnabled(true);
       },
       {"a.Update", "b.OnDisable", "b.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"},
       {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
  };
  for (const FrameStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* a = GameObject::Create("A")->AddComponent<Actor>(&lines, "a");
    auto* b = GameObject::Create("B")->AddComponent<Actor>(&lines, "b");
    engine->Step(0.01f);  // starts
    lines.clear();
    a->act = [this, b, &c] { c.act(&lines, *b); };
    engine->Step(0.01f);
    EXPECT_EQ(lines, c.sameFrame);
    lines.clear();
    engine->Step(0.01f);
    EXPECT_EQ(lines, c.nextFrame);
  }
}

// Runs an action from its OnEnable, once.
class OnEnableDoes : public Behaviour {
 public:
  explicit OnEnableDoes(std::function<void()> fn) : _fn(std::move(fn)) {}
  void OnEnable() override {
    if (_fn) std::exchange(_fn, nullptr)();
  }

 private:
  std::function<void()> _fn;
};

// Activation walks the children its object had when it began, whatever the hooks do to the list: a
// child that moves itself out must not make the walk miss the sibling that takes its place.
TEST_F(FrameChangesTest, ActivationReachesTheChildrenItBeganWith) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* first = GameObject::Create("First", &parent->transform);
  GameObject* second = GameObject::Create("Second", &parent->transform);
  GameObject* third = GameObject::Create("Third", &parent->transform);
  second->AddComponent<Actor>(&lines, "second");
  third->AddComponent<Actor>(&lines, "third");
  first->AddComponent<OnEnableDoes>([this, parent, first] {
    first->transform.SetParent(nullptr, false);
    GameObject::Create("Made", &parent->transform)->AddComponent<Actor>(&lines, "made");
  });
  parent->SetActive(true);
  EXPECT_EQ(lines, (Lines{"made.Awake", "made.OnEnable", "second.Awake", "second.OnEnable", "third.Awake",
                          "third.OnEnable"}));
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->transform.Parent(), nullptr);
}

// The filling forms of the searches: the same answer as the returning ones, into a list they clear.
TEST_F(FrameChangesTest, SearchesIntoAListClearItAndMatchTheReturningOnes) {
  GameObject* a = GameObject::Create("A");
  a->SetTag("Prey");
  GameObject* b = GameObject::Create("B");
  b->SetTag("Prey");
  GameObject::Create("Child", &b->transform)->SetTag("Prey");
  GameObject* off = GameObject::Create("Off");
  off->SetTag("Prey");
  off->SetActive(false);
  std::vector<GameObject*> out{off, off, off, off, off};
  engine->FindGameObjectsWithTag("Prey", out);
  EXPECT_EQ(out, engine->FindGameObjectsWithTag("Prey"));
  EXPECT_EQ(out.size(), 3u);
  engine->FindGameObjectsWithTag("Nothing", out);
  EXPECT_TRUE(out.empty());
  out.assign(7, a);
  engine->AllRoots(out);
  EXPECT_EQ(out, engine->AllRoots());
  EXPECT_EQ(out, (std::vector<GameObject*>{a, b, off}));
}

}  // namespace
