#pragma once
// What the world pass draws: meshes, flat sprites, the camera, particle effects and simple
// animation players. Data only: the renderer reads them, the headless backend ignores them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace tw {

class MeshRenderer : public Component {
 public:
  LazyMesh mesh;  // made when first drawn
  MaterialPtr material;
  Color tint{1.f};
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<MeshRenderer*>& All();
};

// A picture in the world. Flat sprites lie on the object's local x-z plane (whirlpool skins on the
// water); others face the camera.
class SpriteRenderer : public Component {
 public:
  SpritePtr sprite;
  Color color{1.f};
  Vec2 size{1.f, 1.f};  // world units at scale 1
  bool flat = true;
  int sortingOrder = 0;
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<SpriteRenderer*>& All();
};

class Camera : public Behaviour {
 public:
  Camera() { SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook); }
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  Color clearColor{0.2f, 0.5f, 0.8f, 1.f};
  void Awake() override;
  void OnDestroy() override;
  static Camera* Main();
  // A ray from the camera through a screen point (pixels, origin lower-left).
  void ScreenRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
  Vec3 WorldToScreen(const Vec3& world) const;
  // The same for many points in one frame: the matrices once, then a product per point.
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  static Vec3 WorldToScreen(const Mat4& viewProjection, const Vec3& world);
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
};

// A burst of small particles, played on demand (pick-ups, build effects).
class ParticleSystem : public Behaviour {
 public:
  Color color{1.f, 0.9f, 0.3f, 1.f};
  int burst = 24;
  float lifetime = 0.8f;
  float speed = 3.f;
  float size = 0.3f;
  bool loop = true;
  bool playOnAwake = true;
  void Awake() override;
  void Play();
  void Stop();
  bool IsPlaying() const { return _playing; }
  float PlayTime() const { return _time; }
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<ParticleSystem*>& All();

 private:
  bool _playing = false;
  float _time = 0.f;
};

// A looping procedural motion (bob, sway, spin) standing in for a model's animation clips.
class AnimationPlayer : public Behaviour {
 public:
  enum class Motion { Bob, Sway, Spin, Swim };
  AnimationPlayer();
  Motion motion = Motion::Bob;
  float speed = 1.f;  // playback speed of every clip
  float amplitude = 0.2f;
  void Start() override;
  void Update() override;
  void SetSpeed(float s) { speed = s; }

 private:
  Vec3 _base{0.f};
  Quat _baseRot{1.f, 0.f, 0.f, 0.f};
  float _t = 0.f;
};

}  // namespace tw
