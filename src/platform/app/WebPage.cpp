#ifdef __EMSCRIPTEN__
#include "platform/app/WebPage.h"

#include <emscripten.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace tw {
namespace {

bool g_keyboardShown = false;

EM_JS(void, SetPageKeyboard, (int on), {
  if (Module.twSetKeyboard) Module.twSetKeyboard(on);
});

bool TextFieldFocused() {
  if (!Engine::HasCurrent()) return false;
  auto* es = Engine::Current().FindSystem<EventSystem>();
  GameObject* selected = es ? es->Selected() : nullptr;
  InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->IsFocused();
}

}  // namespace

void WebPage::Update() {
  const bool want = TextFieldFocused();
  if (want == g_keyboardShown) return;
  g_keyboardShown = want;
  SetPageKeyboard(want ? 1 : 0);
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

// The phone's keyboard was closed by the player: the edit ends, as with Enter.
EMSCRIPTEN_KEEPALIVE void tw_web_keyboard_closed() {
  if (tw::g_keyboardShown) tw::Input::PushKey(tw::Key::Enter);
}
}
#endif
