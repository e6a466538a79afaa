#include "game/BootScene.h"

#include <cmath>
#include <iterator>
#include <string>

#include "ads/AdsController.h"
#include "game/LoadingController.h"
#include "platform/core/Time.h"
#include "platform/device/Input.h"
#include "platform/device/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/SaveNotice.h"
#include "services/AudioManager.h"
#include "services/HomeWidgets.h"
#include "services/LanguageItem.h"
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
constexpr float kWhirlTurn = -120.f;  // degrees a second: the whirlpool turns as the game's do
constexpr float kSeaDrift = 18.f;     // units the sea's light sways either way
constexpr Color kSeaTop{0.33f, 0.78f, 0.95f, 1.f};
constexpr Color kGoldMark{1.f, 0.84f, 0.25f, 1.f};
constexpr Color kMarkEdge{0.05f, 0.18f, 0.4f, 1.f};

// The boot screen moves while it loads: the whirlpool turns and the sea's light sways.
class BootMotion : public Behaviour {
 public:
  Ref<GameObject> whirl;
  Ref<GameObject> glow;
  void Update() override {
    const float t = static_cast<float>(Time::UnscaledTime());
    if (GameObject* w = whirl.Get()) w->transform.SetLocalEulerAngles({0.f, 0.f, kWhirlTurn * t});
    if (GameObject* g = glow.Get())
      g->transform.SetAnchoredPosition(
          {kSeaDrift * std::sin(0.8f * t), 240.f + 0.5f * kSeaDrift * std::cos(0.6f * t)});
  }
};

void RegisterBootPhrases() {
  static bool added = false;
  if (added) return;
  added = true;
  static const PhraseTable table = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {{"boot.tip",
                {"Tip: swallow smaller whirlpools, keep clear of bigger ones!",
                 "提示：吞掉更小的漩涡，远离更大的！", "نصيحة: ابتلع الدوامات الأصغر وابتعد عن الأكبر!",
                 "提示：吞掉更小的漩渦，遠離更大的！"}}}};
  Localization::AddPhrases(table);
}

void BuildBootScene() {
  // The run's controllers first: they survive every later scene.
  AdsController::Ensure();
  SaveNotice::Ensure();
  if (!AudioManager::instance) AudioManager::Create();
  LanguageManager::Ensure();
  RegisterBootPhrases();

  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  // A smooth sea with a soft light swaying over it: no picture bands to show as stripes.
  Plain(Stretch("Background", &canvasObj->transform), {0.06f, 0.36f, 0.66f, 1.f}, false);
  GameObject* glow = Node("Glow", &canvasObj->transform, {0.5f, 0.5f}, {0.f, 240.f}, {1900.f, 1900.f});
  Picture(glow, "UI/Circle", {kSeaTop.r, kSeaTop.g, kSeaTop.b, 0.35f});

  // The canvas is fitted when its creation step runs; its width follows the screen already.
  const float width = Canvas::SizeForScreen(Screen::Width(), Screen::Height()).x;
  const Vec2 logoSize = LoadingController::LogoSize(width);
  // The whirlpool above the word-mark, turning while the game loads.
  GameObject* whirl =
      Node("Whirl", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kLogoY + 330.f}, {420.f, 420.f});
  Picture(whirl, "Skin/skin_blue");
  // The word-mark: gold letters with a dark edge drawn round them, on no plate.
  GameObject* logo = Node("Logo", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kLogoY}, logoSize);
  const int markSize = static_cast<int>(logoSize.y * static_cast<float>(kTitleShare100) / 100.f * 1.6f);
  const Vec2 edges[] = {{-5.f, 0.f}, {5.f, 0.f}, {0.f, -5.f}, {0.f, 5.f}, {4.f, -9.f}};
  for (size_t i = 0; i < std::size(edges); ++i) {
    GameObject* e = Stretch("Edge" + std::to_string(i), &logo->transform);
    e->transform.SetAnchoredPosition(edges[i]);
    e->transform.SetSizeDelta({0.f, 2.f * logoSize.y});  // room for the font's whole line
    Label(e, kTitle, markSize, kMarkEdge);
  }
  GameObject* mark = Stretch("Title", &logo->transform);
  mark->transform.SetSizeDelta({0.f, 2.f * logoSize.y});
  Label(mark, kTitle, markSize, kGoldMark);

  const float barWidth = width * kBarWidthShare;
  GameObject* sliderObj =
      Node("Slider", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kBarY}, {barWidth, kBarHeight});
  Slider* slider = LoadingBar(sliderObj, kBarInset);

  GameObject* percent =
      Node("LoadingText", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kBarY - 90.f}, {400.f, 100.f});
  Text* text = Label(percent, "", kPercentSize, kWhite);

  GameObject* tip = Node("Tip", &canvasObj->transform, {0.5f, 0.5f}, {0.f, kBarY - 210.f}, {barWidth, 180.f});
  Text* tipText = Label(tip, "", 36, {1.f, 1.f, 1.f, 0.9f});
  tipText->wrap = true;
  LanguageItem::Attach(tipText, "boot.tip");

  auto* motion = canvasObj->AddComponent<BootMotion>();
  motion->whirl = whirl;
  motion->glow = glow;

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
