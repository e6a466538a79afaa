#pragma once
// A name above every rival, with a mark that tells by its shape whether the player can swallow it
// (a disc with a downward chevron), is swallowed by it (a warning triangle) or neither (a diamond).
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

namespace tw {
class Image;
class Text;
}  // namespace tw
class AiController;

class RivalLabels : public tw::Behaviour {
 public:
  enum class Mark { Prey, Threat, Even };

  tw::Ref<tw::Transform> container;  // under the HUD, over the sea
  tw::SpritePtr prey, threat, even, plate;
  // What a plate must keep clear of (the ranking board, the clock, the edge arrows): a plate that
  // would lie on one moves up a step or two, and hides if it still would.
  std::vector<tw::Ref<tw::GameObject>> keepClear;

  void Update() override;
  // The mark a rival of size `rival` gets from a player of size `player`.
  static Mark MarkFor(float player, float rival);

  struct Label {
    tw::Ref<tw::GameObject> rival;
    tw::Ref<AiController> ai;
    tw::Ref<tw::GameObject> node;
    tw::Ref<tw::Text> name;
    tw::Ref<tw::Image> mark;
    int shown = -1;
  };
  const std::vector<Label>& Labels() const { return _labels; }

 private:
  float _gapPixels = 10.f;  // between the whirlpool's far rim and the label, on screen
  // Plates shrink with the rival's distance from the player, down to this share.
  float _farScale = 0.72f;
  float _farDistance = 40.f;  // world units at which a plate is at its smallest
  void Place(float w, float h);
  struct Placed {
    size_t label;
    tw::Vec2 at;  // bottom centre, screen pixels
    float scale;
    float distance;
  };
  std::vector<Placed> _placed;  // this frame's, nearest rival first
  struct Box {
    tw::Vec2 lo, hi;
  };
  std::vector<Box> _taken;  // screen boxes already used this frame
  void Build();
  std::vector<Label> _labels;
  bool _built = false;
};
