#include "home/content/SkinOffers.h"

// A match pays about 50 to 120 gold and a chest 50 to 100 more, so the first skins are a few
// matches away and the showiest ones a long goal; every third or so is free for a watched advert.
const std::vector<SkinOffer>& WhirlpoolOffers() {
  static const std::vector<SkinOffer> offers = {
      {.name = "skin_blue", .how = SkinType::have, .price = 0},
      {.name = "skin_green", .how = SkinType::gold, .price = 300},
      {.name = "skin_red", .how = SkinType::ads, .price = 0},
      {.name = "skin_purple", .how = SkinType::gold, .price = 500},
      {.name = "skin_pink", .how = SkinType::ads, .price = 0},
      {.name = "skin_ocean", .how = SkinType::gold, .price = 800},
      {.name = "skin_night", .how = SkinType::gold, .price = 1200},
      {.name = "skin_lava", .how = SkinType::ads, .price = 0},
      {.name = "skin_gold", .how = SkinType::gold, .price = 1500},
      {.name = "skin_rainbow", .how = SkinType::gold, .price = 2500},
  };
  return offers;
}

const std::vector<SkinOffer>& ArrowOffers() {
  static const std::vector<SkinOffer> offers = {
      {.name = "arrow_0", .how = SkinType::have, .price = 0},
      {.name = "arrow_1", .how = SkinType::gold, .price = 200},
      {.name = "arrow_2", .how = SkinType::ads, .price = 0},
      {.name = "arrow_3", .how = SkinType::gold, .price = 600},
  };
  return offers;
}
