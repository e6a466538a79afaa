#pragma once
// Tweens of interface values: group and graphic opacity, graphic colour, scroll position. Each is
// tied to its component and dies with it; a null component logs and gives an empty handle.
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace tw {

class CanvasGroup;
class Graphic;
class ScrollRect;

Tween DoFade(CanvasGroup* group, float endAlpha, float duration);
// The alpha of an image's or a text's colour.
Tween DoFade(Graphic* graphic, float endAlpha, float duration);
Tween DoColor(Graphic* graphic, Color end, float duration);
Tween DoNormalizedPos(ScrollRect* scroll, Vec2 end, float duration);
Tween DoHorizontalNormalizedPos(ScrollRect* scroll, float end, float duration);
Tween DoVerticalNormalizedPos(ScrollRect* scroll, float end, float duration);

}  // namespace tw
