/*
 * Locks the weak reference at each drawing step and draws a frame if the renderer still exists.
 */
#include "platform/render/gl/GlRenderSystem.h"

#include "platform/render/gl/GlRenderer.h"

namespace tw {

void GlRenderSystem::OnDraw() {
  if (auto r = _renderer.lock()) r->DrawFrame(_engine);
}

}  // namespace tw
