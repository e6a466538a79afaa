#pragma once
// A list of listeners fired by an interface control (a click, a new value, the end of an edit).
#include <exception>
#include <functional>
#include <vector>

namespace tw {

// Reports one failed listener; the others still run.
void ReportListenerFailure(const char* what);

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener fn) {
    if (fn) listeners.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }

  // Listeners may add listeners or destroy objects while they run: the call goes through a copy.
  void Invoke(Args... args) const {
    if (listeners.empty()) return;
    std::vector<Listener> copy = listeners;
    for (auto& fn : copy) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        ReportListenerFailure(e.what());
      } catch (...) {
        ReportListenerFailure("unknown error");
      }
    }
  }

  std::vector<Listener> listeners;
};

}  // namespace tw
