#pragma once
// PNG files for screenshots.
#include <cstdint>
#include <string>

namespace tw {

// Writes `width` x `height` RGBA pixels (rows from the top); false (logged) when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const uint8_t* rgba);

}  // namespace tw
