/*
 * Runs the match screen from the opening count to the way out. Awake picks the mode's part of the
 * tree, looks up its texts, registers with the director and the advert controller and starts the
 * count, whose end calls the director's GamePlay. Update then keeps the ranking, the gold counter,
 * the replay parts and the claim button current. After the match the results pay gold and lead to
 * the way-out buttons or, when a chest was collected, to the chest page, where _caseRewardPaid
 * lets one claim pay. The coin and notice coroutines hold their objects by handle, since those can
 * be destroyed during a wait.
 */
#include "match_ui/MenuManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/AdsController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/PlayerController.h"
#include "match/Replay.h"
#include "match/ReplayGhost.h"
#include "platform/app/ScriptValues.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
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
#include "services/LanguageItem.h"
#include "services/SceneNames.h"
#include "services/UiBuild.h"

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
// Five coins leave 0.1 seconds apart and fly for 0.4, so the last one starts at 0.4 seconds and
// lands at 0.8, inside the waits of the sequences that launch them.
constexpr float kCoinGap = 0.1f;
constexpr float kCoinFlight = 0.4f;
constexpr float kNoticeRestX = 193.f;
constexpr float kNoticeSlide = 1.f;
constexpr float kNoticeRest = 2.f;
constexpr int kWarningSeconds = 30;
constexpr int kFinalCount = 5;  // the big count of the last seconds
constexpr float kGoldCountSeconds = 1.f;
constexpr float kGoldCountRate = 40.f;  // gold a second at the least, so the last coins do not crawl
constexpr const char* kTimes = " \u00d7 ";
Transform* Child(Transform* root, const char* path) {
  // A missing root returns quietly: its own lookup has already been logged, so one lost parent
  // does not set off a warning for each part below it.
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
  // The first screen keeps the place; a later one takes it only if the handle is empty by then.
  if (!UI) UI = this;

  _classicMode = Child(transform, "ClassicMode");
  _singleMode = Child(transform, "SingleMode");
  const bool single = LocalData::curMode == modes::kSingle;
  if (!single && LocalData::curMode != modes::kClassic)
    Log::Warn("MenuManager: unknown mode '" + LocalData::curMode + "'; showing the Classic screen");
  // Anything but the Single mode gets the Classic tree, so an unknown mode still has a screen to
  // show.
  Transform* mode = (single ? _singleMode : _classicMode).Get();
  SetActive(single ? _classicMode : _singleMode, false);
  SetActive(mode, true);
  Transform* play = Child(mode, "GamePlay");
  Transform* over = Child(mode, "GameOver");
  gamePlay = play;
  gameOver = over;
  // These parts are looked up for Single alone, as ComponentAt would log a warning for each one
  // the Classic tree lacks.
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
  // The counter is optional, hence the plain Find that logs nothing. Without it CountGold does
  // nothing and _goldText still holds the total.
  if (over)
    if (Transform* c = over->Find("Gold/Counter")) _goldCounter = c->gameObject->GetComponent<Text>();
  Transform* casePage = Child(transform, "CasePage");
  _casePage = casePage;
  Transform* handleBtn = Child(casePage, "HandleBtn");
  _handleBtn = handleBtn;
  _claimButton = ComponentAt<Button>(handleBtn, "ClaimButton");
  _adButtonText = ComponentAt<Image>(handleBtn, "NoAdButton/Content");
  if (_claimButton) {
    // The listener holds a handle instead of the bare pointer, so a click that arrives after the
    // screen is gone ends at the test.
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
  // Reports the chest page as one line of text, such as "claim=1 noAd=0 gold=75 paid=0", or "none"
  // without a screen or a claim button. It asks UI at each call, so it captures no particular
  // screen.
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
  // Before play the clock shows the director's full match time, or 120 seconds when there is no
  // director.
  Show(timerText, std::to_string(g ? g->time : 120) + "s");

  // Both calls use what was found above. CaseBox and AgainButton are not looked up here, so they
  // must be set before Awake runs or their animations are not made.
  PrepareAnimations(single);
  BuildReplayParts(single);
  Show(_goldText, std::to_string(LocalData::curGold));
  // The counter starts level with the stored gold, so the first frames have no gap to count out.
  _goldShown = static_cast<float>(LocalData::curGold);
  Show(_goldCounter, std::to_string(LocalData::curGold));

  StartSequence(GameCountDown());
}

void MenuManager::PrepareAnimations(bool single) {
  // Reduced motion: the claim and again buttons stand still.
  const bool pulses = !LocalData::settingsData.reducedMotion;
  if (_claimButton && pulses)
    _claimPulse = DoScale(_claimButton->transform, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // Kept alive after it finishes because it is used twice: OpenCase plays it forward to bring the
  // claim block in, and GetCaseReward plays it backwards to shrink the block away.
  if (Transform* handle = _handleBtn.Get())
    _handleBtnAnimation = DoScale(handle, 1.f, 0.75f).SetEase(Ease::OutBack).SetAutoKill(false).Pause();
  // Made paused; ShowCasePage sets it going when the chest comes on screen.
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
  // The unit carries its own leading space, so the ranking can append it straight to the number.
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
    // After the third wait, three seconds in, the count's parent object is hidden, which takes the
    // number and its shadow away together. Play starts before the music.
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
  // The advert controller outlives a single match, so handlers left behind would pile up with each
  // new screen.
  AdsController::RemoveHandler(_caseRewardHandler);
  AdsController::RemoveHandler(_adButtonHandler);
}

void MenuManager::Update() {
  if (LocalData::curMode == modes::kClassic) RefreshRanking();
  CountGold(Time::DeltaTime());
  RefreshReplayParts();
  // The coordinator refreshes advert buttons of its own scene name only, so the chest page follows
  // the advert's readiness itself: an advert loaded again after one closed early turns Claim back on.
  if (_claimButton && _casePage && _casePage->gameObject->ActiveInHierarchy() &&
      _claimButton->interactable != RewardLoaded())
    AdLoad();
}

void MenuManager::CountGold(float dt) {
  Text* counter = _goldCounter.Get();
  if (!counter || !_goldText) return;
  // _goldText holds the true total and the counter runs after it. Text that is not a whole number
  // from end to end leaves the counter where it is.
  int target = 0;
  const std::string& s = _goldText->GetText();
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), target);
  if (ec != std::errc() || end != s.data() + s.size()) return;
  const float gap = static_cast<float>(target) - _goldShown;
  if (gap == 0.f) return;
  // Every payment is counted out in about a second, however large.
  if (target != _goldTarget) {
    _goldTarget = target;
    // The rate is set once for each new target. Going from 1000 to 1200 runs at 200 a second and
    // takes one second; a gain of 10 would crawl at 10 a second, so the minimum of 40 ends it in a
    // quarter of a second.
    _goldRate = std::max(std::fabs(gap) / kGoldCountSeconds, kGoldCountRate);
  }
  const float step = _goldRate * dt;
  // The last step lands on the target exactly, so the gap becomes 0 and the early return above
  // ends the work.
  _goldShown = std::fabs(gap) <= step ? static_cast<float>(target) : _goldShown + (gap > 0.f ? step : -step);
  Show(counter, std::to_string(static_cast<int>(std::lround(_goldShown))));
}

