#include "match/KillController.h"

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

using namespace tw;

namespace {
constexpr int kPlayerLayer = 8;
constexpr int kRivalLayer = 11;
constexpr float kNoticeSeconds = 2.f;
constexpr float kNoticeRise = 140.f;

Character* WhirlpoolOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* p = go->GetComponent<PlayerController>()) return p;
  return go->GetComponent<AiController>();
}
}  // namespace

void KillController::Awake() {
  Transform* parent = transform->Parent();
  self = parent ? parent->gameObject : nullptr;
}

void KillController::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.gameObject->Tag();
  if (tag != "AiCollider" && tag != "PlayerCollider") return;
  Transform* otherParent = other.transform->Parent();
  GameObject* otherWhirl = otherParent ? otherParent->gameObject : nullptr;
  Character* mine = WhirlpoolOf(self);
  Character* theirs = WhirlpoolOf(otherWhirl);
  if (!mine || !theirs || mine == theirs) return;
  GameManager* gm = GameManager::gm.Get();

  if (tag == "AiCollider") {
    if (self->Layer() == kPlayerLayer) {
      if (mine->scale > theirs->scale) {
        if (killTips && playerCanvas) {
          GameObject* notice = Instantiate(killTips, playerCanvas);
          if (notice) {
            DoLocalMove(&notice->transform, Vec3(0.f, kNoticeRise, 0.f), kNoticeSeconds);
            DisableAfter(notice, kNoticeSeconds);
          }
        }
        mine->AddScore(kDuelScore);
        otherWhirl->SetTag("Die");
        if (gm) gm->KillNum += 1;
      } else if (mine->scale < theirs->scale) {
        self->SetTag("Die");
        if (gm && gm->ui.Get() && gm->ui->GameDie) gm->ui->GameDie->SetActive(true);
      }
    } else if (self->Layer() == kRivalLayer) {
      if (mine->scale > theirs->scale) {
        otherWhirl->SetTag("Die");
        mine->AddScore(kDuelScore);
      } else if (mine->scale < theirs->scale) {
        self->SetTag("Die");
      }
    }
  } else if (tag == "PlayerCollider" && self->Layer() == kRivalLayer) {
    if (mine->scale > theirs->scale) {
      otherWhirl->SetTag("Die");
      mine->AddScore(kDuelScore);
      // A player swallowed by a rival's trigger alone (the rival grew while they already touched)
      // would vanish without the death panel and its countdown; show it however the player dies.
      if (gm && gm->ui.Get() && gm->ui->GameDie) gm->ui->GameDie->SetActive(true);
    }
  }
}

void KillController::DisableAfter(GameObject* object, float delay) {
  if (!object) return;
  StartSequence(RemoveLater(Ref<GameObject>(object), delay));
}

Sequence KillController::RemoveLater(Ref<GameObject> object, float delay) {
  co_await Wait(delay);
  if (object) Destroy(object.Get());
}
