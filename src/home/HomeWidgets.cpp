/*
 * Builds a dark veil that fills a button, with a faded icon at its centre and a small cross to the
 * lower right; it is returned inactive, so it stays hidden until activated.
 */
#include "home/HomeWidgets.h"

#include "platform/ui/Image.h"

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

}  // namespace homeui
