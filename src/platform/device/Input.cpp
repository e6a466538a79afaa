#include "platform/device/Input.h"

#include <algorithm>

namespace tw {

namespace {
struct State {
  std::vector<PointerInput> queuedPointers, pointers;
  std::vector<Key> queuedKeys, keys;
  std::string queuedText, text;
  int width = 720, height = 1280;
  float dpi = 160.f;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Input::PushPointer(const PointerInput& p) {
  S().queuedPointers.push_back(p);
}
void Input::PushKey(Key key) {
  S().queuedKeys.push_back(key);
}
void Input::PushText(const std::string& utf8) {
  S().queuedText += utf8;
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
  s.pointers.swap(s.queuedPointers);
  s.queuedPointers.clear();
  s.keys.swap(s.queuedKeys);
  s.queuedKeys.clear();
  s.text.swap(s.queuedText);
  s.queuedText.clear();
}

void Input::Clear() {
  State& s = S();
  s.pointers.clear();
  s.queuedPointers.clear();
  s.keys.clear();
  s.queuedKeys.clear();
  s.text.clear();
  s.queuedText.clear();
}

int Screen::Width() {
  return S().width;
}
int Screen::Height() {
  return S().height;
}
void Screen::SetSize(int width, int height) {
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
