#include "match/DrogController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/device/Log.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
// A joystick on one side rests this far in from that edge (interface units, to the base's centre).
constexpr float kSideInset = 260.f;
}  // namespace

void DrogController::Awake() {
  Transform* base = transform->Parent();
  if (!base) {
    Log::Warn("DrogController: the knob has no base");
    return;
  }
  // The player's side for the joystick moves its home place before it is taken.
  const JoystickSide side = LocalData::settingsData.joystickSide;
  if (side != JoystickSide::Centre) {
    const float x = side == JoystickSide::Left ? 0.f : 1.f;
    const float y = base->AnchoredPosition().y;
    base->SetAnchors({x, base->Rect().anchorMin.y}, {x, base->Rect().anchorMax.y});
    base->SetAnchoredPosition({side == JoystickSide::Left ? kSideInset : -kSideInset, y});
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
