#pragma once
// Plays the player's whirlpool through the real touch input: a finger goes down on the touch area
// and drags the joystick towards the best prey, away from bigger rivals. For soak runs, demos and
// measuring the match. Two styles:
//   expert: sees the whole sea and reacts at once;
//   casual: plays like a newcomer on a phone: sees only the screen, reacts after a human delay,
//     aims roughly, now and then misjudges a size, notices a bigger rival closing in only about half
//     the time and lifts its thumb every ten-odd seconds. Its draws come from its own generator,
//     seeded from the match's, so that the same seed plays the same match.
#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

class Autopilot : public tw::Behaviour {
 public:
  enum class Style { Expert, Casual };
  Style style = Style::Expert;  // the command line's --autopilot style at creation
  tw::Ref<tw::GameObject> touchArea;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // The direction (world x, z) the expert wants to travel, or zero to rest.
  tw::Vec2 ChooseDirection() const;
  // The casual pilot's choice from what its screen shows now, steering from where its whirlpool will
  // be `lead` seconds later (draws from its generator).
  tw::Vec2 ChooseCasual(float lead);
  // Whether the casual pilot's screen shows a world point now.
  static bool InSight(const tw::Vec3& world);

 private:
  void UpdateExpert();
  void UpdateCasual();
  void Drag(tw::Vec2 dir);
  void Release();
  float _thinkInterval = 0.2f;  // seconds between choices of direction
  float _dragPixels = 110.f;    // how far the finger pulls the knob
  bool _down = false;
  tw::Vec2 _origin{0.f};
  tw::Vec2 _dir{0.f};
  float _untilThink = 0.f;
  mutable std::vector<tw::GameObject*> _found;  // kept between choices: no allocation each time

  // The casual pilot's own state.
  tw::RandomGenerator _rng;
  bool _seeded = false;
  struct Pending {
    float at;  // the pilot's clock when it acts on this choice
    tw::Vec2 dir;
  };
  std::array<Pending, 8> _pending{};  // choices waiting for the reaction delay, oldest first
  size_t _pendingCount = 0;
  float _clock = 0.f;
  tw::Vec2 _last{0.f}, _velocity{0.f};  // its whirlpool's travel, as the player feels it
  bool _hasLast = false;
  float _untilLift = 0.f;  // until the thumb next comes off the screen
  float _liftLeft = 0.f;   // while it is off
  float _aimError = 0.f;   // degrees the thumb is off
  float _aimLeft = 0.f;
  const void* _aimTarget = nullptr;
  tw::Vec2 _heading{0.f};  // the way it goes when nothing is in sight
  // Per rival slot: whether a bigger rival now within reach was noticed (1), missed (0) or is not
  // within reach (-1); drawn once each time it comes within reach.
  std::array<signed char, 19> _noticed{};
  // Per rival slot: the size steps it is taken to be off by while on screen.
  static constexpr signed char kUnseen = 99;
  std::array<signed char, 19> _sizeError{};
};
