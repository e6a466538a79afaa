/*
 * Turns pointer movement into a knob offset that is read back once a frame as horizontal and
 * vertical. Touches reach it directly or through the full-screen area, which supplies its own
 * centre.
 */
#include "match/DrogController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/device/Log.h"

using namespace tw;

void DrogController::Awake() {
  Transform* base = transform->Parent();
  if (!base) {
    Log::Warn("DrogController: the knob has no base");
    return;
  }
  Vec3 p = base->Position();
  moveBackPos = {p.x, p.y};
  maxRadius = 0.5f * base->RectSize().x;
}

void DrogController::Update() {
  Vec3 local = transform->LocalPosition();
  horizontal = local.x;
  vertical = local.y;
}

void DrogController::PlaceKnob(const Vec2& centre, const Vec2& pointer) {
  Vec2 d = pointer - centre;
  float len = glm::length(d);
  // The radius is in interface units; screen positions are scaled by the canvas.
  Transform* base = transform->Parent();
  float unit = base ? base->LossyScale().x : 1.f;
  // With a base 200 units wide, maxRadius is 100; at a canvas scale of 0.5 the knob stops 50
  // screen units from the centre.
  float r = std::clamp(len, 0.f, maxRadius * unit);
  // A pointer exactly on the centre has no direction, and dividing by its length would give NaN.
  Vec2 dir = len > 0.f ? d / len : Vec2(0.f);
  Vec2 at = centre + r * dir;
  transform->SetPosition({at.x, at.y, 0.f});
}

void DrogController::Recentre(const Vec2& via) {
  transform->SetPosition({via.x, via.y, 0.f});
  transform->SetLocalPosition(Vec3(0.f));
}

void DrogController::OnPointerDown(PointerEventData&) {
  downType = ConfigEnum::Down;
}

void DrogController::OnPointerUp(PointerEventData&) {
  downType = ConfigEnum::Up;
}

void DrogController::OnDrag(PointerEventData& e) {
  downType = ConfigEnum::Move;
  PlaceKnob(moveBackPos, e.position);
}

void DrogController::OnEndDrag(PointerEventData&) {
  downType = ConfigEnum::Up;
  Recentre(moveBackPos);
}