void MenuManager::RefreshRanking() {
  GameManager* g = GameManager::gm.Get();
  if (!g) return;
  GameObject* die = GameDie.Get();
  if (die && g->pc) Show(QuietText(die, "CountDown"), std::to_string(std::lround(g->pc->countDown)));

  // The player's own row is filled from the whole ranking, whatever the place. The ranking is
  // taken in the order it stands, so index 4 shows as rank 5.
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
    // With too few entries or rows the remaining rows keep what they showed. The flag holds the
    // warning to one, as this runs every frame.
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
  // The separate row is for a player outside the first three. It is switched only when its state
  // is wrong: active while the player is in the top rows, or inactive while not.
  if (self && self->ActiveSelf() == selfInTop) self->SetActive(!selfInTop);
}

// ---------------------------------------------------------------------------------------------
// In play

void MenuManager::ShowClock(int secondsLeft) {
  // Called with the whole seconds left; 30 shows as "30s".
  if (Text* t = timerText.Get()) t->SetText(std::to_string(secondsLeft) + "s");
  // The director's big count says "00:05"; players read it as the clock says it.
  if (secondsLeft <= kFinalCount && secondsLeft > 0)
    if (GameManager* g = GameManager::gm.Get(); g && g->gameCountDownText)
      for (const char* part : {"Shown", "ShownShadow"})
        Show(QuietText(g->gameCountDownText->gameObject, part), std::to_string(secondsLeft) + "s");
  // The thirty-second notice comes up on this tick.
  if (secondsLeft == kWarningSeconds)
    if (AudioManager* am = Audio()) am->GetWarningSound();
}

