#pragma once
// The device's local date, as whole days since 1970-01-01, and its "YYYY-MM-DD" text. A run can
// stand in another date for the device's (--date, or a script), so that daily play can be tried
// on any day.
#include <cstdint>
#include <string>

namespace tw {

class LocalDate {
 public:
  // The years a date may have: wide enough for any device clock, narrow enough for 32-bit days.
  static constexpr int kFirstYear = 1970;
  static constexpr int kLastYear = 9999;

  // Reads exactly "YYYY-MM-DD" (a real calendar day in kFirstYear to kLastYear); false otherwise.
  static bool Parse(const std::string& text, int32_t& day);
  static std::string Format(int32_t day);

  // Today on the device's clock in its local time zone, or the stand-in while one is set.
  static int32_t Today();
  static void SetStandIn(int32_t day);
  static void ClearStandIn();
};

}  // namespace tw
