#pragma once
// A sound held in memory: mono 16-bit samples at their own rate.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tw {

// The samples of a clip. A clip made in code can leave them to be drawn on first read: its length
// is known at once (Frames), and a run that never plays it never draws it. Reads as the vector.
class SampleBuffer : public std::vector<int16_t> {
 public:
  using Render = std::function<void(std::vector<int16_t>& out)>;
  using std::vector<int16_t>::vector;
  SampleBuffer() = default;
  // `frames` samples that `render` draws when first read.
  void Defer(size_t frames, Render render);
  bool Deferred() const { return static_cast<bool>(_render); }
  // The number of samples, without drawing them.
  size_t Frames() const { return _render ? _frames : Base().size(); }

  // Reads draw the samples first.
  size_t size() const { return Drawn().size(); }
  bool empty() const { return Drawn().empty(); }
  const int16_t* data() const { return Drawn().data(); }
  int16_t* data() { return Draw().data(); }
  const int16_t& operator[](size_t i) const { return Drawn()[i]; }
  int16_t& operator[](size_t i) { return Draw()[i]; }
  const int16_t& front() const { return Drawn().front(); }
  const int16_t& back() const { return Drawn().back(); }
  const_iterator begin() const { return Drawn().begin(); }
  const_iterator end() const { return Drawn().end(); }
  iterator begin() { return Draw().begin(); }
  iterator end() { return Draw().end(); }
  // Writes replace what was left to draw.
  void assign(size_t n, int16_t v) {
    _render = nullptr;
    Base().assign(n, v);
  }
  void resize(size_t n) { Draw().resize(n); }
  friend bool operator==(const SampleBuffer& a, const SampleBuffer& b) { return a.Drawn() == b.Drawn(); }

 private:
  const std::vector<int16_t>& Base() const { return *this; }
  std::vector<int16_t>& Base() { return *this; }
  const std::vector<int16_t>& Drawn() const;
  std::vector<int16_t>& Draw() {
    Drawn();
    return Base();
  }
  mutable Render _render;
  size_t _frames = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  mutable SampleBuffer samples;  // mono; mutable so that deferred samples can be drawn on read

  // Seconds of sound, known without drawing deferred samples; 0 for an empty clip or a clip
  // without a usable rate.
  float Length() const;
};

}  // namespace tw
