#pragma once
// The match's collision layers. The devour scan and the chest arrows look for kSwallowable; a thing
// being swallowed leaves it so that nothing else takes it; the lanes' ships and their wall see only
// each other.
namespace layers {
inline constexpr int kPlayer = 8;
inline constexpr int kSwallowable = 9;
inline constexpr int kBeingSwallowed = 10;
inline constexpr int kRival = 11;
inline constexpr int kLane = 12;
}  // namespace layers
