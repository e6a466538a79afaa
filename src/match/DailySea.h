#pragma once
// What a match's sea holds at set-up, for checks that two daily tides of one day meet the same sea:
// the map, the rivals' names and a digest of the objects' layout (script value "sea").
#include <string>

namespace daily_sea {

// "map=3 rivals=A,B,... objects=253 layout=9f0c..." of the running match, or "none". Objects move
// once the match starts: read it during the start countdown.
std::string Describe();
void RegisterValues();

}  // namespace daily_sea
