#pragma once
// Whole-file reads and crash-safe whole-file writes, and what is done about things at a stored path
// that are not the file the game keeps there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tw {

// Writes bytes to a temporary file in the same folder, syncs it, renames it over path and syncs the
// folder: after a crash the file holds either the old bytes or the new ones. On failure the old file is
// left as it was, the temporary file is removed, a line is logged and false returned. A link at path
// is replaced, never written through. `durable` false skips the syncs, for files that can be made
// again (a cut-short one must then be told apart by its reader).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool durable = true);

// A seam for fault tests: when set, it is called before each file call WriteFileAtomic makes, with the
// call's name; a nonzero result fails that call with that errno value. Unset in the game.
using FileCallProbe = int (*)(const char* call);
void SetFileCallProbe(FileCallProbe probe);

// Reads the whole file into out. An absent file returns false quietly (a first run); other failures are
// logged. out is changed only on success. Only a regular file is read: a link is not followed and a
// pipe is not waited on.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

// A bounded read of a regular file: opened without following a link and without waiting on a pipe,
// then checked to be a regular file, and read only when it holds at most maxBytes (`prefix` reads
// just the first maxBytes of any size). Nothing is logged; *why says what was wrong.
enum class FileRead { Read, Absent, NotRegular, TooLarge, Failed };
FileRead ReadRegularFile(const std::filesystem::path& path, uintmax_t maxBytes, std::string& out,
                         std::string* why = nullptr, bool prefix = false);

// Moves path (a link itself, never what it points to) to "<path><suffix>", or "<path><suffix>.1",
// ".2" ... whichever is free first, so that every copy is kept. Returns the new name, or empty with ec
// set.
std::string MoveAsideNumbered(const std::filesystem::path& path, const std::string& suffix,
                              std::error_code& ec);

// What stands at a path in words ("a link", "a pipe", "a folder", ...), for log lines.
const char* FileKindName(std::filesystem::file_type type);

// Anything at path that is not a regular file (a folder where `folder` is true) is moved aside as
// "<path>.bad" (numbered, never over an earlier one) with one log line:
// "<owner>: <path> is a link, not <role>; moved aside as <name>". Links are never followed. True when
// the path is now free or holds what it should; false (logged) when the thing could not be moved.
bool MoveAsideUnlessRegular(const std::filesystem::path& path, const std::string& owner,
                            const std::string& role, bool folder = false);

// Removes the temporary files WriteFileAtomic leaves in `folder` when the app is killed mid-write:
// regular files named ".<name>.tmp-XXXXXX" not changed for a minute (a younger one may be another
// copy of the game's write in progress). Logs one line when it removed any; returns how many.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace tw
