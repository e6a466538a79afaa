/*
 * Draws the daily tide card and starts its match. BuildDailyTideCard lays out the words and the
 * chart, attaches the component and links its texts and bars. From then on Refresh redraws
 * everything from the DailyTide record, whether a language change, a new date or a script asks for
 * it. A tap goes through PlayTide, which marks the match as a tide before HomeManager loads it.
 * The static card reference is how the button and the script values reach the live card.
 */
#include "home/DailyTideCard.h"

#include <algorithm>
#include <sstream>

#include "home/HomeManager.h"
#include "home/RightToLeftMirror.h"
#include "platform/app/ScriptValues.h"
#include "platform/device/LocalDate.h"
#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "profile/GameModes.h"
#include "services/LanguageItem.h"
#include "services/UiBuild.h"

using namespace tw;
using namespace ui;

tw::Ref<DailyTideCard> DailyTideCard::card;

namespace {

// Between the whirlpool and the Classic button, in canvas units from the bottom edge.
constexpr float kCardY = 682.f;
constexpr Vec2 kCardSize{900.f, 240.f};
constexpr float kCardMargin = 40.f;  // from each side edge on a narrow screen
constexpr float kTextShare = 0.52f;  // of the card's width, the rest is the chart
constexpr float kChartHeight = 150.f;
constexpr float kBarGap = 0.3f;     // of a bar's slot
constexpr float kBarLeast = 0.06f;  // share of a bar for a day played with score 0, or not played
constexpr Color kCardFace{0.02f, 0.12f, 0.3f, 0.82f};
constexpr Color kBarPlayed{0.35f, 0.78f, 0.95f, 1.f};
constexpr Color kBarToday{1.f, 0.78f, 0.2f, 1.f};
constexpr Color kBarEmpty{1.f, 1.f, 1.f, 0.18f};
constexpr Color kTitleInk{1.f, 0.86f, 0.35f, 1.f};

// Fills the first {n} of a phrase: "Best {n}" with "120" becomes "Best 120". A phrase without the
// mark comes back unchanged.
std::string WithNumber(const std::string& key, const std::string& n) {
  std::string s = Localization::Get(key);
  const size_t at = s.find("{n}");
  if (at != std::string::npos) s.replace(at, 3, n);
  return s;
}

}  // namespace

void AddDailyTidePhrases() {
  static bool added = false;
  if (added) return;
  added = true;
  // The texts in a row follow the order of .languages, so a language added there needs a text at
  // the same place in each row.
  static const PhraseTable table = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {
          {"daily.title", {"Daily tide", "每日潮汐", "المدّ اليومي", "每日潮汐"}},
          {"daily.new", {"Today's sea awaits", "今日之海等你来", "بحر اليوم بانتظارك", "今日之海等你來"}},
          {"daily.best", {"Best {n}", "最佳 {n}", "الأفضل {n}", "最佳 {n}"}},
          {"daily.rank", {"Rank {n}", "第{n}名", "المرتبة {n}", "第{n}名"}},
          {"daily.streak", {"Days in a row: {n}", "连续天数：{n}", "أيام متتالية: {n}", "連續天數：{n}"}},
      }};
  Localization::AddPhrases(table);
}

void DailyTideCard::Awake() {
  // Nothing here needs a per-frame call: redraws come from the listener, the date watch and the
  // date setter.
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
  // Home's set-up: whatever the last match was, the next starts as an ordinary one.
  DailyTide::EndMatch();
  if (!card) card = this;
  // The best and streak lines are put together in Refresh, so a language change has to run it
  // again; the title follows the language through its LanguageItem.
  _listener = Localization::AddListener([this] { Refresh(); });
  Refresh();
  StartSequence(WatchTheDate());
}

Sequence DailyTideCard::WatchTheDate() {
  constexpr float kLook = 5.f;  // seconds between looks at the clock
  for (;;) {
    co_await WaitRealtime(kLook);
    // Compares for a difference, not for a later day, so a clock set back also redraws the card.
    // Refresh stores the day it drew, which ends the mismatch.
    if (LocalDate::Today() != _shownDay) Refresh();
  }
}

