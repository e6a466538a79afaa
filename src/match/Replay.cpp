/*
 * Records a match as its starting state plus the input of each frame, and plays it back by
 * restoring that state and feeding the input in again. MatchBuilt decides which: a pending file is
 * played, otherwise the current state is noted and recording begins. MatchOver adds the results
 * and the ghost's track, and Keep writes the files. Between these calls the state lives in the
 * globals below, and a match number ties each ReplayTrack to its own match. Encode and Decode must
 * agree field by field.
 */
#include "match/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/MatchRules.h"
#include "match/PlayerController.h"
#include "match/ReplayGhost.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/SceneNames.h"

#ifndef TW_BUILD_VERSION
#define TW_BUILD_VERSION "dev"
#endif

using namespace tw;

namespace {

constexpr char kMagic[4] = {'T', 'W', 'R', 'P'};
// Decode accepts this number alone. A change to the order, width or meaning of a field needs a new
// one, or earlier files would be read wrongly.
constexpr uint8_t kFormat = 3;
constexpr uint32_t kMaxFrames = 1u << 20;  // hours of frames; a match has a few thousand
constexpr uint32_t kMaxSamples = 1u << 17;
constexpr int kWatchSpeed = 2;
constexpr float kScreenEndSeconds = 3.f;  // an on-screen --replay shows its results this long

// --- bytes, little-endian --------------------------------------------------------------------

struct Writer {
  std::string out;
  void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    // Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
    for (int i = 0; i < 2; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) {
    uint32_t u = 0;
    // The bits are copied, not rounded or printed, so a time step or position comes back exactly
    // as it was; playback depends on that.
    std::memcpy(&u, &v, 4);
    U32(u);
  }
  void F64(double v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    U64(u);
  }
  void Str(const std::string& s) {
    // A text over 65535 bytes is cut, so the 16-bit length always matches the bytes after it.
    const size_t n = std::min<size_t>(s.size(), 0xffff);
    U16(static_cast<uint16_t>(n));
    out.append(s.data(), n);
  }
};

struct Reader {
  explicit Reader(std::string_view bytes, size_t start = 0) : in(bytes), at(start) {}
  std::string_view in;
  size_t at = 0;
  // Once set, it stays set: later reads return zero or an empty text without moving on, and `what`
  // keeps the first reason. Decode can therefore read a row of fields and check once at the end.
  bool bad = false;
  std::string what;
  bool Need(size_t n, const char* field) {
    if (bad) return false;
    // Compares with what is left instead of adding to `at`, so a huge n cannot wrap round. `at`
    // never passes the end, which keeps the subtraction from going below zero.
    if (in.size() - at < n) {
      bad = true;
      what = std::string("it ends inside ") + field;
      return false;
    }
    return true;
  }
  uint8_t U8(const char* f) {
    if (!Need(1, f)) return 0;
    return static_cast<uint8_t>(in[at++]);
  }
  uint64_t Le(int bytes, const char* f) {
    if (!Need(static_cast<size_t>(bytes), f)) return 0;
    uint64_t v = 0;
    // The inner cast matters where char is signed: without it a byte of 0xFF would widen to all
    // ones and overwrite the higher bytes.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at++])) << (8 * i);
    return v;
  }
  uint16_t U16(const char* f) { return static_cast<uint16_t>(Le(2, f)); }
  uint32_t U32(const char* f) { return static_cast<uint32_t>(Le(4, f)); }
  uint64_t U64(const char* f) { return Le(8, f); }
  int32_t I32(const char* f) { return static_cast<int32_t>(U32(f)); }
  float F32(const char* f) {
    uint32_t u = U32(f);
    float v = 0;
    std::memcpy(&v, &u, 4);
    return v;
  }
  double F64(const char* f) {
    uint64_t u = U64(f);
    double v = 0;
    std::memcpy(&v, &u, 8);
    return v;
  }
  std::string Str(const char* f) {
    uint16_t n = U16(f);
    if (!Need(n, f)) return {};
    std::string s(in.substr(at, n));
    at += n;
    return s;
  }
  void Fail(const std::string& why) {
    if (bad) return;
    bad = true;
    what = why;
  }
};

// The ghost's track in whole steps: places in 1/64 unit (the sea is far smaller than the
// +-512 this reaches), picture sizes in hundredths.
constexpr float kTrackPlace = 64.f;
constexpr float kTrackSize = 100.f;
// Three 16-bit values and the 32-bit score: 6 + 4. Decode uses it to check the track's length, so
// it must follow what Encode writes for a sample.
constexpr size_t kSampleBytes = 10;
int16_t Fixed(float v, float steps) {
  // A place of 12.3 becomes 787.2, is stored as 787 and read back as 12.296875. Values out of
  // range stop at the limit instead of wrapping to the other side of the sea.
  return static_cast<int16_t>(std::clamp(std::lround(v * steps), -32767L, 32767L));
}

uint32_t Checksum(std::string_view bytes) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// A frame's lead byte: 0x80 | (n - 1) stands for n frames like the one before without input;
// otherwise 0x01 a new time step follows, 0x02 the window had the focus, 0x04 keys follow, and
// bits 3 to 6 count the pointer events (15: a 16-bit count follows).
constexpr uint8_t kRun = 0x80, kNewDt = 0x01, kFocused = 0x02, kKeys = 0x04;
constexpr int kPointerShift = 3;
// The largest number four bits can hold, used as a mark. Exactly 15 events therefore take the long
// form as well.
constexpr uint8_t kPointerMany = 15;

void EncodeFrames(Writer& w, const std::vector<RecordedFrame>& frames) {
  // No real step is negative, so the first frame always writes its time step. DecodeFrames starts
  // from the same two values; they must be changed together.
  float dt = -1.f;
  bool focused = true;
  size_t i = 0;
  while (i < frames.size()) {
    const RecordedFrame& f = frames[i];
    const bool quiet = f.pointers.empty() && f.keys.empty();
    if (quiet && f.dt == dt && f.focused == focused) {
      size_t n = 1;
      // A run holds at most 128 frames, as seven bits carry n - 1. 300 quiet frames after a
      // matching one become runs of 128, 128 and 44: the bytes FF, FF and AB.
      while (n < 128 && i + n < frames.size()) {
        const RecordedFrame& g = frames[i + n];
        if (!g.pointers.empty() || !g.keys.empty() || g.dt != dt || g.focused != focused) break;
        ++n;
      }
      w.U8(static_cast<uint8_t>(kRun | (n - 1)));
      i += n;
      continue;
    }
    // The counts are capped before the lead byte is built, so the lead, the stored counts and the
    // loops below all use the same numbers.
    const size_t pointers = std::min<size_t>(f.pointers.size(), 0xffff);
    const size_t keys = std::min<size_t>(f.keys.size(), 0xff);
    uint8_t lead =
        static_cast<uint8_t>((f.dt != dt ? kNewDt : 0) | (f.focused ? kFocused : 0) | (keys ? kKeys : 0) |
                             (std::min<size_t>(pointers, kPointerMany) << kPointerShift));
    // A focused frame with a new time step, one pointer event and no keys gives 1 + 2 + 8 = 0x0B,
    // then 4 bytes of time and 13 of pointer: 18 bytes.
    w.U8(lead);
    if (f.dt != dt) w.F32(f.dt);
    if (pointers >= kPointerMany) w.U16(static_cast<uint16_t>(pointers));
    if (keys) {
      w.U8(static_cast<uint8_t>(keys));
      for (size_t k = 0; k < keys; ++k) w.U8(static_cast<uint8_t>(f.keys[k]));
    }
    for (size_t p = 0; p < pointers; ++p) {
      const PointerInput& e = f.pointers[p];
      w.U8(static_cast<uint8_t>(e.phase));
      w.I32(e.id);
      w.F32(e.position.x);
      w.F32(e.position.y);
    }
    // The next frame is compared with this one, so both values are carried over only after the
    // frame is written.
    dt = f.dt;
    focused = f.focused;
    ++i;
  }
}

bool DecodeFrames(Reader& r, uint32_t count, std::vector<RecordedFrame>& out) {
  out.clear();
  // The caller has already held count to kMaxFrames, which bounds this reservation.
  out.reserve(count);
  float dt = -1.f;
  bool focused = true;
  while (out.size() < count && !r.bad) {
    const uint8_t lead = r.U8("a frame");
    if (lead & kRun) {
      const size_t n = static_cast<size_t>(lead & 0x7f) + 1;
      // dt is still -1 until a full frame has been read, so a run at the very start has nothing to
      // repeat.
      if (dt < 0.f) r.Fail("a repeated frame comes first");
      if (out.size() + n > count) r.Fail("more frames than it says it holds");
      if (r.bad) break;
      RecordedFrame f;
      f.dt = dt;
      f.focused = focused;
      out.insert(out.end(), n, f);
      continue;
    }
    RecordedFrame f;
    if (lead & kNewDt) dt = r.F32("a time step");
    // Written as a negated range so that a NaN fails too. It also catches a first frame that
    // brings no time step, as dt is then still -1.
    if (!(dt >= 0.f && dt <= 1.f)) r.Fail("a time step is out of range");
    f.dt = dt;
    f.focused = focused = (lead & kFocused) != 0;
    size_t pointers = (lead >> kPointerShift) & 0x0f;
    if (pointers == kPointerMany) pointers = r.U16("a pointer count");
    if (lead & kKeys) {
      const uint8_t keys = r.U8("a key count");
      if (!r.Need(keys, "keys")) break;
      for (uint8_t k = 0; k < keys; ++k) {
        const uint8_t key = r.U8("a key");
        if (key > static_cast<uint8_t>(Key::Other)) r.Fail("an unknown key");
        f.keys.push_back(static_cast<Key>(key));
      }
    }
    // 13 bytes an event: one for the phase and four each for the finger, x and y. The whole block
    // is checked before the loop starts.
    if (!r.Need(pointers * 13, "pointer events")) break;
    for (size_t p = 0; p < pointers; ++p) {
      PointerInput e;
      const uint8_t phase = r.U8("a pointer phase");
      if (phase > static_cast<uint8_t>(PointerInput::Phase::Cancel)) r.Fail("an unknown pointer phase");
      e.phase = static_cast<PointerInput::Phase>(phase);
      e.id = r.I32("a finger");
      e.position.x = r.F32("a position");
      e.position.y = r.F32("a position");
      if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) r.Fail("a position is not a number");
      f.pointers.push_back(e);
    }
    out.push_back(std::move(f));
  }
  return !r.bad;
}

