/*
 * Each frame CharacterUpdate refreshes the crown, handles death and, for a living whirlpool, scans
 * for prey and runs the speed timer. The scan starts one devour sequence per object, which runs
 * over many frames and lists its body in victims meanwhile. When the object has shrunk away the
 * sequence credits it through AddScore, which may raise the size step and lay the body out again.
 * Death is carried by the object's tag alone.
 */
#include "match/Character.h"

#include <algorithm>

#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MatchCues.h"
#include "match/MatchRules.h"
#include "match/MoveManager.h"
#include "match/PlayerController.h"
#include "match/Tags.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

using namespace tw;

namespace {
constexpr float kPullSpeed = 30.f;       // units per second an object is pulled in
constexpr float kShrinkSeconds = 0.35f;  // an object shrinks to nothing over this time
constexpr float kPullStep = 0.02f;
constexpr float kRespawnAt = 1.f;  // the countdown runs from 5 to 1: four seconds dead
constexpr float kRespawnRange = 100.f;
constexpr float kCrownDegreesPerFrame = 0.5f;
// A whirlpool coming back is drawn a new point up to this many times while it lies this near a
// bigger one (units, plus per size step of the bigger one).
constexpr int kRespawnDraws = 12;
}  // namespace

void Character::Awake() {
  RefreshScale();
  // Room up front, so that a scan or a catch in play never grows these lists.
  victims.reserve(16);
  _hits.reserve(64);
  _bigger.reserve(32);
}

bool Character::IsDead() const {
  return gameObject->CompareTag(tags::kDie);
}

void Character::AddScore(int amount) {
  // Cleared first, so that after the call sizeUp tells whether this gain raised the size.
  sizeUp = false;
  score += amount;
  CheckSize();
  if (LocalData::curMode != modes::kClassic) return;
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return;
  // Only the first eight ranking rows are searched, by name, and the row is updated in place;
  // nothing is sorted here.
  size_t n = std::min<size_t>(8, gm->GameRanking.size());
  for (size_t i = 0; i < n; ++i) {
    if (gm->GameRanking[i].name == userName) {
      gm->GameRanking[i].score = score;
      break;
    }
  }
}

void Character::CheckSize() {
  // Every threshold passed counts, so a big gain climbs several steps with one refresh each.
  for (size_t j = 0; j < Levels.size(); ++j) {
    float step = static_cast<float>(j) + 3.f;
    // Threshold j leads to size j + 3. With thresholds 10 and 30, a score of 35 takes size 2 to 3
    // and then to 4. The scale test stops a threshold passed earlier from shrinking the whirlpool
    // or refreshing it again.
    if (score >= Levels[j] && scale < step) {
      scale = step;
      radius = step;
      sizeUp = true;
      RefreshScale();
    }
  }
}

// Everything is worked out from scale alone, so repeated calls do not drift. Size 3 gives a box
// scale of 4 and a collider centre at -2.5.
void Character::RefreshScale() {
  float s = scale;
  if (Transform* box = playerBox.Get()) box->SetLocalScale(Vec3(s + 1.f));
  if (playerCollider) playerCollider->SetCenter({0.f, -0.5f * s - 1.f, 0.f});
  if (Transform* image = playerImage.Get(); image && s != 0.f)
    image->SetLocalPosition({0.f, 0.498f / s, 0.f});
  for (const Ref<BoxCollider>& ref : colliders) {
    BoxCollider* c = ref.Get();
    if (!c) continue;
    // Normalizing keeps each collider's direction and discards its old distance, so growth never
    // builds on itself. Size 3 puts the centre 53.148 from the origin.
    c->SetCenter(Normalized(c->Center()) * 51.6f * (s / 100.f + 1.f));
  }
}

Transform* Character::Crown() {
  // Looked up once and then kept; while no crown is found, each call tries again.
  if (!_crown && playerBox) _crown = playerBox->Find("Crown");
  return _crown.Get();
}

