// The one home of the stb image implementations in the project (reading for assets and tests,
// writing for screenshots).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/device/Log.h"
#include "platform/render/gl/PngFile.h"

namespace tw {

bool WritePng(const std::string& file, int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) {
    Log::Error("PNG '" + file + "': no pixels to write");
    return false;
  }
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba, width * 4)) {
    Log::Error("PNG '" + file + "' could not be written");
    return false;
  }
  return true;
}

}  // namespace tw
