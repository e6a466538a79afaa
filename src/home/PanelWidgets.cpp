/*
 * Passes calls on to the shared ui builders with their arguments reordered, a null parent object
 * becoming a null parent transform.
 */
#include "home/PanelWidgets.h"

#include "services/LanguageItem.h"

using namespace tw;

namespace panel {

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
  return ui::Node(name, parent ? &parent->transform : nullptr, anchor, pos, size);
}

GameObject* Stretch(const std::string& name, GameObject* parent) {
  return ui::Stretch(name, parent ? &parent->transform : nullptr);
}

Image* Picture(GameObject* go, const std::string& path, bool takesPointer) {
  return ui::Picture(go, path, kWhite, takesPointer);
}

Text* Phrase(GameObject* go, const std::string& key, int size, Color color, TextAnchor align) {
  Text* t = Label(go, "", size, color, align);
  // Phrases differ in length between languages, so the text may wrap within its rectangle.
  t->wrap = true;
  LanguageItem::Attach(t, key);
  return t;
}

Button* FaceButton(GameObject* go, const std::string& face, std::function<void()> onClick) {
  // The face has to take the pointer, or this object would have no picture to catch taps.
  Image* img = Picture(go, face, true);
  Button* b = ui::MakeButton(go, std::move(onClick));
  b->targetGraphic = img;
  return b;
}

}  // namespace panel