uint8_t CuesBits(const MatchCues& c) {
  // The bit positions are part of the file format and SetCues must use the same ones. Labels and
  // arrows alone give 1 + 4 = 5.
  return static_cast<uint8_t>((c.labels ? 1 : 0) | (c.tooBig ? 2 : 0) | (c.arrows ? 4 : 0) |
                              (c.feedback ? 8 : 0) | (c.killer ? 16 : 0) | (c.pause ? 32 : 0) |
                              (c.fairRespawn ? 64 : 0));
}
void SetCues(MatchCues& c, uint8_t bits) {
  c.labels = bits & 1;
  c.tooBig = bits & 2;
  c.arrows = bits & 4;
  c.feedback = bits & 8;
  c.killer = bits & 16;
  c.pause = bits & 32;
  c.fairRespawn = bits & 64;
}

}  // namespace

std::string ReplayFile::Encode() const {
  Writer w;
  w.out.append(kMagic, 4);
  w.U8(kFormat);
  w.Str(version);
  w.U64(seed);
  w.U8(seedKnown ? 1 : 0);
  w.Str(mode);
  w.I32(map);
  w.I32(unlockedMaps);
  w.I32(defaultSize);
  w.I32(growthRate);
  w.I32(moveSpeed);
  w.Str(playerName);
  w.Str(skin);
  w.Str(arrowSkin);
  w.U8(cues);
  w.Str(rules);
  w.Str(pilot);
  w.I32(width);
  w.I32(height);
  for (uint64_t s : random) w.U64(s);
  w.F64(physicsCarry);
  w.I32(score);
  w.I32(rank);
  // The number of frames, not of lead bytes: a run counts for all the frames it stands for.
  w.U32(static_cast<uint32_t>(frames.size()));
  EncodeFrames(w, frames);
  w.U32(static_cast<uint32_t>(track.size()));
  for (const Sample& s : track) {
    w.U16(static_cast<uint16_t>(Fixed(s.x, kTrackPlace)));
    w.U16(static_cast<uint16_t>(Fixed(s.z, kTrackPlace)));
    // Sizes have no sign, so the full 16 bits are used: 3.25 is stored as 325, and the largest is
    // 655.35.
    w.U16(static_cast<uint16_t>(std::clamp(std::lround(s.size * kTrackSize), 0L, 0xffffL)));
    w.I32(s.score);
  }
  // Covers everything written so far, the magic included, so it has to come last; a field added
  // after it would be neither covered nor accepted by Decode.
  w.U32(Checksum(w.out));
  return std::move(w.out);
}

