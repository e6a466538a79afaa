#include "home/PanelWidgets.h"

#include "home/LanguageItem.h"
#include "platform/assets/Assets.h"

using namespace tw;

namespace panel {

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform : nullptr);
  Transform& t = go->transform;
  t.SetAnchors(anchor, anchor);
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return go;
}

GameObject* Stretch(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform : nullptr);
  Transform& t = go->transform;
  t.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({0.f, 0.f});
  t.SetAnchoredPosition({0.f, 0.f});
  return go;
}

Image* Picture(GameObject* go, const std::string& path, bool takesPointer) {
  auto* img = go->AddComponent<Image>();
  img->raycastTarget = takesPointer;
  img->sprite = Assets::Get<Sprite>(path);
  if (img->sprite && img->sprite->border != Vec4(0.f)) img->type = Image::Type::Sliced;
  if (!img->sprite) img->color.a = 0.f;  // the registry has logged the missing picture
  return img;
}

Text* Label(GameObject* go, const std::string& text, int size, Color color, TextAnchor align) {
  auto* t = go->AddComponent<Text>();
  t->raycastTarget = false;
  t->wrap = false;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->SetText(text);
  return t;
}

Text* Phrase(GameObject* go, const std::string& key, int size, Color color, TextAnchor align) {
  Text* t = Label(go, "", size, color, align);
  t->wrap = true;
  LanguageItem::Attach(t, key);
  return t;
}

Button* FaceButton(GameObject* go, const std::string& face, std::function<void()> onClick) {
  Image* img = Picture(go, face, true);
  auto* b = go->AddComponent<Button>();
  b->targetGraphic = img;
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace panel
