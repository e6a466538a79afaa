#include "ads/AdsController.h"

#include <map>
#include <vector>

#include "platform/device/Log.h"

using namespace tw;

Ref<AdsController> AdsController::Instance;

namespace {
struct RewardHandler {
  int id;
  ShowAdType type;
  std::function<void()> grant;
};
struct AdButtonHandler {
  int id;
  std::string sceneName;
  std::function<void()> adLoad;
};
// Handlers live outside the coordinator so screens may register before it exists.
std::vector<RewardHandler> gRewardHandlers;
std::vector<AdButtonHandler> gAdButtonHandlers;
int gNextHandlerId = 1;

const char* TypeName(ShowAdType type) {
  switch (type) {
    case ShowAdType::Coin:
      return "Coin";
    case ShowAdType::Skin:
      return "Skin";
    case ShowAdType::Case:
      return "Case";
    case ShowAdType::UpgradeGrowUp:
      return "UpgradeGrowUp";
    case ShowAdType::BuildCoin:
      return "BuildCoin";
  }
  return "Unknown";
}
}  // namespace

void AdsController::Awake() {
  if (Instance && Instance.Get() != this) {
    // A later copy stands down: the first coordinator keeps the run's adverts.
    Engine::Current().Destroy(gameObject);
    return;
  }
  Instance = this;
  Engine::Current().DontDestroyOnLoad(gameObject);
}

void AdsController::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void AdsController::Ensure() {
  if (Instance || !Engine::HasCurrent()) return;
  GameObject* go = Engine::Current().CreateObject("AdsController");
  go->AddComponent<AdsController>();
}

bool AdsController::RewardLoaded() {
  return Instance && Instance->rewardIsLoaded;
}

void AdsController::Show(ShowAdType type) {
  if (!Instance) {
    Log::Warn(std::string("Ads: no coordinator to show a ") + TypeName(type) + " advert");
    return;
  }
  Instance->ShowRewardedAd(type);
}

int AdsController::AddRewardHandler(ShowAdType type, std::function<void()> grant) {
  int id = gNextHandlerId++;
  gRewardHandlers.push_back({id, type, std::move(grant)});
  return id;
}

int AdsController::AddAdButtonHandler(const std::string& sceneName, std::function<void()> adLoad) {
  int id = gNextHandlerId++;
  gAdButtonHandlers.push_back({id, sceneName, std::move(adLoad)});
  return id;
}

void AdsController::RemoveHandler(int id) {
  std::erase_if(gRewardHandlers, [id](const RewardHandler& h) { return h.id == id; });
  std::erase_if(gAdButtonHandlers, [id](const AdButtonHandler& h) { return h.id == id; });
}

void AdsController::Grant(ShowAdType type) {
  // Copy first: a grant may register or remove handlers.
  std::vector<std::function<void()>> grants;
  for (const auto& h : gRewardHandlers)
    if (h.type == type) grants.push_back(h.grant);
  if (grants.empty()) {
    Log::Warn(std::string("Ads: no handler for the ") + TypeName(type) + " reward");
    return;
  }
  for (auto& g : grants) g();
}

void AdsController::ShowRewardedAd(ShowAdType type) {
  // Without adverts the reward is granted at once.
  Grant(type);
}

void AdsController::ShowAdBtn() {
  const std::string& scene = Engine::Current().ActiveSceneName();
  std::vector<std::function<void()>> loads;
  for (const auto& h : gAdButtonHandlers)
    if (h.sceneName == scene) loads.push_back(h.adLoad);
  for (auto& l : loads) l();
}
