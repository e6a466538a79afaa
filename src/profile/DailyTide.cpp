/*
 * Keeps one daily record in memory, turns it into JSON text and back, and updates it when a tide
 * ends. Load fills the record from the store, StartMatch fixes the day, and RecordMatch hands that
 * day and the result to Apply, writing the JSON only if Apply accepted it. StartMatch has to come
 * before RecordMatch, which takes its day from there and not from the clock. Apply, LiveStreak and
 * Best work on the record passed to them, so they need neither the store nor the shared state.
 */
#include "profile/DailyTide.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/LocalDate.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"

using tw::LocalDate;

namespace {

constexpr const char* kKey = "DailyTide";
constexpr const char* kDamagedKey = "DailyTide.damaged";
constexpr int32_t kRankMost = 1000;  // far past any ranking's length

DailyRecord g_record;
bool g_inMatch = false;
int32_t g_matchDay = 0;

}  // namespace

std::string DailyRecord::ToJson() const {
  nlohmann::ordered_json j;
  j["last"] = last >= 0 ? LocalDate::Format(last) : std::string();
  j["streak"] = streak;
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  // Three values in braces become a JSON array, here [date, score, rank]; FromJson reads them back
  // by position, so the order must match on both sides.
  for (const DailyDay& d : history) days.push_back({LocalDate::Format(d.day), d.score, d.rank});
  j["days"] = days;
  return j.dump();
}

DailyRecord DailyRecord::FromJson(const std::string& text, bool* ok) {
  DailyRecord r;
  bool good = true;
  // With exceptions off, malformed text gives a discarded value; it is no object, so the shape
  // check below refuses it.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  auto day = [](const nlohmann::json& v, int32_t& out) {
    return v.is_string() && LocalDate::Parse(v.get<std::string>(), out);
  };
  auto whole = [](const nlohmann::json& v, int32_t lo, int32_t hi, int32_t& out) {
    if (!v.is_number_integer()) return false;
    // Compared as 64-bit before narrowing, so 5000000000 is refused and can't wrap into a
    // plausible small number.
    const int64_t n = v.get<int64_t>();
    if (n < lo || n > hi) return false;
    out = static_cast<int32_t>(n);
    return true;
  };
  const bool shaped = j.is_object() && j.contains("last") && j.contains("streak") && j.contains("days") &&
                      j["days"].is_array();
  // The last day has to be read first because every entry below is measured against it; without a
  // sound day and streak the whole record is given up.
  if (!shaped || !day(j["last"], r.last) || !whole(j["streak"], 1, DailyTide::kStreakMost, r.streak)) {
    if (ok) *ok = false;
    return DailyRecord{};
  }
  for (const nlohmann::json& e : j["days"]) {
    DailyDay d;
    const bool read = e.is_array() && e.size() == 3 && day(e[0], d.day) &&
                      whole(e[1], 0, std::numeric_limits<int32_t>::max(), d.score) &&
                      whole(e[2], 1, kRankMost, d.rank);
    // Days in order, none after the last day played and none older than the chart keeps.
    if (!read || d.day > r.last || d.day <= r.last - DailyTide::kHistoryDays ||
        (!r.history.empty() && d.day <= r.history.back().day)) {
      // A bad entry costs only itself. With the last day 100 and 14 days kept, day 87 stays and
      // day 86 goes, the same window that Apply keeps; a repeated day goes too, as days must
      // strictly rise.
      good = false;
      continue;
    }
    r.history.push_back(d);
  }
  if (ok) *ok = good;
  return r;
}

uint64_t DailyTide::Seed(int32_t day) {
  // FNV-1a over the date's text, then a 64-bit finaliser so that neighbouring days lie far apart.
  uint64_t h = 14695981039346656037ull;
  // The seed hangs on the exact characters of the date, so a change to the text format or to any
  // constant here gives every day another sea.
  for (char c : LocalDate::Format(day)) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  // Each step of the finaliser can be undone, so two different hashes never end in the same seed.
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  h ^= h >> 31;
  return h;
}

const DailyRecord& DailyTide::Record() {
  return g_record;
}

void DailyTide::Load() {
  // Emptied first, so that a store without the key doesn't leave an earlier record in memory.
  g_record = DailyRecord{};
  if (!tw::PreferenceStore::HasKey(kKey)) return;
  const std::string text = tw::PreferenceStore::GetString(kKey, "");
  bool ok = true;
  g_record = DailyRecord::FromJson(text, &ok);
  if (!ok) {
    constexpr size_t kShown = 80;
    std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    // The text as it was stays beside the record, which the next tide writes over.
    tw::PreferenceStore::SetString(kDamagedKey, text);
    tw::Log::Warn("Profile: stored \"DailyTide\" is not a daily record in full (" + shown + "); kept " +
                  std::to_string(g_record.history.size()) + " days of it, the text under \"" + kDamagedKey +
                  "\"");
  }
}

