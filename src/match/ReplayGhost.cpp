/*
 * Plays a recorded track back as a moving picture. Create builds the objects and places them at
 * the first sample; Update then advances the ghost's own clock, and Place turns that time into
 * position, size and score. The newest ghost is held in a file-wide reference that Current reads.
 */
#include "match/ReplayGhost.h"

#include <cmath>

#include "match/DuelReach.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderers.h"

using namespace tw;

namespace {
Ref<ReplayGhost> g_ghost;
constexpr float kBelowPlayer = 0.02f;  // drawn under the player's whirlpool where they overlap
}  // namespace

ReplayGhost* ReplayGhost::Create(std::vector<ReplayFile::Sample> track, const std::string& skin) {
  GameObject* root = GameObject::Create("Ghost");
  auto* ghost = root->AddComponent<ReplayGhost>();
  ghost->_track = std::move(track);
  GameObject* box = GameObject::Create("GhostBox", &root->transform);
  ghost->_box = &box->transform;
  GameObject* image = GameObject::Create("GhostImage", &box->transform);
  auto* sr = image->AddComponent<SpriteRenderer>();
  sr->size = Vec2(1.f);
  sr->sortingOrder = -1;
  sr->color = Color{0.85f, 0.95f, 1.f, kAlpha};
  const std::string path = "Skin/" + skin;
  if (Assets::Has<Sprite>(path)) sr->sprite = Assets::Get<Sprite>(path);
  image->AddComponent<WhirlSpin>();
  g_ghost = ghost;
  ghost->Place(0.0);
  return ghost;
}

ReplayGhost* ReplayGhost::Current() {
  return g_ghost.Get();
}

void ReplayGhost::OnDestroy() {
  // A newer ghost may already hold the reference, so it is cleared only while it still names this
  // one.
  if (g_ghost.Get() == this) g_ghost.Reset();
}

void ReplayGhost::Update() {
  GameManager* gm = GameManager::gm.Get();
  if (gm && gm->pc) _height = gm->pc->transform->Position().y - kBelowPlayer;
  // The clock stops whenever the match is not running, which keeps the ghost level with play time.
  if (GameManager::Running()) _played += Time::DeltaTime();
  Place(_played);
}

void ReplayGhost::Place(double t) {
  if (_track.empty()) return;
  const double at = t / ReplayFile::kTrackInterval;
  const size_t i = static_cast<size_t>(std::max(0.0, std::floor(at)));
  // At t = 0.25, i is 2 and k about 0.5: halfway between samples 2 and 3. Past the end both
  // indices clamp to the last sample, so the ghost rests there.
  const ReplayFile::Sample& a = _track[std::min(i, _track.size() - 1)];
  const ReplayFile::Sample& b = _track[std::min(i + 1, _track.size() - 1)];
  const float k = static_cast<float>(std::clamp(at - static_cast<double>(i), 0.0, 1.0));
  transform->SetPosition({a.x + (b.x - a.x) * k, _height, a.z + (b.z - a.z) * k});
  if (Transform* box = _box.Get()) box->SetLocalScale(Vec3(a.size + (b.size - a.size) * k));
  _score = a.score;
}
