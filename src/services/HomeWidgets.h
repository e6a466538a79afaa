#pragma once
// The home and boot screens' palette and the pieces only they build; the building blocks are in
// game/UiBuild.h.
#include "services/UiBuild.h"

namespace tw {
class Slider;
}  // namespace tw

namespace homeui {

inline constexpr tw::Color kInk{0.08f, 0.19f, 0.36f, 1.f};
inline constexpr tw::Color kGold{1.f, 0.84f, 0.25f, 1.f};
inline constexpr tw::Color kShadow{0.f, 0.f, 0.f, 0.35f};

// A child "NoAd" over an advert button: a dark veil with the advert icon crossed, shown while no
// advert is ready.
tw::GameObject* NoAdMark(tw::Transform* button);
// The game's title over the logo banner, right of its swirl; it scales with the logo.
tw::Text* LogoTitle(tw::GameObject* logo, const std::string& title, int size);
// A loading bar inside `bar`: a dark background and a green fill `inset` in from its edges, empty,
// that only the game moves.
tw::Slider* LoadingBar(tw::GameObject* bar, float inset);

}  // namespace homeui
