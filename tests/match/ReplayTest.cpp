// Recorded matches: the file keeps every frame exactly and refuses damaged or foreign bytes without
// reading past them; a match played with touches plays out the same when watched; watching pays and
// records nothing, and a tap ends it; the ghost races the best Single run without touching it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match/Replay.h"
#include "match/ReplayGhost.h"
#include "match_ui/MenuManager.h"
#include "platform/app/InputRecorder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

// Builds one recorded frame by hand. The defaults describe a quiet frame, focused and without
// pointers or keys, so a test spells out only what differs from that.
RecordedFrame Frame(float dt, bool focused = true, std::vector<PointerInput> p = {},
                    std::vector<Key> k = {}) {
  RecordedFrame f;
  f.dt = dt;
  f.focused = focused;
  f.pointers = std::move(p);
  f.keys = std::move(k);
  return f;
}

// Takes plain coordinates so that a table of frames stays readable. The id is kept as given and
// may be negative.
PointerInput Pointer(PointerInput::Phase phase, int id, float x, float y) {
  return {phase, id, Vec2(x, y)};
}

// Compares with exact equality, floats included, because a recording that is even slightly off
// would steer a replayed match differently. Pointers and keys must also come in the same order
// within a frame. The track is not looked at here, since it is only stored approximately.
bool SameFrames(const std::vector<RecordedFrame>& a, const std::vector<RecordedFrame>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The time step is compared without a tolerance: 0.0213f has to come back as the very same
    // float.
    if (a[i].dt != b[i].dt || a[i].focused != b[i].focused || a[i].keys != b[i].keys) return false;
    if (a[i].pointers.size() != b[i].pointers.size()) return false;
    for (size_t j = 0; j < a[i].pointers.size(); ++j) {
      const PointerInput &p = a[i].pointers[j], &q = b[i].pointers[j];
      if (p.phase != q.phase || p.id != q.id || p.position != q.position) return false;
    }
  }
  return true;
}

// A small recording with a value in nearly every kind of field, used as the base that each test
// alters. It carries this build's version, so Replay::Read accepts it unless a test changes that.
// Its three frames are two quiet ones and one with a touch; the patched counts in the damage test
// are chosen around that three.
ReplayFile Sample() {
  ReplayFile f;
  f.version = Replay::BuildVersion();
  f.seed = 77;
  f.seedKnown = true;
  f.mode = "Single";
  f.map = 2;
  f.unlockedMaps = 3;
  f.playerName = "Tide";
  f.skin = "skin_blue";
  f.arrowSkin = "arrow_0";
  f.random[0] = 1;
  f.physicsCarry = 0.0125;
  f.score = 321;
  f.frames = {Frame(1.f / 60.f), Frame(1.f / 60.f),
              Frame(1.f / 60.f, true, {Pointer(PointerInput::Phase::Down, 0, 100.5f, 200.25f)})};
  // Each point is x, z, size and score. One has negative and fractional values, so the sign and
  // the rounding of the stored form are both exercised.
  f.track = {{1.f, 2.f, 3.f, 0}, {-4.5f, 6.25f, 3.5f, 12}};
  return f;
}

// 32-bit FNV-1a, worked out here separately from the encoder. It has to match the checksum that
// Decode expects, otherwise every sealed body would be refused for its checksum and the body
// checks would go untested.
uint32_t Fnv(std::string_view bytes) {
  uint32_t h = 2166136261u;
  // The cast to uint8_t matters where char is signed: a byte of 0x80 or above would otherwise be
  // sign-extended and alter the upper 24 bits as well.
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// The body with a checksum that fits it, so that only the body's own checks can refuse it.
std::string Sealed(std::string body) {
  const uint32_t h = Fnv(body);
  // The checksum goes last, low byte first, whatever the byte order of the machine.
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>(h >> (8 * i)));
  return body;
}

