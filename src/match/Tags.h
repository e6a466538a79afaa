#pragma once
// The match's object tags.
namespace tags {
inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kObstacle = "Obstacle";              // a swallowable thing; rivals hunt it
inline constexpr const char* kCase = "Case";                      // a reward chest
inline constexpr const char* kPlayerCollider = "PlayerCollider";  // the player's whirlpool body
inline constexpr const char* kAiCollider = "AiCollider";          // a rival's whirlpool body
inline constexpr const char* kDie = "Die";    // a whirlpool swallowed, waiting to come back
inline constexpr const char* kWall = "Wall";  // the lanes' bounds
}  // namespace tags