bool ReplayFile::Decode(std::string_view bytes, ReplayFile& out, std::string* why) {
  auto fail = [why](const std::string& what) {
    if (why) *why = what;
    return false;
  };
  // Nine bytes is the least that holds the magic, the format and the checksum. The test also keeps
  // the size - 4 below from wrapping.
  if (bytes.size() < 4 + 1 + 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
    return fail("it is no recording");
  {
    Reader tail(bytes.substr(bytes.size() - 4));
    if (tail.U32("the checksum") != Checksum(bytes.substr(0, bytes.size() - 4)))
      return fail("its checksum does not match (damaged)");
  }
  // Starts past the magic and leaves the checksum out, so that reaching the end of this reader
  // means every byte was used.
  Reader r(bytes.substr(0, bytes.size() - 4), 4);
  ReplayFile f;
  if (r.U8("the format") != kFormat) return fail("it has an unknown format");
  f.version = r.Str("the version");
  f.seed = r.U64("the seed");
  f.seedKnown = r.U8("the seed") != 0;
  f.mode = r.Str("the mode");
  f.map = r.I32("the map");
  f.unlockedMaps = r.I32("the maps");
  f.defaultSize = r.I32("the upgrades");
  f.growthRate = r.I32("the upgrades");
  f.moveSpeed = r.I32("the upgrades");
  f.playerName = r.Str("the name");
  f.skin = r.Str("the skin");
  f.arrowSkin = r.Str("the arrow skin");
  f.cues = r.U8("the cues");
  f.rules = r.Str("the rules");
  f.pilot = r.Str("the pilot");
  f.width = r.I32("the screen");
  f.height = r.I32("the screen");
  for (uint64_t& s : f.random) s = r.U64("the random state");
  f.physicsCarry = r.F64("the physics carry");
  f.score = r.I32("the score");
  f.rank = r.I32("the rank");
  if (r.bad) return fail(r.what);
  if (!modes::IsMode(f.mode)) return fail("its mode '" + f.mode + "' is unknown");
  {
    MatchRules rules;
    // The parsed rules are thrown away; this only proves the text is known, which ApplyProfile
    // later takes for granted.
    if (!MatchRules::Parse(f.rules, rules)) return fail("its rules '" + f.rules + "' are unknown");
  }
  if (f.width < 64 || f.width > 8192 || f.height < 64 || f.height > 8192)
    return fail("its screen size is out of range");
  if (f.unlockedMaps < 1 || f.unlockedMaps > LocalData::kMapTotal)
    return fail("its map count is out of range");
  if ((f.random[0] | f.random[1] | f.random[2] | f.random[3]) == 0) return fail("its random state is empty");
  // A negated range again, so that a NaN is refused along with carries of 1 and more.
  if (!(f.physicsCarry >= 0.0 && f.physicsCarry < 1.0)) return fail("its physics carry is out of range");
  const uint32_t frames = r.U32("the frame count");
  if (frames > kMaxFrames) return fail("it claims too many frames");
  if (!DecodeFrames(r, frames, f.frames)) return fail(r.what);
  const uint32_t samples = r.U32("the track");
  if (samples > kMaxSamples) return fail("its track is too long");
  // Checked before the resize, so a false count cannot claim memory the file has no bytes for.
  if (!r.Need(static_cast<size_t>(samples) * kSampleBytes, "the track")) return fail(r.what);
  f.track.resize(samples);
  for (Sample& s : f.track) {
    // The signed cast brings negative places back: 0xFFC0 is -64, which is -1 unit.
    s.x = static_cast<int16_t>(r.U16("the track")) / kTrackPlace;
    s.z = static_cast<int16_t>(r.U16("the track")) / kTrackPlace;
    s.size = r.U16("the track") / kTrackSize;
    s.score = r.I32("the track");
  }
  if (r.bad) return fail(r.what);
  if (r.at != r.in.size()) return fail("bytes follow its end");
  // The caller's object is touched only here, so a file that fails any check leaves it as it was.
  out = std::move(f);
  return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

struct Pending {
  ReplayFile file;
  Replay::Purpose purpose = Replay::Purpose::Run;
};
std::optional<Pending> g_pending;          // to play when the next match scene is built
std::optional<Replay::Purpose> g_now;      // the match on now is a replay, for this purpose
std::string g_nowPilot;                    // who steered the match being played back
std::unique_ptr<ReplayFile> g_recording;   // the start of the match being recorded
std::shared_ptr<const ReplayFile> g_last;  // the last match finished in this run
std::string g_nowName;                     // the player's name in the replay on now
unsigned g_matchId = 0;  // counts match scenes built, so that a scene on its way out leaves the next alone

// Samples the player's whirlpool through the match for the ghost; in a replay it ends the run once
// the report is out.
class ReplayTrack : public Behaviour {
 public:
  unsigned matchId = 0;
  std::vector<ReplayFile::Sample> samples;

  void Start() override {
    // Room for a whole match and some, so that taking a sample never goes to the heap mid-match.
    samples.reserve(static_cast<size_t>(130.0 / ReplayFile::kTrackInterval) + 1);
    // The recording holds the pilot's touches; a pilot steering as well would be taken for a tap.
    if (g_now)
      if (GameObject* pilot = Engine::Current().FindObject("Autopilot")) pilot->SetActive(false);
  }

  // In a replay it only waits for the end; in a recorded match it takes the ghost's samples.
  void Update() override {
    GameManager* gm = GameManager::gm.Get();
    if (!gm) return;
    if (g_now) {
      if (gm->gameOver) EndReplay();
      return;
    }
    if (!GameManager::Running() || !gm->pc) return;
    // Only running time is counted, so a pause does not stretch the track.
    _played += Time::DeltaTime();
    // Sample n belongs to time n * kTrackInterval, and the first is taken on the first running
    // frame. A long frame adds several equal samples, so that an index still gives the right time.
    // The small margin absorbs rounding in the sum.
    while (_played + 1e-6 >= static_cast<double>(samples.size()) * ReplayFile::kTrackInterval) {
      PlayerController* pc = gm->pc.Get();
      const Vec3 p = pc->transform->Position();
      const float size = pc->playerBox ? pc->playerBox->LocalScale().x : pc->scale + 1.f;
      samples.push_back({p.x, p.z, size, pc->score});
    }
  }
  void OnDestroy() override {
    // The next match may be built before this object goes. Its number is then higher, and the
    // recording or replay in the globals belongs to it.
    if (matchId != g_matchId) return;
    // A match left before its end keeps nothing; a replay left ends.
    if (g_recording) {
      InputRecorder::Cancel();
      g_recording.reset();
    }
    if (g_now) {
      InputRecorder::StopPlaying();
      g_now.reset();
    }
  }

 private:
  void EndReplay() {
    ++_overFrames;
    if (*g_now == Replay::Purpose::Watch) {
      // Watched to the end: the results show and work as after the match, paying nothing.
      InputRecorder::StopPlaying();
      // g_now stays set until the scene goes, so Replaying() remains true while the results are on
      // screen.
      return;
    }
    // The report is written the frame after the end.
    if (App::Options().headless ? _overFrames >= 2
                                : (_endWait += Time::UnscaledDeltaTime()) >= kScreenEndSeconds)
      App::Quit();
  }
  double _played = 0.0;
  int _overFrames = 0;
  float _endWait = 0.f;
};

// Takes a --replay run from the home screen into the match.
class ReplayStarter : public Behaviour {
 public:
  ReplayFile file;
  void Update() override {
    Engine& e = Engine::Current();
    // Waits until the home scene is really up and no other load is under way.
    if (e.ActiveSceneName() != scenes::kHome || e.SceneLoadPending()) return;
    Replay::PlayNext(std::move(file), Replay::Purpose::Run);
    e.LoadScene(scenes::kMain);
    // This object outlives scene changes, so if it stayed it would start a match again each time
    // the home screen came back.
    Destroy(gameObject);
  }
};

void ApplyProfile(const ReplayFile& f, Replay::Purpose purpose) {
  // In memory only: the stored profile stays as it is. A watched match is the player's own: the
  // name stays as the profile has it (the match gets the recorded one through PlayerName).
  if (purpose == Replay::Purpose::Run) LocalData::userName = f.playerName;
  LocalData::curMode = f.mode;
  // Takes the unlocked count, which is what MatchBuilt stored from curMap. The file's `map` is the
  // one the match was played on, noted with the results, and is not applied.
  LocalData::curMap = f.unlockedMaps;
  LocalData::curDefaultSize = f.defaultSize;
  LocalData::curGrowthRate = f.growthRate;
  LocalData::curMoveSpeed = f.moveSpeed;
  if (!f.skin.empty()) LocalData::curWhirlpoolSkin = f.skin;
  if (!f.arrowSkin.empty()) LocalData::curArrowSkin = f.arrowSkin;
  SetCues(MatchCues::Get(), f.cues);
  MatchRules::Parse(f.rules, MatchRules::Get());  // checked when the file was read
}

void GoHomeFromWatch() {
  // Playback stops before the load, so recorded touches do not run on into the home scene.
  InputRecorder::StopPlaying();
  if (AudioManager* am = AudioManager::instance.Get()) am->StopBackground();
  Engine::Current().LoadScene(scenes::kHome);
}

void Keep(std::shared_ptr<const ReplayFile> file) {
  const std::string bytes = file->Encode();
  WriteFileAtomic(Replay::LastPath(), bytes);
  const std::filesystem::path best = Replay::BestPath(file->mode);
  ReplayFile old;
  std::string why;
  const Replay::Load had = Replay::Read(best, old, &why);
  // A best of another build cannot be watched or raced: this build's run takes its place.
  if (had != Replay::Load::Ok || file->score > old.score) WriteFileAtomic(best, bytes);
}

}  // namespace

const std::string& Replay::BuildVersion() {
  static const std::string v = TW_BUILD_VERSION;
  return v;
}

std::filesystem::path Replay::LastPath() {
  return DataDirectory::Get() / "replay-last.twr";
}

std::filesystem::path Replay::BestPath(const std::string& mode) {
  return DataDirectory::Get() / ("replay-best-" + mode + ".twr");
}

Replay::Load Replay::Read(const std::filesystem::path& path, ReplayFile& out, std::string* why) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Load::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  std::string reason;
  Load result = Load::Ok;
  std::string bytes;
  // The size is checked before the file is read, so an oversized one is never loaded into memory.
  if (ec || size > kMaxFileBytes) {
    reason = ec ? "it cannot be read" : "it is larger than any recording";
    result = Load::Damaged;
  } else if (!ReadWholeFile(path, bytes)) {
    reason = "it cannot be read";
    result = Load::Damaged;
  } else if (!ReplayFile::Decode(bytes, out, &reason)) {
    result = Load::Damaged;
  } else if (out.version != BuildVersion()) {
    reason = "it was recorded by version '" + out.version + "' and this is '" + BuildVersion() + "'";
    result = Load::OtherBuild;
  }
  if (result != Load::Ok) {
    Log::Warn("Recording " + path.string() + " is not used: " + reason);
    if (why) *why = reason;
  }
  return result;
}

