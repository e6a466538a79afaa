#pragma once
// The drawing step of the frame: asks the renderer (if a window backend attached one) to draw the
// world and the interface. Runs after every other system's drawing step (interface layout first).
#include <memory>

#include "platform/core/Engine.h"

namespace tw {

class GlRenderer;

class GlRenderSystem : public EngineSystem {
 public:
  explicit GlRenderSystem(Engine& engine) : _engine(engine) {}

  // The renderer may go before the engine does: the system then draws nothing.
  void SetRenderer(std::weak_ptr<GlRenderer> renderer) { _renderer = std::move(renderer); }

  void OnDraw() override;
  int Order() const override { return 1000; }

 private:
  Engine& _engine;
  std::weak_ptr<GlRenderer> _renderer;
};

}  // namespace tw
