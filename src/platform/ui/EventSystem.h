#pragma once
// The interface's engine system. In the input step it fits the canvases to the screen, runs the
// layout pass, then turns the frame's pointer input into pointer events: per pointer id, the
// topmost element that takes the pointer (drawn last: higher canvas order, then children over
// parents and later siblings over earlier) is found and the event bubbles to the nearest handler.
// A press that hits no element goes to onWorldPress instead (and its release to onWorldRelease).
// Before drawing it runs the layout pass again and gives the renderer its draw list.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiDrawItem.h"

namespace tw {

class Canvas;
class LayoutGroup;
class ContentSizeFitter;

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  // The current engine's interface system (attached on first use).
  static EventSystem& Current();

  // Pixels a pointer must move from its press before a drag begins.
  float dragThreshold = 10.f;
  std::function<void(Vec2 screen)> onWorldPress;
  std::function<void(Vec2 screen)> onWorldRelease;

  // Whether a screen point is over an element that takes the pointer.
  bool IsPointerOverUi(Vec2 screen);
  // Whether this pointer's current press began on the interface.
  bool IsPointerOverUi(int pointerId) const;
  // The topmost element that takes the pointer at a screen point, or null.
  GameObject* RaycastTop(Vec2 screen);

  // The last control pressed (an input field being edited, say), or null.
  GameObject* Selected() const { return _selected.Get(); }
  void SetSelected(GameObject* go);

  // Every visible graphic of every canvas in draw order; `out` is cleared first and its capacity kept.
  void CollectDrawItems(std::vector<UiDrawItem>& out);
  // Fits canvases and lays out every active group now (the system does this each frame).
  void UpdateLayout();

  // Ends every pointer's press (as a cancel: up and end-drag, no click).
  void CancelPointers();

  void OnInput() override;
  void OnDraw() override;
  int Order() const override { return -50; }

  // Called by the components themselves.
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  void AddLayoutGroup(LayoutGroup* g);
  void RemoveLayoutGroup(LayoutGroup* g);
  void AddFitter(ContentSizeFitter* f);
  void RemoveFitter(ContentSizeFitter* f);

  // Root canvases in draw order (reuses one buffer).
  const std::vector<Canvas*>& CanvasesInDrawOrder();

 private:
  struct PointerState;
  PointerState* FindPointer(int id);
  void Press(PointerState& s, Vec2 pos);
  void Move(PointerState& s, Vec2 pos);
  void Release(PointerState& s, Vec2 pos, bool cancelled);
  void Refresh(PointerState& s);

  std::vector<Canvas*> _canvases;  // in the order they were enabled
  std::vector<Canvas*> _sortedCanvases;
  std::vector<LayoutGroup*> _groups;
  std::vector<ContentSizeFitter*> _fitters;
  // A layout pass's order: by depth, then by place in the list (as a stable sort, without the
  // buffer one asks the heap for each frame).
  template <class T>
  struct Ordered {
    int depth;
    size_t place;
    T* item;
  };
  std::vector<Ordered<LayoutGroup>> _groupOrder;
  std::vector<Ordered<ContentSizeFitter>> _fitterOrder;
  std::vector<PointerState> _pointers;
  Ref<GameObject> _selected;
};

}  // namespace tw