void Replay::PlayNext(ReplayFile file, Purpose purpose) {
  // Applied here for whatever reads the profile before the match scene is built, and once more in
  // MatchBuilt. The caller still has to load the scene.
  ApplyProfile(file, purpose);
  g_pending = Pending{std::move(file), purpose};
}

void Replay::StartFromHome(ReplayFile file) {
  GameObject* go = GameObject::Create("ReplayStarter");
  Engine::Current().DontDestroyOnLoad(go);
  go->AddComponent<ReplayStarter>()->file = std::move(file);
}

bool Replay::CanWatchLast() {
  // The frames arrive after the match's last frame, and a recording without any has nothing to
  // show.
  return g_last && !g_last->frames.empty();
}

bool Replay::WatchLast() {
  if (!CanWatchLast()) return false;
  // Passes a copy, because MatchBuilt moves the frames out of the file it plays; g_last stays
  // whole and can be watched again.
  PlayNext(*g_last, Purpose::Watch);
  Engine::Current().LoadScene(scenes::kMain);
  return true;
}

bool Replay::Replaying() {
  return g_now.has_value();
}

std::string Replay::Pilot() {
  if (g_now) return g_nowPilot;
  return App::Options().autopilot ? App::Options().autopilotStyle : std::string("none");
}

int Replay::Speed() {
  return g_now && *g_now == Purpose::Watch ? kWatchSpeed : 1;
}