void DailyTideCard::OnDestroy() {
  // 0 stands for no listener; clearing the id afterwards keeps a second call from removing it
  // twice.
  if (_listener != 0) Localization::RemoveListener(_listener);
  _listener = 0;
}

void DailyTideCard::PlayTide() {
  HomeManager* hm = HomeManager::hg.Get();
  if (!hm) {
    Log::Warn("DailyTideCard: no home screen to start the tide from");
    return;
  }
  // Checked before StartMatch: StartGameButton ignores a tap during a load, and the match already
  // loading must not be turned into a tide.
  if (hm->IsLoading()) return;
  // The day is taken now: a tide started before midnight stays that day's.
  DailyTide::StartMatch(LocalDate::Today());
  hm->StartGameButton(modes::kClassic);
}

// Finds the highest score in the stored history, then divides each charted day's best by it. With
// a top score of 200, a day of 50 gives 0.25 and a day without a record gives the least share,
// 0.06.
std::array<float, DailyTide::kHistoryDays> DailyTideCard::BarShares() const {
  std::array<float, DailyTide::kHistoryDays> shares{};
  const DailyRecord& r = DailyTide::Record();
  const int32_t today = LocalDate::Today();
  // The chart ends today, or on the last day played when the clock reads earlier.
  const int32_t end = std::max(today, r.last);
  int32_t most = 0;
  for (const DailyDay& d : r.history) most = std::max(most, d.score);
  for (int i = 0; i < DailyTide::kHistoryDays; ++i) {
    // Index 0 is the oldest day. With 14 days and end at day 100, index 0 is day 87 and index 13
    // is day 100.
    const DailyDay* d = DailyTide::Best(r, end - (DailyTide::kHistoryDays - 1) + i);
    // The test on most avoids dividing by zero when the history is empty or holds only zero
    // scores.
    const float share = d && most > 0 ? static_cast<float>(d->score) / static_cast<float>(most) : 0.f;
    shares[static_cast<size_t>(i)] = std::max(share, kBarLeast);
  }
  return shares;
}

void DailyTideCard::Refresh() {
  const DailyRecord& r = DailyTide::Record();
  const int32_t today = LocalDate::Today();
  _shownDay = today;
  const DailyDay* best = DailyTide::Best(r, today);
  if (Text* t = bestText.Get())
    t->SetText(best ? WithNumber("daily.best", std::to_string(best->score)) + " · " +
                          WithNumber("daily.rank", std::to_string(best->rank))
                    : Localization::Get("daily.new"));
  if (Text* t = streakText.Get())
    t->SetText(WithNumber("daily.streak", std::to_string(DailyTide::LiveStreak(r, today))));
  const auto shares = BarShares();
  // Must be worked out as in BarShares, or the colours would belong to other days than the
  // heights.
  const int32_t end = std::max(today, r.last);
  for (size_t i = 0; i < bars.size(); ++i) {
    Image* bar = bars[i].Get();
    if (!bar) continue;
    const int32_t day = end - (DailyTide::kHistoryDays - 1) + static_cast<int32_t>(i);
    const bool played = DailyTide::Best(r, day) != nullptr;
    // A day with score 0 and a day not played have the same height, so only the colour tells them
    // apart.
    bar->color = !played ? kBarEmpty : day == today ? kBarToday : kBarPlayed;
    // Only the height changes; the width set when the bar was built is kept. A share of 0.25 gives
    // 37.5 units.
    bar->transform->SetSizeDelta({bar->transform->Rect().sizeDelta.x, kChartHeight * shares[i]});
  }
}

