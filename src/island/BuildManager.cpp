/*
 * Turns and zooms the island camera from touches and the mouse wheel, and passes presses on the
 * world to the physics system. Awake installs two event handlers that share a count of the fingers
 * down, so that the first press and the last release get through. Update works apart from them:
 * one finger adds yaw to the pivot, two fingers or the wheel change the field of view through
 * Zoom, which holds the limits.
 */
#include "island/BuildManager.h"

#include "island/BuildCanvas.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderers.h"
#include "platform/ui/EventSystem.h"

using namespace tw;

void BuildManager::Awake() {
  Ref<BuildManager> self(this);
  EventSystem& events = EventSystem::Current();
  events.onWorldPress = [self](Vec2 screen) {
    BuildManager* m = self.Get();
    // The count rises even when no ray is cast, so that it stays in step with the releases.
    if (!m || m->_worldPresses++ > 0) return;
    Camera* cam = m->mainCamera.Get();
    if (!cam) return;
    Vec3 origin, direction;
    cam->ScreenRay(screen, origin, direction);
    Engine::Current().GetSystem<PhysicsWorld>().PointerPress(origin, direction);
  };
  events.onWorldRelease = [self](Vec2) {
    BuildManager* m = self.Get();
    // A release with no counted press is dropped; otherwise the count would go below zero and
    // block later presses.
    if (!m || m->_worldPresses == 0) return;
    if (--m->_worldPresses == 0) Engine::Current().GetSystem<PhysicsWorld>().PointerRelease();
  };
}

void BuildManager::OnDestroy() {
  // The handlers are cleared if the event system still exists, so none outlives this object.
  if (EventSystem* events = Engine::Current().FindSystem<EventSystem>()) {
    events->onWorldPress = nullptr;
    events->onWorldRelease = nullptr;
  }
}

void BuildManager::Zoom(float degrees) {
  Camera* cam = mainCamera.Get();
  if (!cam) return;
  float f = cam->fieldOfView + degrees;
  // From 60 degrees, eight wheel notches of 2.5 reach 40; the ninth would give 37.5 and is
  // ignored.
  if (f >= kMinFieldOfView && f <= kMaxFieldOfView) cam->fieldOfView = f;
}

void BuildManager::Update() {
  // The island stays put while a panel is up (a swipe through the pager is not a turn).
  BuildCanvas* canvas = BuildCanvas::instance.Get();
  if (canvas && canvas->IsOpen()) return;
  if (float wheel = Input::WheelDelta(); wheel != 0.f) Zoom(-wheel * kWheelDegrees);

  const int count = Input::TouchCount();
  if (count == 0) return;
  if (count == 1) {
    const Touch& t = Input::GetTouch(0);
    // A finger on a button or the gold counter is not turning the island.
    if (EventSystem::Current().IsPointerOverUi(t.fingerId)) return;
    // A drag of 100 pixels turns the island by 10 degrees.
    offs.y += t.deltaPosition.x * rotateSpeed;
    if (GameObject* pivot = cameraRotate.Get()) pivot->transform.SetEulerAngles({offs.x, offs.y, 0.f});
    return;
  }
  const Touch& t1 = Input::GetTouch(0);
  const Touch& t2 = Input::GetTouch(1);
  // The second finger's first frame just records where both fingers are. Without it the pinch
  // would be measured against touches left from an earlier gesture, and the zoom would jump.
  if (t2.phase == Touch::Phase::Began) {
    oldTouch1 = t1;
    oldTouch2 = t2;
    return;
  }
  const float oldDistance = glm::length(oldTouch1.position - oldTouch2.position);
  const float newDistance = glm::length(t1.position - t2.position);
  // Fingers moving 40 pixels apart give -2 degrees, a narrower view and so a closer island.
  Zoom((oldDistance - newDistance) / kPinchPixelsPerDegree);
  oldTouch1 = t1;
  oldTouch2 = t2;
}
