/*
 * Sets up a match, runs its clock and lays out its final ranking. Awake draws the map, chests and
 * rivals from one random generator, so the order of its draws is part of the result. GamePlay
 * starts MatchClock, which ends in GameOver; between the two, Update keeps GameRanking sorted. The
 * start and gameOver flags gate all this, and the result rows and the daily payout then read
 * positions in the sorted list.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <cctype>

#include "match/AiController.h"
#include "match/PlayerController.h"
#include "match/Replay.h"
#include "platform/core/Random.h"
#include "platform/core/ScratchLists.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/DailyTide.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

using namespace tw;

Ref<GameManager> GameManager::gm;

namespace {
constexpr float kChestRange = 100.f;
constexpr float kRivalRange = 50.f;
constexpr int kRivalCount = 7;
constexpr float kRowInterval = 0.1f;
}  // namespace

// Trims spaces at both ends, then compares byte by byte without case: " Bob" equals "bob ". A name
// of spaces alone trims to an empty one. The length test keeps y[i] in range.
bool GameManager::SameName(const std::string& a, const std::string& b) {
  // Names that differ only in case or surrounding spaces read as the same on the ranking.
  auto trim = [](const std::string& s) {
    size_t b0 = s.find_first_not_of(' ');
    if (b0 == std::string::npos) return std::string();
    return s.substr(b0, s.find_last_not_of(' ') - b0 + 1);
  };
  std::string x = trim(a), y = trim(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(x[i])) != std::tolower(static_cast<unsigned char>(y[i])))
      return false;
  return true;
}

// False without a director, before GamePlay and from GameOver on.
bool GameManager::Running() {
  GameManager* g = gm.Get();
  return g && g->start && !g->gameOver;
}

bool GameManager::DailyTideMatch() {
  return DailyTide::InMatch() && LocalData::curMode == modes::kClassic;
}

void GameManager::Awake() {
  // The daily tide draws its whole sea from the day's seed, from any map: the same for everyone.
  const bool daily = DailyTideMatch();
  // The map, chest and rival draws below follow from this seed. An added draw or a changed order
  // would give another sea for the same day.
  if (daily) Random::Generator().Seed(DailyTide::Seed(DailyTide::MatchDay()));
  // Before the first draw (after the tide's seed, which a recording's start then holds): a replay puts the recorded start back, a match starts recording.
  Replay::MatchBuilt(*this);
  // Map: any unlocked one.
  int n = Random::RangeInclusive(1, daily ? LocalData::kMapTotal : std::max(1, LocalData::curMap));
  // The upper bound is at least 1, so a curMap of 0 still picks map 1.
  mapNumber = n;
  if (TemplatePtr map = Assets::GetTemplate("Map/Map" + std::to_string(n))) {
    Instantiate(map);
  } else {
    Log::Error("No template for map " + std::to_string(n));
  }

  // Cut as the profile shows it, so the ranking finds the player under the same name.
  if (pc)
    pc->userName = Replay::PlayerName(
        LocalData::ShownName(PreferenceStore::GetString("UserName", LocalData::Defaults::userName)));
  // Taken only when empty: a director already in place keeps it.
  if (!gm) gm = this;

  // Both coordinates are drawn even without a chest template, so the rivals' later draws do not
  // shift.
  for (int i = 0; i < 3; ++i) {
    float x = Random::Range(-kChestRange, kChestRange);
    float z = Random::Range(-kChestRange, kChestRange);
    if (casePrefab) Instantiate(casePrefab, {x, 0.f, z}, Quat(1, 0, 0, 0));
  }

  if (LocalData::curMode == modes::kClassic) {
    GameRanking.emplace_back(pc ? pc->userName : LocalData::userName, 0);
    CreateAi();
  }
}

// Fills the first kRivalCount places of AIList with rivals and gives each a ranking row. AiName is
// first cut down to usable names and then used up, one name per rival. It returns early when the
// names run out, leaving the rivals made so far.
void GameManager::CreateAi() {
  if (!AIPrefab) {
    Log::Error("CreateAi: no rival template");
    return;
  }
  float height = TemplateLocalPosition(AIPrefab).y;
  // The ranking finds its rows by name: a rival must not share the player's name, nor another's.
  const std::string playerName = pc ? pc->userName : LocalData::userName;
  // Of names that read the same, the first in the list is kept.
  std::vector<std::string> names;
  for (const std::string& n : AiName) {
    if (SameName(n, playerName)) continue;
    if (std::any_of(names.begin(), names.end(), [&](const std::string& m) { return SameName(m, n); }))
      continue;
    names.push_back(n);
  }
  AiName = std::move(names);
  for (int i = 0; i < kRivalCount; ++i) {
    if (AiName.empty()) {
      Log::Error("CreateAi: the rival name list ran out");
      return;
    }
    // The upper bound is exclusive: with 5 names left, k is 0 to 4.
    int k = Random::Range(0, static_cast<int>(AiName.size()));
    float x = Random::Range(-kRivalRange, kRivalRange);
    float z = Random::Range(-kRivalRange, kRivalRange);
    GameObject* rival = Instantiate(AIPrefab, {x, height, z}, Quat(1, 0, 0, 0));
    // AIList has 19 places and the loop fills at most 7; the others stay empty, so readers must
    // test each entry.
    AIList[static_cast<size_t>(i)] = rival;
    AiController* ai = rival ? rival->GetComponent<AiController>() : nullptr;
    if (!ai) {
      Log::Error("CreateAi: the rival template has no AiController");
      return;
    }
    ai->interval = Random::Range(0.1f, 1.f);
    ai->userName = AiName[static_cast<size_t>(k)];
    // Erased after the copy above, so that no later rival can draw the same name.
    AiName.erase(AiName.begin() + k);
    GameRanking.emplace_back(ai->userName, ai->score);
    ai->RefreshScale();
  }
}

void GameManager::Update() {
  if (!start || gameOver) return;
  // The sort is stable: whirlpools with equal scores keep their present order and do not swap rows
  // from frame to frame.
  tw::StableSortSmall(GameRanking.begin(), GameRanking.end(),
                      [](const Ranking& a, const Ranking& b) { return a.score > b.score; });
}

void GameManager::GamePlay() {
  start = true;
  StartSequence(MatchClock());
}

// Runs one pass per second, with i as the seconds left; the field time is read once and not
// counted down. From 120 it shows 120 down to 1, and then 0 after GameOver. The time must be at
// least 1, since the last pass is what ends the match.
Sequence GameManager::MatchClock() {
  // Under reduced motion the 30-second notice appears without its pop and shows for one second.
  const bool calm = LocalData::settingsData.reducedMotion;
  for (int i = time; i > 0; --i) {
    if (MatchScreen* screen = ui.Get()) screen->ShowClock(i);
    Transform* notice = seconds30.Get();
    if (i == 30 && notice) {
      notice->gameObject->SetActive(true);
      if (calm) {
        notice->SetLocalScale(Vec3(1.f));
      } else {
        DoScale(notice, 1.f, 0.2f).SetEase(Ease::OutBack);
      }
    }
    // The calm notice comes at 30 and goes at 29; the animated one starts to shrink at 27, three
    // seconds after it came.
    if (calm && i == 29 && notice) notice->gameObject->SetActive(false);
    if (!calm && i == 27 && notice) {
      // The tween ends 0.2 seconds later, when the notice may be gone, so the callback holds a Ref
      // and tests it.
      Ref<GameObject> shown(notice->gameObject);
      DoScale(notice, 0.f, 0.2f).SetEase(Ease::OutBack).OnComplete([shown] {
        if (shown) shown->SetActive(false);
      });
    }
    // From 5 down i is a single digit, so "00:0" plus i reads "00:05" to "00:01".
    if (i <= 5) {
      if (Text* big = gameCountDownText.Get()) {
        big->gameObject->SetActive(true);
        big->SetText("00:0" + std::to_string(i));
      }
      if (AudioManager* am = AudioManager::instance.Get()) am->GetCountdownSound();
    }
    // Waiting before the end test gives the last "1" its full second on screen.
    co_await Wait(1.f);
    if (i <= 1) {
      GameOver();
      if (MatchScreen* screen = ui.Get()) screen->ShowClock(0);
      if (Text* big = gameCountDownText.Get()) big->gameObject->SetActive(false);
    }
  }
}

void GameManager::GameOver() {
  // The screen is told each step where it happens, between the director's own.
  MatchScreen* screen = ui.Get();
  if (screen) screen->HideDeath();
  // From here Update stops sorting, so the ranking stays fixed while the rows below are built over
  // several frames.
  gameOver = true;
  if (screen) screen->EndMatchNotices();
  if (GameObject* tips = speedTips.Get()) tips->SetActive(false);
  if (GameObject* tips = scaleTips.Get()) tips->SetActive(false);
  if (screen) screen->ShowResults();
  if (LocalData::curMode == modes::kClassic) {
    // One delayed call per row, 0.1 seconds apart: with eight whirlpools the last row comes after
    // 0.7 seconds. The calls carry no index; createRankList counts them in nowRank.
    for (size_t i = 0; i < GameRanking.size(); ++i)
      Invoke([this] { createRankList(); }, static_cast<float>(i) * kRowInterval);
    if (screen && DailyTideMatch()) {
      PayDailyTide(*screen);
    } else if (screen) {
      screen->OverGold();
    }
  } else if (LocalData::curMode == modes::kSingle) {
    if (screen && pc) screen->ShowFinalScore(pc->score);
    if (screen) screen->RewardAnimation();
  }
  Replay::MatchOver(*this);
}

// Finds the player's place by name in the sorted ranking, counting from 1; a rank of 0 means no
// row had that name.
void GameManager::PayDailyTide(MatchScreen& screen) {
  const std::string self = pc ? pc->userName : LocalData::userName;
  int rank = 0;
  for (size_t i = 0; i < GameRanking.size(); ++i)
    if (GameRanking[i].name == self) {
      rank = static_cast<int>(i) + 1;
      break;
    }
  const int score = pc ? pc->score : 0;
  // The day's record and the payout commit together.
  PreferenceStore::Transaction([&screen, score, rank] {
    // RecordMatch runs on each payout, and its answer decides the extra chest; OverGold follows
    // either way.
    if (DailyTide::RecordMatch(score, rank).firstOfDay) screen.GetCase();
    screen.OverGold();
  });
}

void GameManager::createRankList() {
  // Advances before any early return, so a row that cannot be built still uses up its place and
  // the later rows keep their right numbers.
  ++nowRank;
  if (nowRank < 1 || static_cast<size_t>(nowRank) > GameRanking.size()) {
    Log::Warn("createRankList: no ranking row " + std::to_string(nowRank));
    return;
  }
  const Ranking& r = GameRanking[static_cast<size_t>(nowRank - 1)];
  Transform* canvas = RankCanvas.Get();
  if (!RankPrefab || !canvas) return;
  GameObject* row = Instantiate(RankPrefab, canvas);
  if (!row) return;
  if (r.name == LocalData::userName)
    if (GameObject* active = row->Find("Active")) active->SetActive(true);
  // Returns null when the child or its Text is missing, so the results must be tested before use.
  auto setText = [row](const char* path, const std::string& s) -> Text* {
    GameObject* g = row->Find(path);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    if (t) t->SetText(s);
    return t;
  };
  Text* number = setText("Number", std::to_string(nowRank));
  Text* name = setText("Content/Text", r.name);
  Text* pts = setText("Content/Pts", ui ? ui->PointsText(r.score) : std::to_string(r.score) + "pts ");
  // The player's own row is bright: its name and points are written dark to stay readable.
  if (r.name == LocalData::userName)
    if (MatchScreen* screen = ui.Get()) screen->ShowOwnResultRow(name, pts);
  // Places 1 to 3 show a badge; from 4 on the plain number is switched on instead.
  if (nowRank <= 3) {
    GameObject* badge = row->Find("NumberImage");
    if (badge) {
      if (Image* img = badge->GetComponent<Image>())
        img->sprite = nowRank == 1 ? firstRankNum : nowRank == 2 ? secondRankNum : thirdRankNum;
      badge->SetActive(true);
    }
  } else if (number) {
    number->fontSize = 40;
    number->gameObject->SetActive(true);
  }
  // Fades the row from its present alpha to 1 in half a second. The lambdas hold a raw pointer, so
  // the tween is also given a Ref to the group.
  if (CanvasGroup* group = row->GetComponent<CanvasGroup>()) {
    Ref<Object> alive(group);
    To(alive, std::function<float()>([group] { return group->alpha; }),
       std::function<void(float)>([group](float a) { group->alpha = a; }), 1.f, 0.5f);
  }
}
