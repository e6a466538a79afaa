/*
 * Runs small scenes through fixed frames and compares the exact sequence of trigger and pointer
 * callbacks with an expected list. Recorder components append to one string list owned by the
 * fixture, and Steps empties that list before advancing, so a comparison covers just the frames of
 * that call. The table-driven tests tear the engine down and set it up again for each row, build
 * the same scene, apply one change and then compare the next step. Order inside a list matters: a
 * pair reports to the earlier collider's side first, and pairs follow the order their colliders
 * were made. Pointer presses and releases report directly, without a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

using Lines = std::vector<std::string>;

// Writes "<label>+<other object>" on entry, "-" on exit, ".down"/".up" for presses.
class Recorder : public Behaviour {
 public:
  // The list is borrowed, not owned, so it must stay alive for as long as the component can
  // receive callbacks.
  Recorder(Lines* lines, std::string label) : _lines(lines), _label(std::move(label)) {}
  // The other object's name is read at the time of the call. The "object destroyed" row still
  // expects "W-F", so a destroyed object has to stay readable until its exits are delivered.
  void OnTriggerEnter(Collider& other) override { _lines->push_back(_label + "+" + other.gameObject->name); }
  void OnTriggerExit(Collider& other) override { _lines->push_back(_label + "-" + other.gameObject->name); }
  void OnMouseDown() override { _lines->push_back(_label + ".down"); }
  void OnMouseUp() override { _lines->push_back(_label + ".up"); }

 private:
  Lines* _lines;
  std::string _label;
};

// Runs an action from inside its own trigger-entry handler.
class OnEnter : public Behaviour {
 public:
  // The action receives this component as well as the other collider, so one table entry can act
  // on either side of the pair.
  explicit OnEnter(std::function<void(OnEnter&, Collider&)> fn) : _fn(std::move(fn)) {}
  // There is no guard against repeated runs: with two boxes inside W the action runs once for each
  // entry W hears, unless the first run silences W.
  void OnTriggerEnter(Collider& other) override { _fn(*this, other); }

 private:
  std::function<void(OnEnter&, Collider&)> _fn;
};

// Builds on the engine that SceneFixture sets up and adds named, recording objects and a way to
// read one batch of callbacks.
class TriggerTest : public SceneFixture {
 protected:
  // The Recorder is attached here, before anything the test adds itself. The caller adds the
  // collider, which keeps collider creation order, and with it the expected event order, visible
  // in each test.
  GameObject* Make(const std::string& name, Vec3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(pos);
    go->AddComponent<Recorder>(&lines, name);
    return go;
  }
  // Steps one physics step per frame and returns what was heard in those frames.
  Lines Steps(int n) {
    // Anything logged between two calls is dropped here, so a callback fired straight from a
    // test's change, outside a step, would not show up in the result.
    lines.clear();
    StepFrames(n, 0.02f);
    return lines;
  }

  Lines lines;  // outlives the engine's teardown
};

// act runs between two steps, and expect holds what the single step after it must report.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject* w, GameObject* f)> act;
  Lines expect;
};

// A trigger sphere W and a solid box F that has moved inside; then F or W goes in various ways.
TEST_F(TriggerTest, EntryOnceThenExitOnceHoweverThePairEnds) {
  // Rows that disable, destroy or alter just a collider expect both sides to hear the exit,
  // because both objects stay active. Rows that deactivate or destroy a whole object expect one
  // line, from the side that is left.
  const LeaveCase cases[] = {
      {"moves out",
       [](GameObject*, GameObject* f) {
         // At x 3 the unit box starts at 2.5, well outside the sphere's radius of 1.
         f->transform.SetPosition({3.f, 0.f, 0.f});
       },
       {"W-F", "F-W"}},
      {"moves out and back between steps",
       [](GameObject*, GameObject* f) {
         f->transform.SetPosition({3.f, 0.f, 0.f});
         // The query looks at the scene while F is away. F is back before the step, so neither the
         // query nor the brief absence may produce an exit.
         Physics::OverlapSphere({3.f, 0.f, 0.f}, 1.f);
         f->transform.SetPosition({0.7f, 0.f, 0.f});
       },
       {}},
      {"collider disabled",
       [](GameObject*, GameObject* f) { f->GetComponent<Collider>()->SetEnabled(false); },
       {"W-F", "F-W"}},
      {"collider off and on before the step",
       [](GameObject*, GameObject* f) {
         // Unlike a move out and back, switching the collider off ends the pair even though it
         // overlaps again by the next step. That step reports the exit first and then a new entry.
         f->GetComponent<Collider>()->SetEnabled(false);
         f->GetComponent<Collider>()->SetEnabled(true);
       },
       {"W-F", "F-W", "W+F", "F+W"}},
      {"object deactivated", [](GameObject*, GameObject* f) { f->SetActive(false); }, {"W-F"}},
      {"parent deactivated",
       [](GameObject*, GameObject* f) { f->transform.Parent()->gameObject->SetActive(false); },
       {"W-F"}},
      {"object destroyed", [](GameObject*, GameObject* f) { Destroy(f); }, {"W-F"}},
      {"collider destroyed",
       [](GameObject*, GameObject* f) { Engine::Current().Destroy(f->GetComponent<Collider>()); },
       {"W-F", "F-W"}},
      {"trigger destroyed", [](GameObject* w, GameObject*) { Destroy(w); }, {"F-W"}},
      {"trigger deactivated", [](GameObject* w, GameObject*) { w->SetActive(false); }, {"F-W"}},
      {"trigger turned solid",
       [](GameObject* w, GameObject*) { w->GetComponent<Collider>()->SetTrigger(false); },
       {"W-F", "F-W"}},
      {"trigger shrunk",
       [](GameObject* w, GameObject*) { w->GetComponent<SphereCollider>()->SetRadius(0.1f); },
       {"W-F", "F-W"}},
      {"layers ignored",
       [](GameObject*, GameObject*) { Physics::IgnoreLayerCollision(3, 9); },
       {"W-F", "F-W"}},
      {"layer changed",
       [](GameObject*, GameObject* f) {
         // Layers 3 and 9 still meet, so the exit can come only from looking up F's new layer.
         f->SetLayer(5);
         Physics::IgnoreLayerCollision(3, 5);
       },
       {"W-F", "F-W"}},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already called SetUp once, so the first pass discards that engine. Later rows
    // need the reset too: "layer changed" expects layers 3 and 9 to meet again after "layers
    // ignored" switched them off.
    TearDown();
    SetUp();
    GameObject* w = Make("W", {0.f, 0.f, 0.f});
    w->SetLayer(3);
    w->AddComponent<SphereCollider>(1.f)->SetTrigger(true);
    // The holder exists for the "parent deactivated" row, which reaches it through F's parent.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* f = Make("F", {3.f, 0.f, 0.f});
    f->transform.SetParent(&holder->transform);
    f->SetLayer(9);
    f->AddComponent<BoxCollider>(Vec3(1.f));
    EXPECT_EQ(Steps(1), Lines{});
    // The box is half a unit to each side, so its near face lies at x 0.2. That is inside radius 1
    // but outside the 0.1 that the "trigger shrunk" row sets.
    f->transform.SetPosition({0.7f, 0.f, 0.f});
    // W's collider was made first, so its line comes first.
    EXPECT_EQ(Steps(1), (Lines{"W+F", "F+W"}));
    EXPECT_EQ(Steps(2), Lines{}) << "still inside: nothing more";
    c.act(w, f);
    EXPECT_EQ(Steps(1), c.expect);
    EXPECT_EQ(Steps(2), Lines{}) << "an exit is reported once";
  }
}

TEST_F(TriggerTest, IgnoredLayersNeverTriggerUntilResumed) {
  Physics::IgnoreLayerCollision(3, 9);
  GameObject* w = Make("W", {0.f, 0.f, 0.f});
  w->SetLayer(3);
  w->AddComponent<SphereCollider>(1.f)->SetTrigger(true);
  GameObject* f = Make("F", {0.5f, 0.f, 0.f});
  f->SetLayer(9);
  f->AddComponent<SphereCollider>(0.5f);
  EXPECT_EQ(Steps(3), Lines{});
  // F's sphere reaches from x 0 to 1 and so touches the query ball at the origin. The query finds
  // both objects, the trigger included.
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.1f).size(), 2u) << "queries ignore the matrix";
  // The layers are given in the opposite order to the first call, which checks that the setting is
  // symmetric. Nothing has moved, so the entry must come from lifting the rule alone.
  Physics::IgnoreLayerCollision(9, 3, false);
  EXPECT_EQ(Steps(1), (Lines{"W+F", "F+W"}));
}

TEST_F(TriggerTest, TwoSolidsNeverTrigger) {
  // The two shapes overlap deeply: the box reaches x 1 and the sphere starts at -0.5. Silence
  // therefore comes from neither being a trigger.
  Make("A", {0.f, 0.f, 0.f})->AddComponent<BoxCollider>(Vec3(2.f));
  Make("B", {0.5f, 0.f, 0.f})->AddComponent<SphereCollider>(1.f);
  EXPECT_EQ(Steps(2), Lines{});
}

// The two lists are consecutive frames, which pins down when an exit arrives as well as whether it
// does.
struct HandlerCase {
  const char* name;
  std::function<void(OnEnter& self, Collider& other)> act;
  Lines firstFrame;
  Lines secondFrame;
};

// W's own entry handler changes the scene while the step's events are still being delivered.
TEST_F(TriggerTest, HandlersMayChangeTheSceneDuringDelivery) {
  // Destroying an object brings its exits within the same frame, while deactivating it or
  // disabling its collider brings them in the next. An object silenced midway misses its remaining
  // lines: once W deactivates itself on F1, F2 still hears W but W never hears F2. Disabling just
  // the collider leaves the entries already found in that step intact.
  const HandlerCase cases[] = {
      {"deactivate the other",
       [](OnEnter&, Collider& o) { o.gameObject->SetActive(false); },
       {"W+F1", "W+F2"},
       {"W-F1", "W-F2"}},
      {"destroy the other",
       [](OnEnter&, Collider& o) { Destroy(o.gameObject); },
       {"W+F1", "W+F2", "W-F1", "W-F2"},
       {}},
      {"deactivate itself",
       [](OnEnter& self, Collider&) { self.gameObject->SetActive(false); },
       {"W+F1", "F1+W", "F2+W"},
       {"F1-W", "F2-W"}},
      {"destroy itself",
       [](OnEnter& self, Collider&) { Destroy(self.gameObject); },
       {"W+F1", "F1+W", "F2+W", "F1-W", "F2-W"},
       {}},
      {"disable its collider",
       [](OnEnter& self, Collider&) { self.GetComponent<Collider>()->SetEnabled(false); },
       {"W+F1", "F1+W", "W+F2", "F2+W"},
       {"W-F1", "F1-W", "W-F2", "F2-W"}},
      {"add a collider to the other",
       [](OnEnter&, Collider& o) { o.gameObject->AddComponent<SphereCollider>(0.1f); },
       {"W+F1", "F1+W", "W+F2", "F2+W"},
       {"W+F1", "F1+W", "W+F2", "F2+W"}},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameObject* w = Make("W", {0.f, 0.f, 0.f});
    // Radius 2 takes in both boxes, which reach x 1 and -1. The boxes meet each other at x 0 but
    // are both solid, so they add no lines.
    w->AddComponent<SphereCollider>(2.f)->SetTrigger(true);
    // Added after W's Recorder, and the rows expect W's own "W+F1" line even when this handler
    // destroys W.
    w->AddComponent<OnEnter>(c.act);
    Make("F1", {0.5f, 0.f, 0.f})->AddComponent<BoxCollider>(Vec3(1.f));
    Make("F2", {-0.5f, 0.f, 0.f})->AddComponent<BoxCollider>(Vec3(1.f));
    EXPECT_EQ(Steps(1), c.firstFrame);
    EXPECT_EQ(Steps(1), c.secondFrame);
  }
}

// A crowd meets hundreds of pairs a step. Entries and exits still come pair by pair in the order
// the colliders were made (by the earlier collider, then the later), whatever order the crowd was
// placed in and however high the serials have run.
TEST_F(TriggerTest, ACrowdsPairsComeInTheOrderTheirCollidersWereMade) {
  // The filler has no Recorder, and its boxes are gone before the crowd is made, so what it leaves
  // behind is the advanced serials.
  GameObject* filler = GameObject::Create("Filler");
  for (int i = 0; i < 5000; ++i) filler->AddComponent<BoxCollider>(Vec3(0.1f));
  Destroy(filler);
  EXPECT_EQ(Steps(1), Lines{});

  constexpr int kCrowd = 40;  // 24 trigger spheres and 16 solid boxes, made in a mixed order
  struct Made {
    std::string name;
    bool trigger;
    GameObject* go;
  };
  std::vector<Made> made;
  for (int k = 0; k < kCrowd; ++k) {
    // 17 shares no factor with 40, so i takes each value from 0 to 39 once in a scattered order:
    // 0, 17, 34, 11 and so on. Names and positions thus disagree with creation order.
    const int i = (k * 17) % kCrowd;
    const bool trigger = i < 24;
    const std::string name = (trigger ? "T" : "S") + std::to_string(i);
    // The grid has five columns and eight rows a tenth apart, at most 0.4 by 0.7 across. Trigger
    // balls of radius 5 therefore overlap the whole crowd.
    GameObject* go = Make(name, {0.1f * static_cast<float>(i % 5), 0.f, 0.1f * static_cast<float>(i / 5)});
    if (trigger)
      go->AddComponent<SphereCollider>(5.f)->SetTrigger(true);
    else
      go->AddComponent<BoxCollider>(Vec3(1.f));
    made.push_back({name, trigger, go});
  }
  // Walks the pairs by creation order, the earlier collider outside and the later inside, and
  // writes both sides of each. Pairs of two solids are skipped throughout; solidsOnly also skips
  // pairs of two triggers, which stay together when just the solids leave.
  auto expected = [&made](bool solidsOnly, const char* sign) {
    Lines out;
    for (size_t i = 0; i < made.size(); ++i)
      for (size_t j = i + 1; j < made.size(); ++j) {
        if (!made[i].trigger && !made[j].trigger) continue;
        if (solidsOnly && made[i].trigger && made[j].trigger) continue;
        out.push_back(made[i].name + sign + made[j].name);
        out.push_back(made[j].name + sign + made[i].name);
      }
    return out;
  };
  const Lines entries = Steps(1);
  // Each pair writes two lines. 24 triggers make 276 pairs among themselves and 384 with the 16
  // solids, so 660 pairs give 1320 lines, above the 512 asked for here.
  ASSERT_GT(entries.size(), 2u * 256u) << "enough pairs to be a crowd";
  EXPECT_EQ(entries, expected(false, "+"));
  // The solids leave together, so the 384 mixed pairs end and the trigger pairs do not.
  for (const Made& m : made)
    if (!m.trigger) m.go->transform.SetPosition({200.f, 0.f, 0.f});
  EXPECT_EQ(Steps(1), expected(true, "-"));
}

TEST_F(TriggerTest, RigidBodyObjectHearsItsCollidersAndItsPartsNeverTriggerEachOther) {
  GameObject* body = Make("Body", {0.f, 0.f, 0.f});
  auto* rb = body->AddComponent<Rigidbody>();
  body->AddComponent<BoxCollider>(Vec3(0.5f))->SetTrigger(true);
  GameObject* zone = Make("Zone", {0.f, 0.f, 0.f});
  zone->transform.SetParent(&body->transform);
  auto* zoneCollider = zone->AddComponent<SphereCollider>(1.f);
  zoneCollider->SetTrigger(true);
  GameObject* hull = Make("Hull", {0.f, 0.f, 0.f});
  hull->transform.SetParent(&zone->transform);
  hull->AddComponent<BoxCollider>(Vec3(1.f));
  // The zone has no rigid body of its own; the one on its parent counts as its body.
  EXPECT_EQ(zoneCollider->AttachedRigidbody(), rb);
  EXPECT_EQ(Steps(2), Lines{}) << "parts of one body";

  GameObject* f = Make("F", {5.f, 0.f, 0.f});
  f->AddComponent<SphereCollider>(0.5f);
  EXPECT_EQ(f->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
  f->transform.SetPosition({0.4f, 0.f, 0.f});
  // Body's own trigger meets F and gives two lines. The zone gives three, since the zone, the
  // object holding its rigid body and F each hear it. The solid hull adds none.
  EXPECT_EQ(Steps(1), (Lines{"Body+F", "F+Body", "Zone+F", "Body+F", "F+Zone"}))
      << "the body's own collider is heard once; a solid part meeting a solid hears nothing";
}

struct ChangeCase {
  const char* name;
  std::function<void(GameObject* w, GameObject* f)> act;
  Lines expect;  // in the step after the change
};

// The lists by layer and of triggers follow each change as it happens, whether a trigger's layer
// meets only a few colliders (tested one by one) or a crowd (asked of the grid); a rigid body that
// arrives above a pair makes them parts of one thing at the next step.
TEST_F(TriggerTest, LayerKindAndBodyChangesCountFromTheNextStep) {
  // The state at the step decides here, not the path to it: F may visit an ignored layer, or the
  // trigger role may pass from W to F, without an exit or a second entry.
  const ChangeCase cases[] = {
      {"other moves to an ignored layer", [](GameObject*, GameObject* f) { f->SetLayer(5); }, {"W-F", "F-W"}},
      {"trigger moves to an ignored layer",
       [](GameObject* w, GameObject*) { w->SetLayer(5); },
       {"W-F", "F-W"}},
      {"other to an ignored layer and back",
       [](GameObject*, GameObject* f) {
         f->SetLayer(5);
         f->SetLayer(9);
       },
       {}},
      {"ignoring lifted after a move there",
       [](GameObject*, GameObject* f) {
         f->SetLayer(5);
         // The rule is lifted before any step sees F on layer 5, so the pair continues unbroken.
         Physics::IgnoreLayerCollision(3, 5, false);
       },
       {}},
      {"trigger made solid, the other a trigger",
       [](GameObject* w, GameObject* f) {
         w->GetComponent<Collider>()->SetTrigger(false);
         f->GetComponent<Collider>()->SetTrigger(true);
       },
       {}},
      {"both made solid",
       [](GameObject* w, GameObject*) { w->GetComponent<Collider>()->SetTrigger(false); },
       {"W-F", "F-W"}},
      {"a rigid body above both",
       [](GameObject* w, GameObject*) { w->transform.Parent()->gameObject->AddComponent<Rigidbody>(); },
       {"W-F", "F-W"}},
      {"a rigid body elsewhere",
       [](GameObject*, GameObject*) { GameObject::Create("R")->AddComponent<Rigidbody>(); },
       {}},
  };
  for (int crowd : {0, 60}) {
    for (const ChangeCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (crowd ? " (crowd)" : ""));
      TearDown();
      SetUp();
      Physics::IgnoreLayerCollision(3, 5);
      // Both objects' layers ignore 5, so the row that moves F and the row that moves W each end
      // the pair.
      Physics::IgnoreLayerCollision(9, 5);
      GameObject* holder = GameObject::Create("Holder");
      GameObject* w = Make("W", {0.f, 0.f, 0.f});
      // W and F share the holder so that a rigid body added to it covers both.
      w->transform.SetParent(&holder->transform);
      w->SetLayer(3);
      w->AddComponent<SphereCollider>(1.f)->SetTrigger(true);
      GameObject* f = Make("F", {0.7f, 0.f, 0.f});
      f->transform.SetParent(&holder->transform);
      f->SetLayer(9);
      f->AddComponent<BoxCollider>(Vec3(1.f));
      // Far away solids on the other's layer: past a few dozen, the trigger asks the grid.
      for (int k = 0; k < crowd; ++k) {
        // These boxes have no Recorder and stand two units apart from x 40 on, so they touch
        // neither W nor each other and change just the number of candidates.
        GameObject* g = GameObject::Create("G", nullptr);
        g->transform.SetPosition(
            {40.f + 2.f * static_cast<float>(k % 10), 0.f, 2.f * static_cast<float>(k / 10)});
        g->SetLayer(9);
        g->AddComponent<BoxCollider>(Vec3(1.f));
      }
      EXPECT_EQ(Steps(1), (Lines{"W+F", "F+W"}));
      c.act(w, f);
      EXPECT_EQ(Steps(1), c.expect);
      EXPECT_EQ(Steps(2), Lines{}) << "no news without change";
    }
  }
}

// The grid files each body in every cell it covers, in that cell's run of its layer: it follows a
// body that moves within its cells, grows, leaves and comes back, changes layer, or spans several
// cells (where it must still be met once). W is a trigger ball of radius 1 at the origin, on a cell
// edge; F a solid unit box at x 2.5, out of reach.
TEST_F(TriggerTest, GridFollowsABodyThatMovesGrowsReturnsChangesLayerOrSpansCells) {
  // F starts with its near face at x 2, one unit beyond the ball, so a row expecting an entry
  // depends on the grid having followed the change.
  const ChangeCase cases[] = {
      {"moves within its cells into reach",
       [](GameObject*, GameObject* f) {
         f->transform.SetPosition({1.2f, 0.f, 0.f});
       },
       {"W+F", "F+W"}},
      {"grows into reach",
       [](GameObject*, GameObject* f) { f->GetComponent<BoxCollider>()->SetSize(Vec3(4.f)); },
       {"W+F", "F+W"}},
      {"grows over four cells around it",
       [](GameObject*, GameObject* f) {
         // At size 20 the box covers -9.5 to 10.5 on both axes. However many cells that fills, one
         // pair of lines is expected.
         f->transform.SetPosition({0.5f, 0.f, 0.5f});
         f->GetComponent<BoxCollider>()->SetSize(Vec3(20.f));
       },
       {"W+F", "F+W"}},
      {"leaves, moves into reach, comes back",
       [](GameObject*, GameObject* f) {
         // The move happens while F is inactive, so it must be filed by its new position on
         // return, not by the one it left from.
         f->SetActive(false);
         f->transform.SetPosition({1.2f, 0.f, 0.f});
         f->SetActive(true);
       },
       {"W+F", "F+W"}},
      {"by the corner of the ball's box, touching",
       [](GameObject*, GameObject* f) {
         // The box's nearest corner is at 0.7, 0.7, about 0.99 from the centre and so just within
         // radius 1.
         f->transform.SetPosition({1.2f, 0.f, 1.2f});
       },
       {"W+F", "F+W"}},
      {"by the corner of the ball's box, just apart",
       [](GameObject*, GameObject* f) {
         // Now the corner is at 0.8, 0.8, about 1.13 away. The ball's bounding box still overlaps
         // F, so a test on bounds alone would wrongly report an entry.
         f->transform.SetPosition({1.3f, 0.f, 1.3f});
       },
       {}},
      {"to another layer it meets, then the ball grows to it",
       [](GameObject* w, GameObject* f) {
         f->SetLayer(4);
         // Radius 2.1 just passes F's near face at 2, so the ball finds F only if F is listed
         // under its present layer.
         w->GetComponent<SphereCollider>()->SetRadius(2.1f);
       },
       {"W+F", "F+W"}},
      {"to another layer and back, then the ball grows to it",
       [](GameObject* w, GameObject* f) {
         f->SetLayer(4);
         f->SetLayer(0);
         w->GetComponent<SphereCollider>()->SetRadius(2.1f);
       },
       {"W+F", "F+W"}},
  };
  for (int crowd : {0, 60}) {
    for (const ChangeCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (crowd ? " (crowd)" : ""));
      TearDown();
      SetUp();
      GameObject* w = Make("W", {0.f, 0.f, 0.f});
      w->AddComponent<SphereCollider>(1.f)->SetTrigger(true);
      GameObject* f = Make("F", {2.5f, 0.f, 0.f});
      f->AddComponent<BoxCollider>(Vec3(1.f));
      for (int k = 0; k < crowd; ++k) {
        GameObject* g = GameObject::Create("G", nullptr);
        g->transform.SetPosition(
            {40.f + 2.f * static_cast<float>(k % 10), 0.f, 2.f * static_cast<float>(k / 10)});
        g->AddComponent<BoxCollider>(Vec3(1.f));
      }
      EXPECT_EQ(Steps(1), Lines{});
      c.act(w, f);
      EXPECT_EQ(Steps(1), c.expect);
      EXPECT_EQ(Steps(2), Lines{}) << "no news without change";
    }
  }
}

// Gives the pointer tests their own suite name while reusing Make and the shared list.
class PointerTest : public TriggerTest {};

TEST_F(PointerTest, PressGoesToTheHitObjectAndReleaseToThePressedOne) {
  PhysicsWorld& world = PhysicsWorld::Current();
  GameObject* a = Make("A", {0.f, 0.f, 0.f});
  a->AddComponent<BoxCollider>(Vec3(1.f));
  // A second, disabled recorder on the same object: its label must not appear in the lists below.
  a->AddComponent<Recorder>(&lines, "A-off")->SetEnabled(false);
  GameObject* kid = Make("Kid", {0.f, 3.f, 0.f});
  kid->transform.SetParent(&a->transform);
  kid->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
  const Vec3 eye{0.f, 0.f, -10.f};

  // Cleared by hand because Steps is not used here; the callbacks come from the press and release
  // calls themselves.
  lines.clear();
  EXPECT_EQ(world.PointerPress(eye, {0.f, 0.f, 1.f}), a);
  EXPECT_EQ(lines, Lines{"A.down"});
  world.PointerRelease();
  EXPECT_EQ(lines, (Lines{"A.down", "A.up"})) << "released wherever the pointer is";
  EXPECT_EQ(world.PressedObject(), nullptr);

  lines.clear();
  // The direction is not of unit length. From z -10 it reaches y 3 at z 0, the centre of Kid, and
  // passes well above A.
  EXPECT_EQ(world.PointerPress(eye, Vec3(0.f, 3.f, 10.f)), kid) << "triggers take presses too";
  world.PointerRelease();
  EXPECT_EQ(lines, (Lines{"Kid.down", "Kid.up"}));

  lines.clear();
  EXPECT_EQ(world.PointerPress(eye, {1.f, 0.f, 0.f}), nullptr);
  // A release after a press that hit nothing must stay silent and not reach the object pressed
  // before.
  world.PointerRelease();
  EXPECT_EQ(lines, Lines{});

  world.PointerPress(eye, {0.f, 0.f, 1.f});
  Destroy(a);
  // StepFrames is called directly because Steps would clear the "A.down" line that the last check
  // still expects.
  StepFrames(1);
  world.PointerRelease();
  EXPECT_EQ(lines, Lines{"A.down"}) << "a destroyed object hears nothing";
}

}  // namespace
