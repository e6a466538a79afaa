#include "platform/app/ScriptPlayer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/app/ScriptValues.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderers.h"
#include "platform/ui/ScenePath.h"

namespace tw {

// Both hooks may stay empty: without this one, print and expect report that the element has no
// text.
std::function<std::optional<std::string>(GameObject*)> ScriptPlayer::textReader;
// While this is empty, a screenshot command prints that it was skipped and does not count as a
// failure.
std::function<bool(const std::string&)> ScriptPlayer::screenshot;

namespace {
// `part` stands in `text` as whole words ("failures=2" is not found in "failures=20").
bool ContainsWords(const std::string& text, const std::string& part) {
  // An empty part is found in any text, and this also keeps the search below from stepping through
  // empty matches.
  if (part.empty()) return true;
  // The search resumes one character on, because an early hit may be only part of a word: in
  // "failures=20 failures=2" the hit at 0 ends before a '0' and is dropped, and the one at 12 ends
  // with the text and counts.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    const bool startOk = at == 0 || text[at - 1] == ' ';
    const size_t end = at + part.size();
    const bool endOk = end == text.size() || text[end] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

// Longest single wait, drag or frame count a script may ask for: a day of game time.
constexpr double kMaxSeconds = 24.0 * 3600.0;
// A day at 1000 frames a second, 86,400,000 frames; BudgetFrames caps its frame rate at the same
// 1000.
constexpr long long kMaxFrames = 24LL * 3600 * 1000;
// Screen pixels further out than this are surely a typo; nearer ones are passed on as they are.
constexpr double kMaxPixels = 1e6;
constexpr double kMaxNotches = 1000.0;

// Spelled out by hand so that the result depends neither on the locale nor on the sign of char, as
// std::isspace would.
bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r' || ch == '\n';
}

// Runs of whitespace count as one separator and blank ends give no empty words, so a blank line
// yields an empty list.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t j = i;
    while (j < line.size() && !IsSpace(line[j])) ++j;
    // j equals i only when trailing whitespace used up the line, and then there is no word to add.
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The text after the first `words` words of the line and one separator, as written.
std::string After(const std::string& line, size_t words) {
  size_t i = 0;
  for (size_t w = 0; w < words; ++w) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
  }
  // Just one separator is dropped, so further blanks belong to the text: After("expect Label  Hi",
  // 2) gives " Hi". A line that ends with its last counted word gives an empty text.
  return i < line.size() ? line.substr(i + 1) : std::string();
}

// The rest of the line after the command word and the whitespace that follows it.
std::string Rest(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  while (i < line.size() && !IsSpace(line[i])) ++i;
  while (i < line.size() && IsSpace(line[i])) ++i;
  return line.substr(i);
}

}  // namespace

// `out` is written only on success, so a caller can put a default in it first or go on using its
// old value after a failure.
bool ScriptPlayer::ParseNumber(const std::string& s, double lo, double hi, double& out) {
  // Plain decimal only: strtod would also take hexadecimal, "infinity" and leading blanks.
  if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // The end pointer catches text that passes the character filter but is not one number, such as
  // "1-2" or "5e". ERANGE refuses numbers too large for a double, such as "1e999".
  if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi)
    return false;
  out = v;
  return true;
}

