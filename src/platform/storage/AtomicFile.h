#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// Writes bytes to a temporary file in the same folder, syncs it, renames it over path and syncs the
// folder: after a crash the file holds either the old bytes or the new ones. On failure the old file is
// left as it was, the temporary file is removed, a line is logged and false returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// A seam for fault tests: when set, it is called before each file call WriteFileAtomic makes, with the
// call's name; a nonzero result fails that call with that errno value. Unset in the game.
using FileCallProbe = int (*)(const char* call);
void SetFileCallProbe(FileCallProbe probe);

// Reads the whole file into out. An absent file returns false quietly (a first run); other failures are
// logged. out is changed only on success.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace tw
