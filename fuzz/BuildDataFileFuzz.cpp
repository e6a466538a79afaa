// Feeds arbitrary bytes to the island save-file reader. Whatever it accepts must write back to a
// file that reads to the same data set, and whatever it refuses must leave the data set whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "island/BuildDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  BuildData d;
  d.buildingData = {{.id = 1, .level = 1, .buildType = 0, .maxLevel = 3}};
  d.buildPrice = {300, 800, 2000};
  const BuildData before = d;
  std::string error;
  if (!BuildDataFile::Decode(bytes, d, error)) {
    if (!(d == before) || error.empty()) std::abort();
    return 0;
  }
  BuildData again = before;
  if (!BuildDataFile::Decode(BuildDataFile::Encode(d), again, error) || !(again == d)) std::abort();
  return 0;
}
