/*
 * Runs a LazyImage's maker on the first read of its pixels and keeps the result for later reads.
 */
#include "platform/render/Sprite.h"

#include "platform/device/Log.h"

namespace tw {

LazyImage::LazyImage(int width, int height, Maker make)
    : _make(std::move(make)), _width(width), _height(height) {}

const std::shared_ptr<const Image32>& LazyImage::Get() const {
  if (!_image && _make) {
    // Moved out and cleared before the call, so that a maker that throws is not run again.
    Maker make = std::move(_make);
    _make = nullptr;
    try {
      _image = make();
    } catch (const std::exception& e) {
      Log::Error(std::string("A picture could not be made: ") + e.what());
    }
    if (!_image) _image = std::make_shared<const Image32>();  // drawn as a bad picture, made once
  }
  return _image;
}

}  // namespace tw
