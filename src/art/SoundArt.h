#pragma once
// The game's sound effects and music loops, synthesised at start-up instead of shipped as files.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace art {

// Resource path ("Audio/Coin", "Audio/GameMusic", ...) and clip for every sound the game plays.
// The same clips every call; the music loops join end to start without a seam.
std::vector<std::pair<std::string, std::shared_ptr<tw::AudioClip>>> MakeSoundArt();

}  // namespace art
