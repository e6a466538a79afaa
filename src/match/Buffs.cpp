/*
 * Pick-up triggers start a timed boost by writing a duration and a flag onto the whirlpool that
 * touched them. The speed itself is not changed here: Character::UpdateSpeedBuff raises it, counts
 * the time down and restores it. The duration is assigned, not added, so a second pick-up restarts
 * the timer instead of stacking.
 */
#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match/ScaleBuff.h"
#include "match/SpeedBuff.h"
#include "match/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

using namespace tw;

void SpeedBuff::Update() {
  if (GameObject* s = star.Get()) s->transform.Rotate(kForward, speed * Time::DeltaTime(), true);
}

void SpeedBuff::OnTriggerEnter(Collider& other) {
  if (other.gameObject->CompareTag(tags::kPlayerCollider)) {
    GameManager* gm = GameManager::gm.Get();
    if (gm && gm->pc) {
      gm->pc->speedBuffTime = duration;
      gm->pc->isSpeedBuff = true;
    }
    if (buff) Destroy(gameObject);
  }
  if (other.gameObject->CompareTag(tags::kAiCollider)) {
    // A rival's tagged collider sits on a child object, so its AiController is looked up one level
    // up; a collider with no parent is ignored.
    Transform* parent = other.transform->Parent();
    AiController* ai = parent ? parent->gameObject->GetComponent<AiController>() : nullptr;
    if (ai) {
      ai->speedBuffTime = duration;
      ai->isSpeedBuff = true;
    }
    if (buff) Destroy(gameObject);
  }
}

void SpeedBuff::SpeedUp() {
  if (GameManager* gm = GameManager::gm.Get(); gm && gm->speedTips) gm->speedTips->SetActive(true);
}

void SpeedBuff::resetSpeed() {
  if (GameManager* gm = GameManager::gm.Get(); gm && gm->speedTips) gm->speedTips->SetActive(false);
}

void ScaleBuff::OnTriggerEnter(Collider& other) {
  // Rivals get nothing from this pick-up: any tag but the player's leaves it untouched.
  if (!other.gameObject->CompareTag(tags::kPlayerCollider)) return;
  GameManager* gm = GameManager::gm.Get();
  PlayerController* pc = gm ? gm->pc.Get() : nullptr;
  if (pc && currentBuff == "scale") pc->scaleBuffTime = duration;
  if (pc && currentBuff == "speed") {
    pc->speedBuffTime = duration;
    pc->isSpeedBuff = true;
  }
  if (ParticleSystem* effect = buff.Get()) {
    // The effect sits two levels below the pick-up's root.
    Transform* up1 = effect->transform->Parent();
    // With fewer than two levels above the effect, nothing is destroyed and the pick-up stays.
    Transform* up2 = up1 ? up1->Parent() : nullptr;
    if (up2) Destroy(up2->gameObject);
  }
}
