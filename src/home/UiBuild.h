#pragma once
// Small builders for the home and boot screens' interface trees: rectangles, pictures, texts and
// buttons with the toolkit's components set the way these screens use them.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/TextAnchor.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace homeui {

inline constexpr tw::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr tw::Color kInk{0.08f, 0.19f, 0.36f, 1.f};
inline constexpr tw::Color kGold{1.f, 0.84f, 0.25f, 1.f};
inline constexpr tw::Color kShadow{0.f, 0.f, 0.f, 0.35f};

// A rectangle anchored at one point of its parent, centred on its own pivot.
tw::GameObject* Node(const std::string& name, tw::Transform* parent, tw::Vec2 anchor, tw::Vec2 pos,
                     tw::Vec2 size);
// A rectangle that fills its parent.
tw::GameObject* Stretch(const std::string& name, tw::Transform* parent);
void StretchRect(tw::Transform& t);
// A picture by resource path (sliced when it has a border); null path gives a plain colour.
tw::Image* Picture(tw::GameObject* go, const char* path, tw::Color tint = kWhite, bool takesPointer = false);
tw::Image* Picture(tw::GameObject* go, const std::string& path, tw::Color tint = kWhite,
                   bool takesPointer = false);
tw::Text* Label(tw::GameObject* go, const std::string& s, int size, tw::Color color,
                tw::TextAnchor align = tw::TextAnchor::MiddleCenter);
// A text child filling `parent` (for a button's label).
tw::Text* FillLabel(const std::string& name, tw::Transform* parent, const std::string& s, int size,
                    tw::Color color);
tw::Button* MakeButton(tw::GameObject* go, std::function<void()> onClick);
// A picture button: the face takes the pointer and the click.
tw::GameObject* PictureButton(const std::string& name, tw::Transform* parent, tw::Vec2 anchor, tw::Vec2 pos,
                              tw::Vec2 size, const char* face, std::function<void()> onClick);
// A child "NoAd" over an advert button: a dark veil with the advert icon crossed, shown while no
// advert is ready.
tw::GameObject* NoAdMark(tw::Transform* button);

}  // namespace homeui
