#include "match_ui/MenuManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/AdsController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/PlayerController.h"
#include "platform/app/ScriptValues.h"
#include "platform/core/Random.h"
#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/SceneNames.h"

using namespace tw;

tw::Ref<MenuManager> MenuManager::UI;

namespace {
constexpr int kMatchGoldMin = 50;
constexpr int kMatchGoldMax = 119;
constexpr int kShellsMin = 2;
constexpr int kShellsMax = 10;
constexpr int kChestGoldMin = 50;
constexpr int kChestGoldMax = 99;
constexpr int kAdvertMultiplier = 5;
constexpr int kCoinFlights = 5;
constexpr float kCoinGap = 0.1f;
constexpr float kCoinFlight = 0.4f;
constexpr float kNoticeRestX = 193.f;
constexpr float kNoticeSlide = 1.f;
constexpr float kNoticeRest = 2.f;

Transform* Child(Transform* root, const char* path) {
  if (!root) return nullptr;
  Transform* t = root->Find(path);
  if (!t) Log::Warn(std::string("MenuManager: no '") + path + "' under '" + root->gameObject->name + "'");
  return t;
}

template <class T>
T* ComponentAt(Transform* root, const char* path) {
  Transform* t = Child(root, path);
  if (!t) return nullptr;
  T* c = t->gameObject->GetComponent<T>();
  if (!c) Log::Warn(std::string("MenuManager: '") + path + "' lacks the expected component");
  return c;
}

// Per-frame lookups stay quiet: a missing part was already reported when the layout was read.
Text* QuietText(GameObject* row, const char* path) {
  GameObject* g = row ? row->Find(path) : nullptr;
  return g ? g->GetComponent<Text>() : nullptr;
}

// Only real changes touch the text, so an unchanged ranking costs no relayout.
void Show(Text* t, const std::string& s) {
  if (t && t->GetText() != s) t->SetText(s);
}
void Show(const Ref<Text>& t, const std::string& s) {
  Show(t.Get(), s);
}

AudioManager* Audio() {
  return AudioManager::instance.Get();
}

void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
void SetActive(Transform* t, bool active) {
  if (t) t->gameObject->SetActive(active);
}
template <class T>
void SetActive(const Ref<T>& r, bool active) {
  SetActive(r.Get(), active);
}
}  // namespace

bool MenuManager::RewardLoaded() {
  return AdsController::RewardLoaded();
}

void MenuManager::ClickSound() {
  if (AudioManager* am = Audio()) am->GetCheckSound();
}

