#include "tools/dalvi/pager.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

std::string pager_command(const char* dalvi_pager, const char* pager) {
  const char* chosen = dalvi_pager ? dalvi_pager : pager ? pager : "less -R";
  const std::string command = chosen;
  if (command.find_first_not_of(" \t") == std::string::npos || command == "cat") return "";
  return command;
}

namespace {

// While the pager runs, Ctrl-C and Ctrl-\ are the pager's (less reads them), and a pager that
// quits before reading everything must not kill dalvi with SIGPIPE.
class QuietSignals {
 public:
  QuietSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &ignore, &old_[i]);
  }
  ~QuietSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &old_[i], nullptr);
  }
  QuietSignals(const QuietSignals&) = delete;
  QuietSignals& operator=(const QuietSignals&) = delete;
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGQUIT, SIGPIPE};

 private:
  std::array<struct sigaction, 3> old_{};
};

}  // namespace

bool page_text(const std::string& command, const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  QuietSignals quiet;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // The pager gets the signals as a program started from the shell would.
    for (int sig : QuietSignals::kSignals) signal(sig, SIG_DFL);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    close(fds[1]);
    setenv("LESS", "FRX", 0);
    setenv("LV", "-c", 0);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fds[1], p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the pager quit early (EPIPE): the rest is not wanted
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}
