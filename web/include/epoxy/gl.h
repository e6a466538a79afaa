#pragma once
// The web build's GL header. Desktop GL comes through a loader; the browser's WebGL 2 is OpenGL ES
// 3.0 linked directly, so this header only maps the loader's one query onto that fact.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
  return false;
}
