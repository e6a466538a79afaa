/*
 * Turns gestures into queued input events followed by engine steps. The path-based calls find an
 * object, take the centre of its world rectangle and pass that position to the screen-based calls,
 * which share one pointer helper. The two object builders give tests something to aim at.
 */
#include "support/UiDriver.h"

#include "platform/device/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScenePath.h"

namespace tw {

Vec2 ScreenCentre(const GameObject& go) {
  Vec2 lo, hi;
  // Averaging the corners keeps the pivot out of the result: corners (100, 200) and (300, 260)
  // give (200, 230).
  go.transform.WorldRect(lo, hi);
  return (lo + hi) * 0.5f;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return go;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchoredPosition, Vec2 size,
                     Vec2 anchorMin, Vec2 anchorMax) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform : nullptr);
  go->transform.SetAnchors(anchorMin, anchorMax);
  go->transform.SetSizeDelta(size);
  go->transform.SetAnchoredPosition(anchoredPosition);
  return go;
}

void PushPointer(PointerInput::Phase phase, Vec2 screen, int pointerId) {
  PointerInput p;
  p.phase = phase;
  p.id = pointerId;
  p.position = screen;
  Input::PushPointer(p);
}

// Press and release share a position and an id but fall in separate frames, so a tap takes two
// frames.
void TapScreen(Engine& engine, Vec2 screen, int pointerId) {
  PushPointer(PointerInput::Phase::Down, screen, pointerId);
  engine.Step(kUiDriverFrame);
  PushPointer(PointerInput::Phase::Up, screen, pointerId);
  engine.Step(kUiDriverFrame);
}

bool TapPath(Engine& engine, const std::string& path, int pointerId) {
  GameObject* go = FindByScenePath(engine, path);
  if (!go) {
    Log::Warn("TapPath: no object at '" + path + "'");
    return false;
  }
  // The centre is worked out once, before the press, so an object that moves when pressed does not
  // shift the release point.
  TapScreen(engine, ScreenCentre(*go), pointerId);
  return true;
}

void DragScreen(Engine& engine, Vec2 from, Vec2 to, int steps, bool release, int pointerId) {
  // With no steps the loop would not run and the pointer would go from press to release without a
  // move.
  if (steps < 1) steps = 1;
  PushPointer(PointerInput::Phase::Down, from, pointerId);
  engine.Step(kUiDriverFrame);
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the first move leave the start and the last one land on the target:
    // four steps from x 0 to 100 visit 25, 50, 75 and 100.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    PushPointer(PointerInput::Phase::Move, from + (to - from) * t, pointerId);
    engine.Step(kUiDriverFrame);
  }
  // Without a release the pointer stays down, and the caller can continue or end the gesture with
  // the same id.
  if (release) {
    PushPointer(PointerInput::Phase::Up, to, pointerId);
    engine.Step(kUiDriverFrame);
  }
}

bool DragPath(Engine& engine, const std::string& path, Vec2 delta, int steps, bool release, int pointerId) {
  GameObject* go = FindByScenePath(engine, path);
  if (!go) {
    Log::Warn("DragPath: no object at '" + path + "'");
    return false;
  }
  Vec2 from = ScreenCentre(*go);
  DragScreen(engine, from, from + delta, steps, release, pointerId);
  return true;
}

void TypeText(Engine& engine, const std::string& utf8) {
  // The whole string is queued by one push and gets one frame, however many characters it has.
  Input::PushText(utf8);
  engine.Step(kUiDriverFrame);
}

void PressKey(Engine& engine, Key key) {
  Input::PushKey(key);
  engine.Step(kUiDriverFrame);
}

}  // namespace tw
