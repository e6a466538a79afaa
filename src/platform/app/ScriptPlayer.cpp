#include "platform/app/ScriptPlayer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "platform/app/ScriptValues.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderers.h"
#include "platform/ui/ScenePath.h"

namespace tw {

std::function<std::optional<std::string>(GameObject*)> ScriptPlayer::textReader;
std::function<bool(const std::string&)> ScriptPlayer::screenshot;

namespace {
// `part` stands in `text` as whole words ("failures=2" is not found in "failures=20").
bool ContainsWords(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    const bool startOk = at == 0 || text[at - 1] == ' ';
    const size_t end = at + part.size();
    const bool endOk = end == text.size() || text[end] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && !s.empty();
}

}  // namespace

bool ScriptPlayer::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Script: cannot open '" + path + "'");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str());
}

bool ScriptPlayer::LoadText(const std::string& text) {
  return Parse(text);
}

bool ScriptPlayer::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool ok = true;
  static const char* kKnown[] = {"wait", "frames",     "tap",   "drag",   "release",      "type",
                                 "key",  "print",      "value", "expect", "expect-value", "set",
                                 "load", "screenshot", "quit",  "pinch",  "wheel",        "until"};
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    Command c;
    c.line = n;
    c.args = Split(line);
    size_t cmdEnd = line.find_first_of(" \t", start);
    if (cmdEnd != std::string::npos) {
      size_t restStart = line.find_first_not_of(" \t", cmdEnd);
      if (restStart != std::string::npos) c.rest = line.substr(restStart);
    }
    bool known = false;
    for (const char* k : kKnown) known |= c.args[0] == k;
    if (!known) {
      Log::Error("Script line " + std::to_string(n) + ": unknown command '" + c.args[0] + "'");
      ok = false;
      continue;
    }
    _commands.push_back(std::move(c));
  }
  return ok;
}

void ScriptPlayer::Print(const std::string& s) {
  std::ostringstream line;
  line << "[t=" << std::fixed << std::setprecision(2) << _engine.time.time << "] " << s;
  if (output) {
    output(line.str());
  } else {
    std::cout << line.str() << std::endl;
  }
}

void ScriptPlayer::Fail(const Command& c, const std::string& why) {
  ++_failures;
  Print("FAIL line " + std::to_string(c.line) + ": " + why);
}

void ScriptPlayer::PushPointer(PointerInput::Phase phase, Vec2 screen) {
  PointerInput p;
  p.phase = phase;
  p.id = 0;
  p.position = screen;
  Input::PushPointer(p);
}