// Where the frame count sits: after the header's fixed fields and strings.
size_t FrameCountOffset(const ReplayFile& f) {
  // Each string counts as two bytes more than its text, so mode "Single" takes 2 + 6 = 8 bytes.
  // The sum repeats the layout that Encode writes and has to be changed along with it, or the
  // patched counts below land in some other field.
  return 4 + 1 + (2 + f.version.size()) + 8 + 1 + (2 + f.mode.size()) + 5 * 4 + (2 + f.playerName.size()) +
         (2 + f.skin.size()) + (2 + f.arrowSkin.size()) + 1 + (2 + f.rules.size()) + (2 + f.pilot.size()) +
         8 + 32 + 8 + 4 + 4;
}

}  // namespace

// Each case replaces only the frames of the sample, then goes through Encode and Decode. The cases
// sit at the places where a compact form can slip: run limits, a changed time step, a change of
// focus and a large number of events.
TEST(ReplayFileTest, EveryKindOfFrameComesBackExactly) {
  const float a = 1.f / 60.f, b = 0.0213f;
  std::vector<PointerInput> many;
  // Forty events with widely spread ids, up to 39 × 1000003 = 39000117, which still fits an int.
  for (int i = 0; i < 40; ++i)
    many.push_back(Pointer(PointerInput::Phase::Move, i * 1000003, i * 1.5f, -i * 0.75f));
  struct Case {
    const char* what;
    std::vector<RecordedFrame> frames;
  } cases[] = {
      {"none", {}},
      {"a long quiet stretch (runs of at most 128)", std::vector<RecordedFrame>(1000, Frame(a))},
      {"the time step changes, then repeats",
       {Frame(a), Frame(b), Frame(b), Frame(a), Frame(0.f), Frame(0.f)}},
      {"the focus goes and comes back inside a quiet stretch",
       {Frame(a), Frame(a), Frame(a, false), Frame(a, false), Frame(a), Frame(a)}},
      {"every phase, odd fingers and positions",
       {Frame(a, true,
              {Pointer(PointerInput::Phase::Down, 0, 0.f, 0.f),
               Pointer(PointerInput::Phase::Move, -7, -1e6f, 3.3e-7f),
               Pointer(PointerInput::Phase::Up, 2147483647, 389.99f, 843.01f),
               Pointer(PointerInput::Phase::Cancel, -2147483647 - 1, 1.f, 2.f)})}},
      {"more pointer events in a frame than the lead byte counts",
       {Frame(a), Frame(a, true, many), Frame(a)}},
      {"keys, with and without pointers",
       {Frame(a, true, {}, {Key::Escape, Key::Other}),
        Frame(a, true, {Pointer(PointerInput::Phase::Down, 1, 5.f, 6.f)}, {Key::Space})}},
  };
  for (const Case& c : cases) {
    ReplayFile f = Sample();
    f.frames = c.frames;
    ReplayFile back;
    std::string why;
    // Stops the test at the first case that fails to decode, as the frames in back would mean
    // nothing after that.
    ASSERT_TRUE(ReplayFile::Decode(f.Encode(), back, &why)) << c.what << ": " << why;
    EXPECT_TRUE(SameFrames(back.frames, c.frames)) << c.what;
  }
  // The header and the track, once.
  ReplayFile f = Sample(), back;
  ASSERT_TRUE(ReplayFile::Decode(f.Encode(), back, nullptr));
  EXPECT_EQ(back.version, f.version);
  EXPECT_EQ(back.seed, 77u);
  EXPECT_EQ(back.mode, "Single");
  EXPECT_EQ(back.unlockedMaps, 3);
  EXPECT_EQ(back.playerName, "Tide");
  EXPECT_EQ(back.physicsCarry, f.physicsCarry);
  EXPECT_EQ(back.score, 321);
  ASSERT_EQ(back.track.size(), 2u);
  // Position and size are stored more coarsely than the frames, hence the tolerances; the score
  // must be exact.
  EXPECT_NEAR(back.track[1].x, -4.5f, 1.f / 64);
  EXPECT_NEAR(back.track[1].size, 3.5f, 0.01f);
  EXPECT_EQ(back.track[1].score, 12);
  // A quiet match stays small: 128 frames without input take one byte.
  ReplayFile quiet = Sample();
  // 7380 frames are 123 seconds at 60 a second. They make 58 runs of at most 128, and the limit is
  // 7380 / 128 + 1 = 58 bytes over the sample, whose own three frames, one with a touch, are
  // replaced here.
  quiet.frames.assign(7380, Frame(a));
  EXPECT_LT(quiet.Encode().size(), Sample().Encode().size() + 7380 / 128 + 1);
}

