#pragma once
// One entry of the skin shop's lists. The object's name is the skin's name ("skin_blue"); its child
// "SkinImage" shows the skin; its toggle (grouped with the list) selects it.
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

enum class SkinType : int32_t { have = 0, gold = 1, ads = 2 };
enum class Type : int32_t { whirlpool = 0, arrow = 1 };

class SkinSelect : public tw::Behaviour {
 public:
  int32_t Price = 0;
  ::SkinType SkinType = ::SkinType::gold;
  Type type = Type::whirlpool;
  tw::Ref<tw::Toggle> toggle;
  tw::Ref<tw::Image> skinImage;      // the child "SkinImage"
  tw::Ref<tw::GameObject> priceTag;  // the price or advert mark, hidden once owned
  tw::Ref<tw::GameObject> adTag;

  // The toggle's value change: a switched-on entry previews itself and shows its one action.
  void SelectSkin(bool check);
  // Shows the tags that fit the entry's SkinType.
  void RefreshTags();

  const std::string& CurrentSkinName() const { return _currentSkinName; }

  void Awake() override;

 private:
  std::string _currentSkinName;
};
