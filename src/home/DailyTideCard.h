#pragma once
// Home's "Daily tide" card: starts the day's tide (one Classic match whose sea comes from the date)
// and shows the day's best, the days played in a row and the last 14 days' bests as bars.
#include <array>

#include "platform/core/Engine.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/DailyTide.h"

class DailyTideCard : public tw::Behaviour {
 public:
  static tw::Ref<DailyTideCard> card;  // the live card, for scripts

  tw::Ref<tw::Text> bestText, streakText;
  std::array<tw::Ref<tw::Image>, DailyTide::kHistoryDays> bars{};  // oldest first

  // The card's tap: the next match is today's tide.
  void PlayTide();
  // Shows the record as of today (the device's date, or its stand-in).
  void Refresh();
  // Bar heights as shares of the tallest, oldest first (what the chart draws).
  std::array<float, DailyTide::kHistoryDays> BarShares() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // A home screen left open past midnight shows the new day.
  tw::Sequence WatchTheDate();
  int _listener = 0;
  int32_t _shownDay = 0;
};

// Builds the card under the home canvas, above the mode buttons.
void BuildDailyTideCard(tw::Transform& homeCanvas, float canvasWidth);
void AddDailyTidePhrases();
// Script values "daily" and "daily.chart", and "set date YYYY-MM-DD".
void RegisterDailyTideValues();
