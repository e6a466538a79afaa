/*
 * Keeps two arrows at the screen border, one towards the nearest chest and one towards the nearest
 * bigger rival. Retarget chooses both targets on a timer, while Update projects the player and the
 * targets every frame, so the arrows follow movement between scans. Place passes each projection
 * to EdgePoint, which decides whether an arrow is needed and where it goes. The last threat
 * distance carries over from scan to scan and shows whether danger is approaching.
 */
#include "match_ui/EdgeArrows.h"

#include <cmath>
#include <limits>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MatchCues.h"
#include "match/PlayerController.h"
#include "match/Tags.h"
#include "platform/device/Input.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Canvas.h"

using namespace tw;

namespace {

// An arrow's children: its back, the turning pointer, the icon.
constexpr int kPointerChild = 1;

void Hide(GameObject* g) {
  if (g && g->ActiveSelf()) g->SetActive(false);
}
}  // namespace

// Follows the line from `from` towards `to` until it meets the margin rectangle. With size
// 1000x600, margin 50, from (500,300) and to (1400,600), d is (900,300); x needs t = 0.5 and y
// about 0.83, so the arrow sits at (950,450), turned about 18 degrees. Returns false, leaving the
// outputs untouched, when the target is in front and inside the rectangle.
bool EdgeArrows::EdgePoint(Vec2 size, float margin, Vec2 from, Vec2 to, bool behind, Vec2& at,
                           float& degrees) {
  const Vec2 lo{margin, margin}, hi = size - Vec2(margin);
  if (!behind && to.x >= lo.x && to.x <= hi.x && to.y >= lo.y && to.y <= hi.y) return false;
  Vec2 d = to - from;
  // Behind the camera the projection comes out mirrored.
  if (behind) d = -d;
  // Coinciding points give no direction, so a fixed one stands in.
  if (glm::length(d) < 1e-4f) d = {0.f, -1.f};
  // Starting inside the rectangle keeps every t below non-negative, even when the player is off
  // screen.
  from = glm::clamp(from, lo, hi);
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 0.f) t = std::min(t, (hi.x - from.x) / d.x);
  if (d.x < 0.f) t = std::min(t, (lo.x - from.x) / d.x);
  if (d.y > 0.f) t = std::min(t, (hi.y - from.y) / d.y);
  if (d.y < 0.f) t = std::min(t, (lo.y - from.y) / d.y);
  if (!std::isfinite(t)) t = 0.f;
  at = from + d * t;
  degrees = glm::degrees(std::atan2(d.y, d.x));
  return true;
}

void EdgeArrows::Retarget() {
  _untilRetarget = _retargetSeconds;
  GameManager* gm = GameManager::gm.Get();
  PlayerController* me = gm ? gm->pc.Get() : nullptr;
  _chest.Reset();
  _threat.Reset();
  if (!me) return;
  const Vec3 here = me->transform->Position();
  float best = std::numeric_limits<float>::infinity();
  Engine::Current().FindGameObjectsWithTag(tags::kCase, _found);
  for (GameObject* g : _found) {
    if (g->Layer() != layers::kSwallowable) continue;  // a chest being swallowed has left it
    Vec3 d = g->transform.Position() - here;
    float sq = d.x * d.x + d.z * d.z;
    if (sq < best) {
      best = sq;
      _chest = g;
    }
  }
  best = std::numeric_limits<float>::infinity();
  for (const Ref<GameObject>& rival : gm->AIList) {
    GameObject* g = rival.Get();
    auto* ai = g ? g->GetComponent<AiController>() : nullptr;
    // Only a strictly larger rival counts; one of equal scale is ignored.
    if (!ai || !g->ActiveInHierarchy() || ai->IsDead() || ai->scale <= me->scale) continue;
    Vec3 d = g->transform.Position() - here;
    float dist = std::sqrt(d.x * d.x + d.z * d.z);
    if (dist < _threatRange && dist < best) {
      best = dist;
      _threat = g;
    }
  }
  // Only a rival that keeps coming (or is already close) is worth a warning.
  if (_threat) {
    // After a scan with no candidate the stored distance is infinite, so a newly found rival
    // counts as closing. Going from 30 to 29.9 also counts, but 30 to 29.97 does not.
    const bool closing = best < _lastThreatDistance - 0.05f;
    if (!closing && best > _closeRange) {
      _lastThreatDistance = best;
      _threat.Reset();
      return;
    }
    _lastThreatDistance = best;
  } else {
    _lastThreatDistance = std::numeric_limits<float>::infinity();
  }
}

void EdgeArrows::Place(GameObject* arrow, GameObject* target, const Mat4& vp, Vec3 from,
                       float& shownDegrees) {
  if (!arrow) return;
  if (!target) {
    Hide(arrow);
    return;
  }
  const Vec2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  const Vec3 to = Camera::WorldToScreen(vp, target->transform.Position());
  const float margin = _edgeMarginPixels * Canvas::ScaleFactor();
  Vec2 at;
  float degrees = 0.f;
  if (!EdgePoint(size, margin, Vec2(from), Vec2(to), to.z <= 0.f, at, degrees)) {
    Hide(arrow);
    return;
  }
  if (!arrow->ActiveSelf()) arrow->SetActive(true);
  // Still arrows are left alone: a move under a quarter pixel or a turn under a degree is not seen.
  const Vec3 pos{at.x, at.y, 0.f};
  if (glm::length(pos - arrow->transform.Position()) > 0.25f) arrow->transform.SetPosition(pos);
  Transform* turn =
      arrow->transform.ChildCount() > kPointerChild ? arrow->transform.GetChild(kPointerChild) : nullptr;
  // The remainder takes the short way round: 179 and -179 degrees differ by 2, not 358.
  // shownDegrees changes only when the pointer turns, so slow drift adds up until it shows.
  if (turn && std::fabs(std::remainder(shownDegrees - degrees, 360.f)) > 1.f) {
    shownDegrees = degrees;
    const float r = glm::radians(degrees);
    turn->SetAnchoredPosition({std::cos(r) * arrowOut, std::sin(r) * arrowOut});
    turn->SetLocalEulerAngles({0.f, 0.f, degrees});
  }
}

void EdgeArrows::Update() {
  GameManager* gm = GameManager::gm.Get();
  if (!MatchCues::Get().arrows || !GameManager::Running() || !gm || !gm->pc || gm->pc->IsDead()) {
    Hide(chestArrow.Get());
    Hide(threatArrow.Get());
    return;
  }
  _untilRetarget -= Time::DeltaTime();
  if (_untilRetarget <= 0.f) Retarget();
  Camera* cam = Camera::Main();
  if (!cam) return;
  const Mat4 vp = cam->ViewProjection();
  const Vec3 from = Camera::WorldToScreen(vp, gm->pc->transform->Position());
  Place(chestArrow.Get(), _chest.Get(), vp, from, _chestDegrees);
  Place(threatArrow.Get(), _threat.Get(), vp, from, _threatDegrees);
}
