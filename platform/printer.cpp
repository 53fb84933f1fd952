#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

extern char** environ;

namespace {

struct PrinterState {
  std::string* sink = nullptr;
  std::string pending;
  bool opened = false;  // the stream was opened (or tried) this run
  int fd = -1;          // the file, or the write end of the command's pipe
  pid_t child = -1;     // the printer command
  int log_fd = -1;      // what the command wrote to its stdout and stderr
  std::string target;
  std::string reason;  // the first failure; empty while all is well
  bool exit_hook = false;
  void (*before_report)() = nullptr;
};

PrinterState& state() {
  static PrinterState s;
  return s;
}

void fail(std::string reason) {
  PrinterState& s = state();
  if (s.reason.empty()) s.reason = std::move(reason);
}

// Runs at exit. The console's own exit path has given the terminal back already; restoring again
// (a no-op then) makes sure the report never lands on the drawn screen.
void report_at_exit() {
  std::string line = printer_close();
  if (line.empty()) return;
  if (state().before_report) state().before_report();
  std::fprintf(stderr, "%s\n", line.c_str());
}

// A file for the command's own output: its messages must not land on the screen, and its first
// line explains a failure at exit.
int open_command_log() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/dalvimo-printer-XXXXXX";
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) {
    ::unlink(path.c_str());
    return fd;
  }
  return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

void start_command(const std::string& command) {
  PrinterState& s = state();
  if (command.find_first_not_of(" \t") == std::string::npos) {
    fail("no command given");
    return;
  }
  int pipe_fds[2];
  // Both ends close on exec, so a program that replaces this one does not inherit the printer.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    fail(std::strerror(errno));
    return;
  }
  s.log_fd = open_command_log();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  if (s.log_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, s.log_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, s.log_fd, 2);
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  char sh[] = "sh", dash_c[] = "-c";
  std::string text = command;
  char* argv[] = {sh, dash_c, text.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (rc != 0) {
    ::close(pipe_fds[1]);
    fail(std::strerror(rc));
    return;
  }
  s.child = pid;
  s.fd = pipe_fds[1];
}

void open_stream() {
  PrinterState& s = state();
  s.opened = true;
  if (!s.exit_hook) {
    s.exit_hook = true;
    std::atexit(report_at_exit);
  }
  const char* setting = std::getenv(kPrinterVariable);
  s.target = setting && *setting ? setting : kDefaultPrinterFile;
  if (s.target[0] == '|') {
    start_command(s.target.substr(1));
    return;
  }
  // Opened without waiting, so a named pipe that nobody reads fails at once instead of hanging
  // the program; the writes that follow wait as usual.
  s.fd = ::open(s.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                0666);
  if (s.fd < 0) {
    fail(std::strerror(errno));
    return;
  }
  const int flags = ::fcntl(s.fd, F_GETFL);
  if (flags >= 0) ::fcntl(s.fd, F_SETFL, flags & ~O_NONBLOCK);
}

// While writing to a pipe whose reader has gone, SIGPIPE would end the program: it is ignored
// for the duration, and the write fails with EPIPE instead.
class NoSigpipe {
 public:
  NoSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~NoSigpipe() { sigaction(SIGPIPE, &saved_, nullptr); }
  NoSigpipe(const NoSigpipe&) = delete;
  NoSigpipe& operator=(const NoSigpipe&) = delete;

 private:
  struct sigaction saved_ {};
};

std::string first_log_line(int fd) {
  char buf[256];
  if (::lseek(fd, 0, SEEK_SET) != 0) return {};
  ssize_t got = ::read(fd, buf, sizeof buf);
  if (got <= 0) return {};
  std::string text(buf, static_cast<std::size_t>(got));
  std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text;
}

void close_stream() {
  PrinterState& s = state();
  if (s.fd >= 0) {
    NoSigpipe guard;
    if (::close(s.fd) != 0 && errno != EINTR) fail(std::strerror(errno));
    s.fd = -1;
  }
  if (s.child > 0) {
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(s.child, &status, 0);
    } while (got < 0 && errno == EINTR);
    s.child = -1;
    std::string why;
    if (got < 0) {
      why = std::strerror(errno);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      why = "command exited with status " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
      why = "command ended by signal " + std::to_string(WTERMSIG(status));
    }
    if (!why.empty()) {
      std::string said = s.log_fd >= 0 ? first_log_line(s.log_fd) : std::string();
      if (!said.empty()) why += " (" + said + ")";
      // The command's own account says more than the broken pipe it left behind.
      s.reason = why;
    }
  }
  if (s.log_fd >= 0) {
    ::close(s.log_fd);
    s.log_fd = -1;
  }
}

void write_all(const std::string& text) {
  PrinterState& s = state();
  NoSigpipe guard;
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(s.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? std::strerror(errno) : "nothing written");
      // A failed printer gets nothing more this run; a command is still waited for at close.
      ::close(s.fd);
      s.fd = -1;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void printer_puts(std::string_view text) {
  PrinterState& s = state();
  if (s.sink) {
    s.sink->append(text);
    return;
  }
  s.pending.append(text);
}

void printer_flush() {
  PrinterState& s = state();
  if (s.sink || s.pending.empty()) return;
  if (!s.opened) open_stream();
  if (s.fd >= 0) write_all(s.pending);
  s.pending.clear();
}

std::string printer_close() {
  PrinterState& s = state();
  printer_flush();
  close_stream();
  std::string line = s.reason.empty() ? std::string() : printer_failure_line(s.target, s.reason);
  s.opened = false;
  s.reason.clear();
  s.target.clear();
  return line;
}

std::string printer_failure_line(std::string_view target, std::string_view reason) {
  std::string line = "dalvimo: printing failed: ";
  line.append(target);
  line += ": ";
  line.append(reason);
  return line;
}

void printer_capture(std::string* sink) {
  state().sink = sink;
}

void printer_before_report(void (*hook)()) {
  state().before_report = hook;
}