std::string Replay::PlayerName(const std::string& stored) {
  return g_now ? g_nowName : stored;
}

bool Replay::GhostWanted() {
  return LocalData::settingsData.ghost && LocalData::curMode == modes::kSingle;
}

void Replay::MatchBuilt(GameManager& gm) {
  Engine& e = Engine::Current();
  g_now.reset();
  ++g_matchId;
  if (g_pending) {
    Pending p = std::move(*g_pending);
    // Cleared at once, so the match after this one is an ordinary one.
    g_pending.reset();
    g_now = p.purpose;
    g_nowPilot = p.file.pilot;
    InputRecorder::Cancel();
    g_recording.reset();
    ApplyProfile(p.file, p.purpose);
    g_nowName = p.file.playerName;
    // Random state and physics carry must be those the recording began with, or the same input
    // leads to a different match. Nothing here may draw a random number between this and Play.
    e.random.SetState(p.file.random);
    e.SetFixedTimeCarry(p.file.physicsCarry);
    const bool watch = p.purpose == Purpose::Watch;
    InputRecorder::Play(std::move(p.file.frames), watch ? kWatchSpeed : 1,
                        watch ? std::function<void()>(GoHomeFromWatch) : nullptr);
    gm.gameObject->AddComponent<ReplayTrack>()->matchId = g_matchId;
    return;
  }
  // The ghost is read first: the match's own start is taken as late as can be.
  if (GhostWanted()) {
    ReplayFile best;
    if (Read(BestPath(LocalData::curMode), best, nullptr) == Load::Ok && !best.track.empty())
      ReplayGhost::Create(std::move(best.track), best.skin);
  }
  auto f = std::make_unique<ReplayFile>();
  f->version = BuildVersion();
  f->seed = App::Options().seed;
  f->seedKnown = App::Options().seedGiven;
  f->mode = LocalData::curMode;
  // Decode refuses a count below 1, so a profile that says 0 is recorded as 1.
  f->unlockedMaps = std::max(1, LocalData::curMap);
  f->defaultSize = LocalData::curDefaultSize;
  f->growthRate = LocalData::curGrowthRate;
  f->moveSpeed = LocalData::curMoveSpeed;
  f->skin = LocalData::curWhirlpoolSkin;
  f->arrowSkin = LocalData::curArrowSkin;
  f->cues = CuesBits(MatchCues::Get());
  // These words must be ones MatchRules::Parse knows, or Decode turns the file away.
  f->rules = MatchRules::Get().original ? "original" : "tuned";
  f->pilot = App::Options().autopilot ? App::Options().autopilotStyle : std::string("none");
  f->width = Screen::Width();
  f->height = Screen::Height();
  // Taken after the ghost is set up and just before recording begins, the same point at which
  // playback puts them back.
  e.random.GetState(f->random);
  f->physicsCarry = e.FixedTimeCarry();
  g_recording = std::move(f);
  InputRecorder::Begin();
  gm.gameObject->AddComponent<ReplayTrack>()->matchId = g_matchId;
}

