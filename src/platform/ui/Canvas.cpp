/*
 * Keeps a root canvas covering the screen and registers enabled canvases with the EventSystem,
 * whose layout pass calls FitToScreen() on them. Fit() does the work and records the screen size
 * it worked from; FitToScreen() compares against that record and returns early while the screen is
 * unchanged. A canvas with another canvas above it is never resized here.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/ui/EventSystem.h"

namespace tw {

float Canvas::ScaleFactor() {
  return static_cast<float>(Screen::Height()) / kReferenceHeight;
}

Vec2 Canvas::SizeForScreen(int widthPixels, int heightPixels) {
  if (heightPixels <= 0) return {kReferenceWidth, kReferenceHeight};
  // On a 1080 x 2400 screen the width is 1920 * 1080 / 2400 = 864 units, which the scale of 1.25
  // set in Fit() turns back into 1080 pixels.
  return {kReferenceHeight * static_cast<float>(widthPixels) / static_cast<float>(heightPixels),
          kReferenceHeight};
}

Vec2 Canvas::Size() const {
  return transform->RectSize();
}

bool Canvas::IsRootCanvas() const {
  for (Transform* t = transform->Parent(); t; t = t->Parent())
    if (t->gameObject->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  transform->Rect();
  Fit();
}

void Canvas::OnEnable() {
  Engine::Current().GetSystem<EventSystem>().AddCanvas(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  if (auto* es = Engine::Current().FindSystem<EventSystem>()) es->RemoveCanvas(this);
}

void Canvas::FitToScreen() {
  if (_fittedWidth == Screen::Width() && _fittedHeight == Screen::Height()) return;
  Fit();
}

void Canvas::Fit() {
  // Recorded before the nested check, so a nested canvas also skips further fits until the screen
  // changes.
  _fittedWidth = Screen::Width();
  _fittedHeight = Screen::Height();
  if (!IsRootCanvas()) return;  // sized by its parent like any other rectangle
  if (transform->Parent() && !_warnedNotRoot) {
    _warnedNotRoot = true;
    Log::Warn("Canvas '" + gameObject->name + "' is not a root object; placing it in world units");
  }
  float scale = static_cast<float>(_fittedHeight) / kReferenceHeight;
  transform->SetPivot({0.5f, 0.5f});
  transform->SetSizeDelta(SizeForScreen(_fittedWidth, _fittedHeight));
  transform->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  transform->SetLocalScale({scale, scale, scale});
  transform->SetPosition(
      {0.5f * static_cast<float>(_fittedWidth), 0.5f * static_cast<float>(_fittedHeight), 0.f});
}

}  // namespace tw