TEST(ReplayFileTest, DamagedBytesAreRefusedWithoutReadingPastThem) {
  const ReplayFile f = Sample();
  const std::string good = f.Encode();
  // Everything but the four checksum bytes, so that altered bodies can be sealed again.
  const std::string body = good.substr(0, good.size() - 4);
  std::string why;
  ReplayFile out;
  // Cut anywhere, even with a checksum that fits what is left.
  for (size_t n = 0; n < body.size(); ++n) {
    // With a fitting checksum the cut reaches the parser, which must notice by itself that bytes
    // run out. The line after it tries the same cut with no new checksum.
    EXPECT_FALSE(ReplayFile::Decode(Sealed(body.substr(0, n)), out, &why)) << "cut to " << n;
    EXPECT_FALSE(ReplayFile::Decode(good.substr(0, n), out, &why)) << "cut to " << n;
  }
  // A flipped bit anywhere breaks the checksum.
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    // Flips one bit, so the byte surely differs. Each FNV step can be undone, as the multiplier is
    // odd, so one changed body byte always changes the final hash. The last four rounds alter the
    // stored checksum instead.
    bad[i] = static_cast<char>(bad[i] ^ 0x10);
    EXPECT_FALSE(ReplayFile::Decode(bad, out, &why)) << "byte " << i;
  }
  // Counts that ask for more than is there, sealed so that the counts themselves are read.
  auto patched = [&](size_t at, uint32_t v) {
    // Works on a copy and writes the value low byte first, in the order the count is stored; the
    // copy is then sealed so that the checksum does not hide the result.
    std::string b = body;
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return Sealed(b);
  };
  const size_t frames = FrameCountOffset(f);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"a frame count of four billion", patched(frames, 0xffffffffu), "too many frames"},
      {"one frame more than there are", patched(frames, 4), ""},
      {"fewer frames than there are", patched(frames, 2), ""},
      {"no bytes", Sealed(""), "no recording"},
      {"another file's bytes", Sealed("PNG\x0d\x0a\x1a\x0a and so on"), "no recording"},
      {"bytes after the end", Sealed(body + "x"), "follow its end"},
  };
  // An empty reason is found in any text, so those two cases only require a refusal. In them the
  // reader goes wrong somewhere in the bytes after the frames, and which check notices it first is
  // left open.
  for (const Case& c : cases) {
    // Cleared so that a message left by the case before cannot satisfy this one.
    why.clear();
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, out, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
  // The undamaged bytes still decode into the same out object after all the refusals, so nothing
  // left in it by a failed attempt gets in the way.
  EXPECT_TRUE(ReplayFile::Decode(good, out, &why)) << why;
}

// Points the data directory at the fixture's own folder. The override is static and outlives a
// test, so TearDown takes it back before the base class cleans up.
class ReplayReadTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DataDirectory::SetOverride(dataDir);
  }
  void TearDown() override {
    DataDirectory::SetOverride({});
    SceneFixture::TearDown();
  }
};