void Character::UpdateCrown() {
  Transform* crown = Crown();
  if (!crown) return;
  bool leads = false;
  if (LocalData::curMode == modes::kClassic) {
    GameManager* gm = GameManager::gm.Get();
    leads = gm && !gm->GameRanking.empty() && gm->GameRanking[0].name == userName;
  }
  if (leads) {
    crown->Rotate(kUp, kCrownDegreesPerFrame, true);
    crown->gameObject->SetActive(true);
  } else {
    crown->gameObject->SetActive(false);
  }
}

// Returns true on every frame that began dead, including the one that brings the whirlpool back,
// so scanning resumes a frame later. Score and scale are not touched here.
bool Character::UpdateDeath() {
  if (!IsDead()) return false;
  if (Transform* box = playerBox.Get()) box->gameObject->SetActive(false);
  if (BoxCollider* body = buffCollider.Get()) body->gameObject->SetActive(false);
  countDown -= Time::DeltaTime();
  if (countDown <= kRespawnAt) {
    gameObject->SetTag(tags::kUntagged);
    countDown = 5.f;
    transform->SetPosition(RespawnPoint());
    if (player) {
      GameManager* gm = GameManager::gm.Get();
      if (MatchScreen* screen = gm ? gm->ui.Get() : nullptr) screen->HideDeath();
    }
    if (Transform* box = playerBox.Get()) box->gameObject->SetActive(true);
    if (BoxCollider* body = buffCollider.Get()) body->gameObject->SetActive(true);
  }
  return true;
}

float Character::RespawnReach(float bigger) {
  // Beyond its duel reach: far enough that a whirlpool coming back can see it and get away.
  const MatchRules& rules = MatchRules::Get();
  return rules.respawnReachBase + rules.respawnReachPerStep * bigger;
}

Vec3 Character::RespawnPoint() {
  const Vec3 p = transform->Position();
  Vec3 at{0.f};
  const bool fair = MatchCues::Get().fairRespawn;
  std::vector<Character*>& bigger = _bigger;
  bigger.clear();
  if (fair) {
    GameManager* gm = GameManager::gm.Get();
    if (gm) {
      auto consider = [&](Character* c) {
        // The comparison is strict: a whirlpool of equal size does not push the point away.
        if (c && c != this && c->scale > scale && c->gameObject->ActiveInHierarchy() && !c->IsDead())
          bigger.push_back(c);
      };
      consider(gm->pc.Get());
      for (const Ref<GameObject>& g : gm->AIList)
        if (g) consider(g->GetComponent<Character>());
    }
  }
  // With the fair cue off, or nobody bigger alive, the list is empty and the first draw is taken.
  // If all twelve draws fall within reach of a bigger whirlpool, the last one is used anyway, so
  // the loop always ends.
  for (int attempt = 0; attempt < kRespawnDraws; ++attempt) {
    at = {Random::Range(-kRespawnRange, kRespawnRange), p.y, Random::Range(-kRespawnRange, kRespawnRange)};
    bool safe = true;
    for (Character* c : bigger) {
      Vec3 d = c->transform->Position() - at;
      // Height is left out, and squares are compared to spare a root.
      if (d.x * d.x + d.z * d.z < RespawnReach(c->scale) * RespawnReach(c->scale)) safe = false;
    }
    if (safe) break;
  }
  return at;
}

void Character::OnDevoured(GameObject&, int) {}
void Character::OnTooBig(GameObject&) {}

void Character::DevourScan() {
  Physics::OverlapSphereNonAlloc(transform->Position(), ScanRadius(), _hits, 1u << layers::kSwallowable);
  for (Collider* c : _hits) {
    GameObject* go = c->gameObject;
    if (go == gameObject || go->Layer() != layers::kSwallowable) continue;
    Rigidbody* body = go->GetComponentInParent<Rigidbody>();
    if (!body) continue;
    MoveManager* mm = body->GetComponent<MoveManager>();
    if (!mm) {
      Log::Warn("Swallowable '" + go->name + "' has no MoveManager; skipped");
      continue;
    }
    // Bodies are compared, not colliders, so several colliders on one body already being pulled do
    // not start it again.
    bool already =
        std::any_of(victims.begin(), victims.end(), [&](const Ref<Rigidbody>& v) { return v.Get() == body; });
    if (already) continue;
    // Level 1 prey needs size 2, the starting size; level 2 needs size 3.
    if (scale < static_cast<float>(mm->Level) + 1.f) {
      OnTooBig(*go);
      continue;
    }
    KillObstacle(go);
  }
}

