#pragma once
// The kinds of building on the island. Stored as its number in the save file; a model is found by
// the kind's name ("Build/Rocket_2").
#include <cstdint>
#include <string>

enum class BuildType : int32_t { Hamburger = 0, Rocket = 1, Bank = 2, Cafe = 3, Building = 4, DrinkShop = 5 };

inline constexpr int kBuildTypeCount = 6;

// A kind's name, or "" for a number that is no kind.
const char* BuildTypeName(BuildType type);
// A known kind's number.
bool IsKnownBuildType(int32_t value);
// The kind whose name equals `name`, ignoring letter case; false when none does.
bool ParseBuildType(const std::string& name, BuildType& out);
