#pragma once
// Small builders for the game's interface trees: rectangles, pictures, texts and buttons with the
// toolkit's components set the way every screen uses them.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/TextAnchor.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace ui {

inline constexpr tw::Color kWhite{1.f, 1.f, 1.f, 1.f};
// Anchor points of a parent's rectangle.
inline constexpr tw::Vec2 kCentre{0.5f, 0.5f};
inline constexpr tw::Vec2 kTop{0.5f, 1.f};
inline constexpr tw::Vec2 kTopLeft{0.f, 1.f};
inline constexpr tw::Vec2 kTopRight{1.f, 1.f};
inline constexpr tw::Vec2 kBottom{0.5f, 0.f};

// A rectangle anchored at one point of its parent, centred on its own pivot.
tw::GameObject* Node(const std::string& name, tw::Transform* parent, tw::Vec2 anchor, tw::Vec2 pos,
                     tw::Vec2 size);
// A rectangle anchored at its parent's centre.
tw::GameObject* Centred(const std::string& name, tw::Transform* parent, tw::Vec2 pos, tw::Vec2 size);
// A rectangle that fills its parent.
tw::GameObject* Stretch(const std::string& name, tw::Transform* parent);
void StretchRect(tw::Transform& t);
// A picture by resource path (sliced when it has a border); null path gives a plain colour. A
// missing picture leaves a transparent rectangle (the asset registry logs it).
tw::Image* Picture(tw::GameObject* go, const char* path, tw::Color tint = kWhite, bool takesPointer = false);
tw::Image* Picture(tw::GameObject* go, const std::string& path, tw::Color tint = kWhite,
                   bool takesPointer = false);
// A plain colour panel (dims and hit areas).
tw::Image* Plain(tw::GameObject* go, tw::Color color, bool takesPointer);
tw::Text* Label(tw::GameObject* go, const std::string& s, int size, tw::Color color,
                tw::TextAnchor align = tw::TextAnchor::MiddleCenter);
// A text in a centred rectangle of its own.
tw::Text* TextNode(const std::string& name, tw::Transform* parent, tw::Vec2 pos, tw::Vec2 box,
                   const std::string& s, int size, tw::Color color,
                   tw::TextAnchor align = tw::TextAnchor::MiddleCenter);
// A text child filling `parent` (for a button's label).
tw::Text* FillLabel(const std::string& name, tw::Transform* parent, const std::string& s, int size,
                    tw::Color color);
tw::Button* MakeButton(tw::GameObject* go, std::function<void()> onClick);
// A picture button: the face takes the pointer and the click.
tw::GameObject* PictureButton(const std::string& name, tw::Transform* parent, tw::Vec2 anchor, tw::Vec2 pos,
                              tw::Vec2 size, const char* face, std::function<void()> onClick);

}  // namespace ui
