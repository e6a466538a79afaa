#pragma once
// A window backend: events in, frames out. The headless run has none.
#include <memory>
#include <string>

namespace tw {

class Engine;
struct AppOptions;

class Backend {
 public:
  virtual ~Backend() = default;
  // Attaches drawing (and sound) to the engine; called once before the first frame.
  virtual void Attach(Engine& engine) = 0;
  // Reads window events into Input; false once the window was closed.
  virtual bool PumpEvents() = 0;
  // Shows the frame drawn in the engine's drawing step.
  virtual void Present() = 0;
  // Writes the last drawn frame to a PNG file.
  virtual bool Screenshot(const std::string& file) = 0;
  // Seconds since an arbitrary start, for real frame times.
  virtual double Now() = 0;
};

// The SDL2 window with the GL renderer; null (with a log line) when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(const AppOptions& options);

}  // namespace tw
