#pragma once
// An offscreen picture of the screen's size that passes draw into and copy onto the screen whole.
// The copy is exact: each pixel fetched from the picture's own, without filtering. It is drawn, not
// blitted: a software rasteriser blits between unlike pixel formats on one thread, but shares a
// draw among all of them.
#include "platform/render/gl/GlProgram.h"

namespace tw {

class GlLayerTarget {
 public:
  GlLayerTarget() = default;
  ~GlLayerTarget();
  GlLayerTarget(const GlLayerTarget&) = delete;
  GlLayerTarget& operator=(const GlLayerTarget&) = delete;

  // Builds the copying program; false (logged) if it fails.
  bool Init();
  // Directs drawing into the picture, made or resized to width x height; false (with one log line
  // the first time) where the driver cannot draw into one, and drawing stays on the screen.
  bool Begin(int width, int height);
  // Back to drawing on the screen.
  void End();
  // Puts the picture on the screen, over everything there.
  void CopyToScreen();
  void Release();

 private:
  void ReleasePicture();

  GlProgram _copy;
  int _source = -1;
  unsigned _vertexArray = 0;  // none of its own: the copy's corners come from the vertex index
  unsigned _texture = 0;
  unsigned _framebuffer = 0;
  int _screen = 0;  // the framebuffer that is the screen (not always 0, as on some phones)
  int _width = 0, _height = 0;
  bool _failed = false;
};

}  // namespace tw