void BuildDailyTideCard(Transform& homeCanvas, float canvasWidth) {
  AddDailyTidePhrases();
  // Canvases narrower than 980 units shrink the card: at 900 it is 820 wide, which leaves 40 on
  // each side.
  const float width = std::min(kCardSize.x, canvasWidth - 2.f * kCardMargin);
  GameObject* root = Node("DailyTide", &homeCanvas, kBottom, {0.f, kCardY}, {width, kCardSize.y});
  Picture(root, "UI/PanelDark", kCardFace, true);
  MakeButton(root, [] {
    if (DailyTideCard* c = DailyTideCard::card.Get()) c->PlayTide();
  });

  // Words on one side, the chart on the other; a right-to-left language swaps them.
  const float textWidth = width * kTextShare;
  GameObject* words = Node("Words", &root->transform, {0.f, 0.5f}, {textWidth * 0.5f + 24.f, 0.f},
                           {textWidth, kCardSize.y - 12.f});
  RightToLeftMirror::Attach(words);
  // The title's 96 units and the two 66-unit lines below it add up to 228, exactly the height of
  // the words box.
  GameObject* title = Node("Title", &words->transform, {0.5f, 1.f}, {0.f, -48.f}, {textWidth, 96.f});
  Text* titleText = Label(title, "", 38, kTitleInk, TextAnchor::MiddleLeft);
  LanguageItem::Attach(titleText, "daily.title");
  RightToLeftMirror::Attach(title);
  GameObject* best = Node("Best", &words->transform, {0.5f, 0.f}, {0.f, 99.f}, {textWidth, 66.f});
  Text* bestText = Label(best, "", 26, kWhite, TextAnchor::MiddleLeft);
  GameObject* streak = Node("Streak", &words->transform, {0.5f, 0.f}, {0.f, 33.f}, {textWidth, 66.f});
  Text* streakText = Label(streak, "", 26, kWhite, TextAnchor::MiddleLeft);
  for (Text* t : {titleText, bestText, streakText}) {
    t->wrap = false;
    t->ellipsis = true;
  }

  // The 72 units are three gaps of 24: before the words, between words and chart, and after the
  // chart. A card 900 wide has 468 for the words and 360 for the chart.
  const float chartWidth = width - textWidth - 72.f;
  GameObject* chart = Node("Chart", &root->transform, {1.f, 0.5f}, {-chartWidth * 0.5f - 24.f, 0.f},
                           {chartWidth, kChartHeight});
  RightToLeftMirror::Attach(chart);
  auto* c = root->AddComponent<DailyTideCard>();
  c->bestText = bestText;
  c->streakText = streakText;
  const float slot = chartWidth / DailyTide::kHistoryDays;
  for (int i = 0; i < DailyTide::kHistoryDays; ++i) {
    // Bars stand on the chart's floor; in a right-to-left language the newest day is leftmost.
    GameObject* bar = Node("Bar" + std::to_string(i + 1), &chart->transform, {0.f, 0.f},
                           {slot * (static_cast<float>(i) + 0.5f), 0.f}, {slot * (1.f - kBarGap), 0.f});
    // The pivot at the bottom edge makes a bar grow upwards when Refresh changes its height.
    bar->transform.SetPivot({0.5f, 0.f});
    c->bars[static_cast<size_t>(i)] = Plain(bar, kBarEmpty, false);
    RightToLeftMirror::Attach(bar);
  }
  // The texts and bars are linked only after AddComponent returns, so a Refresh that ran inside it
  // had nothing to fill. This one draws the record.
  c->Refresh();
}

void RegisterDailyTideValues() {
  ScriptValues::Register("daily", [] { return DailyTide::Describe(LocalDate::Today()); });
  // The chart's bars in hundredths of the tallest, oldest first.
  ScriptValues::Register("daily.chart", [] {
    DailyTideCard* c = DailyTideCard::card.Get();
    if (!c) return std::string("none");
    std::ostringstream o;
    // Adding 0.5 before the cut rounds to the nearest whole number: 0.25 prints as 25 and the
    // least share as 6.
    for (float s : c->BarShares()) o << static_cast<int>(s * 100.f + 0.5f) << " ";
    return o.str();
  });
  // A clock moved on (or back) while the game runs.
  ScriptValues::RegisterCheckedSetter("date", [](const std::string& v, std::string* why) {
    int32_t day = 0;
    // A text that does not parse leaves the date as it was and gives the reason through why.
    if (!LocalDate::Parse(v, day)) {
      *why = "the date is a calendar day as YYYY-MM-DD, not '" + v + "'";
      return false;
    }
    LocalDate::SetStandIn(day);
    if (DailyTideCard* c = DailyTideCard::card.Get()) c->Refresh();
    return true;
  });
}
