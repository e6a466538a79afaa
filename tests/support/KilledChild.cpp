/*
 * Runs the callback in a forked child and returns true only if SIGKILL ended it within about
 * twenty seconds of polling.
 */
#include "support/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunInKilledChild(const std::function<void()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    fn();
    // SIGKILL cannot be caught, so no destructors or exit handlers run and buffered output is
    // lost.
    raise(SIGKILL);
    _exit(1);
  }
  if (pid < 0) return false;
  int status = 0;
  for (int i = 0; i < 2000; ++i) {  // a hung child must not hang the suite
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return false;
}
