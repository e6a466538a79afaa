#pragma once
// The app's scene names, defined once.
namespace scenes {
inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kHome = "Home";
inline constexpr const char* kMain = "Main";    // the match
inline constexpr const char* kBuild = "Build";  // the island
}  // namespace scenes
