#include "services/HomeWidgets.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace tw;
using namespace ui;

namespace homeui {

GameObject* NoAdMark(Transform* button) {
  GameObject* veil = Stretch("NoAd", button);
  Picture(veil, "UI/PanelDark", Color(1.f, 1.f, 1.f, 0.95f));
  GameObject* icon = Node("Icon", &veil->transform, {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f});
  Picture(icon, "UI/AdIcon", Color(1.f, 1.f, 1.f, 0.6f))->preserveAspect = true;
  GameObject* cross = Node("Cross", &veil->transform, {0.5f, 0.5f}, {30.f, -26.f}, {48.f, 48.f});
  Picture(cross, "UI/Home/Close")->preserveAspect = true;
  veil->SetActive(false);
  return veil;
}

Text* LogoTitle(GameObject* logo, const std::string& title, int size) {
  GameObject* go = GameObject::Create("Title", &logo->transform);
  go->transform.SetAnchors({0.2f, 0.08f}, {0.98f, 0.92f});
  go->transform.SetSizeDelta({0.f, 0.f});
  return Label(go, title, size, kWhite);
}

Slider* LoadingBar(GameObject* bar, float inset) {
  Picture(Stretch("Background", &bar->transform), "UI/PanelDark");
  GameObject* area = Stretch("Fill Area", &bar->transform);
  area->transform.SetSizeDelta({-2.f * inset, -2.f * inset});
  GameObject* fill = Stretch("Fill", &area->transform);
  Picture(fill, "UI/ButtonGreen");
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  slider->SetValueWithoutNotify(0.f);
  return slider;
}

}  // namespace homeui
