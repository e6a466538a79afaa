#pragma once
// The browser page around the game (web build only): the phone's keyboard follows the focused text
// field, and the page's text box types into the game.

namespace tw {

class WebPage {
 public:
  // Once per frame, after events: raises or drops the phone's keyboard as the game starts or ends
  // a text edit (Input::TextInputWanted), and settles the focus after a hidden spell (below).
  static void Update(bool windowFocused);
  // The tab was hidden. A hidden tab draws no frames, so its events wait for its return and arrive
  // together with the ones that bring focus back; the game still sees one frame without focus, so
  // that a match pauses as it does when a phone app goes to the background.
  static void NoteHidden();
};

}  // namespace tw