void MenuManager::ShowScore(int score) {
  if (Text* t = scoreText.Get()) t->SetText(std::to_string(score));
}

void MenuManager::ShowLevel(float level) {
  Text* t = levelText.Get();
  if (!t) return;
  char buf[32];
  // %g drops needless zeros: 2.0 shows as "2" and 2.5 as "2.5".
  std::snprintf(buf, sizeof buf, "%g", level);
  t->SetText(buf);
}

// ---------------------------------------------------------------------------------------------
// Results

void MenuManager::ShowResults() {
  SetActive(gamePlay, false);
  SetActive(gameOver, true);
  if (AudioManager* am = Audio()) am->GetResultsSound();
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
  // The total must be written before AddGold runs, because AddGold adds to the number this text
  // shows.
  Show(_goldText, std::to_string(LocalData::curGold));
  Show(getGoldText, "+ " + std::to_string(gold));
  Show(ComponentAt<Text>(_timeOut.Get(), "GetShell/ShellText"), "+ " + std::to_string(shells));
  // Shells and gold commit together: a crash pays both or neither.
  PreferenceStore::Transaction([this, gold, shells] {
    if (!Replay::Replaying()) LocalData::HandleMapCount(shells);
    AddGold(gold);
  });
  AddGoldAnim(getGoldText ? getGoldText->transform : nullptr);
}

void MenuManager::RewardAnimation() {
  const int gold = Random::RangeInclusive(kMatchGoldMin, kMatchGoldMax);
  // CaseAnimation pays this same amount a second later, so the text and the payment have to come
  // from one roll.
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
  // This second lets the coins land before the buttons or the chest page appear.
  co_await Wait(1.f);
  // No chest page in a replay, even if chests were collected again, since a replay pays nothing.
  if (GetCaseNum <= 0 || Replay::Replaying()) {
    SetActive(BackButton, true);
    SetActive(AgainButton, true);
    againAnimation.Play();
  } else {
    ShowCasePage();
  }
}

void MenuManager::ShowCasePage() {
  if (gameOver)
    if (Image* dim = gameOver->gameObject->GetComponent<Image>()) dim->color = chestDim;
  SetActive(_timeOut, false);
  SetActive(_casePage, true);
  caseAnimation.Play();
}

