#pragma once
// Runs fn in a forked child without the rights of an administrator, so that file permissions and
// resource limits bind as they do on a player's phone, and returns what fn reported. `shared` is
// handed to the child's user first (when the tests run as root) so the child may change it.
// Returns "child did not finish" when the child died or hung.
#include <filesystem>
#include <functional>
#include <string>

std::string RunUnprivileged(const std::filesystem::path& shared, const std::function<std::string()>& fn);
