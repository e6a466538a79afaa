/*
 * Gathers device events as they arrive and turns them into one frame's input. The Push calls fill
 * the queued half of a single shared State; BeginFrame swaps that into the readable half and then
 * updates the touches from the frame's pointer events. Reads between two BeginFrame calls see the
 * same input unless Clear or SetKeysTaken(true) empties it. Nothing here locks, so pushes and
 * reads must not overlap on different threads.
 */
#include "platform/device/Input.h"

#include <algorithm>

#include "platform/device/Log.h"

namespace tw {

namespace {
struct State {
  std::vector<PointerInput> queuedPointers, pointers;
  std::vector<Key> queuedKeys, keys;
  std::string queuedText, text;
  float queuedWheel = 0.f, wheel = 0.f;
  std::vector<Touch> touches;
  int width = 720, height = 1280;
  float dpi = 160.f;
  bool backQuits = false;
  bool keysTaken = false;
  bool textWanted = false;
  Vec2 textMin{0.f}, textMax{0.f};
};
State& S() {
  static State s;
  return s;
}

// Carries the touches of the last frame over and applies this frame's pointer events to them.
void UpdateTouches(State& s) {
  auto& t = s.touches;
  // A finished touch stays readable for the frame it ended in and goes at the start of the next
  // update.
  t.erase(std::remove_if(t.begin(), t.end(),
                         [](const Touch& x) {
                           return x.phase == Touch::Phase::Ended || x.phase == Touch::Phase::Canceled;
                         }),
          t.end());
  for (Touch& x : t) {
    x.phase = Touch::Phase::Stationary;
    x.deltaPosition = Vec2(0.f);
  }
  for (const PointerInput& p : s.pointers) {
    // Finished touches are passed over because an id can return within one frame: Down, Up, Down
    // with id 0 leaves one Ended and one Began entry.
    auto it = std::find_if(t.begin(), t.end(), [&](const Touch& x) {
      return x.fingerId == p.id && x.phase != Touch::Phase::Ended && x.phase != Touch::Phase::Canceled;
    });
    if (p.phase == PointerInput::Phase::Down) {
      if (it != t.end()) it->phase = Touch::Phase::Canceled;  // its release was lost
      t.push_back({p.id, p.position, Vec2(0.f), Touch::Phase::Began});
      continue;
    }
    // A move or release without a live touch, such as a pointer moving unpressed, changes no
    // touch.
    if (it == t.end()) continue;
    // Adds up over the frame: from x = 10, moves to 14 and 19 give 4 + 5 = 9.
    it->deltaPosition += p.position - it->position;
    it->position = p.position;
    if (p.phase == PointerInput::Phase::Up) {
      it->phase = Touch::Phase::Ended;
    } else if (p.phase == PointerInput::Phase::Cancel) {
      it->phase = Touch::Phase::Canceled;
    } else if (it->phase != Touch::Phase::Began) {
      it->phase = Touch::Phase::Moved;
    }
  }
}
}  // namespace

void Input::SetKeysTaken(bool taken) {
  State& s = S();
  s.keysTaken = taken;
  // Keys already in this frame would still reach what runs after the overlay opened.
  if (taken) {
    s.keys.clear();
    s.text.clear();
  }
}
bool Input::KeysTaken() {
  return S().keysTaken;
}
void Input::SetBackButtonQuits(bool quits) {
  S().backQuits = quits;
}
bool Input::BackButtonQuits() {
  return S().backQuits;
}
void Input::SetTextInputWanted(bool wanted, Vec2 areaMin, Vec2 areaMax) {
  S().textWanted = wanted;
  S().textMin = areaMin;
  S().textMax = areaMax;
}
bool Input::TextInputWanted() {
  return S().textWanted;
}
void Input::TextInputArea(Vec2& areaMin, Vec2& areaMax) {
  areaMin = S().textMin;
  areaMax = S().textMax;
}

void Input::PushPointer(const PointerInput& p) {
  S().queuedPointers.push_back(p);
}
void Input::PushKey(Key key) {
  S().queuedKeys.push_back(key);
}
void Input::PushText(const std::string& utf8) {
  S().queuedText += utf8;
}
void Input::PushWheel(float notches) {
  S().queuedWheel += notches;
}
float Input::WheelDelta() {
  return S().wheel;
}
int Input::TouchCount() {
  return static_cast<int>(S().touches.size());
}
const Touch& Input::GetTouch(int index) {
  static const Touch none{0, Vec2(0.f), Vec2(0.f), Touch::Phase::Ended};
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Warn("Input::GetTouch: no touch " + std::to_string(index) + " of " + std::to_string(t.size()));
    return none;
  }
  // The reference holds only until the touches next change, in BeginFrame or Clear.
  return t[static_cast<size_t>(index)];
}

const std::vector<PointerInput>& Input::Pointers() {
  return S().pointers;
}
const std::vector<Key>& Input::KeysDown() {
  return S().keys;
}
const std::string& Input::TextTyped() {
  return S().text;
}
bool Input::GetKeyDown(Key key) {
  auto& k = S().keys;
  return std::find(k.begin(), k.end(), key) != k.end();
}

void Input::BeginFrame() {
  State& s = S();
  // Swapping and then clearing discards the last frame's events while both vectors keep their
  // capacity.
  s.pointers.swap(s.queuedPointers);
  s.queuedPointers.clear();
  s.keys.swap(s.queuedKeys);
  s.queuedKeys.clear();
  s.text.swap(s.queuedText);
  s.queuedText.clear();
  // The queues are already empty here, so keys pressed while taken are dropped, not delivered
  // later. Pointers and the wheel still get through.
  if (s.keysTaken) {
    s.keys.clear();
    s.text.clear();
  }
  s.wheel = s.queuedWheel;
  s.queuedWheel = 0.f;
  UpdateTouches(s);
}

// Hands over pointers and keys before BeginFrame would see them, replacing what the caller's
// vectors held. Queued text and wheel are discarded; the current frame's input and touches stay as
// they are.
void Input::TakeQueued(std::vector<PointerInput>& pointers, std::vector<Key>& keys) {
  State& s = S();
  pointers.swap(s.queuedPointers);
  s.queuedPointers.clear();
  keys.swap(s.queuedKeys);
  s.queuedKeys.clear();
  s.queuedText.clear();
  s.queuedWheel = 0.f;
}

void Input::Clear() {
  State& s = S();
  s.pointers.clear();
  s.queuedPointers.clear();
  s.keys.clear();
  s.queuedKeys.clear();
  s.text.clear();
  s.queuedText.clear();
  s.wheel = s.queuedWheel = 0.f;
  // Touches vanish without an Ended or Canceled phase; a finger still held is ignored until its
  // next Down.
  s.touches.clear();
  s.keysTaken = false;
}

int Screen::Width() {
  return S().width;
}
int Screen::Height() {
  return S().height;
}
void Screen::SetSize(int width, int height) {
  // Kept at 1 or more, so dividing by a side never divides by zero.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}
float Screen::Dpi() {
  return S().dpi;
}
void Screen::SetDpi(float dpi) {
  S().dpi = dpi;
}

namespace {
bool g_focused = true;
}  // namespace

bool Screen::Focused() {
  return g_focused;
}
void Screen::SetFocused(bool focused) {
  g_focused = focused;
}

}  // namespace tw
