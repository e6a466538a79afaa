/*
 * Each frame Update compares the match with what it saw the frame before and turns the differences
 * into effects: growth starts the burst, a higher kill count starts the banner, a pause or a death
 * changes the veils. The order inside Update matters. The player's place on screen is worked out
 * before the ring and the burst use it, and Animate runs last, so an effect begun this frame gets
 * its first size and opacity at once instead of appearing with the values its last run ended on.
 * An age below zero marks the burst or the banner as idle.
 */
#include "match_ui/MatchMoments.h"

#include <algorithm>
#include <cmath>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match_ui/MatchPause.h"
#include "match_ui/MenuManager.h"
#include "platform/core/Time.h"
#include "platform/device/Input.h"
#include "platform/device/Localization.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

using namespace tw;

namespace {
constexpr float kBurstSeconds = 0.7f;
constexpr float kBurstGrowth = 2.6f;  // the ring ends this many times its start size
// The banner's three phases run one after another: 0.25 + 1.6 + 0.35 gives 2.2 seconds in all.
constexpr float kBannerIn = 0.25f;
constexpr float kBannerHold = 1.6f;
constexpr float kBannerOut = 0.35f;
constexpr float kJoystickWhileDead = 0.f;  // nothing to steer, and it would lie on "Back in"
constexpr float kRingPulseRate = 3.f;      // radians a second
constexpr float kRingMinUnits = 150.f;     // the ring never shrinks below this on the canvas

AudioManager* Audio() {
  return AudioManager::instance.Get();
}

// Out-back ease: overshoots a little and settles, as the HUD's other pop-ins do.
float OutBack(float t) {
  // The constant sets how far the curve overshoots. It gives 0 at t = 0, about 1.09 at t = 0.5 and
  // exactly 1 at t = 1.
  const float c = 1.70158f;
  const float u = t - 1.f;
  return 1.f + (c + 1.f) * u * u * u + c * u * u;
}
}  // namespace

void MatchMoments::Veil(GameObject* go, float alpha) {
  if (!go) return;
  // A group is added the first time something has to fade; an object that has none already counts
  // as fully opaque, so a call with alpha 1 leaves it untouched.
  auto* group = go->GetComponent<CanvasGroup>();
  if (!group) {
    if (alpha >= 1.f) return;
    group = go->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
  }
  if (group->alpha != alpha) group->alpha = alpha;
}

