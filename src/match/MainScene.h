#pragma once
// The match scene "Main": the director first, then the camera, the match screen and the player's
// whirlpool; plus the whirlpool, chest and rival templates.

// Registers the scene and its templates.
void RegisterMainScene();

// Content values of the whirlpools, shared by the player's and the rivals' templates.
namespace match_content {
extern const int kStartScale;
const char* const* RivalNames(int& count);
}  // namespace match_content
