#include "game/BootScene.h"

#include "ads/AdsController.h"
#include "art/PicturesHome.h"
#include "game/LoadingController.h"
#include "platform/device/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/SaveNotice.h"
#include "services/AudioManager.h"
#include "services/HomeWidgets.h"
#include "services/LanguageManager.h"
#include "services/SceneNames.h"

using namespace tw;
using namespace ui;
using namespace homeui;

namespace {

constexpr float kLogoY = 260.f;  // above the centre
constexpr float kBarWidthShare = 0.72f;
constexpr float kBarHeight = 44.f;
constexpr float kBarY = -420.f;
constexpr float kBarInset = 7.f;
constexpr int kPercentSize = 46;
constexpr int kTitleShare100 = 38;  // title font size per 100 units of logo height
constexpr const char* kTitle = "Tidewhirl";

void BuildBootScene() {
  // The run's controllers first: they survive every later scene.
  AdsController::Ensure();
  SaveNotice::Ensure();
  if (!AudioManager::instance) AudioManager::Create();
  LanguageManager::Ensure();
  art::MakeHomePicture("UI/Home/Logo");
  art::MakeHomePicture("UI/Home/Sea");

  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  Picture(Stretch("Background", &canvasObj->transform), "UI/Home/Sea");

  // The canvas is fitted when its creation step runs; its width follows the screen already.
  const float width = Canvas::SizeForScreen(Screen::Width(), Screen::Height()).x;
  const Vec2 logoSize = LoadingController::LogoSize(width);
  GameObject* logo = Node("Logo", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kLogoY}, logoSize);
  Picture(logo, "UI/Home/Logo");
  // The title sits right of the banner's swirl; it scales with the logo.
  Text* titleText = LogoTitle(logo, kTitle, 10);
  titleText->fontSize = static_cast<int>(logoSize.y * static_cast<float>(kTitleShare100) / 100.f);

  const float barWidth = width * kBarWidthShare;
  GameObject* sliderObj =
      Node("Slider", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kBarY}, {barWidth, kBarHeight});
  Slider* slider = LoadingBar(sliderObj, kBarInset);

  GameObject* percent =
      Node("LoadingText", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kBarY - 90.f}, {400.f, 100.f});
  Text* text = Label(percent, "", kPercentSize, kWhite);

  auto* loading = canvasObj->AddComponent<LoadingController>();
  loading->canvas = canvasObj;
  loading->logo = logo;
  loading->slider = slider;
  loading->loadingText = text;
}

}  // namespace

void RegisterBootScene() {
  Engine::RegisterScene(scenes::kBoot, BuildBootScene);
}
