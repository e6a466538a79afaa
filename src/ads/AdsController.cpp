#include "ads/AdsController.h"

#include <cstdio>
#include <vector>

#include "ads/GoogleAdManager.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/app/ScriptValues.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/device/Log.h"
#include "services/AudioManager.h"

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

// Showings without an advert (granted at once) count down from the top, apart from the adapter's.
constexpr uint64_t kNoAdvertShowingBase = ~0ull >> 1;

bool MusicOn() {
  AudioManager* am = AudioManager::instance.Get();
  return am && am->background && am->background->IsPlaying();
}

void RegisterValue() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ScriptValues::Register("ads", [] {
    AdsController* c = AdsController::Instance.Get();
    return c ? c->Describe() : std::string("none");
  });
}
}  // namespace

void AdsController::Awake() {
  if (Instance && Instance.Get() != this) {
    // A later copy stands down: the first coordinator keeps the run's adverts.
    _standingDown = true;
    Engine::Current().Destroy(gameObject);
    return;
  }
  Instance = this;
  Engine::Current().DontDestroyOnLoad(gameObject);
  RegisterValue();
}

void AdsController::Start() {
  if (_standingDown) return;
  if (!adMob) adMob = gameObject->GetComponent<GoogleAdManager>();
  if (adMob) {
    adMob->Init();
  } else {
    Log::Warn("Ads: no advert network adapter; rewards are granted without adverts");
  }
}

void AdsController::Update() {
  if (_standingDown) return;
  _queue->Drain(Time::GameTime());
}

void AdsController::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  // An advert cut short by the end of the run must not leave the game frozen.
  if (!_standingDown && AdvertOnScreen() && Engine::HasCurrent()) Time::SetTimeScale(1.f);
}

void AdsController::Ensure() {
  if (Instance || !Engine::HasCurrent()) return;
  GameObject* go = Engine::Current().CreateObject("AdsController");
  auto* adapter = go->AddComponent<GoogleAdManager>();
  auto* controller = go->AddComponent<AdsController>();
  controller->adMob = adapter;
  const auto settings = MobileAds::Options().game;
  if (auto it = settings.find("not-ad"); it != settings.end()) controller->isNotAd = it->second == "1";
  if (auto it = settings.find("release"); it != settings.end()) controller->adIsRelease = it->second == "1";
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
  // One showing at a time: a request while an advert is between show and close (a second tap, a
  // panel still closing) is ignored, so nothing is shown or paid twice.
  if (Busy()) {
    Log::Info(std::string("Ads: an advert is already showing; the ") + TypeName(type) +
              " request is ignored");
    return;
  }
  rewardAdType = type;
  if (rewardIsLoaded) {
    const uint64_t showing = adMob ? adMob->ShowRewardedAd() : 0;
    rewardIsLoaded = false;
    if (showing != 0) {
      _showing = Showing{};
      _showing.id = showing;
      _showing.type = type;
      _showingToken = showing;
      isFinish = false;
      ++_showingCount;
    }
    ShowAdBtn();
  } else if (isNotAd) {
    BeginShowingIfNone();
    isFinish = true;
    HandleRewardedAdClosed();
  }
}

void AdsController::BeginShowingIfNone() {
  // An adapter that does not name its showings (the second network) still gets one record.
  if (Busy()) return;
  _showing = Showing{};
  _showing.id = kNoAdvertShowingBase - _noAdvertShowings++;
  _showing.type = rewardAdType;
  _showingToken = _showing.id;
}

void AdsController::HandleOpen() {
  BeginShowingIfNone();
  HandleOpen(_showing.id);
}

void AdsController::HandleOpen(uint64_t showing) {
  // An opening that reaches us after its own close (the two travel separately) changes nothing.
  if (showing == 0 || showing != _showing.id || _showing.closed) return;
  _showing.opened = true;
  Time::SetTimeScale(0.f);
  // The advert brings its own sound.
  if (AudioManager* am = AudioManager::instance.Get()) am->StopBackground();
  rewardIsLoaded = false;
  ShowAdBtn();
}

void AdsController::HandleUserEarnedReward(uint64_t showing) {
  if (showing == 0 || showing != _showing.id) {
    Log::Info("Ads: a reward for an earlier advert arrived late and is ignored");
    return;
  }
  _showing.earned = true;
  // The earned event may come after the close: pay now if the close has already been handled.
  if (_showing.closed) PayOnce();
}

void AdsController::HandleRewardedAdClosed() {
  BeginShowingIfNone();
  HandleRewardedAdClosed(_showing.id);
}

void AdsController::HandleRewardedAdClosed(uint64_t showing) {
  if (showing != _showing.id || _showing.closed) return;
  _showing.closed = true;
  _showingToken = 0;
  Time::SetTimeScale(1.f);
  if (AudioManager* am = AudioManager::instance.Get()) am->GetBackground();
  // The flag belongs to this showing: the adapter writes it only while this showing is current.
  if (isFinish.exchange(false)) _showing.earned = true;
  if (!_showing.earned) return;
  PayOnce();
}

void AdsController::PayOnce() {
  if (_showing.paid) return;
  _showing.paid = true;
  ++_rewardsPaid;
  Grant(_showing.type);
}

void AdsController::HandleLoaded() {
  rewardIsLoaded = true;
  ShowAdBtn();
}

void AdsController::HandleFailedToLoad() {
  rewardIsLoaded = false;
  ShowAdBtn();
}

void AdsController::ShowAdBtn() {
  if (!Engine::HasCurrent()) return;
  const std::string& scene = Engine::Current().ActiveSceneName();
  if (scene.empty()) return;
  std::vector<std::function<void()>> loads;
  for (const auto& h : gAdButtonHandlers)
    if (h.sceneName == scene) loads.push_back(h.adLoad);
  for (auto& l : loads) l();
}

void AdsController::QueueOnMainThread(QueueAction action, std::any param, float time) {
  _queue->Queue(std::move(action), std::move(param), time);
}

std::string AdsController::Describe() const {
  char line[320];
  std::snprintf(line, sizeof line,
                "loaded=%d onScreen=%d earned=%d purpose=%s failures=%d queued=%zu delayed=%zu showings=%d "
                "rewards=%d timeScale=%g music=%d",
                rewardIsLoaded ? 1 : 0, AdvertOnScreen() ? 1 : 0,
                (isFinish || _showing.earned) && Busy() ? 1 : 0, TypeName(rewardAdType),
                adMob ? adMob->checkNetworkCount : 0, _queue->NoDelayCount(), _queue->DelayedCount(),
                _showingCount, _rewardsPaid, Time::TimeScale(), MusicOn() ? 1 : 0);
  return line;
}
