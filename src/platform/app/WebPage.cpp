#ifdef __EMSCRIPTEN__
#include "platform/app/WebPage.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/ScriptValues.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"

namespace tw {
namespace {

bool g_keyboardShown = false;
bool g_hiddenSeen = false;
bool g_refocus = false;

EM_JS(void, SetPageKeyboard, (int on), {
  if (Module.twSetKeyboard) Module.twSetKeyboard(on);
});

// The text fields that take a tap now, in every open scene.
std::vector<InputField*> LiveFields() {
  std::vector<InputField*> out;
  if (!Engine::HasCurrent()) return out;
  for (GameObject* root : Engine::Current().AllRoots())
    if (root) root->GetComponentsInChildren<InputField>(out);
  std::vector<InputField*> live;
  for (InputField* f : out)
    if (f && f->IsInteractable() && f->gameObject->transform.IsRect()) live.push_back(f);
  return live;
}

}  // namespace

void WebPage::Update(bool windowFocused) {
  if (g_hiddenSeen) {
    g_hiddenSeen = false;
    g_refocus = true;
    Screen::SetFocused(false);
  } else if (g_refocus) {
    g_refocus = false;
    Screen::SetFocused(windowFocused);
  }
  const bool want = Input::TextInputWanted();
  if (want == g_keyboardShown) return;
  g_keyboardShown = want;
  SetPageKeyboard(want ? 1 : 0);
}

void WebPage::NoteHidden() {
  g_hiddenSeen = true;
}

}  // namespace tw

// Called by the page's text box.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tw_web_text(const char* utf8) {
  if (utf8 && *utf8) tw::Input::PushText(utf8);
}

// 1 Enter, 2 Backspace, 3 Escape.
EMSCRIPTEN_KEEPALIVE void tw_web_key(int code) {
  switch (code) {
    case 1:
      tw::Input::PushKey(tw::Key::Enter);
      break;
    case 2:
      tw::Input::PushKey(tw::Key::Backspace);
      break;
    case 3:
      tw::Input::PushKey(tw::Key::Escape);
      break;
    default:
      break;
  }
}

// Read-only questions a page or a browser test may ask about the running game; input never goes
// this way (a test plays by touch like a person). Each answer stays valid until the next call.
std::string g_answer;

// "x y w h" of an active element in canvas pixels from the top-left corner: an interface element's
// rectangle, or for a world object the point where the camera sees its collider (w = h = 0). ""
// when there is no such element, it is hidden, or it is behind the camera.
EMSCRIPTEN_KEEPALIVE const char* tw_web_locate(const char* path) {
  g_answer.clear();
  if (!path || !tw::Engine::HasCurrent()) return g_answer.c_str();
  tw::GameObject* go = tw::FindByScenePath(path);
  if (!go || !go->ActiveInHierarchy()) return g_answer.c_str();
  tw::Vec2 mn, mx;
  if (go->transform.IsRect()) {
    go->transform.WorldRect(mn, mx);
  } else if (tw::Camera* cam = tw::Camera::Main()) {
    tw::Vec3 at = go->transform.Position();
    if (auto* col = go->GetComponentInChildren<tw::Collider>()) at = col->Bounds().center;
    tw::Vec3 p = cam->WorldToScreen(at);
    if (p.z <= 0.f) return g_answer.c_str();
    mn = mx = tw::Vec2(p);
  } else {
    return g_answer.c_str();
  }
  const float h = static_cast<float>(tw::Screen::Height());
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f", mn.x, h - mx.y, mx.x - mn.x, mx.y - mn.y);
  g_answer = buf;
  return g_answer.c_str();
}

// The text an element shows (as a script's print), or "" when it has none.
EMSCRIPTEN_KEEPALIVE const char* tw_web_text_of(const char* path) {
  g_answer.clear();
  if (!path || !tw::Engine::HasCurrent()) return g_answer.c_str();
  tw::GameObject* go = tw::FindByScenePath(path);
  if (!go) return g_answer.c_str();
  tw::Text* t = go->GetComponent<tw::Text>();
  if (!t) t = go->GetComponentInChildren<tw::Text>(true);
  if (t) g_answer = t->GetText();
  return g_answer.c_str();
}

// A named value as scripts print it ("profile", "island"), or "" when unknown.
EMSCRIPTEN_KEEPALIVE const char* tw_web_value(const char* name) {
  g_answer = name ? tw::ScriptValues::Read(name) : std::string();
  return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tw_web_scene() {
  g_answer = tw::Engine::HasCurrent() ? tw::Engine::Current().ActiveSceneName() : std::string();
  return g_answer.c_str();
}

// 1 when a tap at (x, y), canvas pixels from the top-left, lands on a text field; the page then
// brings the keyboard up inside the tap's own handler, which some phones require (the game itself
// sees the tap a frame later). A field under something else is caught by the page: the game then
// does not start the edit, and the page drops the keyboard again.
EMSCRIPTEN_KEEPALIVE int tw_web_text_field_at(float x, float y) {
  if (!tw::Engine::HasCurrent()) return 0;
  const float gy = static_cast<float>(tw::Screen::Height()) - y;
  for (tw::InputField* f : tw::LiveFields()) {
    tw::Vec2 mn, mx;
    f->gameObject->transform.WorldRect(mn, mx);
    if (x >= mn.x && x <= mx.x && gy >= mn.y && gy <= mx.y) return 1;
  }
  return 0;
}

// The field being edited: "x y w h<TAB>text" (canvas pixels from the top-left corner), or "" when no
// field is being edited. The page lays a composing input method's text over it.
EMSCRIPTEN_KEEPALIVE const char* tw_web_editing() {
  g_answer.clear();
  for (tw::InputField* f : tw::LiveFields()) {
    if (!f->IsFocused()) continue;
    tw::Vec2 mn, mx;
    f->gameObject->transform.WorldRect(mn, mx);
    const float h = static_cast<float>(tw::Screen::Height());
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f\t", mn.x, h - mx.y, mx.x - mn.x, mx.y - mn.y);
    g_answer = buf;
    g_answer += f->GetText();
    break;
  }
  return g_answer.c_str();
}

// The phone's keyboard was closed by the player: the edit ends, as with Enter.
EMSCRIPTEN_KEEPALIVE void tw_web_keyboard_closed() {
  if (tw::g_keyboardShown) tw::Input::PushKey(tw::Key::Enter);
}
}
#endif
