#pragma once
// The island's kinds of building, one row each: the only list of them. The BuildType enumerators,
// the names, the count, the pager's pages and the model templates all come from it.
//
// A row's place is the kind's number in the save file, so a new kind goes at the end and no row is
// ever moved or removed. Its name, as written, is how everything else finds the kind: the models
// "Build/<name>_<level>" (art's meshes "Build_<name>_<level>"), the pager's picture
// "Build/Icon_<name>" and the phrase "island.kind.<name>" (PhrasesIsland.cpp).
// A new kind also needs its model and picture makers in art, keyed by the same name
// (ModelsIsland.cpp, PicturesIsland.cpp); registering the island scene logs where art and this
// table disagree.
#define TW_BUILD_KINDS(ROW) \
  ROW(Hamburger)            \
  ROW(Rocket)               \
  ROW(Bank)                 \
  ROW(Cafe)                 \
  ROW(Building)             \
  ROW(DrinkShop)
