/*
 * Builds interface objects in layers. Node and Stretch create the rectangles, Picture, Plain,
 * Label and MakeButton each add one component to an object they are given, and the remaining
 * helpers combine the two steps. Callers get the new object or component back to adjust further.
 */
#include "services/UiBuild.h"

#include "platform/assets/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace tw;

namespace ui {

GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Transform& t = go->transform;
  // Both anchors sit on one point, so the size delta is the full size and does not follow the
  // parent's.
  t.SetAnchors(anchor, anchor);
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return go;
}

GameObject* Centred(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  return Node(name, parent, kCentre, pos, size);
}

void StretchRect(Transform& t) {
  // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
  // means an exact fit.
  t.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({0.f, 0.f});
  t.SetAnchoredPosition({0.f, 0.f});
}

GameObject* Stretch(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  StretchRect(go->transform);
  return go;
}

Image* Picture(GameObject* go, const char* path, Color tint, bool takesPointer) {
  auto* img = go->AddComponent<Image>();
  img->raycastTarget = takesPointer;
  img->color = tint;
  if (path) {
    img->sprite = Assets::Get<Sprite>(path);
    if (!img->sprite) {
      // Without a sprite the tint would show as a solid block, so only its alpha is cleared;
      // raycastTarget keeps the caller's choice.
      img->color.a = 0.f;
    } else if (img->sprite->border != Vec4(0.f)) {
      // Slicing keeps the border at its own size while the middle stretches.
      img->type = Image::Type::Sliced;
    }
  }
  return img;
}

Image* Picture(GameObject* go, const std::string& path, Color tint, bool takesPointer) {
  // c_str() is never null, so this overload always looks up a sprite.
  return Picture(go, path.c_str(), tint, takesPointer);
}

Image* Plain(GameObject* go, Color color, bool takesPointer) {
  auto* img = go->AddComponent<Image>();
  img->raycastTarget = takesPointer;
  img->color = color;
  return img;
}

Text* Label(GameObject* go, const std::string& s, int size, Color color, TextAnchor align) {
  auto* t = go->AddComponent<Text>();
  // Labels let the pointer through, so one lying over a button does not block its clicks.
  t->raycastTarget = false;
  t->wrap = false;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->SetText(s);
  return t;
}

Text* TextNode(const std::string& name, Transform* parent, Vec2 pos, Vec2 box, const std::string& s, int size,
               Color color, TextAnchor align) {
  return Label(Centred(name, parent, pos, box), s, size, color, align);
}

Text* FillLabel(const std::string& name, Transform* parent, const std::string& s, int size, Color color) {
  return Label(Stretch(name, parent), s, size, color);
}

Button* MakeButton(GameObject* go, std::function<void()> onClick) {
  auto* b = go->AddComponent<Button>();
  // An empty std::function throws when called, so it is not added as a listener.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

GameObject* PictureButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                          const char* face, std::function<void()> onClick) {
  GameObject* go = Node(name, parent, anchor, pos, size);
  Picture(go, face, kWhite, true);
  MakeButton(go, std::move(onClick));
  return go;
}

}  // namespace ui