void Character::KillObstacle(GameObject* target) {
  if (!target) return;
  StartSequence(DevourSequence(Ref<GameObject>(target)));
}

Sequence Character::DevourSequence(Ref<GameObject> target) {
  if (!target) co_return;
  if (player) {
    if (AudioManager* am = AudioManager::instance.Get()) am->GetDevourSound();
  }
  MoveManager* mm = target->GetComponent<MoveManager>();
  Ref<Rigidbody> body(target->GetComponent<Rigidbody>());
  victims.push_back(body);
  // Leaving the swallowable layer takes the object out of every whirlpool's scan, so two cannot
  // both claim it.
  target->SetLayer(layers::kBeingSwallowed);
  DoScale(&target->transform, 0.f, kShrinkSeconds).SetEase(Ease::Linear);
  Ref<MoveManager> mmRef(mm);
  while (true) {
    // The target can be destroyed during a wait, so the reference is tested again after each one
    // before it is used.
    if (!target) break;
    Vec3 p = target->transform.Position();
    Vec3 to = transform->Position() - p;
    float step = kPullSpeed * Time::DeltaTime();
    float d = glm::length(to);
    // Snapping when the centre is within one step prevents overshooting, and also avoids dividing
    // by zero when d is 0. A frame of 1/60 s gives a step of 0.5 units.
    target->transform.SetPosition(d <= step ? transform->Position() : p + to / d * step);
    co_await Wait(kPullStep);
    if (!target) break;
    // The shrink decides when the catch ends, not arrival: an object already at the centre waits
    // there until its scale reaches zero.
    if (target->transform.LocalScale().x > 0.f) continue;
    ++swallowed;
    OnDevoured(*target, mmRef ? mmRef->score : 0);
    // A chest adds to swallowed but gives no score; only the player's screen is told of it.
    if (target->CompareTag(tags::kCase)) {
      if (player) {
        GameManager* gm = GameManager::gm.Get();
        if (MatchScreen* screen = gm ? gm->ui.Get() : nullptr) screen->GetCase();
      }
    } else if (mmRef) {
      AddScore(mmRef->score);
    }
    break;
  }
  // A destroyed target leaves an empty reference that no longer matches by body, so empty entries
  // are dropped too.
  victims.erase(std::remove_if(victims.begin(), victims.end(),
                               [&](const Ref<Rigidbody>& v) { return !v || v == body; }),
                victims.end());
  if (target) {
    // The object is switched off, not destroyed, and loses its tag so that searches by tag no
    // longer return it.
    target->SetActive(false);
    target->SetTag(tags::kUntagged);
  }
}

void Character::UpdateSpeedBuff() {
  if (!isSpeedBuff) return;
  speedBuffTime -= Time::DeltaTime();
  GameManager* gm = player ? GameManager::gm.Get() : nullptr;
  if (speedBuffTime > 0.f) {
    // Taken from defaultSpeed each frame, so the boost does not compound: 10 gives 15 however long
    // it lasts.
    speed = 1.5f * defaultSpeed;
    if (gm && gm->speedTips) gm->speedTips->SetActive(true);
  } else {
    speed = defaultSpeed;
    isSpeedBuff = false;
    if (gm && gm->speedTips) gm->speedTips->SetActive(false);
  }
}

void Character::CharacterUpdate() {
  UpdateCrown();
  // A dead whirlpool neither scans nor uses up its speed boost; the remaining time waits for its
  // return.
  if (UpdateDeath()) return;
  DevourScan();
  UpdateSpeedBuff();
}
