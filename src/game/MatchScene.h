#pragma once
// The match scene "Main": the director first, then the camera, the match screen and the player's
// whirlpool, with the screen's parts wired into the director and the player.

// Registers the match's templates and values, and the scene.
void RegisterMainScene();
