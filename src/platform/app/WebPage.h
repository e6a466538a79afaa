#pragma once
// The browser page around the game (web build only): the phone's keyboard follows the focused text
// field, and the page's text box types into the game.

namespace tw {

class WebPage {
 public:
  // Once per frame, after events: raises or drops the phone's keyboard as the game starts or ends
  // a text edit (Input::TextInputWanted).
  static void Update();
};

}  // namespace tw
