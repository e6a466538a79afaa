/*
 * Checks the objects that move or are placed around the player during a match: patrolling objects,
 * movers that loop through trigger bands, ships that circle a sun, and the scatterer that fills
 * the sea. The shared fixture makes a director whose start and gameOver flags are raised by hand,
 * and the tests read positions, headings and patrol points back from live objects after stepping
 * frames. Tests that steer a patrol usually run one frame first and only then set its place and
 * point, so that what the first frame did cannot disturb the measurement. Distances are worked out
 * from speed times frame length, so the frame length passed to each step matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "match/GameManager.h"
#include "match/MoveManager.h"
#include "match/ObstacleController.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

// Fifty frames of this length make one second, so a speed of 4 covers 0.08 units a frame.
constexpr float kStep = 0.02f;

// A director that never sets a match up: only its start and end flags are used.
class MoverTest : public SceneFixture {
 protected:
  // The base fixture must be up before the director is made in it. The match is left not started,
  // so a test that needs travel raises director->start itself.
  void SetUp() override {
    SceneFixture::SetUp();
    director = MakeIdleDirector("Classic", false);
  }

  // With the default range of 0 each draw returns the object's own coordinate, so the object gets
  // no distant point until a test sets one through Target.
  MoveManager* Object(Vec3 at, IsMove isMove = IsMove::yes, float range = 0.f) {
    GameObject* go = GameObject::Create("Thing");
    go->transform.SetPosition(at);
    auto* mm = go->AddComponent<MoveManager>();
    mm->isMove = isMove;
    mm->rangeX = mm->rangeZ = range;
    return mm;
  }
  // Keeps the patrol point where the test wants it: the patrol only draws again once it is reached.
  static void Target(MoveManager* mm, Vec3 at) { mm->cur_target = at; }

  GameManager* director = nullptr;
};

struct DrawCase {
  const char* name;
  const char* axis;
  float at;  // the object's coordinate on that axis; with a range of 0 it is the draw itself
  // True from 80 units off zero on either side: 80 and -80 are replaced, while -79.9 is kept.
  bool replaced;
};

class MovePosTest : public MoverTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(MovePosTest, FarDrawsComeBackAsAWholeNumberFrom30To59) {
  const DrawCase& c = GetParam();
  Vec3 at{0.f, 2.f, 0.f};
  (std::string(c.axis) == "X" ? at.x : at.z) = c.at;
  // No frame is stepped in this test: MovePos is called directly, and with a range of 0 its result
  // depends only on the coordinate set above.
  MoveManager* mm = Object(at, IsMove::no);
  const float r = mm->MovePos(c.axis, 0.f);
  if (c.replaced) {
    // The replacement does not keep the sign: a draw of -80 also comes back between 30 and 59.
    EXPECT_GE(r, 30.f);
    EXPECT_LE(r, 59.f);
    EXPECT_EQ(r, std::floor(r));
  } else {
    EXPECT_FLOAT_EQ(r, c.at);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, MovePosTest,
    ::testing::Values(DrawCase{"X85", "X", 85.f, true}, DrawCase{"XMinus80", "X", -80.f, true},
                      DrawCase{"X80", "X", 80.f, true}, DrawCase{"XMinus79_9", "X", -79.9f, false},
                      DrawCase{"X12", "X", 12.f, false}, DrawCase{"Z200", "Z", 200.f, true},
                      DrawCase{"ZMinus79_9", "Z", -79.9f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, ReplacementsCoverBothEndsAndOtherAxesGiveZero) {
  MoveManager* mm = Object({-90.f, 0.f, 40.f}, IsMove::no);
  std::set<float> seen;
  // At -90 each draw is replaced. Spread evenly, 900 draws give each of the 30 whole numbers about
  // 30 hits, so missing one is next to impossible.
  for (int i = 0; i < 900; ++i) seen.insert(mm->MovePos("X", 0.f));
  EXPECT_EQ(seen.size(), 30u);
  EXPECT_EQ(*seen.begin(), 30.f);
  EXPECT_EQ(*seen.rbegin(), 59.f);
  EXPECT_EQ(mm->MovePos("Y", 5.f), 0.f);
  // The axis name is matched by case: "x" gives 0 although the object's X of -90 would have been
  // replaced by 30 to 59.
  EXPECT_EQ(mm->MovePos("x", 0.f), 0.f);
  // A range draws around the object's own coordinate, both ends included.
  for (int i = 0; i < 50; ++i) {
    // 40 with a range of 3 stays between 37 and 43, well under 80, so no draw here is replaced.
    float z = mm->MovePos("Z", 3.f);
    EXPECT_GE(z, 37.f);
    EXPECT_LE(z, 43.f);
  }
  Vec3 p = mm->patrolPoint();
  EXPECT_EQ(p.y, 0.f) << "the patrol point keeps the object's height";
}

// Its own place is its patrol point: reached at once, so from its first test on a new point (its new
// place) is drawn every frame, after the frame's move.
TEST_F(MoverTest, WithNoRangeTheObjectReachesItsPointAtOnceAndDrawsAgain) {
  director->start = true;
  MoveManager* mm = Object({10.f, 1.f, -20.f}, IsMove::yes, 0.f);
  StepFrames(1);
  for (int i = 0; i < 3; ++i) {
    Vec3 before = mm->transform->Position();
    StepFrames(1);
    // Exact equality holds because the draw follows the move and a range of 0 returns the new
    // coordinates unchanged. A draw made before the move would lag one step behind.
    EXPECT_EQ(mm->cur_target, mm->transform->Position());
    EXPECT_NEAR(glm::distance(before, mm->transform->Position()), 4.f / 60.f, 1e-4f) << "and it keeps moving";
  }
}

struct FallCase {
  const char* name;
  float y;
  IsMove isMove;
  bool stays;
};

class FallOutTest : public MoverTest, public ::testing::WithParamInterface<FallCase> {};

// The director is never started here, so the height check must work before the match runs, and for
// patrolling and still objects alike. The limit itself counts as fallen: -30 goes, -29.9 stays.
TEST_P(FallOutTest, ObjectsAtMinus30OrLowerAreDeactivated) {
  MoveManager* mm = Object({5.f, GetParam().y, 5.f}, GetParam().isMove);
  StepFrames(2);
  EXPECT_EQ(mm->gameObject->ActiveSelf(), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallOutTest,
                         ::testing::Values(FallCase{"StillAbove", -29.9f, IsMove::no, true},
                                           FallCase{"AtTheLineStill", -30.f, IsMove::no, false},
                                           FallCase{"AtTheLinePatrolling", -30.f, IsMove::yes, false},
                                           FallCase{"FarBelow", -200.f, IsMove::no, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, AnObjectThatDoesNotPatrolNeverTurnsOrMoves) {
  director->start = true;
  // The range of 30 matters: a patrol draw would almost surely replace the point set below, so
  // finding that point unchanged shows that none was made.
  MoveManager* mm = Object({5.f, 0.f, 5.f}, IsMove::no, 30.f);
  Target(mm, {40.f, 0.f, 5.f});
  StepSeconds(1.f);
  EXPECT_EQ(mm->transform->Position(), Vec3(5.f, 0.f, 5.f));
  EXPECT_EQ(QuatAngle(mm->transform->Rotation(), Quat(1, 0, 0, 0)), 0.f);
  EXPECT_EQ(mm->cur_target, Vec3(40.f, 0.f, 5.f)) << "no patrol draws for it";
}

TEST_F(MoverTest, BeforeTheStartAPatrollingObjectTurnsButStaysPut) {
  MoveManager* mm = Object({0.f, 0.f, 0.f});
  StepFrames(1);
  Target(mm, {20.f, 0.f, 0.f});
  StepFrames(5);
  EXPECT_EQ(mm->transform->Position(), Vec3(0.f));
  // The object starts out facing +z, so facing +x proves a quarter turn was made although the
  // match has not started.
  EXPECT_NEAR(glm::dot(mm->transform->Forward(), kRight), 1.f, 1e-5f);
  director->start = true;
  // 30 frames of 0.02 seconds at 4 units a second make 2.4 units, far short of the point at 20, so
  // no new point is drawn on the way.
  StepFrames(30, kStep);
  EXPECT_NEAR(mm->transform->Position().x, 4.f * 30 * kStep, 1e-3f) << "4 units a second towards the point";
  // start stays true, so it is gameOver alone that must stop the object.
  director->gameOver = true;
  Vec3 stopped = mm->transform->Position();
  StepFrames(10, kStep);
  EXPECT_EQ(mm->transform->Position(), stopped);
}

// Degrees between the object's forward axis and the way to its patrol point.
double AimError(const MoveManager* mm) {
  // Worked in doubles and with atan2 of the cross and dot products, because the tests look for
  // errors of 0.01 degrees, where the cosine is too close to 1 for a float to tell apart. An
  // object exactly on its point reads as 0.
  const glm::dvec3 f(mm->transform->Forward());
  const glm::dvec3 to(mm->cur_target - mm->transform->Position());
  return std::atan2(glm::length(glm::cross(f, to)), glm::dot(f, to)) * 180.0 / 3.14159265358979;
}

// Heading straight at its point, an object keeps facing it over a leg of two minutes' travel (far
// from the origin, where each step's rounding leans the same way), and faces anew at once when
// pushed aside or given another point.
TEST_F(MoverTest, AStraightLegKeepsFacingItsPointAndAPushOrANewPointTurnsItAtOnce) {
  director->start = true;
  MoveManager* mm = Object({-34.9311f, 0.f, -78.1722f});
  mm->moveSpeed = 2.5f;
  StepFrames(1, 1.f / 60.f);
  // The first frame has already moved the object, so it is put back to begin the leg from the
  // chosen place.
  mm->transform->SetPosition({-34.9311f, 0.f, -78.1722f});
  Target(mm, {-46.634f, 0.f, 59.f});
  double worst = 0.0;
  // 3200 frames at 2.5 units a second cover about 133.3 of the leg's 137.7 units, which leaves
  // about 4.3 and keeps the point unreached.
  for (int frame = 0; frame < 3200; ++frame) {
    StepFrames(1, 1.f / 60.f);
    worst = std::max(worst, AimError(mm));
  }
  // Had the point been reached, the range of 0 would have drawn the object's own place and the
  // errors gathered above would say nothing about the leg.
  ASSERT_GT(glm::length(mm->cur_target - mm->transform->Position()), 1.5f) << "still on the leg";
  EXPECT_LT(worst, 0.01) << "degrees off the point";

  // With about 4.3 units to go, a push of 5 sideways swings the way to the point by over 40
  // degrees. One frame must make up all of it, so a gradual turn would fail.
  mm->transform->SetPosition(mm->transform->Position() + Vec3(5.f, 0.f, 0.f));
  StepFrames(1, 1.f / 60.f);
  EXPECT_LT(AimError(mm), 0.01) << "pushed aside";
  Target(mm, {-10.f, 0.f, 0.f});
  StepFrames(1, 1.f / 60.f);
  EXPECT_LT(AimError(mm), 0.01) << "a new point";
}

// Height is left out, since the object keeps its own height whatever the height of its point.
float LevelDistance(const Vec3& a, const Vec3& b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// A patrol of many legs, pushed aside now and then: each point is let go (a new one drawn) exactly
// in the frame whose step first brings the object over it, never before and never later, and the
// object faces the new point from the next step on.
TEST_F(MoverTest, EachPointIsLetGoInTheFrameItIsReachedAndTheNextOneFacedAtOnce) {
  director->start = true;
  MoveManager* mm = Object({3.f, 0.5f, -4.f}, IsMove::yes, 10.f);
  StepFrames(1, 1.f / 60.f);
  int legs = 0;
  bool faceNext = false;
  // One minute at 4 units a second is 240 units. Legs drawn within 10 on both axes are at most
  // about 14 long, which leaves ample room for the eight asked for at the end.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // The push comes before the step, so the step itself must notice if it put the object over its
    // point.
    if (frame % 500 == 250) mm->transform->SetPosition(mm->transform->Position() + Vec3(1.5f, 0.f, -2.f));
    // Copied before the step, because the step may replace cur_target and the distance must be
    // measured to the old point.
    const Vec3 point = mm->cur_target;
    StepFrames(1, 1.f / 60.f);
    const Vec3 at = mm->transform->Position();
    const float d = LevelDistance(at, point);
    // A pushed frame is left out: the push can bring the object over its point, and the one then
    // drawn is faced only on the following step.
    if (faceNext && frame % 500 != 250) {
      EXPECT_LT(AimError(mm), 0.01) << "the leg after a point";
    }
    faceNext = false;
    if (mm->cur_target != point) {
      ++legs;
      EXPECT_LE(d, 1.f + 1e-4f) << "let go only once over it";
      // A point drawn closer than this could be reached on the very next step and replaced before
      // the aim is read. From 1.5 units, a step of 4/60, about 0.07, cannot come within the reach
      // of 1.
      faceNext = LevelDistance(at, mm->cur_target) > 1.5f;
    } else {
      EXPECT_GT(d, 1.f - 1e-4f) << "over its point, it must draw the next one";
    }
    EXPECT_NEAR(at.y, 0.5f, 1e-5f) << "its height stays";
  }
  EXPECT_GE(legs, 8);
}

struct LevelCase {
  const char* name;
  direction dir;
  bool turnedParent;  // under a parent turned about the vertical and scaled
};

class StayLevelTest : public MoverTest, public ::testing::WithParamInterface<LevelCase> {};

// Turning only about the vertical, a patrolling object stays level whatever the height of its point
// and whatever turns and scales its parent about the vertical: up stays up, forward stays level,
// and going ahead it faces the level way to its point.
TEST_P(StayLevelTest, APointAboveOrBelowNeitherTiltsNorLiftsTheObject) {
  const LevelCase& c = GetParam();
  director->start = true;
  MoveManager* mm = Object({0.f, 1.f, 0.f});
  if (c.turnedParent) {
    GameObject* parent = GameObject::Create("Scatterer");
    parent->transform.SetPosition({4.f, 0.f, -3.f});
    parent->transform.SetEulerAngles({0.f, 40.f, 0.f});
    parent->transform.SetLocalScale(Vec3(2.f));
    mm->transform->SetParent(&parent->transform, true);
  }
  mm->_direction = c.dir;
  StepFrames(1, kStep);
  mm->transform->SetPosition({0.f, 1.f, 0.f});
  // The points lie 5 above and 5 below the object's height of 1, and more than 30 units away, so
  // the 60 frames end before either is reached.
  for (const Vec3 point : {Vec3(30.f, 6.f, 20.f), Vec3(-25.f, -4.f, 30.f)}) {
    Target(mm, point);
    for (int frame = 0; frame < 60; ++frame) {
      StepFrames(1, kStep);
      const Transform& t = *mm->transform;
      ASSERT_NEAR(t.Position().y, 1.f, 1e-4f);
      ASSERT_NEAR(glm::dot(t.Up(), kUp), 1.f, 1e-6f);
      ASSERT_NEAR(t.Forward().y, 0.f, 1e-6f);
    }
    // A sideways step changes the way to the point after the turn was made, so only an object
    // going ahead still faces its point exactly once the frame is over.
    if (c.dir == direction::forward) {
      const Vec3 level = mm->cur_target - mm->transform->Position();
      EXPECT_NEAR(glm::dot(mm->transform->Forward(), Normalized(Vec3(level.x, 0.f, level.z))), 1.f, 1e-6f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Movers, StayLevelTest,
                         ::testing::Values(LevelCase{"Ahead", direction::forward, false},
                                           LevelCase{"Right", direction::right, false},
                                           LevelCase{"Left", direction::left, false},
                                           LevelCase{"AheadUnderATurnedParent", direction::forward, true},
                                           LevelCase{"RightUnderATurnedParent", direction::right, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SideCase {
  const char* name;
  direction dir;
  Vec3 along;  // with the object facing +x
};

class TravelAxisTest : public MoverTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(TravelAxisTest, TheObjectTravelsAlongItsChosenAxis) {
  director->start = true;
  MoveManager* mm = Object({0.f, 0.f, 0.f});
  mm->_direction = GetParam().dir;
  mm->moveSpeed = 5.f;
  StepFrames(1, kStep);
  mm->transform->SetPosition(Vec3(0.f));
  Target(mm, {1000.f, 0.f, 0.f});  // far enough to look the same way for the whole test
  StepFrames(1, kStep);            // turns to face it
  // Read after the turning frame, which also moves the object, so that only travel along the
  // settled heading is measured.
  Vec3 from = mm->transform->Position();
  // Ten frames at 5 units a second cover 1 unit. Even sideways, against a point 1000 units off,
  // that swings the heading by only about 0.06 degrees.
  StepFrames(10, kStep);
  Vec3 d = mm->transform->Position() - from;
  EXPECT_NEAR(glm::length(d), 5.f * 10 * kStep, 1e-3f);
  EXPECT_NEAR(glm::dot(Normalized(d), GetParam().along), 1.f, 1e-3f);
}

// An unturned object has forward at +z and right at +x, so once it faces +x its right is -z and
// its left is +z.
INSTANTIATE_TEST_SUITE_P(Axes, TravelAxisTest,
                         ::testing::Values(SideCase{"Forward", direction::forward, {1.f, 0.f, 0.f}},
                                           SideCase{"Right", direction::right, {0.f, 0.f, -1.f}},
                                           SideCase{"Left", direction::left, {0.f, 0.f, 1.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- MoveLoop ---------------------------------------------------------------------------------

class MoveLoopTest : public MoverTest {
 protected:
  // A mover heading +z from inside a trigger band around z = 0; the restart line is at z = −20.
  MoveLoop* Mover(const std::string& bandTag, int dir = 0) {
    GameObject* band = GameObject::Create("Band");
    band->SetTag(bandTag);
    // The ship is created at the middle of the band, so it starts inside the trigger and the first
    // event that can matter is leaving it.
    band->AddComponent<BoxCollider>(Vec3(40.f, 10.f, 10.f))->SetTrigger(true);
    GameObject* line = GameObject::Create("DefaultPos");
    // The odd x and y of 99 show that a jump takes only z from the line: the ship must keep its
    // own 3 and 1.
    line->transform.SetPosition({99.f, 99.f, -20.f});
    GameObject* ship = GameObject::Create("Ship");
    ship->transform.SetPosition({3.f, 1.f, 0.f});
    ship->AddComponent<BoxCollider>(Vec3(1.f));
    auto* loop = ship->AddComponent<MoveLoop>();
    loop->defaultPos = &line->transform;
    loop->direction = dir;
    return loop;
  }
};

TEST_F(MoveLoopTest, LeavingAWallJumpsBackToTheRestartLineEvenBeforeTheStart) {
  MoveLoop* loop = Mover("Wall");
  float maxZ = -1000.f;
  bool jumped = false;
  // At 0.3 units a step the ship clears the band after about 19 steps, when its centre passes 5.5:
  // half the band's depth of 10 plus half the ship's 1. Forty steps leave room to spare.
  for (int i = 0; i < 40 && !jumped; ++i) {
    float before = loop->transform->Position().z;
    StepFrames(1, kStep);
    float z = loop->transform->Position().z;
    maxZ = std::max(maxZ, z);
    // The ship heads towards +z, so a smaller z can only come from the jump.
    if (z < before) {
      jumped = true;
      // The frame of the jump may also hold one ordinary step, hence the allowance of 15 × 0.02 =
      // 0.3.
      EXPECT_NEAR(z, -20.f, 15.f * kStep + 1e-3f);
    } else {
      EXPECT_NEAR(z - before, 15.f * kStep, 1e-4f) << "15 units a second along its forward";
    }
  }
  ASSERT_TRUE(jumped);
  EXPECT_GT(maxZ, 5.f) << "only once out of the band";
  EXPECT_EQ(loop->transform->Position().x, 3.f);
  EXPECT_EQ(loop->transform->Position().y, 1.f);
}

TEST_F(MoveLoopTest, LeavingAnyOtherTriggerChangesNothing) {
  MoveLoop* loop = Mover("Reef");
  StepFrames(40, kStep);
  // 40 steps make 12 units, well past the band's edge, so the trigger was left and the ship simply
  // went on.
  EXPECT_NEAR(loop->transform->Position().z, 40 * 15.f * kStep, 1e-3f);
}

TEST_F(MoveLoopTest, AnyOtherDirectionTravelsBackwards) {
  MoveLoop* loop = Mover("Reef", 1);
  StepFrames(10, kStep);
  // Ten steps back make 3 units, so the ship is still inside the band and no exit plays a part.
  EXPECT_NEAR(loop->transform->Position().z, -10 * 15.f * kStep, 1e-3f);
}

// --- ShipController ---------------------------------------------------------------------------

struct CircleCase {
  const char* name;
  Direction dir;
  Vec3 after;  // from (0, 0, 10) after a quarter turn around the origin
};

class ShipTest : public MoverTest, public ::testing::WithParamInterface<CircleCase> {};

// Up turns clockwise seen from above (forward towards right), Down the other way.
TEST_P(ShipTest, CirclesTheSunOnlyWhileTheMatchRuns) {
  GameObject* sun = GameObject::Create("Sun");
  GameObject* go = GameObject::Create("Ship");
  go->transform.SetPosition({0.f, 0.f, 10.f});
  auto* ship = go->AddComponent<ShipController>();
  // The sun is never placed, so it stands at the origin and the ship starts on a circle of radius
  // 10.
  ship->Sun = sun;
  ship->speed = 90.f;
  ship->direction = GetParam().dir;
  StepFrames(10, kStep);
  EXPECT_EQ(go->transform.Position(), Vec3(0.f, 0.f, 10.f)) << "not before the start";
  director->start = true;
  // The speed is in degrees a second: 50 frames of 0.02 seconds at 90 make exactly the quarter
  // turn that the cases expect.
  StepFrames(50, kStep);
  Vec3 p = go->transform.Position();
  EXPECT_NEAR(glm::distance(p, GetParam().after), 0.f, 1e-3f);
  // The ship starts facing +z, straight away from the sun. If it turns along with the circle it
  // still faces outwards, which is the direction of its new position.
  EXPECT_NEAR(glm::dot(go->transform.Forward(), Normalized(GetParam().after)), 1.f, 1e-4f)
      << "the ship turns with the circle";
  director->gameOver = true;
  StepFrames(10, kStep);
  EXPECT_EQ(go->transform.Position(), p);
}

INSTANTIATE_TEST_SUITE_P(Directions, ShipTest,
                         ::testing::Values(CircleCase{"Up", Direction::Up, {10.f, 0.f, 0.f}},
                                           CircleCase{"Down", Direction::Down, {-10.f, 0.f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- ObstacleController -----------------------------------------------------------------------

TemplatePtr Swallowable(const char* path, bool withModel, float y) {
  // The lambda runs later, when the template is built into an object, so it holds withModel and y
  // by value. Its renderer is given no material, so any material found afterwards was set by the
  // scatterer.
  return std::make_shared<const Template>(
      Template{path, [withModel, y](GameObject& root) {
                 root.transform.SetLocalPosition({1.f, y, 1.f});
                 if (withModel) GameObject::Create("Model", &root.transform)->AddComponent<MeshRenderer>();
               }});
}

TEST_F(MoverTest, TheScattererPlacesEachGroupOnceAndRecoloursAllButTheSpecials) {
  auto red = std::make_shared<const Material>();
  auto blue = std::make_shared<const Material>();
  GameObject* go = GameObject::Create("Obstacles");
  // The parent stands far from the origin, so the bounds checked below hold only for places
  // relative to it, not for places in the world.
  go->transform.SetPosition({500.f, 0.f, 500.f});
  auto* oc = go->AddComponent<ObstacleController>();
  oc->obstacleMaterials = {red, blue};
  oc->obstacles = {Swallowable("Test/Rock", true, 0.5f), Swallowable("Test/Buoy", false, 0.25f)};
  oc->bigFish = {Swallowable("Test/Shark", true, -1.f)};
  oc->special = {Swallowable("Test/Crate", true, 2.f)};
  StepFrames(1);
  // 200 obstacles, 15 big fish and 35 specials, all placed within the first frame.
  ASSERT_EQ(go->transform.ChildCount(), 250);
  std::map<std::string, int> counts;
  std::set<const Material*> used;
  for (Transform* t : go->transform.Children()) {
    const std::string& name = t->gameObject->name;
    ++counts[name];
    Vec3 p = t->LocalPosition();
    EXPECT_LE(std::fabs(p.x), 75.f);
    EXPECT_LE(std::fabs(p.z), 80.f);
    const float y = name == "Rock" ? 0.5f : name == "Buoy" ? 0.25f : name == "Shark" ? -1.f : 2.f;
    EXPECT_EQ(p.y, y) << "the template's own height";
    // Buoys have no Model child, so the scatterer must also cope with objects it cannot recolour.
    if (Transform* model = t->Find("Model")) {
      const Material* m = model->gameObject->GetComponent<MeshRenderer>()->material.get();
      if (name == "Crate") {
        EXPECT_EQ(m, nullptr) << "specials keep their look";
      } else {
        // Compared by address: the objects share the listed materials themselves, not copies of
        // them.
        EXPECT_TRUE(m == red.get() || m == blue.get());
        used.insert(m);
      }
    }
  }
  EXPECT_EQ(counts["Rock"] + counts["Buoy"], 200);
  // Each obstacle is picked from the two templates, and with 200 picks a fair choice practically
  // never leaves one out.
  EXPECT_GT(counts["Rock"], 0);
  EXPECT_GT(counts["Buoy"], 0);
  EXPECT_EQ(counts["Shark"], 15);
  EXPECT_EQ(counts["Crate"], 35);
  EXPECT_EQ(used.size(), 2u);
}

TEST_F(MoverTest, AnEmptyGroupIsSkipped) {
  GameObject* go = GameObject::Create("Obstacles");
  auto* oc = go->AddComponent<ObstacleController>();
  // obstacles, bigFish and the materials stay empty, so only the 35 specials may appear, and an
  // empty list must not stop the groups after it.
  oc->special = {Swallowable("Test/Crate", false, 0.f)};
  StepFrames(1);
  EXPECT_EQ(go->transform.ChildCount(), 35);
}

}  // namespace
