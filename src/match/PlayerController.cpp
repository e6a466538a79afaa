/*
 * Steers the player's whirlpool and shows what happens to it. FixedUpdate turns the drag into
 * movement, AddScore passes a gain on to the base class, the pop-up and the screen, and
 * RefreshScale carries a new size to the colliders, the notice and the camera. The timed effects
 * are sequences: they hold scene objects by Ref and test them again after a wait, because the
 * object may be gone by then.
 */
#include "match/PlayerController.h"

#include "match/CameraController.h"
#include "match/DrogController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/device/Vibration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "profile/GameModes.h"
#include "profile/GrowthBonus.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
constexpr float kTravelSpeed = 10.f;  // units per second while dragging
constexpr float kTurnRate = 10.f;
constexpr int kStartRange = 50;
constexpr int kRiseSteps = 20;
constexpr float kRiseStepSeconds = 0.01f;
constexpr float kRisePerStep = 3.f;
constexpr float kNoticeSeconds = 2.f;
// Feedback: the skin swells this much over this long as something goes down; prey worth this much
// splashes.
constexpr float kPulseScale = 1.18f;
constexpr float kPulseSeconds = 0.09f;
constexpr int kBigPrey = 8;
constexpr float kSplashSeconds = 1.f;
const tw::Color kSplashColor{0.85f, 0.95f, 1.f, 1.f};
// The too-big cue shows this long, at most once this often for the same object.
constexpr float kTooBigSeconds = 1.2f;
constexpr float kTooBigRepeat = 3.f;
}  // namespace

void PlayerController::Awake() {
  // The pool lasts as long as the process while its pop-ups belong to a scene, so it is cleared
  // before this match spawns its first one.
  ObjectPool::Instance().ClearPool("ScoreTips");
  _scoreUi = Assets::GetTemplate("ScoreTips");
  if (playerImage) {
    if (auto* sr = playerImage->gameObject->GetComponent<SpriteRenderer>())
      sr->sprite = Assets::Get<Sprite>("Skin/" + LocalData::curWhirlpoolSkin);
    if (Transform* arrowT = playerImage->Find("PlayerArrow"))
      if (auto* sr = arrowT->gameObject->GetComponent<SpriteRenderer>())
        sr->sprite = Assets::Get<Sprite>("Skin/" + LocalData::curArrowSkin);
  }
  Vec3 p = transform->Position();
  // Whole steps from -50 to 50 on each axis; the height set in the scene is kept.
  float a = static_cast<float>(Random::RangeInclusive(-kStartRange, kStartRange));
  float b = static_cast<float>(Random::RangeInclusive(-kStartRange, kStartRange));
  transform->SetPosition({a, p.y, b});
  // The base class wakes last, when the skins and the start position are already in place.
  Character::Awake();
}

void PlayerController::Update() {
  if (GameManager::Running()) CharacterUpdate();
}

void PlayerController::FixedUpdate() {
  if (GameManager::Running() && touch && touch->downType == ConfigEnum::Move) Move();
}

void PlayerController::Move() {
  if (!touch) return;
  Vec3 dir{touch->horizontal, 0.f, touch->vertical};
  // A centred stick has no direction to look along, so heading and place stay as they are.
  if (dir == Vec3(0.f)) return;
  float dt = Time::DeltaTime();
  Quat target = LookRotation(dir, kUp);
  // Turns by a share of the remaining angle: at a step of 0.02 s that is 10 * 0.02 = 0.2. The cap
  // at 1 keeps a long step from turning past the target.
  transform->SetRotation(Nlerp(transform->Rotation(), target, std::min(1.f, kTurnRate * dt)));
  // The step follows the whirlpool's own heading, not the stick, so a change of direction is
  // sailed as a curve.
  transform->Translate(kForward * (kTravelSpeed * GrowthBonus::SpeedFactor() * dt), true);
}

void PlayerController::AddScore(int amount) {
  // The upgraded amount replaces the raw one before anything uses it, so score and pop-up agree;
  // the fraction left over stays in _growthCarry for the next gain.
  amount = GrowthBonus::Gain(amount, _growthCarry);
  Character::AddScore(amount);
  AddScoreAnim(amount);
  if (LocalData::curMode == modes::kSingle) {
    GameManager* gm = GameManager::gm.Get();
    if (MatchScreen* screen = gm ? gm->ui.Get() : nullptr) screen->ShowScore(score);
  }
}

void PlayerController::AddScoreAnim(int amount) {
  // Gains close together share the pop-up that is still rising, so two never print at one spot.
  if (_pop && _pop->ActiveInHierarchy()) {
    // A gain of 3 followed by 2 during the rise reads "+ 5". The rise goes on from where it is and
    // is not started anew.
    _popSum += amount;
    if (Text* t = _pop->GetComponentInChildren<Text>(true)) t->SetText("+ " + std::to_string(_popSum));
    return;
  }
  StartSequence(ScoreRise(amount));
}