bool ScriptPlayer::ParseWhole(const std::string& s, long long lo, long long hi, long long& out) {
  long long v = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, v);
  // from_chars stops at the first character it cannot use, so "3.5" leaves `end` at the dot and is
  // refused rather than cut to 3. A number too big for long long comes back through `ec`.
  if (s.empty() || ec != std::errc() || end != last || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ScriptPlayer::LoadFile(const std::string& path) {
  // A script file is a few hundred lines: a regular file is read up to kMaxScriptBytes. A pipe (or
  // "-", standard input) is read line by line as the other end writes, without a total bound: only
  // what has arrived and is not yet run is held. A device (/dev/zero) or a file past that size is
  // refused rather than read without end.
  if (path == "-") {
#ifdef __EMSCRIPTEN__
    Log::Error("Script: a page has no standard input to read a script from");
    return false;
#else
    _streamFd = STDIN_FILENO;
    _streamOwned = false;
    return true;
#endif
  }
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  const bool regular = std::filesystem::is_regular_file(st);
  if (ec || !(regular || std::filesystem::is_fifo(st))) {
    Log::Error("Script: '" + path + "' is not a file or a pipe");
    return false;
  }
#ifndef __EMSCRIPTEN__
  if (!regular) {
    // Opening waits for the writer, as the run cannot start without its script.
    int fd = -1;
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISFIFO(opened.st_mode)) {
      Log::Error("Script: cannot open '" + path + "' as a pipe");
      if (fd >= 0) ::close(fd);
      return false;
    }
    _streamFd = fd;
    _streamOwned = true;
    return true;
  }
#endif
  if (regular && std::filesystem::file_size(path, ec) > kMaxScriptBytes) {
    Log::Error("Script: '" + path + "' is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Script: cannot open '" + path + "'");
    return false;
  }
  // Read in pieces: a buffer of the whole limit would be zeroed (and faulted in) for a few lines.
  std::string text;
  char piece[4096];
  while (text.size() <= kMaxScriptBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    Log::Error("Script: '" + path + "' is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    return false;
  }
  return LoadText(text);
}

ScriptPlayer::~ScriptPlayer() {
  CloseStream();
}

void ScriptPlayer::CloseStream() {
#ifndef __EMSCRIPTEN__
  if (_streamFd >= 0 && _streamOwned) ::close(_streamFd);
#endif
  _streamFd = -1;
}

void ScriptPlayer::ReadStream() {
#ifndef __EMSCRIPTEN__
  if (_streamFd < 0 || _streamBuffer.size() >= kStreamBufferBytes) return;
  pollfd p{};
  p.fd = _streamFd;
  p.events = POLLIN;
  int ready = 0;
  do {
    ready = ::poll(&p, 1, _streamBlocks ? -1 : 0);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return;  // nothing yet
  char chunk[kStreamBufferBytes];
  ssize_t got = -1;
  if (ready > 0) {
    // Readable: this read returns what is there without waiting. Never more than the buffer takes.
    do {
      got = ::read(_streamFd, chunk, kStreamBufferBytes - _streamBuffer.size());
    } while (got < 0 && errno == EINTR);
  }
  if (got > 0) {
    _streamBuffer.append(chunk, static_cast<size_t>(got));
    return;
  }
  if (got < 0) Log::Error(std::string("Script: reading the script failed: ") + std::strerror(errno));
  CloseStream();  // the other end closed it (or it broke): what is left is the last line
#endif
}

bool ScriptPlayer::TakeStreamLine(std::string& line) {
  const size_t end = _streamBuffer.find('\n');
  if (end != std::string::npos) {
    line.assign(_streamBuffer, 0, end);
    _streamBuffer.erase(0, end + 1);
    return true;
  }
  // No line end: the last line once the stream is over, or a line too long for any command once
  // the buffer is full (AddLine refuses it).
  if (_streamBuffer.empty() || (_streamFd >= 0 && _streamBuffer.size() < kStreamBufferBytes)) return false;
  line.swap(_streamBuffer);
  _streamBuffer.clear();
  return true;
}

bool ScriptPlayer::FetchStreamCommand() {
  // What has run is let go, so a script that runs for hours holds only what is still to come.
  if (!_untilActive) {
    _commands.clear();
    _next = 0;
  }
  const size_t before = _commands.size();
  while (StreamOpen() && _commands.size() == before) {
    std::string line;
    if (!TakeStreamLine(line)) {
      const bool open = _streamFd >= 0;
      const size_t had = _streamBuffer.size();
      ReadStream();
      if (open && _streamFd >= 0 && _streamBuffer.size() == had) return false;  // nothing arrived yet
      continue;
    }
    if (!AddLine(std::move(line), ++_streamLines)) {
      // A wrong line cannot stop a script that has already run: it fails the run and ends it.
      ++_failures;
      _quit = true;
      CloseStream();
      _streamBuffer.clear();
      return false;
    }
  }
  return _commands.size() > before;
}

// Loading again adds to the commands already queued instead of replacing them.
bool ScriptPlayer::LoadText(const std::string& text) {
  return Parse(text);
}

// Checks the shape and the numbers of a command before anything runs, so that a wrong script stops
// at once with the line that is wrong.
std::string ScriptPlayer::Check(const Command& c) {
  const auto& a = c.args;
  const std::string& cmd = a[0];
  // The number of words after the command; a[n] is therefore the last word, and a[0] exists
  // because Parse drops blank lines first.
  const size_t n = a.size() - 1;
  // d and w only receive the parsed numbers; the checks need the verdict and not the value.
  double d = 0;
  long long w = 0;
  auto seconds = [&](const std::string& s) { return ParseNumber(s, 0.0, kMaxSeconds, d); };
  auto pixels = [&](const std::string& s) { return ParseNumber(s, -kMaxPixels, kMaxPixels, d); };
  const std::string secondsRange = "seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds));
  if (cmd == "wait") {
    if (n != 1 || !seconds(a[1])) return "wait needs " + secondsRange;
  } else if (cmd == "frames") {
    if (n != 1 || !ParseWhole(a[1], 0, kMaxFrames, w))
      return "frames needs a whole number from 0 to " + std::to_string(kMaxFrames);
  } else if (cmd == "tap") {
    // Two words must both be pixels. A single word is taken as a path, which can only be looked up
    // when the tap runs, since the scene may not hold it yet.
    if (n == 2 ? !(pixels(a[1]) && pixels(a[2])) : n != 1)
      return "tap needs a scene path or X Y pixels within " +
             std::to_string(static_cast<long long>(kMaxPixels));
  } else if (cmd == "drag") {
    // The start is a path (one word) or X Y; then DX DY, then optionally seconds and "hold".
    size_t i = n >= 4 && pixels(a[1]) && pixels(a[2]) ? 3 : 2;
    // i stands at DX: 3 after X Y, 2 after a path. For "drag 100 200 30 40 2 hold", n is 6: the
    // distance is at 3 and 4, the seconds at 5 and hold at 6, which leaves i at 7 and nothing
    // unexpected.
    if (i + 1 > n || !pixels(a[i]) || !pixels(a[i + 1]))
      return "drag needs a start (a path or X Y) and a distance DX DY in pixels within " +
             std::to_string(static_cast<long long>(kMaxPixels));
    i += 2;
    if (i <= n && a[i] != "hold") {
      if (!seconds(a[i])) return "drag takes " + secondsRange + ", then optionally hold";
      ++i;
    }
    if (i <= n && a[i] == "hold") ++i;
    if (i <= n) return "drag: unexpected '" + a[i] + "'";
  } else if (cmd == "pinch") {
    // The centre is a path or X Y; then the two distances apart, then optionally seconds.
    size_t i = n >= 4 && pixels(a[1]) && pixels(a[2]) ? 3 : 2;
    auto apart = [&](const std::string& s) { return ParseNumber(s, 0.0, kMaxPixels, d); };
    if (i + 1 > n || !apart(a[i]) || !apart(a[i + 1]))
      return "pinch needs a centre (a path or X Y) and two distances apart in pixels from 0 to " +
             std::to_string(static_cast<long long>(kMaxPixels));
    i += 2;
    if (i <= n && !seconds(a[i])) return "pinch takes " + secondsRange;
    // i still stands at the optional seconds, so the first surplus word is the one after it.
    if (i + 1 <= n) return "pinch: unexpected '" + a[i + 1] + "'";
  } else if (cmd == "wheel") {
    if (n != 1 || !ParseNumber(a[1], -kMaxNotches, kMaxNotches, d))
      return "wheel needs notches from -" + std::to_string(static_cast<long long>(kMaxNotches)) + " to " +
             std::to_string(static_cast<long long>(kMaxNotches));
  } else if (cmd == "release" || cmd == "quit") {
    if (n != 0) return cmd + " takes nothing after it";
  } else if (cmd == "key" || cmd == "print" || cmd == "value" || cmd == "load" || cmd == "screenshot") {
    if (n != 1) return cmd + " needs exactly one word after it";
  } else if (cmd == "expect" || cmd == "expect-value") {
    // One word is enough here: with no text after the path or name, the expected text is empty.
    if (n < 1) return cmd + " needs a " + (cmd == "expect" ? "path" : "name") + " and a text";
  } else if (cmd == "set") {
    if (n < 2) return "set needs a name and a value";
  } else if (cmd == "until") {
    if (n < 2) return "until needs a name and a text";
  } else if (cmd != "type") {
    return "unknown command '" + cmd + "'";
  }
  return "";
}

bool ScriptPlayer::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool ok = true;
  while (std::getline(in, line))
    if (!AddLine(std::move(line), ++n)) ok = false;
  return ok;
}

bool ScriptPlayer::AddLine(std::string line, int n) {
  while (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineBytes) {
    Log::Error("Script line " + std::to_string(n) + ": longer than " + std::to_string(kMaxLineBytes) +
               " bytes");
    return false;
  }
  Command c;
  c.line = n;
  c.args = Split(line);
  if (c.args.empty() || c.args[0][0] == '#') return true;
  c.rest = Rest(line);
  c.text = line;
  std::string problem = Check(c);
  if (!problem.empty()) {
    Log::Error("Script line " + std::to_string(n) + ": " + problem);
    return false;
  }
  _commands.push_back(std::move(c));
  if (_budgetFrames >= 0) AddBudget(_commands.back(), _budgetSeconds, _budgetFrames);
  return true;
}

void ScriptPlayer::AddBudget(const Command& c, double& seconds, long long& frames) {
  const auto& a = c.args;
  double d = 0;
  long long w = 0;
  frames += 3;                       // a tap takes two frames, any command at most one more
  if (a[0] == "until") frames = -1;  // waits on real time, with a deadline of its own
  if (a[0] == "wait" && ParseNumber(a[1], 0.0, kMaxSeconds, d)) seconds += d;
  if (a[0] == "frames" && ParseWhole(a[1], 0, kMaxFrames, w)) frames += w;
  if (a[0] == "drag" || a[0] == "pinch") {
    // Only the seconds count, after the start (a path or X Y) and the two distances, as Check reads
    // them: a distance in pixels is no time.
    const size_t n = a.size() - 1;
    const bool xy = n >= 4 && ParseNumber(a[1], -kMaxPixels, kMaxPixels, d) &&
                    ParseNumber(a[2], -kMaxPixels, kMaxPixels, d);
    const size_t at = (xy ? 3 : 2) + 2;
    double duration = 0.3;
    if (at <= n && a[at] != "hold" && ParseNumber(a[at], 0.0, kMaxSeconds, d)) duration = d;
    seconds += duration;
  }
}

// A script with only "wait 2" gives 3 + 2 * 60 = 123 frames at 60 fps. The clamp keeps a zero or
// huge frame rate from producing a useless budget.
long long ScriptPlayer::BudgetFrames(double fps) const {
  if (_budgetFrames < 0) return -1;
  return _budgetFrames + static_cast<long long>(std::ceil(_budgetSeconds * std::clamp(fps, 1.0, 1000.0)));
}

// Prefixes the line with the game time, which stands still while the game is paused, and sends it
// to `output` if one is set.
void ScriptPlayer::Print(const std::string& s) {
  std::ostringstream line;
  line << "[t=" << std::fixed << std::setprecision(2) << _engine.time.time << "] " << s;
  if (output) {
    output(line.str());
  } else {
    std::cout << line.str() << std::endl;
  }
}

// Only counts and reports; it neither throws nor stops the script, so RunCommand has to return
// after calling it.
void ScriptPlayer::Fail(const Command& c, const std::string& why) {
  ++_failures;
  Print("FAIL line " + std::to_string(c.line) + ": " + why);
}

// Taps and drags share pointer 0, while a pinch uses 1 and 2.
void ScriptPlayer::PushPointer(PointerInput::Phase phase, Vec2 screen) {
  PointerInput p;
  p.phase = phase;
  p.id = 0;
  p.position = screen;
  Input::PushPointer(p);
}

// Finds the screen point for the words at args[i] and moves i past them, by two for X Y and by one
// for a path. On failure i and the caller's next word stay where they were.
bool ScriptPlayer::PointOf(const std::vector<std::string>& args, size_t& i, Vec2& screen) {
  if (i >= args.size()) return false;
  double x = 0, y = 0;
  // Two numbers in a row are taken as X Y before a path is tried. On a screen 1280 high, "100 200"
  // becomes (100, 1080).
  if (i + 1 < args.size() && ParseNumber(args[i], -kMaxPixels, kMaxPixels, x) &&
      ParseNumber(args[i + 1], -kMaxPixels, kMaxPixels, y)) {
    // Scripts count y from the top.
    screen = {static_cast<float>(x), static_cast<float>(static_cast<double>(Screen::Height()) - y)};
    i += 2;
    return true;
  }
  GameObject* go = FindByScenePath(_engine, args[i]);
  if (!go) return false;
  Vec2 mn, mx;
  // A rect element is aimed at the middle of its world rectangle, which is used as screen pixels
  // without going through a camera.
  if (go->transform.IsRect()) {
    go->transform.WorldRect(mn, mx);
    screen = (mn + mx) * 0.5f;
  } else if (Camera* cam = Camera::Main()) {
    // A world object: a point of its collider that the camera sees unhidden (from the middle up),
    // else its middle or origin.
    auto* col = go->GetComponentInChildren<Collider>();
    const Bounds b = col ? col->Bounds() : Bounds{};
    const Vec3 mid = col ? b.center : go->transform.Position();
    bool found = false;
    // Tries five heights, from the centre up to 0.9 of the half height in steps of 0.225, and
    // stops at the first one in view. Without a collider the loop does not run.
    for (int k = 0; col && k <= 4 && !found; ++k) {
      Vec3 at = mid + Vec3(0.f, b.extents.y * 0.9f * static_cast<float>(k) / 4.f, 0.f);
      Vec3 s = cam->WorldToScreen(at);
      // A point with no positive depth is not in front of the camera, so its screen position means
      // nothing.
      if (s.z <= 0.f) continue;
      Vec3 origin, direction;
      cam->ScreenRay(Vec2(s), origin, direction);
      RaycastHit hit;
      // The ray has to hit this object or something under it first; another object in the way
      // would receive the tap instead.
      if (_engine.GetSystem<PhysicsWorld>().Raycast(origin, direction, 1e6f, hit,
                                                    Physics::kDefaultRaycastLayers, true) &&
          hit.collider && hit.collider->gameObject->transform.IsChildOf(&go->transform)) {
        screen = Vec2(s);
        found = true;
      }
    }
    // No height was in view, so the middle is used even though something may cover it.
    if (!found) {
      Vec3 s = cam->WorldToScreen(mid);
      if (s.z <= 0.f) return false;  // behind the camera
      screen = Vec2(s);
    }
  } else {
    screen = Vec2(go->transform.Position());
  }
  ++i;
  return true;
}

// Places both fingers on one horizontal line, half the distance to each side: a centre at x 300
// and 100 apart gives 250 and 350.
void ScriptPlayer::PushPinch(PointerInput::Phase phase, float apart) {
  for (int finger : {1, 2}) {
    PointerInput p;
    p.phase = phase;
    p.id = finger;
    p.position = _pinchCentre + Vec2(finger == 1 ? -apart * 0.5f : apart * 0.5f, 0.f);
    Input::PushPointer(p);
  }
}

// Unscaled time lets a gesture finish while game time is paused. The early return also avoids
// dividing by zero.
double ScriptPlayer::Progress(double start, float seconds) const {
  if (seconds <= 0.f) return 1.0;
  return std::min(1.0, (_engine.time.unscaledTime - start) / seconds);
}

void ScriptPlayer::OnInput() {
  if (_pinchActive) {
    const double t = Progress(_pinchStart, _pinchSeconds);
    float apart = _pinchFrom + (_pinchTo - _pinchFrom) * static_cast<float>(t);
    if (apart != _pinchLast) PushPinch(PointerInput::Phase::Move, apart);
    _pinchLast = apart;
    if (t >= 1.0) {
      _pinchActive = false;
      PushPinch(PointerInput::Phase::Up, apart);
    }
    return;
  }
  // Finish input in flight before reading the next command.
  if (_tapUpPending) {
    PushPointer(PointerInput::Phase::Up, _tapAt);
    _tapUpPending = false;
    return;
  }
  if (_dragActive) {
    const double t = Progress(_dragStart, _dragSeconds);
    Vec2 p = _from + (_to - _from) * static_cast<float>(t);
    if (p != _last) PushPointer(PointerInput::Phase::Move, p);
    _last = p;
    if (t >= 1.0) {
      _dragActive = false;
      if (_holdAfter) {
        _holding = true;
      } else {
        PushPointer(PointerInput::Phase::Up, _to);
      }
    }
    return;
  }
  _waitingForInput = false;
  for (;;) {
    if (_waitUntil >= 0.0) {
      if (_engine.time.time + 1e-6 < _waitUntil) return;
      _waitUntil = -1.0;
    }
    if (_waitFrame > 0) {
      if (_engine.time.frameCount < _waitFrame) return;
      _waitFrame = 0;
    }
    if (_untilActive) {
      // Waits on something outside game time (an advert on the network's threads): checked once a
      // frame, given up after a long while of real time.
      if (!ContainsWords(ScriptValues::Read(_untilName), _untilPart)) {
        if (std::chrono::steady_clock::now() < _untilDeadline) return;
        _untilActive = false;
        Fail(_commands[_untilCommand], "'" + _untilName + "' never contained '" + _untilPart + "'");
      } else {
        _untilActive = false;
        Print("ok " + _untilName + " = " + ScriptValues::Read(_untilName));
      }
    }
    if (_quit) return;
    if (_next >= _commands.size()) {
      if (!StreamOpen()) return;
      if (!FetchStreamCommand()) {
        _waitingForInput = StreamOpen();
        // A window goes on drawing while it waits; those frames are no part of a stuck script.
        if (_waitingForInput && _budgetFrames >= 0) ++_budgetFrames;
        return;
      }
    }
    const Command& c = _commands[_next++];
    RunCommand(c);
    if (_dragActive || _pinchActive || _tapUpPending || _waitUntil >= 0.0 || _waitFrame > 0 || _untilActive ||
        _quit)
      return;
  }
}

void ScriptPlayer::RunCommand(const Command& c) {
  const auto& a = c.args;
  const std::string& cmd = a[0];
  double d = 0;
  long long w = 0;
  // Every number was checked when the script was read; these only pick the values out again.
  if (cmd == "wait") {
    if (!ParseNumber(a[1], 0.0, kMaxSeconds, d)) return Fail(c, "wait needs seconds");
    _waitUntil = _engine.time.time + d;
  } else if (cmd == "frames") {
    if (!ParseWhole(a[1], 0, kMaxFrames, w)) return Fail(c, "frames needs a count");
    // An absolute frame number: "frames 5" issued in frame 100 lets the script go on in frame 105.
    _waitFrame = _engine.time.frameCount + static_cast<unsigned long long>(w);
  } else if (cmd == "tap") {
    size_t i = 1;
    Vec2 p;
    if (!PointOf(a, i, p)) return Fail(c, "nothing to tap at '" + c.rest + "'");
    PushPointer(PointerInput::Phase::Down, p);
    _tapAt = p;
    _tapUpPending = true;
  } else if (cmd == "drag") {
    size_t i = 1;
    Vec2 p;
    double dx = 0, dy = 0;
    if (!PointOf(a, i, p) || i + 1 >= a.size() || !ParseNumber(a[i], -kMaxPixels, kMaxPixels, dx) ||
        !ParseNumber(a[i + 1], -kMaxPixels, kMaxPixels, dy))
      return Fail(c, "drag needs a start and a distance");
    i += 2;
    _dragSeconds = 0.3f;
    if (i < a.size() && ParseNumber(a[i], 0.0, kMaxSeconds, d)) {
      _dragSeconds = static_cast<float>(d);
      ++i;
    }
    _holdAfter = i < a.size() && a[i] == "hold";
    _from = _last = p;
    // DY counts downwards in a script but y grows upwards here, so it is negated: from y 1080, a
    // DY of 50 ends at 1030.
    _to = p + Vec2(static_cast<float>(dx), static_cast<float>(-dy));
    _dragStart = _engine.time.unscaledTime;
    _dragActive = true;
    PushPointer(PointerInput::Phase::Down, p);
  } else if (cmd == "pinch") {
    size_t i = 1;
    Vec2 p;
    double from = 0, to = 0;
    if (!PointOf(a, i, p) || i + 1 >= a.size() || !ParseNumber(a[i], 0.0, kMaxPixels, from) ||
        !ParseNumber(a[i + 1], 0.0, kMaxPixels, to))
      return Fail(c, "pinch needs a centre and two distances");
    i += 2;
    _pinchSeconds = 0.3f;
    if (i < a.size() && ParseNumber(a[i], 0.0, kMaxSeconds, d)) _pinchSeconds = static_cast<float>(d);
    _pinchCentre = p;
    // Starting `_pinchLast` at the first distance keeps OnInput from sending a Move until the
    // fingers have really moved.
    _pinchFrom = _pinchLast = static_cast<float>(from);
    _pinchTo = static_cast<float>(to);
    _pinchStart = _engine.time.unscaledTime;
    _pinchActive = true;
    PushPinch(PointerInput::Phase::Down, _pinchFrom);
  } else if (cmd == "wheel") {
    if (!ParseNumber(a[1], -kMaxNotches, kMaxNotches, d)) return Fail(c, "wheel needs notches");
    Input::PushWheel(static_cast<float>(d));
  } else if (cmd == "release") {
    // Lifts the finger where the held drag ended; without a held drag the command does nothing.
    if (_holding) PushPointer(PointerInput::Phase::Up, _last);
    _holding = false;
  } else if (cmd == "type") {
    // Uses the raw rest of the line, so blanks inside or at the end of the text are typed too.
    Input::PushText(c.rest);
  } else if (cmd == "key") {
    std::string k = a.size() > 1 ? a[1] : "";
    Key key = k == "escape"      ? Key::Escape
              : k == "enter"     ? Key::Enter
              : k == "backspace" ? Key::Backspace
                                 : Key::Other;
    // A name other than the three above is sent as Key::Other and is not a failure.
    Input::PushKey(key);
  } else if (cmd == "print" || cmd == "expect") {
    if (a.size() < 2) return Fail(c, cmd + " needs a path");
    GameObject* go = FindByScenePath(_engine, a[1]);
    std::optional<std::string> text;
    if (go && textReader) text = textReader(go);
    if (!go) return Fail(c, "no element at '" + a[1] + "'");
    if (!text) return Fail(c, "'" + a[1] + "' has no text");
    if (cmd == "print") return Print(a[1] + " = " + *text);
    std::string want = After(c.text, 2);
    // The comparison is exact, including case and any trailing blanks on the script line.
    if (*text != want) return Fail(c, a[1] + " reads '" + *text + "', expected '" + want + "'");
    Print("ok " + a[1] + " = " + *text);
  } else if (cmd == "value" || cmd == "expect-value") {
    if (a.size() < 2) return Fail(c, cmd + " needs a name");
    bool ok = false;
    std::string v = ScriptValues::Read(a[1], &ok);
    // The flag tells an unknown name from a value that is just empty.
    if (!ok) return Fail(c, "no value named '" + a[1] + "'");
    if (cmd == "value") return Print(a[1] + " = " + v);
    std::string want = After(c.text, 2);
    if (v != want) return Fail(c, a[1] + " is '" + v + "', expected '" + want + "'");
    Print("ok " + a[1] + " = " + v);
  } else if (cmd == "set") {
    std::string v = After(c.text, 2);
    std::string why;
    // An empty reason means that no setter has the name, since Write always gives a reason when a
    // setter refuses.
    if (!ScriptValues::Write(a[1], v, &why))
      return Fail(c, why.empty() ? "no value named '" + a[1] + "' can be set" : "set " + a[1] + ": " + why);
    Print("set " + a[1] + " = " + v);
  } else if (cmd == "load") {
    if (a.size() < 2) return Fail(c, "load needs a scene name");
    _engine.LoadScene(a[1]);
  } else if (cmd == "screenshot") {
    if (a.size() < 2) return Fail(c, "screenshot needs a file");
    if (!screenshot) {
      Print("screenshot " + a[1] + " skipped (no window)");
    } else if (screenshot(a[1])) {
      Print("screenshot " + a[1]);
    } else {
      Fail(c, "screenshot " + a[1] + " failed");
    }
  } else if (cmd == "until") {
    if (a.size() < 3) return Fail(c, "until needs a name and a text");
    bool ok = false;
    ScriptValues::Read(a[1], &ok);
    // An unknown name fails at once instead of holding the script until the deadline.
    if (!ok) return Fail(c, "no value named '" + a[1] + "'");
    _untilName = a[1];
    _untilPart = After(c.text, 2);
    _untilCommand = _next - 1;
    // A steady clock, so neither paused game time nor a change of the system clock shifts the
    // deadline.
    _untilDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kUntilGiveUpSeconds);
    _untilActive = true;
  } else if (cmd == "quit") {
    _quit = true;
  }
}

}  // namespace tw
