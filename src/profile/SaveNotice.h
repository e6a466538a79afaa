#pragma once
// A small notice at the bottom of every screen while the player's progress cannot be saved (a
// read-only or full disk: LocalData::StoreWritable() is false, or the island's save failed). One overlay for
// the whole run, on its own canvas above each scene's; it takes no taps. It goes away by itself once saving
// works.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace tw {
class GameObject;
class Text;
}  // namespace tw

class SaveNotice : public tw::Behaviour {
 public:
  static tw::Ref<SaveNotice> instance;
  // Creates the overlay once; later calls, and calls without an engine, do nothing.
  static void Ensure();
  // Set by the island's save when it fails (or when its file cannot be read), cleared when it works.
  static void SetIslandUnsaved(bool unsaved);
  static bool IslandUnsaved();
  // Whether the notice is on screen now.
  bool Shown() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  tw::Ref<tw::GameObject> _panel;
  tw::Ref<tw::Text> _text;
};
