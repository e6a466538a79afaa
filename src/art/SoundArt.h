#pragma once
// The game's sound effects and music loops, synthesised at start-up instead of shipped as files.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace art {

// Resource path ("Audio/Coin", "Audio/GameMusic", ...) and clip for every sound the game plays.
// The same clips every call; the music loops join end to start without a seam. With
// musicOnFirstPlay the music loops (most of the work) are drawn only when first played.
std::vector<std::pair<std::string, std::shared_ptr<tw::AudioClip>>> MakeSoundArt(
    bool musicOnFirstPlay = false);

}  // namespace art