void MenuManager::Awake() {
  if (!UI) UI = this;

  _classicMode = Child(transform, "ClassicMode");
  _singleMode = Child(transform, "SingleMode");
  const bool single = LocalData::curMode == modes::kSingle;
  if (!single && LocalData::curMode != modes::kClassic)
    Log::Warn("MenuManager: unknown mode '" + LocalData::curMode + "'; showing the Classic screen");
  Transform* mode = (single ? _singleMode : _classicMode).Get();
  SetActive(single ? _classicMode : _singleMode, false);
  SetActive(mode, true);
  Transform* play = Child(mode, "GamePlay");
  Transform* over = Child(mode, "GameOver");
  gamePlay = play;
  gameOver = over;
  if (single) {
    scoreText = ComponentAt<Text>(play, "Score/ScoreText");
    levelText = ComponentAt<Text>(play, "Score/LevelText");
    gameOverScoreText = ComponentAt<Text>(over, "TimeOut/TitleBg/Score");
  }

  timerText = ComponentAt<Text>(play, "Timer/Content");
  _countDownText = ComponentAt<Text>(transform, "CountDown/CountDownText");
  _countDownShadow = ComponentAt<Text>(transform, "CountDown/CountDownShadow");
  Transform* timeOut = Child(over, "TimeOut");
  _timeOut = timeOut;
  getGoldText = ComponentAt<Text>(timeOut, "GetGold/GoldText");
  _goldText = ComponentAt<Text>(over, "Gold/GoldText");
  Transform* casePage = Child(transform, "CasePage");
  _casePage = casePage;
  Transform* handleBtn = Child(casePage, "HandleBtn");
  _handleBtn = handleBtn;
  _claimButton = ComponentAt<Button>(handleBtn, "ClaimButton");
  _adButtonText = ComponentAt<Image>(handleBtn, "NoAdButton/Content");
  if (_claimButton) {
    Ref<MenuManager> self(this);
    _claimButton->onClick.AddListener([self] {
      if (!self) return;
      self->ClickSound();
      if (self->_caseRewardPaid) return;
      AdsController::Show(ShowAdType::Case);
      // The advert is used up: the button waits for the next one like every advert button.
      self->AdLoad();
    });
  }
  {
    Ref<MenuManager> self(this);
    // A watched chest advert pays through the director's results screen.
    _caseRewardHandler = AdsController::AddRewardHandler(ShowAdType::Case, [] {
      GameManager* g = GameManager::gm.Get();
      if (auto* ui = dynamic_cast<MenuManager*>(g ? g->ui.Get() : nullptr)) ui->ClaimGold();
    });
    _adButtonHandler = AdsController::AddAdButtonHandler("Game", [self] {
      if (self) self->AdLoad();
    });
  }
  ScriptValues::Register("chest", [] {
    MenuManager* m = UI.Get();
    if (!m || !m->_claimButton) return std::string("none");
    GameObject* noAd = m->_claimButton->gameObject->Find("NoAd");
    return "claim=" + std::to_string(m->_claimButton->interactable ? 1 : 0) +
           " noAd=" + std::to_string(noAd && noAd->ActiveSelf() ? 1 : 0) +
           " gold=" + std::to_string(m->CaseGoldRandom) +
           " paid=" + std::to_string(m->_caseRewardPaid ? 1 : 0);
  });

  PlayerName = LocalData::userName;

  GameManager* g = GameManager::gm.Get();
  if (g) {
    g->ui = this;
  } else {
    Log::Warn("MenuManager: no match director to register with");
  }
  Show(timerText, std::to_string(g ? g->time : 120) + "s");

  PrepareAnimations(single);
  Show(_goldText, std::to_string(LocalData::curGold));

  StartSequence(GameCountDown());
}

