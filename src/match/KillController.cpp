/*
 * Decides duels between whirlpools. A body entering the trigger is filtered by tag and layer, both
 * sides are resolved to their Character, and the larger scale wins. Settle then applies the
 * outcome in one go: tag, score, shake, death panel, vibration and the onDuel listener. It is
 * static because either side's trigger may report the meeting, so it must not depend on which one
 * did.
 */
#include "match/KillController.h"

#include "match/AiController.h"
#include "match/CameraController.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MatchCues.h"
#include "match/PlayerController.h"
#include "match/Tags.h"
#include "platform/device/Vibration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "profile/LocalData.h"

using namespace tw;

std::function<void(Character&, Character&)> KillController::onDuel;

namespace {
constexpr float kNoticeSeconds = 2.f;
constexpr float kNoticeRise = 140.f;
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeAmplitude = 0.45f;

// Tries the player first, then a rival; null when the object carries neither.
Character* WhirlpoolOf(GameObject* go) {
  if (!go) return nullptr;
  if (auto* p = go->GetComponent<PlayerController>()) return p;
  return go->GetComponent<AiController>();
}
}  // namespace

void KillController::Awake() {
  Transform* parent = transform->Parent();
  _self = parent ? parent->gameObject : nullptr;
}

void KillController::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.gameObject->Tag();
  if (tag != tags::kAiCollider && tag != tags::kPlayerCollider) return;
  // A rival's body counts for the player's trigger and a rival's; the player's body only for a rival's.
  const bool mineIsPlayer = _self && _self->Layer() == layers::kPlayer;
  if (!mineIsPlayer && (!_self || _self->Layer() != layers::kRival)) return;
  if (tag == tags::kPlayerCollider && mineIsPlayer) return;
  Transform* otherParent = other.transform->Parent();
  GameObject* otherWhirl = otherParent ? otherParent->gameObject : nullptr;
  Character* mine = WhirlpoolOf(_self);
  Character* theirs = WhirlpoolOf(otherWhirl);
  if (!mine || !theirs || mine == theirs) return;
  // Compared from this trigger's side, but the winner is passed first in both branches, so the
  // smaller whirlpool's trigger can settle the duel too. At equal scales neither branch runs.
  if (mine->scale > theirs->scale) {
    Settle(*mine, *theirs);
  } else if (mine->scale < theirs->scale) {
    Settle(*theirs, *mine);
  }
}

bool KillController::Settle(Character& winner, Character& loser) {
  // Both whirlpools of a meeting carry a trigger and either may see the other first (the next frame
  // hides the loser's body and trigger); the first to see it settles the whole meeting, once.
  if (loser.IsDead() || winner.IsDead()) return false;
  GameManager* gm = GameManager::gm.Get();
  if (winner.player) {
    // The notice's canvas and template are wired to the player's own trigger, while the call may
    // come from the rival's. So the player's trigger is looked up here.
    KillController* mine = nullptr;
    if (GameObject* t = winner.gameObject->Find("KillTrigger")) mine = t->GetComponent<KillController>();
    if (mine) mine->RaiseKillNotice();
  }
  loser.gameObject->SetTag(tags::kDie);
  winner.AddScore(kDuelScore);
  if (winner.player && gm) {
    gm->KillNum += 1;
    if (MatchCues::Get().feedback && gm->cam.Get()) gm->cam->Shake(kShakeSeconds, kShakeAmplitude);
  }
  if (loser.player && gm)
    if (MatchScreen* screen = gm->ui.Get()) screen->ShowDeath(winner.userName);
  // A duel between two rivals reaches neither vibration.
  if (winner.player) Vibration::Play(Buzz::Kill);
  if (loser.player) Vibration::Play(Buzz::Death);
  // Called last, when the score and tag are already changed. The test is needed because calling an
  // empty std::function throws.
  if (onDuel) onDuel(winner, loser);
  return true;
}

void KillController::RaiseKillNotice() {
  Transform* canvas = playerCanvas.Get();
  if (!killTips || !canvas) return;
  GameObject* notice = Instantiate(killTips, canvas);
  if (!notice) return;
  // The same time drives the rise and the removal, so the notice goes as it reaches its full
  // height.
  const float shown = LocalData::settingsData.BannerSeconds(kNoticeSeconds);
  DoLocalMove(&notice->transform, Vec3(0.f, kNoticeRise, 0.f), shown);
  DisableAfter(notice, shown);
}

// The object is destroyed after the delay, not merely switched off.
void KillController::DisableAfter(GameObject* object, float delay) {
  if (!object) return;
  StartSequence(RemoveLater(Ref<GameObject>(object), delay));
}

// The arguments are taken by value because the coroutine outlives the call; the Ref is tested
// after the wait in case the object went first.
Sequence KillController::RemoveLater(Ref<GameObject> object, float delay) {
  co_await Wait(delay);
  if (object) Destroy(object.Get());
}
