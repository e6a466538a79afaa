#pragma once
// What a plot's model offers when tapped: an empty plot is built on, a building below its top level
// is raised, a building at its top shows the top-level panel. Never saved.
#include <cstdint>

enum class BuildStatus : int32_t { Create = 0, Upgrade = 1, Max = 2 };