void Replay::MatchOver(GameManager& gm) {
  // A replay is not recorded again, and a second call for the same match finds g_recording already
  // empty.
  if (g_now || !g_recording) return;
  // Taking the recording out of the global also means that ReplayTrack's OnDestroy finds none to
  // cancel if the scene goes before the last frame is in.
  std::shared_ptr<ReplayFile> f(g_recording.release());
  f->map = gm.mapNumber;
  f->playerName = gm.pc ? gm.pc->userName : LocalData::userName;
  f->score = gm.pc ? gm.pc->score : 0;
  // Stays 1 if the player is not in the ranking; otherwise index 3 gives rank 4.
  f->rank = 1;
  for (size_t i = 0; i < gm.GameRanking.size(); ++i)
    if (gm.pc && gm.GameRanking[i].name == gm.pc->userName) f->rank = static_cast<int32_t>(i) + 1;
  // Only a Single run is raced by a ghost.
  if (auto* track = gm.gameObject->GetComponent<ReplayTrack>(); track && f->mode == modes::kSingle)
    f->track = std::move(track->samples);
  // The frame that ended the match is recorded too: its input counted.
  InputRecorder::FinishAfterFrame([f](std::vector<RecordedFrame> frames) {
    // The frames go in before the file is shared through g_last and written, so neither is ever
    // without them.
    f->frames = std::move(frames);
    g_last = f;
    Keep(f);
  });
}
