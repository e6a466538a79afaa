#pragma once
// The picture makers behind art::RegisterPictures, split by kind into Pictures*.cpp.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Sprite.h"

namespace art::pictures {

using tw::Color;
using tw::Vec2;
using tw::Vec4;

inline constexpr int kIcon = 128;  // the side of every square icon

using Entry = std::pair<std::string, tw::SpritePtr>;  // resource path and sprite
// One picture's resource path and recipe, which draws it when called (the library runs it dry
// first for its size).
struct Recipe {
  std::string path;
  std::function<tw::SpritePtr()> draw;
};

const std::vector<std::string>& SkinNames();   // shop order, "skin_blue" first
const std::vector<std::string>& ArrowNames();  // "arrow_0" first

// The same pictures one recipe each, so that each is drawn only when needed.
std::vector<Recipe> SkinRecipes();
std::vector<Recipe> ArrowRecipes();
std::vector<Recipe> InterfaceRecipes();

// A sprite with the recipe's name, size and border (from running it dry) whose pixels the recipe
// draws when they are first read, or that the art cache supplies in a run that shows them.
tw::SpritePtr Deferred(const std::function<tw::SpritePtr()>& draw);

std::vector<Entry> Skins();      // "Skin/skin_..." 256 x 256 swirl discs
std::vector<Entry> Arrows();     // "Skin/arrow_..." 128 x 128, pointing to the top of the picture
std::vector<Entry> Interface();  // "UI/..."
// "Build/Icon_<kind>" 256 x 256 for each of the island's kinds (its makers keyed by the kinds' names,
// as the island's models are), "UI/Home", "UI/Arrow", "UI/Close".
inline constexpr const char* kIslandIconPrefix = "Build/Icon_";
std::vector<Entry> Island();
// "UI/..." of the skin shop and the settings panel: UI/SkinTile, UI/SkinTileOn (96 x 96, nine-slice),
// UI/CloseRed, UI/Check, UI/ArrowLeft, UI/ArrowRight, UI/Music, UI/Sound, UI/Globe (128 x 128),
// UI/SwitchOff, UI/SwitchOn (192 x 96).
std::vector<Entry> Shop();

// The map card of the sea `sea` ("Sunny Bay", ...; the titles of the map table's seas), 256 x 256,
// named `path`, as a recipe (PicturesMaps.cpp); empty for a sea with no card.
std::function<tw::SpritePtr()> MapCardRecipe(const std::string& sea, const std::string& path);

}  // namespace art::pictures