TEST_F(ReplayReadTest, AnotherBuildsOrADamagedRecordingGetsALineAndIsNotUsed) {
  // Whole and correctly sealed, but with another version. This tells OtherBuild apart from
  // Damaged.
  ReplayFile other = Sample();
  other.version = Replay::BuildVersion() + "-old";
  ASSERT_TRUE(WriteFileAtomic(dataDir / "other.twr", other.Encode()));
  const std::string good = Sample().Encode();
  ASSERT_TRUE(WriteFileAtomic(dataDir / "cut.twr", good.substr(0, good.size() / 2)));
  ASSERT_TRUE(WriteFileAtomic(dataDir / "good.twr", good));
  { std::ofstream huge(dataDir / "huge.twr"); }
  // The block above has closed the file by now. Resizing makes it one byte larger than the limit
  // without the test having to build that much data.
  std::filesystem::resize_file(dataDir / "huge.twr", Replay::kMaxFileBytes + 1);

  ReplayFile out;
  std::string why;
  EXPECT_EQ(Replay::Read(dataDir / "absent.twr", out, &why), Replay::Load::Missing);
  EXPECT_EQ(LogCount("Recording"), 0) << "a first match has no recording yet: nothing to say";
  EXPECT_EQ(Replay::Read(dataDir / "other.twr", out, &why), Replay::Load::OtherBuild);
  EXPECT_NE(why.find(other.version), std::string::npos) << why;
  EXPECT_EQ(Replay::Read(dataDir / "cut.twr", out, &why), Replay::Load::Damaged);
  EXPECT_EQ(Replay::Read(dataDir / "huge.twr", out, &why), Replay::Load::Damaged);
  // One line each for other.twr, cut.twr and huge.twr. The absent file added none.
  EXPECT_EQ(LogCount("is not used"), 3);
  EXPECT_EQ(Replay::Read(dataDir / "good.twr", out, &why), Replay::Load::Ok);
  EXPECT_EQ(out.score, 321);
}

// Drives the recorder by hand in the order of the run loop: BeforeStep, the engine's step,
// AfterStep. First it records two frames, then it plays them back while the device pushes events
// of its own.
TEST(InputRecorderTest, RecordsFromTheNextFrameAndPlaysBackInPlaceOfTheDevice) {
  Engine engine;
  // Input is shared static state, so it is emptied here and again at the end to keep events from
  // leaking between tests.
  Input::Clear();
  // Begun inside a frame: that frame is not recorded, the next ones are.
  engine.Step(0.01f);
  InputRecorder::Begin();
  InputRecorder::AfterStep(0.01f);
  Input::PushPointer(Pointer(PointerInput::Phase::Down, 3, 10.f, 20.f));
  engine.Step(0.02f);
  InputRecorder::AfterStep(0.02f);
  std::vector<RecordedFrame> got;
  // The callback runs later, inside the AfterStep of the frame that is still to come, so got has
  // to live until then.
  InputRecorder::FinishAfterFrame([&got](std::vector<RecordedFrame> f) { got = std::move(f); });
  engine.Step(0.03f);
  InputRecorder::AfterStep(0.03f);
  EXPECT_FALSE(InputRecorder::Recording());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].dt, 0.02f);
  ASSERT_EQ(got[0].pointers.size(), 1u);
  EXPECT_EQ(got[0].pointers[0].id, 3);
  EXPECT_EQ(got[1].dt, 0.03f) << "the frame asked to finish is recorded too";

  // Playback: the device's press goes to the handler, the recorded events to the frame.
  int taps = 0;
  InputRecorder::Play(got, 2, [&taps] { ++taps; });
  EXPECT_EQ(InputRecorder::StepsPerFrame(), 2);
  Input::PushPointer(Pointer(PointerInput::Phase::Down, 9, 1.f, 1.f));
  // While playing, the recorded time step replaces the device's 0.5.
  EXPECT_EQ(InputRecorder::BeforeStep(0.5f), 0.02f);
  engine.Step(0.02f);
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].id, 3);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(InputRecorder::BeforeStep(0.5f), 0.03f);
  engine.Step(0.03f);
  EXPECT_TRUE(Input::Pointers().empty());
  // Past the end the device is back.
  EXPECT_EQ(InputRecorder::BeforeStep(0.5f), 0.5f);
  EXPECT_FALSE(InputRecorder::Playing());
  Input::PushPointer(Pointer(PointerInput::Phase::Down, 9, 1.f, 1.f));
  engine.Step(0.5f);
  EXPECT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(taps, 1);
  Input::Clear();
}

