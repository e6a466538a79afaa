/*
 * Forks a child that gives up root if it has it, runs the callback there and carries the returned
 * string back through a pipe. Fixed messages stand in for the result when a stage fails.
 */
#include "support/Unprivileged.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr uid_t kNobody = 65534;

void GiveAway(const std::filesystem::path& root) {
  std::error_code ec;
  // lchown changes a symbolic link itself, not its target, so nothing outside the tree changes
  // owner.
  if (lchown(root.c_str(), kNobody, kNobody) != 0) return;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
    if (lchown(e.path().c_str(), kNobody, kNobody) != 0) return;
}
}  // namespace

std::string RunUnprivileged(const std::filesystem::path& shared, const std::function<std::string()>& fn) {
  const bool root = geteuid() == 0;
  if (root) GiveAway(shared);
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out = "could not drop rights";
    // The group goes first, since a process that has given up the root user may no longer change
    // its group.
    if (!root || (setgid(kNobody) == 0 && setuid(kNobody) == 0)) out = fn();
    size_t done = 0;
    while (done < out.size()) {
      // A write may take only part of the data, so the loop resumes from the count already sent.
      ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  // While the parent held this write end, its own read would never reach end of file.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return "no child";
  }
  std::string out;
  char buf[4096];
  ssize_t n;
  // Draining the pipe before waiting matters: a child with more output than the pipe holds would
  // block and never exit.
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child did not finish";
  return out;
}
