/*
 * Builds each tween from a Ref to the target, a getter and a setter on its live value, and hands
 * these to To with the end value and duration. Each builder asks Present first, so a null target
 * ends in a warning and an empty Tween before a lambda captures it.
 */
#include "platform/ui/UiTweens.h"

#include "platform/device/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace tw {

namespace {
bool Present(const void* p, const char* what) {
  if (!p) Log::Warn(std::string(what) + ": no target");
  return p != nullptr;
}
}  // namespace

// The lambdas hold raw pointers: a tween whose target has gone is killed before its next update.

Tween DoFade(CanvasGroup* group, float endAlpha, float duration) {
  if (!Present(group, "DoFade")) return {};
  return To(
      Ref<Object>(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha,
      duration);
}

Tween DoFade(Graphic* graphic, float endAlpha, float duration) {
  if (!Present(graphic, "DoFade")) return {};
  // Only the w component is read and written, so red, green and blue keep whatever else sets them.
  return To(
      Ref<Object>(graphic), [graphic] { return graphic->color.w; },
      [graphic](float a) { graphic->color.w = a; }, endAlpha, duration);
}

Tween DoColor(Graphic* graphic, Color end, float duration) {
  if (!Present(graphic, "DoColor")) return {};
  // The colour travels as a Vec4 with alpha included, so this tween and a DoFade on the same
  // graphic both write color.w.
  return To(
      Ref<Object>(graphic), [graphic] { return Vec4(graphic->color); },
      [graphic](Vec4 c) { graphic->color = c; }, Vec4(end), duration);
}

Tween DoNormalizedPos(ScrollRect* scroll, Vec2 end, float duration) {
  if (!Present(scroll, "DoNormalizedPos")) return {};
  // The position goes through the scroll's own getter and setter, not a field.
  return To(
      Ref<Object>(scroll), [scroll] { return scroll->NormalizedPosition(); },
      [scroll](Vec2 p) { scroll->SetNormalizedPosition(p); }, end, duration);
}

Tween DoHorizontalNormalizedPos(ScrollRect* scroll, float end, float duration) {
  if (!Present(scroll, "DoHorizontalNormalizedPos")) return {};
  return To(
      Ref<Object>(scroll), [scroll] { return scroll->HorizontalNormalizedPosition(); },
      [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, end, duration);
}

Tween DoVerticalNormalizedPos(ScrollRect* scroll, float end, float duration) {
  if (!Present(scroll, "DoVerticalNormalizedPos")) return {};
  return To(
      Ref<Object>(scroll), [scroll] { return scroll->VerticalNormalizedPosition(); },
      [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, end, duration);
}

}  // namespace tw
