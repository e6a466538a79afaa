#pragma once
// Building blocks of the skin shop and the settings panel, in the form these panels call them (parent
// object first, anchor last): rectangles, pictures, texts that show a phrase, and buttons. Texts that
// show a phrase follow the language (LanguageItem).
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/UiBuild.h"

namespace panel {

using ui::kWhite;
inline constexpr tw::Color kInk{0.11f, 0.23f, 0.36f, 1.f};
inline constexpr tw::Color kSoftInk{0.11f, 0.23f, 0.36f, 0.7f};
inline constexpr tw::Color kGoldInk{0.55f, 0.32f, 0.02f, 1.f};
inline constexpr tw::Color kDim{0.f, 0.f, 0.f, 0.55f};

// A rectangle anchored at one point of its parent (centre by default), pivot at its centre.
tw::GameObject* Node(const std::string& name, tw::GameObject* parent, tw::Vec2 pos, tw::Vec2 size,
                     tw::Vec2 anchor = {0.5f, 0.5f});
// A rectangle filling its parent.
tw::GameObject* Stretch(const std::string& name, tw::GameObject* parent);
// A picture from the asset registry (sliced when it has a border); takesPointer makes it catch taps.
tw::Image* Picture(tw::GameObject* go, const std::string& path, bool takesPointer = false);
// A text showing phrase `key` in the current language.
tw::Text* Phrase(tw::GameObject* go, const std::string& key, int size, tw::Color color,
                 tw::TextAnchor align = tw::TextAnchor::MiddleCenter);
// A plain text (numbers, names).
using ui::Label;
// A button with a picture face; its click runs onClick.
tw::Button* FaceButton(tw::GameObject* go, const std::string& face, std::function<void()> onClick);

}  // namespace panel
