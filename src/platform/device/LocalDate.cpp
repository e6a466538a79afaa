#include "platform/device/LocalDate.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace tw {

namespace {

std::optional<int32_t> g_standIn;

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known era-based conversion).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the previous year: 1970-01-01 becomes year
  // 1969, day 306, and comes out as day 0.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 first to round down; yoe
  // then stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula above: day 31 of the March-based year gives mp 1, which is April,
  // and d 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool LeapYear(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool LocalDate::Parse(const std::string& text, int32_t& day) {
  // The fixed length makes every index used below valid.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  auto digits = [&text](size_t from, size_t count, unsigned& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
  };
  unsigned y = 0, m = 0, d = 0;
  if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return false;
  if (y < static_cast<unsigned>(kFirstYear) || y > static_cast<unsigned>(kLastYear)) return false;
  // The month is tested first, since DaysInMonth indexes its table with it.
  if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
  // `day` is written only here, so a failed parse leaves the caller's value alone.
  day = static_cast<int32_t>(DaysFromCivil(y, m, d));
  return true;
}

std::string LocalDate::Format(int32_t day) {
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(day, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  return buf;
}

int32_t LocalDate::Today() {
  if (g_standIn) return *g_standIn;
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0. Only the local calendar date is used, so the
  // result changes at local midnight.
  return static_cast<int32_t>(DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                            static_cast<unsigned>(local.tm_mday)));
}

void LocalDate::SetStandIn(int32_t day) {
  g_standIn = day;
}

void LocalDate::ClearStandIn() {
  g_standIn.reset();
}

}  // namespace tw
