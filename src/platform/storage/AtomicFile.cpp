/*
 * Replaces files in one step, reads regular files within a size limit, and clears away what does
 * not belong at a stored path. A write goes to a temporary file beside the target and reaches the
 * real name only by a rename, once every earlier step has worked. Reads open first and then check
 * the opened descriptor, so the check and the bytes concern the same file. Things in the way are
 * renamed to a free name, and temporary files left by a killed write are found again by their name
 * pattern.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/device/Log.h"

namespace tw {
namespace {

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// One write call may take only part of the bytes, so this goes on from where the last one stopped.
// On false some bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal arrived before anything was written; the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

FileCallProbe probe = nullptr;

// False, with errno set, when the probe fails the call.
bool Allowed(const char* call) {
  if (!probe) return true;
  int err = probe(call);
  if (err == 0) return true;
  // Callers report failures through errno, so an injected error reads in the log just like a real
  // one.
  errno = err;
  return false;
}

int CloseKeepErrno(int fd) {
  int saved = errno;
  int rc = ::close(fd);
  errno = saved;
  return rc;
}

}  // namespace

void SetFileCallProbe(FileCallProbe p) {
  probe = p;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool durable) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  if (path.filename().empty()) {
    Log::Error("Cannot write " + path.string() + ": no file name");
    return false;
  }
  // A hidden temporary name in the target's own folder, so that the rename stays on one file system.
  std::string pattern = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp replaces the six X characters in place, so it needs a writable buffer ending in a
  // zero byte; afterwards the buffer holds the real temporary name.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = Allowed("mkstemp") ? ::mkostemp(name.data(), O_CLOEXEC) : -1;
  if (fd < 0) {
    Log::Error("Cannot write " + path.string() + ": temporary file: " + ErrnoText(errno));
    return false;
  }
  const char* tmp = name.data();

  // Keep the old file's permissions; mkstemp makes the file private. A link's target is not looked at.
  struct stat old {};
  // The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. With
  // nothing, a link or a folder at path the new file gets 0644.
  mode_t mode = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0644;
  // Null while all goes well. The first call that fails puts its name here and the later steps are
  // skipped, so the rename is reached only with a complete file.
  const char* step = nullptr;
  if (!Allowed("fchmod") || ::fchmod(fd, mode) != 0) {
    step = "permissions";
  } else if (!Allowed("write") || !WriteAll(fd, bytes)) {
    step = "write";
  } else if (durable && (!Allowed("fsync") || ::fsync(fd) != 0)) {
    step = "sync";
  }
  // The close comes before the rename because it can still report a write error. Setting fd to -1
  // keeps the failure branch below from closing the descriptor a second time.
  if (step == nullptr) {
    const bool allowed = Allowed("close");
    int rc = ::close(fd);
    fd = -1;
    if (!allowed || rc != 0) step = "close";
  }
  if (step == nullptr && (!Allowed("rename") || ::rename(tmp, path.c_str()) != 0)) step = "rename";
  if (step != nullptr) {
    // Taken at once, since the clean-up calls below may overwrite errno before the log line is
    // built.
    int err = errno;
    if (fd >= 0) CloseKeepErrno(fd);
    ::unlink(tmp);
    Log::Error("Cannot write " + path.string() + " (" + step + "): " + ErrnoText(err) +
               "; the old file is unchanged");
    return false;
  }

  if (!durable) return true;
  // The rename is only durable once the folder entry is on disk.
  int dirFd = Allowed("open folder") ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  // Only a warning: the new bytes already stand under the real name, so returning false would
  // wrongly tell the caller that the old file is still there.
  if (dirFd < 0 || !Allowed("fsync folder") || ::fsync(dirFd) != 0) {
    Log::Warn("Wrote " + path.string() + " but could not sync its folder: " + ErrnoText(errno));
  }
  if (dirFd >= 0) ::close(dirFd);
  return true;
}

namespace {

// Opens path to read: never through a link (O_NOFOLLOW), never waiting for a pipe's writer
// (O_NONBLOCK), and keeps it only when it is a regular file.
FileRead OpenRegular(const std::filesystem::path& path, int& fd, struct stat& st, std::string& why) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return FileRead::Absent;
    // With O_NOFOLLOW, open gives ELOOP when the last part of the path is a link.
    if (err == ELOOP) {
      why = "a link";
      return FileRead::NotRegular;
    }
    why = ErrnoText(err);
    return FileRead::Failed;
  }
  if (::fstat(fd, &st) != 0) {
    why = ErrnoText(errno);
    ::close(fd);
    return FileRead::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "a folder" : S_ISFIFO(st.st_mode) ? "a pipe" : "not a regular file";
    ::close(fd);
    return FileRead::NotRegular;
  }
  // A regular file never blocks; reads are plain from here on.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return FileRead::Read;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, uintmax_t maxBytes, std::string& out,
                         std::string* why, bool prefix) {
  std::string problem;
  int fd = -1;
  struct stat st {};
  FileRead r = OpenRegular(path, fd, st, problem);
  if (r != FileRead::Read) {
    if (why) *why = problem;
    return r;
  }
  // Refuses early by the reported size, before anything is read. A prefix read skips this because
  // it wants only the start of a file of any length.
  if (!prefix && static_cast<uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    if (why) *why = std::to_string(static_cast<long long>(st.st_size)) + " bytes is too large";
    return FileRead::TooLarge;
  }
  std::string bytes;
  char buffer[65536];
  // Bounded even when the file grows while it is read.
  while (bytes.size() <= maxBytes) {
    // Asks for up to one byte more than allowed, which is how a file that is too long shows
    // itself. With maxBytes 100 the first read wants 101 bytes; getting all of them ends the loop
    // with 101, over the limit.
    const size_t want = static_cast<size_t>(std::min<uintmax_t>(sizeof buffer, maxBytes + 1 - bytes.size()));
    ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (why) *why = ErrnoText(errno);
      ::close(fd);
      return FileRead::Failed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (bytes.size() > maxBytes) {
    if (!prefix) {
      if (why) *why = "it grew past " + std::to_string(maxBytes) + " bytes while read";
      return FileRead::TooLarge;
    }
    // Cuts off the one extra byte that a prefix read may have picked up.
    bytes.resize(static_cast<size_t>(maxBytes));
  }
  // Assigned only here, so every failure above leaves the caller's string as it was.
  out = std::move(bytes);
  return FileRead::Read;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  std::string why;
  // The limit is one below the maximum because ReadRegularFile adds 1 to it; UINTMAX_MAX itself
  // would wrap to 0 there.
  switch (ReadRegularFile(path, UINTMAX_MAX - 1, out, &why)) {
    case FileRead::Read:
      return true;
    case FileRead::Absent:
      return false;
    case FileRead::NotRegular:
      Log::Error("Cannot read " + path.string() + ": it is " + why + ", not a file");
      return false;
    default:
      Log::Error("Cannot read " + path.string() + ": " + why);
      return false;
  }
}

std::string MoveAsideNumbered(const std::filesystem::path& path, const std::string& suffix,
                              std::error_code& ec) {
  namespace fs = std::filesystem;
  const std::string base = path.string() + suffix;
  std::string target = base;
  // symlink_status looks at the name itself, so even a link that points nowhere counts as taken.
  // With "save.bad" and "save.bad.1" present, the result is "save.bad.2".
  for (int i = 1; fs::exists(fs::symlink_status(target, ec)); ++i) target = base + "." + std::to_string(i);
  // A race with another copy of the game could still take the name between the look and the move;
  // the game never runs twice at once on purpose.
  fs::rename(path, target, ec);
  // The rename sets or clears ec afresh, so an error code left by the look-ups does not count
  // here.
  return ec ? std::string() : target;
}

const char* FileKindName(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::regular:
      return "a file";
    case file_type::directory:
      return "a folder";
    case file_type::symlink:
      return "a link";
    case file_type::fifo:
      return "a pipe";
    case file_type::socket:
      return "a socket";
    case file_type::block:
    case file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

bool MoveAsideUnlessRegular(const std::filesystem::path& path, const std::string& owner,
                            const std::string& role, bool folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (!fs::exists(st)) return true;
  if (folder ? fs::is_directory(st) : fs::is_regular_file(st)) return true;
  // Built before the move, while the status still describes what stands at path; both log lines
  // below start with it.
  const std::string what = owner + ": " + path.string() + " is " + FileKindName(st.type()) + ", not " + role;
  const std::string aside = MoveAsideNumbered(path, ".bad", ec);
  if (ec) {
    Log::Error(what + ", and cannot be moved aside: " + ec.message());
    return false;
  }
  Log::Error(what + "; moved aside as " + aside);
  return true;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // ".<name>.tmp-XXXXXX", as WriteFileAtomic names them.
    const size_t mark = name.rfind(".tmp-");
    // The mark and its six characters must end the name: 5 + 6 = 11. For ".save.tmp-Ab12Cd" the
    // length is 16 and the mark is at 5, so it matches.
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || name.size() - mark != 11) continue;
    // Kept apart from ec, which controls the loop: a file that vanishes or cannot be examined is
    // skipped and the scan goes on.
    std::error_code e;
    if (!fs::is_regular_file(fs::symlink_status(it->path(), e))) continue;
    const auto changed = fs::last_write_time(it->path(), e);
    if (e || now - changed < std::chrono::minutes(1)) continue;
    // remove returns false for a file that is already gone, so only files really deleted here are
    // counted.
    if (fs::remove(it->path(), e)) ++removed;
  }
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " left in " + folder.string() + " by a save that was cut short");
  return removed;
}

}  // namespace tw
