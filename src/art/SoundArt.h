#pragma once
// The game's sound effects and music loops, synthesised at start-up instead of shipped as files.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace art {

// Resource path ("Audio/Coin", "Audio/GameMusic", ...) and clip for every sound the game plays.
// The same clips every call; the music loops join end to start without a seam. With onFirstPlay
// every clip knows its length at once and draws its samples only when first read (a run without
// sound never draws them).
std::vector<std::pair<std::string, std::shared_ptr<tw::AudioClip>>> MakeSoundArt(bool onFirstPlay = false);

}  // namespace art