Sequence PlayerController::ScoreRise(int amount) {
  Vec3 start = _scoreUi ? TemplateLocalPosition(_scoreUi) : Vec3(0.f);
  Ref<GameObject> pop(ObjectPool::Instance().Spawn("ScoreTips", start, playerCanvas.Get()));
  if (!pop) co_return;
  // From here until the rise ends AddScoreAnim adds to this pop-up instead of spawning another.
  _pop = pop;
  _popSum = amount;
  if (Text* t = pop->GetComponentInChildren<Text>(true)) t->SetText("+ " + std::to_string(amount));
  // 20 steps of 3 units lift the text by 60 in all.
  for (int i = 0; i < kRiseSteps; ++i) {
    co_await Wait(kRiseStepSeconds);
    if (!pop) co_return;
    pop->transform.SetAnchoredPosition(pop->transform.AnchoredPosition() + Vec2(0.f, kRisePerStep));
  }
  // Let go before the object returns to the pool, so the next gain spawns its own. The comparison
  // leaves a newer pop-up's entry alone.
  if (_pop == pop) _pop.Reset();
  ObjectPool::Instance().UnSpawn(pop.Get());
}

void PlayerController::OnDevoured(GameObject& target, int amount) {
  if (!MatchCues::Get().feedback) return;
  const bool pulse = !LocalData::settingsData.reducedMotion;
  if (Transform* image = playerImage.Get(); pulse && image && Time::GameTime() >= _pulseUntil) {
    // Out and back are two loops of 0.09 s, so prey swallowed within the next 0.18 s starts no
    // second tween on the same image.
    _pulseUntil = Time::GameTime() + 2.0 * kPulseSeconds;
    image->SetLocalScale(Vec3(1.f));
    DoScale(image, kPulseScale, kPulseSeconds).SetLoops(2, LoopType::Yoyo);
  }
  if (amount >= kBigPrey) {
    // The splash is an object of its own at the target's place, so it does not need the target to
    // last; RemoveLater takes it away after a second.
    GameObject* splash = GameObject::Create("Splash");
    splash->transform.SetPosition(target.transform.Position());
    auto* ps = splash->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->burst = 40;
    ps->speed = 6.f;
    ps->size = 0.45f;
    ps->lifetime = LocalData::settingsData.BannerSeconds(0.7f);  // a flash: shorter under reduced motion
    ps->color = kSplashColor;
    StartSequence(RemoveLater(Ref<GameObject>(splash), kSplashSeconds));
  }
}

Sequence PlayerController::RemoveLater(Ref<GameObject> go, float delay) {
  co_await Wait(delay);
  if (go) Destroy(go.Get());
}

void PlayerController::OnTooBig(GameObject& target) {
  if (!MatchCues::Get().tooBig || !tooBigTips) return;
  const double now = Time::GameTime();
  const bool same = _lastTooBig.Get() == &target;
  // Refused contacts leave _tooBigAt as it was, so an object met at 10 s can show the cue again
  // from 13 s on, even if it is touched all the while.
  if (same && now - _tooBigAt < kTooBigRepeat) return;
  if (!same && tooBigTips->ActiveSelf()) return;  // one cue at a time
  _lastTooBig = &target;
  _tooBigAt = now;
  // Each cue gets a new number, which makes any earlier one still waiting out of date.
  StartSequence(TooBigCue(++_tooBigToken));
}

Sequence PlayerController::TooBigCue(unsigned token) {
  GameObject* tips = tooBigTips.Get();
  if (!tips) co_return;
  tips->SetActive(true);
  const bool calm = LocalData::settingsData.reducedMotion;
  tips->transform.SetLocalScale(Vec3(calm ? 1.f : 0.6f));
  if (!calm) DoScale(&tips->transform, 1.f, 0.15f).SetEase(Ease::OutBack);
  const float shown = LocalData::settingsData.BannerSeconds(kTooBigSeconds);
  co_await Wait(shown);
  // Only the newest cue hides the tips; an older one waking late would cut the newer one short.
  if (token == _tooBigToken && tooBigTips) tooBigTips->SetActive(false);
}

void PlayerController::RefreshScale() {
  // The default-size upgrade widens the reach and the body a little.
  radius = scale * GrowthBonus::SizeFactor();
  Character::RefreshScale();
  // ReplayTrack samples the x scale of this box as the whirlpool's size, so a change to this
  // formula also changes the ghost's recorded size. At scale 2 and a factor of 1 the box is 3
  // wide.
  if (playerBox) playerBox->SetLocalScale(Vec3((scale + 1.f) * GrowthBonus::SizeFactor()));
  if (buffCollider) buffCollider->SetSize({0.5f * scale, 0.f, 0.5f * scale});
  // Only a real size step brings the notice and the buzz; other refreshes just update the sizes.
  if (sizeUp) {
    ScaleTips();
    Vibration::Play(Buzz::SizeStep);
  }
  if (LocalData::curMode == modes::kSingle) {
    GameManager* gm = GameManager::gm.Get();
    // The screen counts levels from 0, so scale 1 shows as level 0.
    if (MatchScreen* screen = gm ? gm->ui.Get() : nullptr) screen->ShowLevel(scale - 1.f);
  }
  GameManager* gm = GameManager::gm.Get();
  if (gm && gm->cam.Get()) gm->cam->ZoomOut();
}

void PlayerController::ScaleTips() {
  StartSequence(GrowthNotice());
}

Sequence PlayerController::GrowthNotice() {
  if (BulkUpText) BulkUpText->SetActive(true);
  const float shown = LocalData::settingsData.BannerSeconds(kNoticeSeconds);
  co_await Wait(shown);
  if (BulkUpText) BulkUpText->SetActive(false);
}