void MatchMoments::Update() {
  GameManager* gm = GameManager::gm.Get();
  PlayerController* pc = gm ? gm->pc.Get() : nullptr;
  const bool paused = pause && pause->IsPaused();
  const bool dead = deathPanel && deathPanel->ActiveInHierarchy();
  const bool running = gm && gm->start && !gm->gameOver && pc;

  // The veils change only with the pause, the player's death or a new chest notice: looking up
  // every group each frame cost more than the rest of this update.
  MenuManager* m = menu.Get();
  // The newest notice is compared as well as the count, because a new notice can take the place of
  // one that is gone and leave the count the same. The pointer kept from the last pass is
  // compared, never followed.
  const GameObject* notice = m && !m->CaseNotices().empty() ? m->CaseNotices().back().Get() : nullptr;
  const size_t notices = m ? m->CaseNotices().size() : 0;
  if (!_veiled || paused != _veiledPaused || dead != _veiledDead || notices != _veiledNotices ||
      notice != _veiledNotice) {
    for (const Ref<GameObject>& r : hiddenWhilePaused) Veil(r.Get(), paused ? 0.f : 1.f);
    if (m)
      for (const Ref<GameObject>& r : m->CaseNotices()) Veil(r.Get(), paused ? 0.f : 1.f);
    // These go for a death or a pause, and come back only when both are over.
    for (const Ref<GameObject>& r : hiddenWhileDead) Veil(r.Get(), dead || paused ? 0.f : 1.f);
    Veil(joystick.Get(), dead ? kJoystickWhileDead : 1.f);
    _veiled = true;
    _veiledPaused = paused;
    _veiledDead = dead;
    _veiledNotices = notices;
    _veiledNotice = notice;
  }

  // The player's place on screen, for the ring and the burst.
  Vec2 at{0.5f * static_cast<float>(Screen::Width()), 0.5f * static_cast<float>(Screen::Height())};
  float radiusPixels = 0.f;
  Camera* cam = Camera::Main();
  if (pc && cam) {
    const Mat4 vp = cam->ViewProjection();
    const Vec3 centre = pc->transform->Position();
    const Vec3 c = Camera::WorldToScreen(vp, centre);
    // The rim lies half of (scale + 1) world units to the side of the centre: 2 units at scale 3.
    // Projecting both points turns that distance into pixels.
    const Vec3 rim = Camera::WorldToScreen(vp, centre + Vec3(0.5f * (pc->scale + 1.f), 0.f, 0.f));
    // Without a positive depth the projected point is no use: the radius stays 0, which hides the
    // ring, and the burst falls back to the screen's centre.
    if (c.z > 0.f) {
      at = {c.x, c.y};
      radiusPixels = std::fabs(rim.x - c.x);
    }
  }
  const float unit = static_cast<float>(Screen::Height()) / Canvas::kReferenceHeight;

  if (GameObject* ring = youRing.Get()) {
    const bool show = running && !dead && !paused && radiusPixels > 0.f;
    if (ring->ActiveSelf() != show) ring->SetActive(show);
    if (show) {
      _ringPulse += Time::DeltaTime() * kRingPulseRate;
      // Pixels become canvas units through the screen's height, then the ring gets 30 units beyond
      // the diameter. A radius of 100 pixels at 0.5 pixels a unit gives 400 + 30 = 430; below a
      // diameter of 120 units the minimum takes over.
      const float units = std::max(kRingMinUnits, 2.f * radiusPixels / unit + 30.f);
      ring->transform.SetPosition({at.x, at.y, 0.f});
      ring->transform.SetSizeDelta({units, units});
      // The opacity swings between 0.5 and 1.
      Veil(ring, 0.75f + 0.25f * std::sin(_ringPulse));
    }
  }

  if (running) {
    // A negative value means no size has been seen yet; taking the first one as it is keeps the
    // start of play from counting as growth.
    if (_lastScale < 0.f) _lastScale = pc->scale;
    if (pc->scale > _lastScale + 0.001f) {
      Burst(at);
      if (AudioManager* am = Audio()) am->GetSizeUpSound();
    }
    // The size is followed downwards too, so going from 2 to 1 and back to 2 plays the burst
    // again.
    _lastScale = pc->scale;

    // Which rival went down with the player's kill count: the one whose death this frame is new.
    const auto& rivals = gm->AIList;
    if (_rivalDead.size() != rivals.size()) _rivalDead.assign(rivals.size(), false);
    std::string victim;
    for (size_t i = 0; i < rivals.size(); ++i) {
      GameObject* g = rivals[i].Get();
      auto* ai = g ? g->GetComponent<AiController>() : nullptr;
      const bool down = ai && ai->IsDead();
      if (down && !_rivalDead[i] && victim.empty()) victim = ai->userName;
      _rivalDead[i] = down;
    }
    if (gm->KillNum > _lastKills) {
      Banner(victim);
      if (AudioManager* am = Audio()) am->GetKillSound();
    }
    _lastKills = gm->KillNum;
  } else if (gm && gm->gameOver) {
    SetActiveIf(killBanner.Get(), false);
    SetActiveIf(burst.Get(), false);
    _bannerAge = _burstAge = -1.f;
  }
  Animate(Time::DeltaTime());
}

void MatchMoments::SetActiveIf(GameObject* go, bool active) {
  if (go && go->ActiveSelf() != active) go->SetActive(active);
}

void MatchMoments::Burst(Vec2 at) {
  GameObject* b = burst.Get();
  if (!b) return;
  _burstAge = 0.f;
  b->transform.SetPosition({at.x, at.y, 0.f});
  SetActiveIf(b, true);
}

void MatchMoments::Banner(const std::string& rival) {
  GameObject* b = killBanner.Get();
  if (!b) return;
  _bannerAge = 0.f;
  if (GameObject* t = b->Find("Text")) {
    if (auto* text = t->GetComponent<Text>()) {
      std::string line = Localization::Get("match.killed");
      const size_t at = line.find("{name}");
      if (at != std::string::npos) line.replace(at, 6, rival);
      text->SetText(line);
    }
  }
  SetActiveIf(b, true);
}

void MatchMoments::Animate(float dt) {
  if (GameObject* b = burst.Get(); b && _burstAge >= 0.f) {
    _burstAge += dt;
    const float t = std::min(1.f, _burstAge / kBurstSeconds);
    // Growth is fast at first and slows to its end: halfway through, the scale is 1 + 1.6 × 0.75 =
    // 2.2 while the opacity is 0.5.
    b->transform.SetLocalScale(Vec3(1.f + (kBurstGrowth - 1.f) * (1.f - (1.f - t) * (1.f - t))));
    Veil(b, 1.f - t);
    if (t >= 1.f) {
      _burstAge = -1.f;
      SetActiveIf(b, false);
    }
  }
  if (GameObject* b = killBanner.Get(); b && _bannerAge >= 0.f) {
    _bannerAge += dt;
    const float a = _bannerAge;
    float scale = 1.f, alpha = 1.f;
    if (a < kBannerIn) {
      scale = std::max(0.f, OutBack(a / kBannerIn));
    } else if (a > kBannerIn + kBannerHold) {
      alpha = std::max(0.f, 1.f - (a - kBannerIn - kBannerHold) / kBannerOut);
    }
    b->transform.SetLocalScale(Vec3(scale));
    Veil(b, alpha);
    if (a >= kBannerIn + kBannerHold + kBannerOut) {
      _bannerAge = -1.f;
      SetActiveIf(b, false);
    }
  }
}
