/*
 * Keeps the lists of renderers and cameras, converts between screen and world, and runs the clocks
 * of particle systems and model animations. Mesh, sprite and particle components join their type's
 * registry when enabled and leave when disabled. Cameras stay listed from Awake to OnDestroy and
 * are filtered at lookup instead.
 */
#include "platform/render/Renderers.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"

namespace tw {

namespace {
template <class T>
std::vector<T*>& Registry() {
  static std::vector<T*> v;
  return v;
}
template <class T>
void Add(T* t) {
  auto& v = Registry<T>();
  if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
}
// The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
template <class T>
void Remove(T* t) {
  auto& v = Registry<T>();
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

void MeshRenderer::OnEnable() {
  Add(this);
}
void MeshRenderer::OnDisable() {
  Remove(this);
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
  return Registry<MeshRenderer>();
}

void SpriteRenderer::OnEnable() {
  Add(this);
}
void SpriteRenderer::OnDisable() {
  Remove(this);
}
const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
  return Registry<SpriteRenderer>();
}

void Camera::Awake() {
  Cameras().push_back(this);
}
void Camera::OnDestroy() {
  auto& v = Cameras();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
// Searches backwards, so of the active and enabled cameras the one that awoke last wins.
Camera* Camera::Main() {
  for (auto it = Cameras().rbegin(); it != Cameras().rend(); ++it)
    if ((*it)->IsActiveAndEnabled()) return *it;
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  // The world is y-up with +z forward and +x right; a right-handed view looks down -z, so flip z.
  Vec3 eye = transform->Position();
  Vec3 f = transform->Forward();
  Vec3 u = transform->Up();
  Mat4 lh = glm::lookAtLH(eye, eye + f, u);
  return lh;
}

Mat4 Camera::ProjectionMatrix() const {
  float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Unprojects the pixel on the near plane (z -1) and the far plane (z 1), dividing by w to undo
// perspective. The ray therefore starts on the near plane, not at the eye. On an 800 by 600
// screen, pixel (400, 300) maps to (0, 0), the centre of the view.
void Camera::ScreenRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
  Vec4 ndc{2.f * screen.x / Screen::Width() - 1.f, 2.f * screen.y / Screen::Height() - 1.f, -1.f, 1.f};
  Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  Vec4 a = inv * ndc;
  ndc.z = 1.f;
  Vec4 b = inv * ndc;
  Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
  origin = pa;
  direction = Normalized(pb - pa);
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  return WorldToScreen(ViewProjection(), world);
}

// The returned z is clip w, the depth along the view direction, so a negative z means behind the
// camera. Points level with the camera have w near 0 and get z = -1 instead of a huge quotient.
Vec3 Camera::WorldToScreen(const Mat4& viewProjection, const Vec3& world) {
  Vec4 c = viewProjection * Vec4(world, 1.f);
  if (std::fabs(c.w) < 1e-6f) return Vec3(0.f, 0.f, -1.f);
  Vec3 n = Vec3(c) / c.w;
  return {(n.x + 1.f) * 0.5f * Screen::Width(), (n.y + 1.f) * 0.5f * Screen::Height(), c.w};
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}
void ParticleSystem::Play() {
  _playing = true;
  _time = 0.f;
}
void ParticleSystem::Stop() {
  _playing = false;
}
void ParticleSystem::Update() {
  if (!_playing) return;
  _time += Time::DeltaTime();
  // A looping system keeps playing until Stop; its time just goes on growing.
  if (!loop && _time > lifetime) _playing = false;
}
void ParticleSystem::OnEnable() {
  Add(this);
}
void ParticleSystem::OnDisable() {
  Remove(this);
}
const std::vector<ParticleSystem*>& ParticleSystem::All() {
  return Registry<ParticleSystem>();
}

namespace {
bool g_presentationShown = false;
}  // namespace

bool Presentation::Shown() {
  return g_presentationShown;
}
void Presentation::SetShown(bool shown) {
  g_presentationShown = shown;
}

// The hooks are chosen once, at construction, so a later SetShown does not affect players that
// already exist.
AnimationPlayer::AnimationPlayer() {
  // The motion only shows: a run that draws nothing never steps it.
  SkipFrameHooks(Presentation::Shown() ? kFixedUpdateHook | kLateUpdateHook
                                       : kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
}

void AnimationPlayer::Start() {
  _base = transform->LocalPosition();
  _baseRot = transform->LocalRotation();
}

// Each pose is computed from the rest pose saved in Start, not from the previous frame, so errors
// do not build up, but outside changes to the animated position or rotation are overwritten.
void AnimationPlayer::Update() {
  _t += Time::DeltaTime() * speed;
  switch (motion) {
    case Motion::Bob:
      transform->SetLocalPosition(_base + Vec3(0.f, std::sin(_t * 2.f) * amplitude, 0.f));
      break;
    case Motion::Sway:
      transform->SetLocalRotation(_baseRot * AngleAxis(std::sin(_t * 1.5f) * amplitude * 40.f, kForward));
      break;
    case Motion::Spin:
      transform->SetLocalRotation(_baseRot * AngleAxis(_t * 90.f * amplitude, kUp));
      break;
    case Motion::Swim:
      transform->SetLocalRotation(_baseRot * AngleAxis(std::sin(_t * 4.f) * amplitude * 30.f, kUp));
      break;
  }
}

}  // namespace tw
