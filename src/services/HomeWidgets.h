#pragma once
// The home and boot screens' palette and the pieces only they build; the building blocks are in
// game/UiBuild.h.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/UiBuild.h"

namespace tw {
class Button;
class Slider;
}  // namespace tw

// Places a rectangle on the mirrored side of its parent while the language reads right to left, so
// that rows read from the right (icon, then label, then control) and a panel's close button sits in
// the corner a reader starts from. Kept in step with the language.
class RightToLeftMirror : public tw::Component {
 public:
  // Adds the mirror to the object, taking its current place (and scale) as the left-to-right one;
  // with `flip` the object is also turned over.
  static RightToLeftMirror* Attach(tw::GameObject* go, bool flip = false);
  void Refresh();
  // Also turn the object over horizontally (an arrow that points the reading way, a switch's knob).
  bool flip = false;

  void Awake() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
  tw::Vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _position{0.f};
  tw::Vec3 _scale{1.f};
  bool _captured = false;
};

namespace homeui {

inline constexpr tw::Color kInk{0.08f, 0.19f, 0.36f, 1.f};
inline constexpr tw::Color kGold{1.f, 0.84f, 0.25f, 1.f};
inline constexpr tw::Color kShadow{0.f, 0.f, 0.f, 0.35f};

// A child "NoAd" over an advert button, shown while no advert is ready: it takes the button's face
// (a dark plate, the advert icon crossed and "No video right now") and hides the button's own
// labels (`labels`, children of the button) while it shows, so nothing shows through it.
tw::GameObject* NoAdMark(tw::Transform* button, const std::vector<std::string>& labels = {"Text"});

// The 300-gold offer, one design wherever gold runs short: the title, a coin with the amount, a line
// of text, a green advert button (advert icon and label, with its "NoAd" mark) and a close button in
// the reading corner. Built inside `body` (a panel picture); the texts are phrase keys.
struct GoldOfferTexts {
  std::string title, text, watch;
};
struct GoldOffer {
  tw::Button* watch = nullptr;  // "AddCoinBtn"
  tw::Button* close = nullptr;
};
// `closeFace` is the screen's close picture (the same red cross, drawn with each screen's pictures).
GoldOffer BuildGoldOffer(tw::GameObject* body, const GoldOfferTexts& texts, int amount,
                         const std::string& closeName, const char* closeFace, std::function<void()> onClose);
// The game's title over the logo banner, right of its swirl; it scales with the logo.
tw::Text* LogoTitle(tw::GameObject* logo, const std::string& title, int size);
// A loading bar inside `bar`: a dark background and a green fill `inset` in from its edges, empty,
// that only the game moves.
tw::Slider* LoadingBar(tw::GameObject* bar, float inset);

}  // namespace homeui
