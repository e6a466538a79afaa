#pragma once
// The kinds of building on the island, made from their one table (island/content/BuildKinds.h).
// Stored as its number in the save file; a model is found by the kind's name ("Build/Rocket_2").
#include <cstdint>
#include <iterator>
#include <string>

#include "island/content/BuildKinds.h"

enum class BuildType : int32_t {
#define TW_BUILD_KIND_ENUMERATOR(name) name,
  TW_BUILD_KINDS(TW_BUILD_KIND_ENUMERATOR)
#undef TW_BUILD_KIND_ENUMERATOR
};

// Every kind's name, index = its number.
inline constexpr const char* kBuildTypeNames[] = {
#define TW_BUILD_KIND_NAME(name) #name,
    TW_BUILD_KINDS(TW_BUILD_KIND_NAME)
#undef TW_BUILD_KIND_NAME
};

inline constexpr int kBuildTypeCount = static_cast<int>(std::size(kBuildTypeNames));

// A kind's name, or "" for a number that is no kind.
const char* BuildTypeName(BuildType type);
// A known kind's number.
bool IsKnownBuildType(int32_t value);
// The kind whose name equals `name`, ignoring letter case; false when none does.
bool ParseBuildType(const std::string& name, BuildType& out);
