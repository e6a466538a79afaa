/*
 * Builds view-projection matrices at a fixed portrait shape and maps world points to pixels
 * through them. FromCamera takes the match camera as it stands, while Over computes the pose from
 * CameraController's targets for a given scale; either matrix can be passed to OnScreen.
 */
#include "match/Sight.h"

#include <glm/gtc/matrix_transform.hpp>

#include "match/CameraController.h"
#include "match/GameManager.h"
#include "platform/render/Renderers.h"

using namespace tw;

namespace sight {

namespace {
// As every camera starts, for a sight worked out with no camera in the scene.
constexpr float kFieldOfView = 60.f, kNear = 0.3f, kFar = 1000.f;

Mat4 Projection(float fieldOfView, float nearClip, float farClip) {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), kWidth / kHeight, nearClip, farClip);
}

const Camera* MatchCamera() {
  GameManager* gm = GameManager::gm.Get();
  CameraController* cc = gm ? gm->cam.Get() : nullptr;
  return cc ? cc->gameObject->GetComponent<Camera>() : nullptr;
}
}  // namespace

bool FromCamera(Mat4& viewProjection) {
  const Camera* c = MatchCamera();
  if (!c) return false;
  viewProjection = Projection(c->fieldOfView, c->nearClip, c->farClip) * c->ViewMatrix();
  return true;
}

Mat4 Over(const Vec3& position, float scale) {
  const Camera* c = MatchCamera();
  Vec3 eye = position + CameraController::TargetOffset(scale, 0.f);
  Quat turn = AngleAxis(CameraController::TargetPitch(scale), kRight);
  Vec3 f = Normalized(turn * kForward);
  Vec3 u = Normalized(turn * kUp);
  Mat4 p = c ? Projection(c->fieldOfView, c->nearClip, c->farClip) : Projection(kFieldOfView, kNear, kFar);
  return p * glm::lookAtLH(eye, eye + f, u);
}

bool OnScreen(const Mat4& viewProjection, const Vec3& world, Vec2& at) {
  Vec4 c = viewProjection * Vec4(world, 1.f);
  // A point level with or behind the eye has w at or below zero; dividing by it would blow up or
  // mirror the point into view.
  if (c.w <= 1e-6f) return false;
  Vec3 n = Vec3(c) / c.w;
  // Depth is not tested, so a point past the far plane still counts.
  if (n.x < -1.f || n.x > 1.f || n.y < -1.f || n.y > 1.f) return false;
  // For example, n = (0, 0.5) lands at pixel (195, 633).
  at = {(n.x + 1.f) * 0.5f * kWidth, (n.y + 1.f) * 0.5f * kHeight};
  return true;
}

}  // namespace sight