// Matches stepped the way the run loop steps them, with touches that steer the whirlpool.
class ReplayMatchTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    DataDirectory::SetOverride(dataDir);
  }
  void TearDown() override {
    // The recorder is static too. A test that stops early at a failed ASSERT could leave it
    // playing or recording, and the next test would start in that state.
    InputRecorder::StopPlaying();
    InputRecorder::Cancel();
    DataDirectory::SetOverride({});
    MatchFixture::TearDown();
  }

  void Step(float dt = 1.f / 60.f) {
    // BeforeStep may replace dt with the recorded step, so the engine and AfterStep must both get
    // the returned value. With plain dt a replay would drift away from its recording.
    const float step = InputRecorder::BeforeStep(dt);
    engine->Step(step);
    InputRecorder::AfterStep(step);
  }
  // A finger that circles the screen, lifting now and then; `frame` counts from the match's start.
  static void Touch(int frame) {
    const Vec2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.3f};
    // A cycle of 240 frames, 4 seconds at 60 a second: down at 0, a move on every third frame from
    // 3 to 198, up at 200, then no touch until the next cycle.
    const int phase = frame % 240;
    // The angle follows frame and not phase, so it carries on over a lift. One turn takes about
    // 571 frames, and each touch therefore steers through a different arc.
    const float a = static_cast<float>(frame) * 0.011f;
    const Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * 100.f;
    if (phase == 0) Input::PushPointer({PointerInput::Phase::Down, 0, centre});
    if (phase > 0 && phase < 200 && phase % 3 == 0) Input::PushPointer({PointerInput::Phase::Move, 0, at});
    if (phase == 200) Input::PushPointer({PointerInput::Phase::Up, 0, at});
  }
  // Plays `seconds` of the match on now, touching if asked; returns the frames stepped.
  int Play(float seconds, bool touch) {
    int n = 0;
    // The count starts at 0 on every call, so a touched stretch repeats exactly only when it
    // begins at the same point of the match.
    for (; n < static_cast<int>(seconds * 60.f); ++n) {
      if (touch) Touch(n);
      Step();
    }
    return n;
  }
  void PlayToTheEnd(bool touch) {
    // The limit of 8400 steps, 140 seconds, turns a match that never ends into a failure instead
    // of a hang. gm() is checked each time because there may be no match while a scene is loading.
    for (int n = 0; n < 140 * 60 && !(gm() && gm()->gameOver); ++n) {
      if (touch) Touch(n);
      Step();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(gm() && gm()->gameOver);
    Step();  // the recording ends after the frame that ended the match
  }
  // Sums up a match as text so that two runs compare with one EXPECT_EQ and a failure shows both.
  // Positions are written with std::to_string, so they are compared to six decimals, while the
  // rivals' scores are listed in ranking order.
  std::string State() const {
    std::string s;
    if (!gm() || !player()) return "none";
    const Vec3 p = player()->transform->Position();
    s += "player " + std::to_string(player()->score) + " at " + std::to_string(p.x) + "," +
         std::to_string(p.z);
    for (const auto& r : gm()->GameRanking) s += "; " + r.name + ":" + std::to_string(r.score);
    return s;
  }
  void LoadMatch(const std::string& mode) {
    // The mode and the seed have to be in place before the scene loads, so that whatever the match
    // draws while it is set up repeats as well.
    LocalData::SetGameMode(mode);
    engine->random.Seed(seed);
    engine->LoadSceneNow("Main");
  }
};

TEST_F(ReplayMatchTest, AWatchedMatchPlaysOutTheSameAndPaysAndRecordsNothing) {
  LoadMatch("Classic");
  PlayToTheEnd(true);
  const std::string played = State();
  ASSERT_TRUE(Replay::CanWatchLast());
  // Read after the match was paid and before watching, so any later difference would come from the
  // replay.
  const int gold = LocalData::curGold;
  const int shells = LocalData::mapCount;
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(Replay::LastPath(), kept));
  ASSERT_TRUE(std::filesystem::exists(Replay::BestPath("Classic")));

  // Other random draws in between: the replay starts from the recorded state all the same.
  engine->random.Seed(999);
  ASSERT_TRUE(Replay::WatchLast());
  Step();  // the match loads at the end of this frame
  EXPECT_TRUE(Replay::Replaying());
  EXPECT_EQ(InputRecorder::StepsPerFrame(), 2);
  // No touches are pushed here: the steering must come from the recording, and a press from the
  // device would end the watching. Each Step plays one recorded frame, as the helper does not act
  // on StepsPerFrame.
  PlayToTheEnd(false);
  EXPECT_EQ(State(), played);
  // Gives the end screen time to pay out and show its total before the gold is compared.
  StepSeconds(2.f);
  EXPECT_EQ(LocalData::curGold, gold) << "the match's gold was paid when it was played";
  EXPECT_EQ(LocalData::mapCount, shells);
  EXPECT_EQ(TextAt("ClassicMode/GameOver/Gold/GoldText"), std::to_string(gold)) << "nor counted twice";
  std::string after;
  ASSERT_TRUE(ReadWholeFile(Replay::LastPath(), after));
  EXPECT_EQ(after, kept) << "a replay is not recorded";
}

