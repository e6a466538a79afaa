#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/device/Log.h"

namespace tw {
namespace {

std::string ErrnoText(int err) {
  return std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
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

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  if (path.filename().empty()) {
    Log::Error("Cannot write " + path.string() + ": no file name");
    return false;
  }
  // A hidden temporary name in the target's own folder, so that the rename stays on one file system.
  std::string pattern = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = Allowed("mkstemp") ? ::mkostemp(name.data(), O_CLOEXEC) : -1;
  if (fd < 0) {
    Log::Error("Cannot write " + path.string() + ": temporary file: " + ErrnoText(errno));
    return false;
  }
  const char* tmp = name.data();

  // Keep the old file's permissions; mkstemp makes the file private.
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  const char* step = nullptr;
  if (!Allowed("fchmod") || ::fchmod(fd, mode) != 0) {
    step = "permissions";
  } else if (!Allowed("write") || !WriteAll(fd, bytes)) {
    step = "write";
  } else if (!Allowed("fsync") || ::fsync(fd) != 0) {
    step = "sync";
  }
  if (step == nullptr) {
    const bool allowed = Allowed("close");
    int rc = ::close(fd);
    fd = -1;
    if (!allowed || rc != 0) step = "close";
  }
  if (step == nullptr && (!Allowed("rename") || ::rename(tmp, path.c_str()) != 0)) step = "rename";
  if (step != nullptr) {
    int err = errno;
    if (fd >= 0) CloseKeepErrno(fd);
    ::unlink(tmp);
    Log::Error("Cannot write " + path.string() + " (" + step + "): " + ErrnoText(err) +
               "; the old file is unchanged");
    return false;
  }

  // The rename is only durable once the folder entry is on disk.
  int dirFd = Allowed("open folder") ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (dirFd < 0 || !Allowed("fsync folder") || ::fsync(dirFd) != 0) {
    Log::Warn("Wrote " + path.string() + " but could not sync its folder: " + ErrnoText(errno));
  }
  if (dirFd >= 0) ::close(dirFd);
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::Error("Cannot read " + path.string() + ": " + ErrnoText(errno));
    return false;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Log::Error("Cannot read " + path.string() + ": " + ErrnoText(errno));
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(bytes);
  return true;
}

}  // namespace tw
