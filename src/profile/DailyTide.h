#pragma once
// The daily tide: one Classic match a day whose sea (map, rivals, objects, chests) comes from the
// date alone, so every player meets the same sea on the same day. Its record (the days' bests, the
// days played in a row) is kept in the store under "DailyTide" and written with the match's payout.
#include <cstdint>
#include <string>
#include <vector>

// One day's best tide.
struct DailyDay {
  int32_t day = 0;    // days since 1970-01-01
  int32_t score = 0;  // the best score of the day
  int32_t rank = 0;   // the best rank of the day (1 is first)
  bool operator==(const DailyDay&) const = default;
};

struct DailyRecord {
  int32_t last = -1;              // the last day a tide was played; -1 before the first
  int32_t streak = 0;             // days played in a row up to `last`
  std::vector<DailyDay> history;  // oldest first, days within kHistoryDays up to `last`

  // Compact JSON, dates as "YYYY-MM-DD": {"last":"2027-01-02","streak":2,"days":[["2027-01-01",310,2],...]}.
  std::string ToJson() const;
  // Text that is not such a record sets *ok to false and gives an empty record; entries that make
  // no sense (a day after `last`, a rank below 1) are dropped, also with *ok false.
  static DailyRecord FromJson(const std::string& text, bool* ok);
};

class DailyTide {
 public:
  static constexpr int kHistoryDays = 14;
  static constexpr int32_t kStreakMost = 1000000;

  // What a finished tide did to the record.
  struct Outcome {
    bool stored = false;      // false: the day lies before the last day played (a clock set back)
    bool firstOfDay = false;  // the first tide of its day: it earns one reward chest more
  };

  // The seed of a day's sea: a stable hash of its "YYYY-MM-DD" text.
  static uint64_t Seed(int32_t day);

  // The record in memory, loaded by LocalData::GameInit.
  static const DailyRecord& Record();
  static void Load();
  static void Reset();  // tests

  // The next match is the tide of `day` (the home screen's entry); it stays that day's tide
  // whenever the match ends. Home's set-up ends it.
  static void StartMatch(int32_t day);
  static void EndMatch();
  static bool InMatch();
  static int32_t MatchDay();

  // The rules, on a record: a day before `last` changes nothing; the first tide of a later day
  // moves `last` on and continues the streak (or starts it again after a day missed); every tide
  // of the day keeps the best score and the best rank.
  static Outcome Apply(DailyRecord& record, int32_t day, int32_t score, int32_t rank);
  // Applies the current match's result (its day from StartMatch) and writes the record; call it
  // inside the payout's transaction.
  static Outcome RecordMatch(int32_t score, int32_t rank);

  // Days in a row as of `today`: the stored streak while its last day is today or yesterday, else 0.
  static int32_t LiveStreak(const DailyRecord& record, int32_t today);
  // The day's entry, or null.
  static const DailyDay* Best(const DailyRecord& record, int32_t day);
  // What "value daily" prints.
  static std::string Describe(int32_t today);
};