TEST_F(ReplayMatchTest, ATapWhileWatchingGoesHome) {
  LoadMatch("Single");
  PlayToTheEnd(true);
  ASSERT_TRUE(Replay::WatchLast());
  Step();
  // Well into the match, so the tap interrupts a running replay rather than one that is just
  // loading.
  Play(5.f, false);
  ASSERT_EQ(engine->ActiveSceneName(), "Main");
  Input::PushPointer({PointerInput::Phase::Down, 0, Vec2(50.f, 50.f)});
  Step();
  EXPECT_FALSE(InputRecorder::Playing());
  // The playback stops in the frame of the tap; the change of scene is only checked after one
  // more.
  Step();
  EXPECT_EQ(engine->ActiveSceneName(), "Home");
  EXPECT_FALSE(Replay::Replaying());
}

TEST_F(ReplayMatchTest, TheGhostRacesTheBestSingleRunAndChangesNothing) {
  // The best run: straight along x, a point a second.
  ReplayFile best = Sample();
  best.mode = "Single";
  best.track.clear();
  // Ten points a second: after 20 seconds i is 200, which gives x = 200 × 0.05 = 10 and a score of
  // 200 / 10 = 20. The 1201 points cover 120 seconds.
  for (int i = 0; i <= 1200; ++i) best.track.push_back({static_cast<float>(i) * 0.05f, 10.f, 3.f, i / 10});
  ASSERT_TRUE(WriteFileAtomic(Replay::BestPath("Single"), best.Encode()));

  auto run = [this](bool ghost) {
    // The old engine is destroyed before the new one is built. The assignment alone would
    // construct the second while the first is still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    LocalData::settingsData.ghost = ghost;
    LoadMatch("Single");
    // The first 3.05 seconds pass before the match clock runs, so this stops 20 seconds into the
    // match. Seed and touches are equal in both runs, which leaves the ghost as the only
    // difference.
    Play(3.05f + 20.f, true);
    return State();
  };
  const std::string without = run(false);
  EXPECT_EQ(ReplayGhost::Current(), nullptr);
  EXPECT_EQ(engine->FindObject("GhostScore"), nullptr);

  const std::string with = run(true);
  EXPECT_EQ(with, without) << "the ghost only swims along";
  ReplayGhost* ghost = ReplayGhost::Current();
  ASSERT_NE(ghost, nullptr);
  std::vector<Collider*> colliders;
  // With no collider, no rigidbody and no gameplay tag, the ghost gives the match nothing to bump
  // into or to find by tag.
  ghost->gameObject->GetComponentsInChildren<Collider>(colliders, true);
  EXPECT_TRUE(colliders.empty());
  EXPECT_EQ(ghost->gameObject->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(ghost->gameObject->Tag(), "Untagged");
  // 20 s into the match the best run was at x = 10 with 20 points.
  const Vec3 at = ghost->transform->Position();
  // The best run moves 0.5 units a second, so a tolerance of 0.1 allows the ghost to be 0.2
  // seconds early or late.
  EXPECT_NEAR(at.x, 10.f, 0.1f);
  EXPECT_NEAR(at.z, 10.f, 0.01f);
  EXPECT_EQ(ghost->Score(), 20);
  EXPECT_EQ(TextAt("SingleMode/GamePlay/Score/GhostTag/GhostScore"), "Ghost 20");

  // Classic has no ghost, whatever the switch says.
  engine.reset();
  engine = std::make_unique<Engine>();
  // The last run left the ghost switched on, so its absence here comes from the mode.
  LoadMatch("Classic");
  Step();
  EXPECT_EQ(ReplayGhost::Current(), nullptr);
}