void MenuManager::PrepareAnimations(bool single) {
  // Reduced motion: the claim and again buttons stand still.
  const bool pulses = !LocalData::settingsData.reducedMotion;
  if (_claimButton && pulses)
    _claimPulse = DoScale(_claimButton->transform, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  if (Transform* handle = _handleBtn.Get())
    _handleBtnAnimation = DoScale(handle, 1.f, 0.75f).SetEase(Ease::OutBack).SetAutoKill(false).Pause();
  if (Transform* box = CaseBox.Get())
    caseAnimation = DoRotate(box, Vec3(0.f, 0.f, 5.f), 0.3f, RotateMode::Shortest)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetAutoKill(false)
                        .Pause();
  if (single && AgainButton && pulses)
    againAnimation = DoScale(&AgainButton->transform, 1.2f, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Yoyo)
                         .SetAutoKill(false)
                         .Pause();
}

void MenuManager::Start() {
  _points = LocalData::languageIsChinese ? " 分" : " pts";
  // A director built after this screen still gets it before the first frame.
  if (GameManager* g = GameManager::gm.Get(); g && !g->ui) g->ui = this;
}

Sequence MenuManager::GameCountDown() {
  for (int n = 3; n > 0; --n) {
    Show(_countDownText, std::to_string(n));
    Show(_countDownShadow, std::to_string(n));
    if (AudioManager* am = Audio()) am->GetCountdownSound();
    co_await Wait(1.f);
    if (n == 1) {
      if (_countDownText && _countDownText->transform->Parent())
        _countDownText->transform->Parent()->gameObject->SetActive(false);
      if (GameManager* g = GameManager::gm.Get()) {
        g->GamePlay();
      } else {
        Log::Warn("MenuManager: no match director to start");
      }
      if (AudioManager* am = Audio()) am->GetBackground();
    }
  }
}

void MenuManager::OnDestroy() {
  AdsController::RemoveHandler(_caseRewardHandler);
  AdsController::RemoveHandler(_adButtonHandler);
}

void MenuManager::Update() {
  if (LocalData::curMode == modes::kClassic) RefreshRanking();
  // The coordinator refreshes advert buttons of its own scene name only, so the chest page follows
  // the advert's readiness itself: an advert loaded again after one closed early turns Claim back on.
  if (_claimButton && _casePage && _casePage->gameObject->ActiveInHierarchy() &&
      _claimButton->interactable != RewardLoaded())
    AdLoad();
}

void MenuManager::RefreshRanking() {
  GameManager* g = GameManager::gm.Get();
  if (!g) return;
  GameObject* die = GameDie.Get();
  if (die && g->pc) Show(QuietText(die, "CountDown"), std::to_string(std::lround(g->pc->countDown)));

  GameObject* self = SelfRank.Get();
  const auto& ranking = g->GameRanking;
  for (size_t i = 0; i < ranking.size(); ++i) {
    if (ranking[i].name != PlayerName || !self) continue;
    Show(QuietText(self, "Points"), std::to_string(ranking[i].score) + _points);
    Show(QuietText(self, "Name"), ranking[i].name);
    Show(QuietText(self, "Rank"), std::to_string(i + 1));
  }

  bool selfInTop = false;
  for (size_t r = 0; r < 3; ++r) {
    GameObject* row = r < RankList.size() ? RankList[r].Get() : nullptr;
    if (r >= ranking.size() || !row) {
      if (!_warnedRanking) Log::Warn("MenuManager: fewer than three ranking entries or rows");
      _warnedRanking = true;
      break;
    }
    const auto& entry = ranking[r];
    const bool mine = entry.name == PlayerName;
    selfInTop = selfInTop || mine;
    Text* pts = QuietText(row, "Points");
    Text* name = QuietText(row, "Name");
    Show(pts, std::to_string(entry.score) + _points);
    Show(name, entry.name);
    // Dark text on the player's bright row, white on the dark ones.
    for (Text* t : {pts, name})
      if (t) t->color = mine ? ownRowText : rowText;
    if (Image* bg = row->GetComponent<Image>()) bg->sprite = mine ? bgRankSelf : bgRankNormal;
  }
  if (self && self->ActiveSelf() == selfInTop) self->SetActive(!selfInTop);
}

// ---------------------------------------------------------------------------------------------
// In play

void MenuManager::ShowClock(int secondsLeft) {
  if (Text* t = timerText.Get()) t->SetText(std::to_string(secondsLeft) + "s");
}

void MenuManager::ShowScore(int score) {
  if (Text* t = scoreText.Get()) t->SetText(std::to_string(score));
}

void MenuManager::ShowLevel(float level) {
  Text* t = levelText.Get();
  if (!t) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", level);
  t->SetText(buf);
}

// ---------------------------------------------------------------------------------------------
// Results

void MenuManager::ShowResults() {
  SetActive(gamePlay, false);
  SetActive(gameOver, true);
}

void MenuManager::ShowFinalScore(int score) {
  if (Text* t = gameOverScoreText.Get()) t->SetText(std::to_string(score));
}

void MenuManager::ShowOwnResultRow(Text* name, Text* points) {
  for (Text* t : {name, points})
    if (t) t->color = ownRowText;
}

void MenuManager::OverGold() {
  const int gold = Random::RangeInclusive(kMatchGoldMin, kMatchGoldMax);
  const int shells = Random::RangeInclusive(kShellsMin, kShellsMax);
  Show(_goldText, std::to_string(LocalData::curGold));
  Show(getGoldText, "+ " + std::to_string(gold));
  Show(ComponentAt<Text>(_timeOut.Get(), "GetShell/ShellText"), "+ " + std::to_string(shells));
  // Shells and gold commit together: a crash pays both or neither.
  PreferenceStore::Transaction([this, gold, shells] {
    LocalData::HandleMapCount(shells);
    AddGold(gold);
  });
  AddGoldAnim(getGoldText ? getGoldText->transform : nullptr);
}

void MenuManager::RewardAnimation() {
  const int gold = Random::RangeInclusive(kMatchGoldMin, kMatchGoldMax);
  Show(getGoldText, std::to_string(gold));
  CaseAnimation(gold);
}

void MenuManager::CaseAnimation(int num) {
  StartSequence(CaseAnimationSequence(num));
}

Sequence MenuManager::CaseAnimationSequence(int num) {
  co_await Wait(1.f);
  AddGoldAnim(getGoldText ? getGoldText->transform : nullptr);
  AddGold(num);
  co_await Wait(1.f);
  if (GetCaseNum <= 0) {
    SetActive(BackButton, true);
    SetActive(AgainButton, true);
    againAnimation.Play();
  } else {
    ShowCasePage();
  }
}

void MenuManager::ShowCasePage() {
  SetActive(_timeOut, false);
  SetActive(_casePage, true);
  caseAnimation.Play();
}

void MenuManager::AddGold(int goldNum) {
  int shown = LocalData::curGold;
  if (_goldText) {
    const std::string& s = _goldText->GetText();
    int parsed = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (ec == std::errc() && end == s.data() + s.size()) {
      shown = parsed;
    } else {
      Log::Warn("MenuManager: the gold counter read '" + s + "'; counting from the stored gold");
    }
  }
  Show(_goldText, std::to_string(shown + goldNum));
  LocalData::HandleGold(goldNum);
}

void MenuManager::AddGoldAnim(Transform* parent) {
  if (!parent) {
    Log::Warn("MenuManager: no place for the coins to fly from");
    return;
  }
  StartSequence(CoinFlights(Ref<GameObject>(parent->gameObject)));
}

Sequence MenuManager::CoinFlights(Ref<GameObject> parent) {
  TemplatePtr coin = Assets::GetTemplate("AddGold");
  if (!coin) co_return;
  for (int i = 0; i < kCoinFlights; ++i) {
    if (!parent) co_return;
    GameObject* copy = Instantiate(coin, &parent->transform);
    if (copy) {
      Vec3 target = _goldText ? _goldText->transform->Position() : copy->transform.Position();
      Ref<GameObject> flying(copy);
      auto landed = [flying] {
        if (AudioManager* am = Audio()) am->GetCoinSound();
        if (flying) Destroy(flying.Get());
      };
      DoMove(&copy->transform, target, kCoinFlight).SetEase(Ease::Linear).OnComplete(landed);
    }
    co_await Wait(kCoinGap);
  }
}

void MenuManager::ContinueButton() {
  ClickSound();
  if (GetCaseNum <= 0) {
    BackHomeButton();
    return;
  }
  ShowCasePage();
}

void MenuManager::OpenCase() {
  ClickSound();
  AdLoad();
  if (CaseBox && CaseBox->Parent()) CaseBox->Parent()->gameObject->SetActive(false);
  SetActive(CaseReward, true);
  _handleBtnAnimation.PlayForward();
  BackHome();
  CaseGoldRandom = Random::RangeInclusive(kChestGoldMin, kChestGoldMax);
  Show(QuietText(CaseReward.Get(), "Content"), "+" + std::to_string(CaseGoldRandom));
}

void MenuManager::BackHome() {
  StartSequence(BackHomeSequence());
}

Sequence MenuManager::BackHomeSequence() {
  SetActive(NoAdButton, true);
  co_await Wait(3.f);
  if (!_adButtonText) co_return;
  // The face's label follows the face's opacity.
  Ref<Image> face(_adButtonText);
  auto get = [face] { return face ? face->color.a : 1.f; };
  auto set = [face](float a) {
    if (!face) return;
    std::vector<Graphic*> parts;
    face->gameObject->GetComponentsInChildren<Graphic>(parts, true);
    for (Graphic* g : parts) g->color.a = a;
  };
  To(Ref<Object>(face.Get()), get, set, 1.f, 2.f);
}

void MenuManager::AdLoad() {
  if (!_claimButton) return;
  const bool loaded = RewardLoaded();
  _claimButton->interactable = loaded;
  GameObject* noAd = _claimButton->gameObject->Find("NoAd");
  if (noAd && noAd->ActiveSelf() == loaded) noAd->SetActive(!loaded);
}

void MenuManager::ClaimGold() {
  GetCaseReward(CaseGoldRandom * kAdvertMultiplier);
}

void MenuManager::NoAdGold() {
  ClickSound();
  GetCaseReward(CaseGoldRandom);
}

void MenuManager::GetCaseReward(int num) {
  // The claim block stays tappable while it shrinks; the chest pays only once.
  if (_caseRewardPaid) return;
  _caseRewardPaid = true;
  _handleBtnAnimation.PlayBackwards();
  HandleCaseGoldAnimation(num);
}

void MenuManager::HandleCaseGoldAnimation(int num) {
  StartSequence(CaseGoldSequence(num));
}

Sequence MenuManager::CaseGoldSequence(int num) {
  AddGoldAnim(CaseReward ? &CaseReward->transform : nullptr);
  AddGold(num);
  co_await Wait(2.f);
  BackHomeButton();
}

void MenuManager::PlayAgain() {
  ClickSound();
  Engine::Current().LoadScene(scenes::kMain);
}

void MenuManager::BackHomeButton() {
  ClickSound();
  if (AudioManager* am = Audio()) am->StopBackground();
  Engine::Current().LoadScene(scenes::kHome);
}

// ---------------------------------------------------------------------------------------------
// Chest notice during the match

void MenuManager::GetCase() {
  GetCaseNum += 1;
  // A chest swallowed at the buzzer still counts, but its notice would lie over the results.
  if (_matchEnded) return;
  if (!Case) {
    Log::Warn("MenuManager: no chest notice template");
    return;
  }
  GameObject* notice = Instantiate(Case, transform);
  if (!notice) return;
  std::erase_if(_caseNotices, [](const Ref<GameObject>& r) { return !r; });
  _caseNotices.emplace_back(notice);
  DisableAfter(&notice->transform, LocalData::settingsData.BannerSeconds(kNoticeRest));
}

void MenuManager::EndMatchNotices() {
  _matchEnded = true;
  for (const Ref<GameObject>& n : _caseNotices)
    if (n) Destroy(n.Get());
  _caseNotices.clear();
  // Score pop-ups, kill notices and the growth notice all live on the player's canvas.
  SetActive(Child(transform, "PlayerCanvas"), false);
  SetActive(Child(transform, "Seconds30"), false);
}

void MenuManager::ShowDeath(const std::string& killer) {
  GameObject* die = GameDie.Get();
  if (!die) return;
  const bool named = MatchCues::Get().killer && !killer.empty();
  if (Text* t = QuietText(die, "Killer")) {
    std::string line;
    if (named) {
      line = Localization::Get("match.swallowedBy");
      const size_t at = line.find("{name}");
      line = at == std::string::npos ? line + " " + killer : line.replace(at, 6, killer);
    }
    Show(t, line);
    t->gameObject->SetActive(named);
  }
  die->SetActive(true);
}

void MenuManager::HideDeath() {
  SetActive(GameDie, false);
}

void MenuManager::DisableAfter(Transform* obj, float delay) {
  StartSequence(DisableAfterSequence(Ref<GameObject>(obj ? obj->gameObject : nullptr), delay));
}

Sequence MenuManager::DisableAfterSequence(Ref<GameObject> obj, float delay) {
  if (!obj) co_return;
  Transform* t = &obj->transform;
  Tween slide = DoAnchorPos(t, Vec2(kNoticeRestX, t->AnchoredPosition().y), kNoticeSlide)
                    .SetEase(Ease::OutBounce)
                    .SetAutoKill(false);
  slide.PlayForward();
  co_await Wait(delay);
  if (!obj) co_return;
  slide.PlayBackwards();
  co_await Wait(kNoticeSlide);
  if (obj) Destroy(obj.Get());
}
