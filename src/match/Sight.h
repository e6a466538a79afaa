#pragma once
// What a player sees: a 390 x 844 portrait phone screen, from the follow camera as it stands or as
// it would stand over a whirlpool of a given size. The casual autopilot plays on it, the match
// report counts the seconds with nothing to eat on it, and "value view" lists it.
#include "platform/core/Engine.h"

namespace sight {

inline constexpr float kWidth = 390.f;
inline constexpr float kHeight = 844.f;

// View and projection of the match's camera at the phone's shape; false with no camera.
bool FromCamera(tw::Mat4& viewProjection);
// The same for the camera as it settles over a whirlpool at `position` of size `scale`.
tw::Mat4 Over(const tw::Vec3& position, float scale);
// Where a world point shows on that screen (pixels, origin lower-left); false when it is off it.
bool OnScreen(const tw::Mat4& viewProjection, const tw::Vec3& world, tw::Vec2& at);

}  // namespace sight
