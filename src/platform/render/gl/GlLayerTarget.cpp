/*
 * Keeps an offscreen colour picture the size of the screen, which a caller draws into between
 * Begin and End and then puts on the screen with CopyToScreen. The picture is made by the first
 * Begin and made again when the size changes. The framebuffer bound at that moment is remembered
 * as the screen, and End goes back to it. A driver that refuses the framebuffer is asked only
 * once, after which each Begin returns false.
 */
#include "platform/render/gl/GlLayerTarget.h"

#include <epoxy/gl.h>

#include "platform/device/Log.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tw {

bool GlLayerTarget::Init() {
  if (!_copy.Build("layer copy", kGlLayerCopyVertex, kGlLayerCopyFragment)) return false;
  _source = _copy.Uniform("u_layer");
  // A core profile draws nothing without a bound vertex array, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &_vertexArray);
  return true;
}

GlLayerTarget::~GlLayerTarget() {
  Release();
}

bool GlLayerTarget::Begin(int width, int height) {
  if (_failed || width <= 0 || height <= 0) return false;
  if (_framebuffer && (width != _width || height != _height)) ReleasePicture();
  if (!_framebuffer) {
    GLint screen = 0;
    // Read before the picture's own framebuffer is bound, or End would return to the picture
    // instead of the screen.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    _screen = screen;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warn("render: no offscreen picture here; the interface is drawn whole every frame");
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screen));
      ReleasePicture();
      _failed = true;
      return false;
    }
    _width = width;
    _height = height;
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  return true;
}

void GlLayerTarget::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screen));
}

void GlLayerTarget::CopyToScreen() {
  // Does nothing until both Init and a successful Begin have run.
  if (!_framebuffer || !_vertexArray) return;
  // Called with the interface's state: blending on, the quads' vertex array bound; left so.
  glDisable(GL_BLEND);
  _copy.Use();
  glUniform1i(_source, 0);
  // Binding acts on the active texture unit while the sampler reads unit 0, so unit 0 must be
  // active here.
  glBindTexture(GL_TEXTURE_2D, _texture);
  GLint quads = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &quads);
  glBindVertexArray(_vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(static_cast<GLuint>(quads));
  glEnable(GL_BLEND);
}

void GlLayerTarget::Release() {
  ReleasePicture();
  _copy.Release();
  if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
  _vertexArray = 0;
}

void GlLayerTarget::ReleasePicture() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_texture) glDeleteTextures(1, &_texture);
  // Zeroed names keep a repeated release from deleting twice and make the next Begin build a new
  // picture.
  _framebuffer = _texture = 0;
  _width = _height = 0;
}

}  // namespace tw
