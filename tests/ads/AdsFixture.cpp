/*
 * Brings up an empty scene over a network that answers at once, lets a test create the coordinator
 * in it, and steps the engine until results from the network's threads show up. A test sets its
 * options before Start, because the frame stepped there sends the first request.
 */
#include "ads/AdsFixture.h"

#include <chrono>
#include <thread>

#include "platform/ads_sdk/MobileAds.h"

using namespace tw;

void AdsFixture::SetUp() {
  SceneFixture::SetUp();
  Engine::RegisterScene("AdsTest", [] {});
  engine->LoadSceneNow("AdsTest");
  Network("fill");
}

void AdsFixture::TearDown() {
  for (int id : _handlers) AdsController::RemoveHandler(id);
  SceneFixture::TearDown();
  MobileAds::Configure(AdsSdkOptions{});
}

void AdsFixture::Network(const std::string& options) {
  AdsSdkOptions o;
  o.loadLatency = 0.f;
  o.advertLength = 0.05f;
  std::string error;
  ASSERT_TRUE(AdsSdkOptions::Parse(options, o, error)) << error;
  MobileAds::Configure(o);
}

AdsController* AdsFixture::Start() {
  AdsController::Ensure();
  ads = AdsController::Instance.Get();
  adapter = ads ? ads->adMob : nullptr;
  StepFrames(1, 0.f);
  return ads;
}

bool AdsFixture::PumpUntil(const std::function<bool()>& done, float dt) {
  // The limit is real time: with a dt of 0 the game clock would never reach one.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    engine->Step(dt);
    if (done()) return true;
    // Standing still in game time means waiting for the network's threads: give them the core.
    if (dt == 0.f) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

int* AdsFixture::CountRewards(ShowAdType type) {
  _counts.push_back(std::make_unique<int>(0));
  // The handler keeps this pointer; each count has its own heap block, so it stays put when
  // _counts grows.
  int* n = _counts.back().get();
  _handlers.push_back(AdsController::AddRewardHandler(type, [n] { ++*n; }));
  return n;
}
