#pragma once
// What the skin shop sells: every whirlpool and arrow skin a match can wear, how it is obtained
// and its price, in shop order.
#include <cstdint>
#include <vector>

#include "home/SkinSelect.h"

struct SkinOffer {
  const char* name;  // the skin's name: its sprite is "Skin/" + name, its ownership key the name
  SkinType how;
  int32_t price;  // gold, when sold for gold
};

const std::vector<SkinOffer>& WhirlpoolOffers();
const std::vector<SkinOffer>& ArrowOffers();

// The skins a fresh profile wears (and owns).
inline constexpr const char* kDefaultWhirlpoolSkin = "skin_blue";
inline constexpr const char* kDefaultArrowSkin = "arrow_0";
