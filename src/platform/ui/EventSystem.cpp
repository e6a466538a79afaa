/*
 * Lays out the interface, turns pointer input into calls on UI handlers and lists what is to be
 * drawn. OnInput settles the layout, then takes each pointer through Press, Move and Release, with
 * a PointerState per pointer id carrying the press from one event to the next. Hit testing and the
 * draw list share one Walk in draw order, so the pointer goes to the topmost eligible graphic.
 * Canvases, layout groups and fitters are held as plain pointers and must be removed before they
 * are destroyed. Handlers can change the tree, so objects needed across calls are kept in Refs and
 * checked again.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Guard.h"
#include "platform/core/ScratchLists.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {

// The nearest object, from `from` upwards, with an active component implementing H.
template <class H>
GameObject* FindHandler(GameObject* from) {
  // The search includes the starting object. One whose only matching component is disabled is
  // passed over, and its parents are tried.
  for (Transform* t = from ? &from->transform : nullptr; t; t = t->Parent())
    for (auto& c : t->gameObject->Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return t->gameObject;
  return nullptr;
}

// Lists of handlers for Execute; a handler can set off another event (a click that selects).
ScratchLists<Ref<Component>>& HandlerLists() {
  static ScratchLists<Ref<Component>> lists;
  return lists;
}

// Calls every active H on `target`. Handlers may add components, deactivate objects or load a
// scene, so the list is taken first and each handler checked again just before its call.
template <class H, class Call>
bool Execute(GameObject* target, const char* what, Call&& call) {
  if (!target) return false;
  ScratchLists<Ref<Component>>::Lease found(HandlerLists());
  for (auto& c : target->Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) found->emplace_back(c.get());
  for (auto& r : *found) {
    Component* c = r.Get();
    // An earlier handler in the list may have destroyed or disabled this one.
    if (!c || !c->IsActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    Guarded(what, [&] { call(*h); });
  }
  // True when a handler was found, even if it was then skipped because an earlier one had disabled
  // it.
  return !found->empty();
}

// The 2D part of an object's world matrix: pixel = origin + ax * x + ay * y.
struct Affine {
  Vec2 origin, ax, ay;
};

Affine AffineOf(const Transform& t) {
  const Mat4& m = t.LocalToWorld();
  // The matrix is stored by columns: the fourth is the translation, the first two are where one
  // local unit along x and y leads.
  return {Vec2(m[3].x, m[3].y), Vec2(m[0].x, m[0].y), Vec2(m[1].x, m[1].y)};
}

// Takes the pixel back into the object's local space and tests it against the unrotated rectangle,
// so rotated and skewed elements are hit exactly. With origin (100, 50) and a scale of 2, pixel
// (120, 60) gives d = (20, 10), det = 4 and the local point (10, 5).
bool ContainsPoint(const Transform& t, Vec2 p) {
  Affine a = AffineOf(t);
  float det = a.ax.x * a.ay.y - a.ay.x * a.ax.y;
  if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing
  Vec2 d = p - a.origin;
  float x = (d.x * a.ay.y - d.y * a.ay.x) / det;
  float y = (a.ax.x * d.y - a.ax.y * d.x) / det;
  Vec2 lo = t.RectMin();
  Vec2 hi = lo + t.RectSize();
  // All four edges count as inside, so a point on the border of two touching elements hits both
  // and the later one in draw order gets it.
  return x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
}

// What the groups and masks above an object amount to.
struct WalkState {
  float alpha = 1.f;
  bool blocks = true;
  // The clip corners mean something only while this is true.
  bool clipped = false;
  Vec2 clipMin{0.f}, clipMax{0.f};
};

// Depth first in draw order: an object's graphics, then its children in sibling order.
template <class Visit>
void Walk(Transform& t, WalkState st, Visit& visit) {
  // The state is passed by value: what this object's groups and masks change reaches its own
  // subtree but not its siblings.
  GameObject& go = *t.gameObject;
  if (!go.ActiveInHierarchy()) return;
  bool hasGraphic = false;
  // Groups and masks are gathered from all components before any graphic is visited, so they apply
  // to graphics on the same object whatever the component order.
  for (auto& c : go.Components()) {
    Component* comp = c.get();
    if (!comp->Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
      float a = std::clamp(g->alpha, 0.f, 1.f);
      // A group of 0.8 below one of 0.5 gives 0.4, or 0.8 when it ignores its parents. Clipping is
      // not affected by that flag.
      st.alpha = g->ignoreParentGroups ? a : st.alpha * a;
      st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
    } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
      Vec2 lo, hi;
      m->ClipRect(lo, hi);
      if (st.clipped) {
        // Nested masks intersect: the larger lower corner and the smaller upper corner remain.
        st.clipMin = glm::max(st.clipMin, lo);
        st.clipMax = glm::min(st.clipMax, hi);
      } else {
        st.clipped = true;
        st.clipMin = lo;
        st.clipMax = hi;
      }
      if (st.clipMax.x <= st.clipMin.x || st.clipMax.y <= st.clipMin.y) return;  // nothing shows
    } else if (dynamic_cast<Graphic*>(comp)) {
      hasGraphic = true;
    }
  }
  if (hasGraphic)
    for (auto& c : go.Components())
      if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->Enabled()) visit(*gr, st);
  // Children come after their parent's graphics and so lie over them, both on screen and for the
  // pointer.
  for (Transform* ch : t.Children()) Walk(*ch, st, visit);
}

// Number of parents above the transform, 0 for a root; it must not be null.
int Depth(const Transform* t) {
  int d = 0;
  for (; t->Parent(); t = t->Parent()) ++d;
  return d;
}

}  // namespace

struct EventSystem::PointerState {
  // One pointer's state, kept after release and reused when the same id presses again.
  int id = 0;
  bool down = false;
  // The press began with no UI element under it; this stays so wherever the pointer moves
  // afterwards.
  bool worldPress = false;
  // Position at the previous event, from which the next delta is worked out.
  Vec2 last{0.f};
  PointerEventData data;
  // The owning record of the press: these empty themselves when an object is destroyed, while the
  // plain pointers in data are only brought up to date by Refresh.
  Ref<GameObject> press, drag, pressRaycast;
};

EventSystem::EventSystem(Engine&) {}
// Defined here because destroying the pointer list needs the full PointerState, which the header
// only declares.
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
  return Engine::Current().GetSystem<EventSystem>();
}

// ---------------------------------------------------------------------------------------------
// Registration

void EventSystem::AddCanvas(Canvas* c) {
  // Adding twice has no effect. The list order matters: it decides between canvases with equal
  // sorting order.
  if (std::find(_canvases.begin(), _canvases.end(), c) == _canvases.end()) _canvases.push_back(c);
}
void EventSystem::RemoveCanvas(Canvas* c) {
  std::erase(_canvases, c);
}
void EventSystem::AddLayoutGroup(LayoutGroup* g) {
  if (std::find(_groups.begin(), _groups.end(), g) == _groups.end()) _groups.push_back(g);
}
void EventSystem::RemoveLayoutGroup(LayoutGroup* g) {
  std::erase(_groups, g);
}
void EventSystem::AddFitter(ContentSizeFitter* f) {
  if (std::find(_fitters.begin(), _fitters.end(), f) == _fitters.end()) _fitters.push_back(f);
}
void EventSystem::RemoveFitter(ContentSizeFitter* f) {
  std::erase(_fitters, f);
}

// Lowest canvas first. The list is a shared member rebuilt by each call, so the returned reference
// must not be held across another call, including one made through RaycastTop or CollectDrawItems.
const std::vector<Canvas*>& EventSystem::CanvasesInDrawOrder() {
  _sortedCanvases.clear();
  for (Canvas* c : _canvases)
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) _sortedCanvases.push_back(c);
  // The sort must be stable, so that canvases of equal order stay in registration order and do not
  // swap between frames.
  StableSortSmall(_sortedCanvases.begin(), _sortedCanvases.end(),
                  [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return _sortedCanvases;
}

// ---------------------------------------------------------------------------------------------
// Layout

void EventSystem::UpdateLayout() {
  // Canvas sizes come first, since the rectangles below are measured against them.
  for (Canvas* c : _canvases) c->FitToScreen();
  // Fitters from the deepest up, so that an outer size sees the inner ones; then the groups from
  // the outermost down, so that each places children whose own rectangles are settled.
  // Equal depths keep their registration order.
  _fitterOrder.clear();
  // The list's size before the push serves as a running number, the entry's place.
  for (ContentSizeFitter* f : _fitters)
    if (f->IsActiveAndEnabled()) _fitterOrder.push_back({Depth(f->transform), _fitterOrder.size(), f});
  // std::sort does not keep equal elements in order, so the place breaks ties. Depths 1, 3, 3
  // registered in that order run as the second, the third, then the first.
  std::sort(_fitterOrder.begin(), _fitterOrder.end(), [](const auto& a, const auto& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.place < b.place;
  });
  for (auto& entry : _fitterOrder) {
    ContentSizeFitter* f = entry.item;
    Guarded("Size fitter", [f] { f->Fit(); });
  }
  _groupOrder.clear();
  for (LayoutGroup* g : _groups)
    if (g->IsActiveAndEnabled()) _groupOrder.push_back({Depth(g->transform), _groupOrder.size(), g});
  std::sort(_groupOrder.begin(), _groupOrder.end(), [](const auto& a, const auto& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.place < b.place;
  });
  for (auto& entry : _groupOrder) {
    LayoutGroup* g = entry.item;
    Guarded("Layout group", [g] { g->LayoutNow(); });
  }
}

// ---------------------------------------------------------------------------------------------
// Raycasts and the draw list

GameObject* EventSystem::RaycastTop(Vec2 screen) {
  // Each hit overwrites the one before, so what remains is the last in draw order, which is the
  // topmost.
  GameObject* top = nullptr;
  auto visit = [&](Graphic& g, const WalkState& st) {
    // Such a graphic lets the pointer through to whatever lies beneath. Opacity plays no part
    // here: a fully transparent graphic can still take the pointer.
    if (!g.raycastTarget || !st.blocks) return;
    if (st.clipped && (screen.x < st.clipMin.x || screen.x > st.clipMax.x || screen.y < st.clipMin.y ||
                       screen.y > st.clipMax.y))
      return;
    if (ContainsPoint(*g.transform, screen)) top = g.gameObject;
  };
  for (Canvas* c : CanvasesInDrawOrder()) Walk(*c->transform, WalkState{}, visit);
  return top;
}

bool EventSystem::IsPointerOverUi(Vec2 screen) {
  return RaycastTop(screen) != nullptr;
}

// Answers from where the press began, not from where the pointer is now. A pointer that is unknown
// or not down gives false.
bool EventSystem::IsPointerOverUi(int pointerId) const {
  for (auto& s : _pointers)
    if (s.id == pointerId) return s.down && !s.worldPress;
  return false;
}

void EventSystem::CollectDrawItems(std::vector<UiDrawItem>& out) {
  out.clear();
  int order = 0;
  auto visit = [&](Graphic& g, const WalkState& st) {
    const auto* image = dynamic_cast<const Image*>(&g);
    const auto* text = image ? nullptr : dynamic_cast<const Text*>(&g);
    if (!image && !text) return;
    if (text && text->GetText().empty()) return;
    Color color = g.TintedColor();
    color.w *= st.alpha;
    // Nothing visible would be drawn, whether the graphic's own colour or the groups above made it
    // transparent.
    if (color.w <= 0.f) return;
    const Transform& t = *g.transform;
    Vec2 size = t.RectSize();
    // Applies to images only; a text with an empty rectangle stays in the list.
    if (image && (size.x <= 0.f || size.y <= 0.f)) return;
    Affine a = AffineOf(t);
    Vec2 lo = t.RectMin();
    Vec2 corners[4] = {lo, {lo.x + size.x, lo.y}, {lo.x, lo.y + size.y}, lo + size};
    // Starts inside out, so the first corner replaces both bounds. All four corners are needed
    // because under rotation any of them can be the outermost.
    Vec2 wmin(1e30f), wmax(-1e30f);
    for (Vec2 c : corners) {
      Vec2 p = a.origin + a.ax * c.x + a.ay * c.y;
      wmin = glm::min(wmin, p);
      wmax = glm::max(wmax, p);
    }
    // Compares the upright box around the item. A rotated item whose box alone reaches into the
    // clip area is therefore kept, along with its clip rectangle.
    if (st.clipped && (wmax.x <= st.clipMin.x || wmin.x >= st.clipMax.x || wmax.y <= st.clipMin.y ||
                       wmin.y >= st.clipMax.y))
      return;  // wholly clipped away
    UiDrawItem& item = out.emplace_back();
    item.kind = image ? UiDrawItem::Kind::Image : UiDrawItem::Kind::Text;
    item.graphic = &g;
    item.image = image;
    item.text = text;
    item.localMin = lo;
    item.localSize = size;
    item.origin = a.origin;
    item.axisX = a.ax;
    item.axisY = a.ay;
    item.worldMin = wmin;
    item.worldMax = wmax;
    item.color = color;
    item.clipped = st.clipped;
    item.clipMin = st.clipMin;
    item.clipMax = st.clipMax;
    item.canvasSortingOrder = order;
  };
  for (Canvas* c : CanvasesInDrawOrder()) {
    order = c->sortingOrder;
    Walk(*c->transform, WalkState{}, visit);
  }
}

// ---------------------------------------------------------------------------------------------
// Selection

void EventSystem::SetSelected(GameObject* go) {
  GameObject* old = _selected.Get();
  if (go == old) return;
  // Stored before the handlers run, so that they already see the new selection.
  _selected = go;
  if (old) Execute<IDeselectHandler>(old, "Deselect", [](IDeselectHandler& h) { h.OnDeselect(); });
  // The deselect handler may itself have selected something else or destroyed go; the select call
  // is then dropped.
  if (go && _selected.Get() == go)
    Execute<ISelectHandler>(go, "Select", [](ISelectHandler& h) { h.OnSelect(); });
}

// ---------------------------------------------------------------------------------------------
// Pointer events

void EventSystem::OnInput() {
  // Hits must be tested against settled rectangles, so layout runs before any pointer is handled.
  UpdateLayout();
  for (const PointerInput& p : Input::Pointers()) {
    PointerState* s = FindPointer(p.id);
    switch (p.phase) {
      case PointerInput::Phase::Down:
        if (s->down) Release(*s, s->last, true);  // its release was lost
        Press(*s, p.position);
        break;
      case PointerInput::Phase::Move:
        // Moves without a press, such as a hovering mouse, are ignored.
        if (s->down) Move(*s, p.position);
        break;
      case PointerInput::Phase::Up:
        if (s->down) Release(*s, p.position, false);
        break;
      case PointerInput::Phase::Cancel:
        if (s->down) Release(*s, p.position, true);
        break;
    }
  }
}

void EventSystem::OnDraw() {
  // Handlers and tweens may have changed sizes since the input phase, so the layout is settled
  // once more before drawing.
  UpdateLayout();
}

void EventSystem::CancelPointers() {
  for (auto& s : _pointers)
    if (s.down) Release(s, s.last, true);
}

// Never returns null: an id seen for the first time gets a new record.
EventSystem::PointerState* EventSystem::FindPointer(int id) {
  for (auto& s : _pointers)
    if (s.id == id) return &s;
  PointerState& s = _pointers.emplace_back();
  s.id = id;
  return &s;
}

// Copies the Refs into the event data, so that handlers read null for an object destroyed since
// the last event. Run it before handing the data out and after changing a Ref.
void EventSystem::Refresh(PointerState& s) {
  s.data.pointerPress = s.press.Get();
  s.data.pointerDrag = s.drag.Get();
  s.data.pointerPressRaycast = s.pressRaycast.Get();
}

void EventSystem::Press(PointerState& s, Vec2 pos) {
  GameObject* hit = RaycastTop(pos);
  s.down = true;
  s.last = pos;
  s.press.Reset();
  s.drag.Reset();
  s.pressRaycast = hit;
  PointerEventData& d = s.data;
  // Clears what the previous press left behind, such as its delta. d refers to the pointer's own
  // record, so all events of this press share the same data.
  d = PointerEventData{};
  d.pointerId = s.id;
  d.position = pos;
  d.pressPosition = pos;
  d.eligibleForClick = true;
  d.pointerCurrent = hit;
  d.pointerPressRaycast = hit;

  // A press anywhere but on the selected control ends its selection (an input field's edit).
  if (FindHandler<ISelectHandler>(hit) != _selected.Get()) SetSelected(nullptr);

  s.worldPress = hit == nullptr;
  if (!hit) {
    if (onWorldPress) Guarded("World press", [&] { onWorldPress(pos); });
    return;
  }
  // The pointer-down handlers may destroy the hit object; the searches after them then start from
  // null and find nothing.
  Ref<GameObject> hitRef(hit);
  GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
  Execute<IPointerDownHandler>(pressed, "Pointer down", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // An object that handles pointer down takes the press even if it ignores clicks. Only when there
  // is none does the nearest click handler get it.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(hitRef.Get());
  s.press = pressed;
  // Searched for separately from the press, as it is often further up: a button takes the press
  // while the scroll view around it takes the drag.
  GameObject* drag = FindHandler<IDragHandler>(hitRef.Get());
  s.drag = drag;
  Refresh(s);
  Execute<IInitializePotentialDragHandler>(
      drag, "Drag start", [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(PointerState& s, Vec2 pos) {
  PointerEventData& d = s.data;
  d.delta = pos - s.last;
  d.position = pos;
  s.last = pos;
  Refresh(s);
  // With nothing to drag, the press stays eligible for a click however far the pointer wanders.
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    Vec2 moved = pos - d.pressPosition;
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 7) gives 85 and waits,
    // (6, 8) gives 100 and starts. The distance is taken from the press position, so slow movement
    // adds up.
    if (d.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
    d.dragging = true;
    d.eligibleForClick = false;
    Execute<IBeginDragHandler>(s.drag.Get(), "Begin drag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // The drag takes over from a different pressed object (a button inside a scroll view).
    GameObject* press = s.press.Get();
    if (press && press != s.drag.Get()) {
      Execute<IPointerUpHandler>(press, "Pointer up", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      // Without this, Release would send the object a second pointer up.
      s.press.Reset();
    }
    Refresh(s);
  }
  // The first OnDrag follows OnBeginDrag in the same move. Its delta covers the last step only,
  // not the distance travelled below the threshold.
  Execute<IDragHandler>(s.drag.Get(), "Drag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& s, Vec2 pos, bool cancelled) {
  PointerEventData& d = s.data;
  d.delta = pos - s.last;
  d.position = pos;
  s.last = pos;
  Refresh(s);
  // A cancelled pointer is over nothing, so no click can follow.
  d.pointerCurrent = cancelled ? nullptr : RaycastTop(pos);
  // Everything is read before the calls: a handler may end the press of another pointer.
  bool world = s.worldPress;
  Ref<GameObject> press = s.press, drag = s.drag;
  bool dragging = d.dragging;
  GameObject* releasedOn = FindHandler<IPointerClickHandler>(d.pointerCurrent);
  // Cleared before any handler runs, so that a CancelPointers call from inside one does not
  // release this pointer again.
  s.down = false;
  s.worldPress = false;
  s.press.Reset();
  s.drag.Reset();
  s.pressRaycast.Reset();

  Execute<IPointerUpHandler>(press.Get(), "Pointer up", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the release over the same click handler that took the press. The test of press
  // itself matters: if it was destroyed, two nulls would otherwise compare equal.
  if (!cancelled && d.eligibleForClick && press && releasedOn == press.Get())
    Execute<IPointerClickHandler>(press.Get(), "Click",
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // Sent for a cancelled drag as well, so each begun drag is closed; dragging still reads true
  // during the call.
  if (dragging) Execute<IEndDragHandler>(drag.Get(), "End drag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  // Goes with a press that began on the world, wherever it ends and even when cancelled.
  if (world && onWorldRelease) Guarded("World release", [&] { onWorldRelease(pos); });
}

}  // namespace tw