void MenuManager::AddGold(int goldNum) {
  // A replayed match pays nothing: its gold was paid, and is in the counter, since it was played.
  if (Replay::Replaying()) return;
  // Adds to the total on screen, so payments follow on from what the player sees: a counter at
  // 1200 and a payment of 75 give 1275. The stored gold is the fallback when the text cannot be
  // read as a number. CountGold notices the new text and counts up to it.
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
  // Callers pass null when the text or panel the coins should leave from is missing; the payment
  // itself does not depend on the flight.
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
    // The parent is tested again for each coin, because it may have been destroyed during the wait
    // before.
    if (!parent) co_return;
    GameObject* copy = Instantiate(coin, &parent->transform);
    if (copy) {
      // The target is read anew for each coin. Without a gold text the coin's own position is
      // used, so it stays where it is until it is destroyed.
      Vec3 target = _goldText ? _goldText->transform->Position() : copy->transform.Position();
      Ref<GameObject> flying(copy);
      // The callback runs 0.4 seconds later, by which time the coin may be gone with its parent;
      // the handle tells.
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
  if (GetCaseNum <= 0 || Replay::Replaying()) {
    BackHomeButton();
    return;
  }
  ShowCasePage();
}

void MenuManager::OpenCase() {
  ClickSound();
  // Sets the claim button by the advert's readiness before the block that holds it is brought in.
  AdLoad();
  if (CaseBox && CaseBox->Parent()) CaseBox->Parent()->gameObject->SetActive(false);
  SetActive(CaseReward, true);
  _handleBtnAnimation.PlayForward();
  BackHome();
  // The chest's gold is rolled on opening, from 50 to 99. Both ways of claiming start from this
  // number.
  CaseGoldRandom = Random::RangeInclusive(kChestGoldMin, kChestGoldMax);
  Show(QuietText(CaseReward.Get(), "Content"), "+" + std::to_string(CaseGoldRandom));
}

void MenuManager::BackHome() {
  // Despite the name this does not leave the match: it brings in the button that takes the chest
  // without an advert.
  StartSequence(BackHomeSequence());
}

Sequence MenuManager::BackHomeSequence() {
  SetActive(NoAdButton, true);
  // The button's object is active at once, but its face begins to fade in after 3 seconds and is
  // fully opaque 2 seconds later, 5 seconds after the chest was opened.
  co_await Wait(3.f);
  if (!_adButtonText) co_return;
  // The face's label follows the face's opacity.
  Ref<Image> face(_adButtonText);
  // The handle keeps the tween harmless if the scene goes during the fade: the getter then reports
  // 1 and the setter does nothing.
  auto get = [face] { return face ? face->color.a : 1.f; };
  auto set = [face](float a) {
    if (!face) return;
    std::vector<Graphic*> parts;
    // The search takes in inactive children as well, so a part switched on during the fade already
    // has the right opacity.
    face->gameObject->GetComponentsInChildren<Graphic>(parts, true);
    for (Graphic* g : parts) g->color.a = a;
  };
  To(Ref<Object>(face.Get()), get, set, 1.f, 2.f);
}

void MenuManager::AdLoad() {
  if (!_claimButton) return;
  GameObject* mark = _claimButton->gameObject->Find("NoAd");
  // Once the chest is paid the claim block is on its way out: no "no video" tag under it.
  if (_caseRewardPaid) {
    _claimButton->interactable = false;
    if (mark && mark->ActiveSelf()) mark->SetActive(false);
    return;
  }
  const bool loaded = RewardLoaded();
  _claimButton->interactable = loaded;
  GameObject* noAd = _claimButton->gameObject->Find("NoAd");
  // The tag is the opposite of a loaded advert, so it is wrong, and flipped, exactly when its
  // state equals loaded.
  if (noAd && noAd->ActiveSelf() == loaded) noAd->SetActive(!loaded);
}

void MenuManager::ClaimGold() {
  // Must be read before GetCaseReward, which sets the flag. A repeated call pays nothing and
  // leaves the texts alone.
  const bool first = !_caseRewardPaid;
  GetCaseReward(CaseGoldRandom * kAdvertMultiplier);
  if (!first) return;
  // Five times the chest, shown as the sum it is, in place of the plain "+N".
  GameObject* reward = CaseReward.Get();
  // A chest of 75 reads "75 × 5 = 375", and 375 is the amount paid just above.
  const std::string sum = std::to_string(CaseGoldRandom) + kTimes + std::to_string(kAdvertMultiplier) +
                          " = " + std::to_string(CaseGoldRandom * kAdvertMultiplier);
  for (const char* part : {"Multiplied", "MultipliedShadow"}) {
    Show(QuietText(reward, part), sum);
    SetActive(reward ? reward->Find(part) : nullptr, true);
  }
  for (const char* part : {"Content", "ContentShadow"}) {
    GameObject* plain = reward ? reward->Find(part) : nullptr;
    if (Text* t = plain ? plain->GetComponent<Text>() : nullptr) t->color.a = 0.f;
  }
}

void MenuManager::NoAdGold() {
  ClickSound();
  GetCaseReward(CaseGoldRandom);
}

void MenuManager::GetCaseReward(int num) {
  // The claim block stays tappable while it shrinks; the chest pays only once.
  if (_caseRewardPaid) return;
  // Set before AdLoad, which reads it to switch the claim button off for good and hide the "NoAd"
  // tag.
  _caseRewardPaid = true;
  AdLoad();
  _handleBtnAnimation.PlayBackwards();
  HandleCaseGoldAnimation(num);
}

void MenuManager::HandleCaseGoldAnimation(int num) {
  StartSequence(CaseGoldSequence(num));
}

Sequence MenuManager::CaseGoldSequence(int num) {
  AddGoldAnim(CaseReward ? &CaseReward->transform : nullptr);
  AddGold(num);
  // Two seconds cover the coins (0.8), the shrinking claim block (0.75) and about one second of
  // gold counting before the scene is left.
  co_await Wait(2.f);
  BackHomeButton();
}

void MenuManager::PlayAgain() {
  ClickSound();
  Engine::Current().LoadScene(scenes::kMain);
}

void MenuManager::BackHomeButton() {
  ClickSound();
  // Music is stopped before the home scene is asked for. Leaving from the pause screen and the end
  // of a chest claim both come through here as well.
  if (AudioManager* am = Audio()) am->StopBackground();
  Engine::Current().LoadScene(scenes::kHome);
}

// ---------------------------------------------------------------------------------------------
// Replays: the results' Watch button, the ghost's score

void MenuManager::BuildReplayParts(bool single) {
  // Static, so the phrases are added once in a run of the program, while this function runs for
  // each new match screen.
  static bool phrases = false;
  if (!phrases) {
    phrases = true;
    static const PhraseTable table = {.languages = {"English", "Chinese", "Arabic", "ChineseTw"},
                                      .rows = {
                                          {"match.watch", {"Watch", "观看回放", "شاهد", "觀看回放"}},
                                          {"match.ghost", {"Ghost", "幽灵", "الشبح", "幽靈"}},
                                          {"match.replay", {"Replay", "回放", "إعادة", "回放"}},
                                      }};
    Localization::AddPhrases(table);
  }
  const Color ink{0.12f, 0.2f, 0.36f, 1.f};
  if (Transform* over = gameOver.Get()) {
    // Under the way-out buttons; the arrow leads the label in the reading direction.
    GameObject* watch = ui::Centred("WatchButton", over, {0.f, single ? -590.f : -730.f}, {360.f, 120.f});
    ui::Picture(watch, "UI/Button", ui::kWhite, true);
    ui::MakeButton(watch, [self = Ref<MenuManager>(this)] {
      if (self) self->WatchButton();
    });
    // Right-to-left languages mirror the button: the arrow moves from x -120 to 120 and points
    // left, and the label shifts from 36 to -36 to make room.
    const bool rtl = Localization::RightToLeft();
    ui::Picture(ui::Centred("Icon", &watch->transform, {rtl ? 120.f : -120.f, 4.f}, {64.f, 64.f}),
                rtl ? "UI/ArrowLeft" : "UI/ArrowRight");
    LanguageItem::Attach(
        ui::TextNode("Label", &watch->transform, {rtl ? -36.f : 36.f, 6.f}, {230.f, 110.f}, "", 52, ink),
        "match.watch");
    // Hidden until RefreshReplayParts finds the match over and a recording to watch.
    watch->SetActive(false);
    _watchButton = watch;
  }
  if (Replay::Replaying() && gamePlay) {
    // At the foot of the screen, clear of the ranking and the labels: this is the match played
    // before, not a new one.
    GameObject* tag = ui::Node("ReplayTag", gamePlay.Get(), ui::kBottom, {0.f, 90.f}, {260.f, 60.f});
    ui::Picture(tag, "UI/PanelDark", Color{1.f, 1.f, 1.f, 0.8f});
    const int speed = Replay::Speed();
    // The speed is added only above 1: "Replay" at normal speed, "Replay 2×" at double.
    ui::TextNode("Label", &tag->transform, {0.f, 2.f}, {250.f, 58.f},
                 Localization::Get("match.replay") + (speed > 1 ? " " + std::to_string(speed) + "×" : ""), 36,
                 ui::kWhite);
  }
  // The ghost's tag is made for a new Single match, not for a replay, and stays hidden until a
  // ghost exists. Elsewhere _ghostText is left empty, which RefreshReplayParts takes as nothing to
  // do.
  if (single && Replay::GhostWanted() && !Replay::Replaying() && gamePlay)
    if (Transform* score = gamePlay->Find("Score")) {
      // A small dark tag under the score panel, readable over a bright sea.
      GameObject* tag = ui::Centred("GhostTag", score, {0.f, -124.f}, {300.f, 64.f});
      ui::Picture(tag, "UI/PanelDark", Color{1.f, 1.f, 1.f, 0.8f});
      _ghostText = ui::TextNode("GhostScore", &tag->transform, {0.f, 2.f}, {280.f, 60.f}, "", 36,
                                Color{0.85f, 0.95f, 1.f, 1.f});
      tag->SetActive(false);
    }
}

void MenuManager::RefreshReplayParts() {
  if (GameObject* watch = _watchButton.Get()) {
    // Offered after the match has ended, outside a replay, with a match to watch, and not while
    // the chest page is open. It is worked out each frame, so the button goes when the chest page
    // comes up.
    const bool show = _matchEnded && !Replay::Replaying() && Replay::CanWatchLast() &&
                      !(_casePage && _casePage->gameObject->ActiveInHierarchy());
    if (watch->ActiveSelf() != show) watch->SetActive(show);
  }
  if (Text* t = _ghostText.Get()) {
    ReplayGhost* ghost = ReplayGhost::Current();
    if (Transform* tag = t->transform->Parent(); tag && tag->gameObject->ActiveSelf() != (ghost != nullptr))
      tag->gameObject->SetActive(ghost != nullptr);
    if (ghost) Show(t, Localization::Get("match.ghost") + " " + std::to_string(ghost->Score()));
  }
}

void MenuManager::WatchButton() {
  ClickSound();
  if (!Replay::WatchLast()) Log::Warn("MenuManager: no match to watch");
}

// ---------------------------------------------------------------------------------------------
// Chest notice during the match

void MenuManager::GetCase() {
  // Counted before the returns below, because this number decides whether the results lead to the
  // chest page, and it must not depend on a notice being shown.
  GetCaseNum += 1;
  if (AudioManager* am = Audio()) am->GetChestSound();
  // A chest swallowed at the buzzer still counts, but its notice would lie over the results.
  if (_matchEnded) return;
  if (!Case) {
    Log::Warn("MenuManager: no chest notice template");
    return;
  }
  GameObject* notice = Instantiate(Case, transform);
  if (!notice) return;
  // Notices destroy themselves when their time is up and leave empty handles; these are dropped
  // here, so the last entry is the newest notice.
  std::erase_if(_caseNotices, [](const Ref<GameObject>& r) { return !r; });
  _caseNotices.emplace_back(notice);
  DisableAfter(&notice->transform, LocalData::settingsData.BannerSeconds(kNoticeRest));
}

void MenuManager::EndMatchNotices() {
  // Set first: from here on GetCase shows no more notices and the Watch button may appear.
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
  // The killer is named when the cue is on and a name was given; otherwise the line is emptied and
  // hidden, so no earlier name remains from the last death.
  const bool named = MatchCues::Get().killer && !killer.empty();
  if (Text* t = QuietText(die, "Killer")) {
    std::string line;
    if (named) {
      line = Localization::Get("match.swallowedBy");
      const size_t at = line.find("{name}");
      // The placeholder "{name}" is 6 characters long. A translation without it still names the
      // killer, after the phrase.
      line = at == std::string::npos ? line + " " + killer : line.replace(at, 6, killer);
    }
    Show(t, line);
    t->gameObject->SetActive(named);
  }
  die->SetActive(true);
  if (AudioManager* am = Audio()) am->GetSwallowedSound();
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
  // The notice slides to its resting x and keeps its y. The tween is kept alive after arriving so
  // that the same one can carry it back out.
  Tween slide = DoAnchorPos(t, Vec2(kNoticeRestX, t->AnchoredPosition().y), kNoticeSlide)
                    .SetEase(Ease::OutBounce)
                    .SetAutoKill(false);
  slide.PlayForward();
  // The delay counts from the start of the slide, not its end. With a delay of 2 the notice
  // arrives after 1 second, rests for 1, slides out for 1 and is destroyed at 3.
  co_await Wait(delay);
  // EndMatchNotices may have destroyed the notice during either wait, hence the test after each.
  if (!obj) co_return;
  slide.PlayBackwards();
  co_await Wait(kNoticeSlide);
  if (obj) Destroy(obj.Get());
}