// Clears memory only; the stored text stays and a later Load brings it back.
void DailyTide::Reset() {
  g_record = DailyRecord{};
  g_inMatch = false;
  g_matchDay = 0;
}

void DailyTide::StartMatch(int32_t day) {
  g_inMatch = true;
  g_matchDay = day;
}

void DailyTide::EndMatch() {
  // The day is left as it was, so MatchDay means something only while InMatch is true.
  g_inMatch = false;
}

bool DailyTide::InMatch() {
  return g_inMatch;
}

int32_t DailyTide::MatchDay() {
  return g_matchDay;
}

DailyTide::Outcome DailyTide::Apply(DailyRecord& r, int32_t day, int32_t score, int32_t rank) {
  Outcome out;
  // The same day passes, so a tide can be replayed; a record with no tide yet takes any day.
  if (r.last >= 0 && day < r.last) return out;
  out.stored = true;
  out.firstOfDay = r.last != day;
  if (out.firstOfDay) {
    // With last 100 and streak 4, day 101 gives 5 and day 103 gives 1. This has to run before
    // `last` moves on; a second tide on the same day skips it.
    r.streak = r.last >= 0 && day == r.last + 1 ? std::min(r.streak + 1, kStreakMost) : 1;
    r.last = day;
  }
  // The same limits that FromJson accepts, so an entry written here is not dropped at the next
  // load.
  score = std::max(score, 0);
  rank = std::clamp(rank, 1, kRankMost);
  auto it =
      std::find_if(r.history.begin(), r.history.end(), [day](const DailyDay& d) { return d.day == day; });
  if (it == r.history.end()) {
    // Appending keeps the days in order, since earlier days were refused above.
    r.history.push_back({day, score, rank});
  } else {
    // Score and rank are kept apart: tides of 310 at rank 2 and 290 at rank 1 leave 310 with rank
    // 1.
    it->score = std::max(it->score, score);
    it->rank = std::min(it->rank, rank);
  }
  // With last 114 the oldest day kept is 101, which makes 14 days counting both ends.
  const int32_t oldest = r.last - kHistoryDays + 1;
  r.history.erase(std::remove_if(r.history.begin(), r.history.end(),
                                 [oldest](const DailyDay& d) { return d.day < oldest; }),
                  r.history.end());
  return out;
}

DailyTide::Outcome DailyTide::RecordMatch(int32_t score, int32_t rank) {
  const int32_t day = g_matchDay;
  Outcome out = Apply(g_record, day, score, rank);
  if (!out.stored) {
    tw::Log::Warn("Daily tide: " + LocalDate::Format(day) + " lies before the last tide played (" +
                  LocalDate::Format(g_record.last) + "); the record stays as it is");
    return out;
  }
  tw::PreferenceStore::SetString(kKey, g_record.ToJson());
  return out;
}

int32_t DailyTide::LiveStreak(const DailyRecord& r, int32_t today) {
  // With last 100, today 100 or 101 gives the stored streak and 102 gives 0. The stored number
  // itself stays until Apply starts it again.
  if (r.last < 0 || today > r.last + 1) return 0;
  return r.streak;
}

const DailyDay* DailyTide::Best(const DailyRecord& r, int32_t day) {
  // The result points into the record's history, so it holds only until that history changes.
  for (const DailyDay& d : r.history)
    if (d.day == day) return &d;
  return nullptr;
}

// Prints both the live streak and the stored one, which differ once a day is missed; rank=0 means
// no tide that day, as real ranks start at 1.
std::string DailyTide::Describe(int32_t today) {
  std::ostringstream o;
  const DailyDay* best = Best(g_record, today);
  o << "date=" << LocalDate::Format(today) << " seed=" << Seed(today) << " best=" << (best ? best->score : 0)
    << " rank=" << (best ? best->rank : 0) << " streak=" << LiveStreak(g_record, today)
    << " last=" << (g_record.last >= 0 ? LocalDate::Format(g_record.last) : std::string("none"))
    << " stored-streak=" << g_record.streak << " history=";
  for (size_t i = 0; i < g_record.history.size(); ++i)
    o << (i ? "," : "") << LocalDate::Format(g_record.history[i].day) << ":" << g_record.history[i].score
      << "#" << g_record.history[i].rank;
  if (g_record.history.empty()) o << "none";
  o << " tide=" << (g_inMatch ? LocalDate::Format(g_matchDay) : std::string("none"));
  return o.str();
}