bool ScriptPlayer::PointOf(const std::vector<std::string>& args, size_t& i, Vec2& screen) {
  if (i >= args.size()) return false;
  float x, y;
  if (i + 1 < args.size() && ParseFloat(args[i], x) && ParseFloat(args[i + 1], y)) {
    screen = {x, static_cast<float>(Screen::Height()) - y};  // scripts count y from the top
    i += 2;
    return true;
  }
  GameObject* go = FindByScenePath(_engine, args[i]);
  if (!go) return false;
  Vec2 mn, mx;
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
    for (int k = 0; col && k <= 4 && !found; ++k) {
      Vec3 at = mid + Vec3(0.f, b.extents.y * 0.9f * static_cast<float>(k) / 4.f, 0.f);
      Vec3 s = cam->WorldToScreen(at);
      if (s.z <= 0.f) continue;
      Vec3 origin, direction;
      cam->ScreenRay(Vec2(s), origin, direction);
      RaycastHit hit;
      if (_engine.GetSystem<PhysicsWorld>().Raycast(origin, direction, 1e6f, hit,
                                                    Physics::kDefaultRaycastLayers, true) &&
          hit.collider && hit.collider->gameObject->transform.IsChildOf(&go->transform)) {
        screen = Vec2(s);
        found = true;
      }
    }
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

void ScriptPlayer::PushPinch(PointerInput::Phase phase, float apart) {
  for (int finger : {1, 2}) {
    PointerInput p;
    p.phase = phase;
    p.id = finger;
    p.position = _pinchCentre + Vec2(finger == 1 ? -apart * 0.5f : apart * 0.5f, 0.f);
    Input::PushPointer(p);
  }
}

void ScriptPlayer::OnInput() {
  if (_pinchActive) {
    double t = _pinchSeconds > 0.f ? (_engine.time.unscaledTime - _pinchStart) / _pinchSeconds : 1.0;
    if (t > 1.0) t = 1.0;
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
    double t = _dragSeconds > 0.f ? (_engine.time.unscaledTime - _dragStart) / _dragSeconds : 1.0;
    if (t > 1.0) t = 1.0;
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
  while (_next < _commands.size()) {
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
  float f = 0.f;
  if (cmd == "wait") {
    if (a.size() < 2 || !ParseFloat(a[1], f)) return Fail(c, "wait needs seconds");
    _waitUntil = _engine.time.time + f;
  } else if (cmd == "frames") {
    if (a.size() < 2 || !ParseFloat(a[1], f)) return Fail(c, "frames needs a count");
    _waitFrame = _engine.time.frameCount + static_cast<unsigned long long>(f);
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
    float dx, dy;
    if (!PointOf(a, i, p) || i + 1 >= a.size() || !ParseFloat(a[i], dx) || !ParseFloat(a[i + 1], dy))
      return Fail(c, "drag needs a start and a distance");
    i += 2;
    _dragSeconds = 0.3f;
    if (i < a.size() && ParseFloat(a[i], f)) {
      _dragSeconds = f;
      ++i;
    }
    _holdAfter = i < a.size() && a[i] == "hold";
    _from = _last = p;
    _to = p + Vec2(dx, -dy);
    _dragStart = _engine.time.unscaledTime;
    _dragActive = true;
    PushPointer(PointerInput::Phase::Down, p);
  } else if (cmd == "pinch") {
    size_t i = 1;
    Vec2 p;
    float from = 0.f, to = 0.f;
    if (!PointOf(a, i, p) || i + 1 >= a.size() || !ParseFloat(a[i], from) || !ParseFloat(a[i + 1], to) ||
        from < 0.f || to < 0.f)
      return Fail(c, "pinch needs a centre and two distances");
    i += 2;
    _pinchSeconds = 0.3f;
    if (i < a.size() && ParseFloat(a[i], f)) _pinchSeconds = f;
    _pinchCentre = p;
    _pinchFrom = _pinchLast = from;
    _pinchTo = to;
    _pinchStart = _engine.time.unscaledTime;
    _pinchActive = true;
    PushPinch(PointerInput::Phase::Down, from);
  } else if (cmd == "wheel") {
    if (a.size() < 2 || !ParseFloat(a[1], f)) return Fail(c, "wheel needs notches");
    Input::PushWheel(f);
  } else if (cmd == "release") {
    if (_holding) PushPointer(PointerInput::Phase::Up, _last);
    _holding = false;
  } else if (cmd == "type") {
    Input::PushText(c.rest);
  } else if (cmd == "key") {
    std::string k = a.size() > 1 ? a[1] : "";
    Key key = k == "escape"      ? Key::Escape
              : k == "enter"     ? Key::Enter
              : k == "backspace" ? Key::Backspace
                                 : Key::Other;
    Input::PushKey(key);
  } else if (cmd == "print" || cmd == "expect") {
    if (a.size() < 2) return Fail(c, cmd + " needs a path");
    GameObject* go = FindByScenePath(_engine, a[1]);
    std::optional<std::string> text;
    if (go && textReader) text = textReader(go);
    if (!go) return Fail(c, "no element at '" + a[1] + "'");
    if (!text) return Fail(c, "'" + a[1] + "' has no text");
    if (cmd == "print") return Print(a[1] + " = " + *text);
    std::string want = c.rest.size() > a[1].size() ? c.rest.substr(c.rest.find(a[1]) + a[1].size() + 1) : "";
    if (*text != want) return Fail(c, a[1] + " reads '" + *text + "', expected '" + want + "'");
    Print("ok " + a[1] + " = " + *text);
  } else if (cmd == "value" || cmd == "expect-value") {
    if (a.size() < 2) return Fail(c, cmd + " needs a name");
    bool ok = false;
    std::string v = ScriptValues::Read(a[1], &ok);
    if (!ok) return Fail(c, "no value named '" + a[1] + "'");
    if (cmd == "value") return Print(a[1] + " = " + v);
    std::string want = c.rest.size() > a[1].size() ? c.rest.substr(a[1].size() + 1) : "";
    if (v != want) return Fail(c, a[1] + " is '" + v + "', expected '" + want + "'");
    Print("ok " + a[1] + " = " + v);
  } else if (cmd == "set") {
    if (a.size() < 3) return Fail(c, "set needs a name and a value");
    std::string v = c.rest.substr(a[1].size() + 1);
    if (!ScriptValues::Write(a[1], v)) return Fail(c, "no value named '" + a[1] + "' can be set");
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
    if (!ok) return Fail(c, "no value named '" + a[1] + "'");
    _untilName = a[1];
    _untilPart = c.rest.substr(a[1].size() + 1);
    _untilCommand = _next - 1;
    _untilDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kUntilGiveUpSeconds);
    _untilActive = true;
  } else if (cmd == "quit") {
    _quit = true;
  }
}

}  // namespace tw
