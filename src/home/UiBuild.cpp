/*
 * Creates the rectangles, pictures, texts and buttons of the home and boot screens. Node and
 * Stretch make an object and place it, then Picture, Label and MakeButton each add a component to
 * it. PictureButton, FillLabel and NoAdMark combine these steps.
 */
#include "home/UiBuild.h"

#include "platform/assets/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace tw;

namespace homeui {

GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Transform& t = go->transform;
  // Both anchors on one point make the size absolute, so it does not follow the parent.
  t.SetAnchors(anchor, anchor);
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return go;
}

void StretchRect(Transform& t) {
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
      // A path that finds no sprite turns the picture transparent, where a plain box would
      // otherwise show. A null path skips this and keeps the box.
      img->color.a = 0.f;
    } else if (img->sprite->border != Vec4(0.f)) {
      img->type = Image::Type::Sliced;
    }
  }
  return img;
}

Image* Picture(GameObject* go, const std::string& path, Color tint, bool takesPointer) {
  return Picture(go, path.c_str(), tint, takesPointer);
}

Text* Label(GameObject* go, const std::string& s, int size, Color color, TextAnchor align) {
  auto* t = go->AddComponent<Text>();
  t->raycastTarget = false;
  t->wrap = false;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->SetText(s);
  return t;
}

Text* FillLabel(const std::string& name, Transform* parent, const std::string& s, int size, Color color) {
  return Label(Stretch(name, parent), s, size, color);
}

Button* MakeButton(GameObject* go, std::function<void()> onClick) {
  auto* b = go->AddComponent<Button>();
  // An empty function is not added, since calling it would throw.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

GameObject* PictureButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                          const char* face, std::function<void()> onClick) {
  GameObject* go = Node(name, parent, anchor, pos, size);
  // Picture leaves pointer hits off by default, so the face asks for them here to make the button
  // pressable.
  Picture(go, face, kWhite, true);
  MakeButton(go, std::move(onClick));
  return go;
}

GameObject* NoAdMark(Transform* button) {
  GameObject* veil = Stretch("NoAd", button);
  Picture(veil, "UI/PanelDark", Color(1.f, 1.f, 1.f, 0.95f));
  GameObject* icon = Node("Icon", &veil->transform, {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f});
  Picture(icon, "UI/AdIcon", Color(1.f, 1.f, 1.f, 0.6f))->preserveAspect = true;
  GameObject* cross = Node("Cross", &veil->transform, {0.5f, 0.5f}, {30.f, -26.f}, {48.f, 48.f});
  Picture(cross, "UI/Home/Close")->preserveAspect = true;
  // Starts hidden; the button's owner switches it on while no advert is ready.
  veil->SetActive(false);
  return veil;
}

}  // namespace homeui
