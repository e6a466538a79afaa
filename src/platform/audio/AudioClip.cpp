#include "platform/audio/AudioClip.h"

namespace tw {

void SampleBuffer::Defer(size_t frames, Render render) {
  Base().clear();
  _frames = frames;
  _render = std::move(render);
}

const std::vector<int16_t>& SampleBuffer::Drawn() const {
  if (_render) {
    Render render = std::move(_render);
    _render = nullptr;
    // The buffer itself is never const (clips hold it mutable), so it may be filled here.
    auto& out = const_cast<SampleBuffer&>(*this).Base();
    render(out);
  }
  return Base();
}

float AudioClip::Length() const {
  if (sampleRate <= 0) return 0.f;
  return static_cast<float>(static_cast<double>(samples.Frames()) / sampleRate);
}

}  // namespace tw
