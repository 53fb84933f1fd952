#include "platform/printer.h"

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "platform/cp437.h"

extern char** environ;

namespace {

enum class Charset { cp437, utf8, other };

struct PrinterState {
  std::string* sink = nullptr;
  std::string pending;
  bool opened = false;  // the stream was opened (or tried) this run
  int fd = -1;          // the file, or the write end of the command's pipe
  bool command = false;
  dev_t file_dev = 0;  // the file that `fd` is, to notice it removed or renamed
  ino_t file_ino = 0;
  pid_t child = -1;     // the printer command
  int log_fd = -1;      // the read end of a pipe from the command's stdout and stderr
  std::string log;      // the first kPrinterLogBytes the command wrote there
  bool marked = false;  // the byte-order mark is written (or the file held text already)
  Charset charset = Charset::utf8;
  iconv_t conv = reinterpret_cast<iconv_t>(-1);  // for Charset::other
  std::string target;
  std::string reason;  // the first failure; empty while all is well
  bool exit_hook = false;
  void (*before_report)() = nullptr;
};

PrinterState& state() {
  static PrinterState s;
  return s;
}

// The failure line, ready for a signal handler to write as it is.
char g_signal_report[1024];
volatile std::sig_atomic_t g_signal_report_len = 0;

void set_signal_report(const std::string& line) {
  g_signal_report_len = 0;
  const std::size_t len = std::min(line.size(), sizeof g_signal_report - 1);
  std::memcpy(g_signal_report, line.data(), len);
  g_signal_report[len] = '\n';
  g_signal_report_len = static_cast<std::sig_atomic_t>(len + 1);
}

void fail(std::string reason) {
  PrinterState& s = state();
  if (!s.reason.empty()) return;
  s.reason = std::move(reason);
  set_signal_report(printer_failure_line(s.target, s.reason));
}

// Names of a character set compared without case, '-' or '_'.
std::string charset_key(std::string_view name) {
  std::string key;
  for (char c : name)
    if (c != '-' && c != '_') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// The character set of the user's locale, as the environment names it (the program itself runs
// with a UTF-8 character type whatever the user's is).
std::string locale_charset() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return "UTF-8";
  std::string codeset = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  // A plain C or POSIX locale names only ASCII: such a machine gets UTF-8, as its screen does.
  if (codeset.empty() || codeset == "ANSI_X3.4-1968" || charset_key(codeset) == "ASCII")
    return "UTF-8";
  return codeset;
}

void choose_charset() {
  PrinterState& s = state();
  const char* setting = std::getenv(kPrinterCharsetVariable);
  const std::string name = setting && *setting ? setting : locale_charset();
  const std::string key = charset_key(name);
  if (key == "CP437" || key == "IBM437" || key == "437") {
    s.charset = Charset::cp437;
  } else if (key == "UTF8") {
    s.charset = Charset::utf8;
  } else {
    s.charset = Charset::other;
    s.conv = iconv_open((name + "//TRANSLIT").c_str(), "CP437");
    if (s.conv == reinterpret_cast<iconv_t>(-1)) {
      s.charset = Charset::utf8;
      if (setting && *setting)
        fail(std::string("unknown character set \"") + name + "\" in " + kPrinterCharsetVariable);
    }
  }
}

// Code-page-437 text in the printer's character set.
std::string converted(const std::string& text) {
  PrinterState& s = state();
  if (s.charset == Charset::cp437) return text;
  if (s.charset == Charset::utf8) return cp437_to_utf8(text);
  std::string out;
  iconv(s.conv, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char buf[4096];
  while (in_left > 0) {
    char* at = buf;
    std::size_t room = sizeof buf;
    const std::size_t rc = iconv(s.conv, &in, &in_left, &at, &room);
    out.append(buf, static_cast<std::size_t>(at - buf));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += '?';  // a letter the character set lacks
      ++in;
      --in_left;
    }
  }
  // iconv starts each text afresh with its byte-order mark (UTF-16, UTF-32): the printer gets it
  // once, at the start of the file. Code page 437 has no U+FEFF, so a mark is never a letter.
  for (std::string_view mark : {std::string_view("\xFF\xFE\0\0", 4),
                                std::string_view("\0\0\xFE\xFF", 4), std::string_view("\xFF\xFE"),
                                std::string_view("\xFE\xFF"), std::string_view("\xEF\xBB\xBF")}) {
    if (std::string_view(out).substr(0, mark.size()) != mark) continue;
    if (s.marked) out.erase(0, mark.size());
    break;
  }
  return out;
}

// Runs at exit. The console's own exit path has given the terminal back already; restoring again
// (a no-op then) makes sure the report never lands on the drawn screen.
void report_at_exit() {
  std::string line = printer_close();
  if (line.empty()) return;
  if (state().before_report) state().before_report();
  std::fprintf(stderr, "%s\n", line.c_str());
}

// Whether an open printer file is the terminal this program runs on (its own name, /dev/tty, or
// /dev/stdout and the like): printed text would be written over the screen.
bool is_own_terminal(int fd, const struct stat& st) {
  if (!S_ISCHR(st.st_mode) || !isatty(fd)) return false;
  if (st.st_rdev == makedev(5, 0)) return true;  // /dev/tty, the controlling terminal
  for (int own : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat o {};
    if (::fstat(own, &o) == 0 && S_ISCHR(o.st_mode) && o.st_rdev == st.st_rdev) return true;
  }
  return false;
}

void open_file() {
  PrinterState& s = state();
  // Opened without waiting, so a named pipe that nobody reads fails at once instead of hanging
  // the program; the writes that follow wait as usual.
  s.fd = ::open(s.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                0666);
  if (s.fd < 0) {
    fail(std::strerror(errno));
    return;
  }
  struct stat st {};
  if (::fstat(s.fd, &st) == 0) {
    if (is_own_terminal(s.fd, st)) {
      ::close(s.fd);
      s.fd = -1;
      fail("this is the terminal the program runs on, not a printer");
      return;
    }
    s.file_dev = st.st_dev;
    s.file_ino = st.st_ino;
    s.marked = S_ISREG(st.st_mode) && st.st_size > 0;  // the text there began with its mark
  }
  // The descriptor stays non-blocking: a named pipe whose reader stops reading must not hold the
  // screen (write_all waits for it, but only so long).
}

// A printer file removed or renamed since it was opened would swallow what is printed now.
void reopen_if_moved() {
  PrinterState& s = state();
  if (s.command || s.fd < 0) return;
  struct stat st {};
  if (::stat(s.target.c_str(), &st) == 0 && st.st_dev == s.file_dev && st.st_ino == s.file_ino)
    return;
  ::close(s.fd);
  s.fd = -1;
  open_file();
}

// A command that has ended already is heard at once, so a signal can still report it.
void reap_if_ended() {
  PrinterState& s = state();
  if (s.child <= 0) return;
  int status = 0;
  if (::waitpid(s.child, &status, WNOHANG) != s.child) return;
  s.child = -1;
  std::string why;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    why = "command exited with status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    why = "command ended by signal " + std::to_string(WTERMSIG(status));
  }
  if (why.empty()) return;
  // The command's own account says more than the broken pipe it left behind.
  s.reason = why;
  set_signal_report(printer_failure_line(s.target, s.reason));
}

// Reads what the command wrote on its stdout and stderr so far: the first kPrinterLogBytes are
// kept (their first line explains a failure at exit), the rest dropped. Its messages must not
// land on the screen, and no file holds them, so a command that floods them fills nothing.
void drain_log() {
  PrinterState& s = state();
  if (s.log_fd < 0) return;
  char buf[4096];
  for (;;) {
    const ssize_t got = ::read(s.log_fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    const std::size_t room = kPrinterLogBytes - std::min(kPrinterLogBytes, s.log.size());
    s.log.append(buf, std::min(room, static_cast<std::size_t>(got)));
  }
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
  int log_fds[2] = {-1, -1};
  if (::pipe2(log_fds, O_CLOEXEC) == 0) {
    s.log_fd = log_fds[0];
    ::fcntl(s.log_fd, F_SETFL, ::fcntl(s.log_fd, F_GETFL) | O_NONBLOCK);
  }
  s.log.clear();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  if (log_fds[1] >= 0) {
    posix_spawn_file_actions_adddup2(&actions, log_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, log_fds[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // A session and process group of its own: Ctrl-C and the hang-up of a closed terminal reach
  // this program only, and the command finishes what it was given after the pipe closes.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  char sh[] = "sh", dash_c[] = "-c";
  std::string text = command;
  char* argv[] = {sh, dash_c, text.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (log_fds[1] >= 0) ::close(log_fds[1]);
  if (rc != 0) {
    ::close(pipe_fds[1]);
    fail(std::strerror(rc));
    return;
  }
  s.child = pid;
  s.fd = pipe_fds[1];
  s.marked = false;
  // Writes wait in write_all, never longer than kPrinterWriteWaitMs.
  ::fcntl(s.fd, F_SETFL, ::fcntl(s.fd, F_GETFL) | O_NONBLOCK);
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
  choose_charset();
  if (!s.reason.empty()) return;
  s.command = s.target[0] == '|';
  if (s.command) {
    start_command(s.target.substr(1));
  } else {
    open_file();
  }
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

std::string first_log_line() {
  drain_log();
  std::string text = state().log.substr(0, 256);
  std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text;
}

// Closes the stream; returns the line for a command still running after kPrinterWaitMs.
std::string close_stream() {
  PrinterState& s = state();
  std::string running;
  if (s.fd >= 0) {
    NoSigpipe guard;
    if (::close(s.fd) != 0 && errno != EINTR) fail(std::strerror(errno));
    s.fd = -1;
  }
  if (s.child > 0) {
    int status = 0;
    pid_t got = 0;
    const auto start = std::chrono::steady_clock::now();
    bool said_waiting = false;
    for (;;) {
      drain_log();  // a command that writes while it finishes must not stall on a full pipe
      got = ::waitpid(s.child, &status, WNOHANG);
      if (got != 0 && !(got < 0 && errno == EINTR)) break;
      const auto waited = std::chrono::steady_clock::now() - start;
      if (waited >= std::chrono::milliseconds(kPrinterWaitMs)) break;
      if (!said_waiting && waited >= std::chrono::milliseconds(300)) {
        // A wait the user can notice gets a word, never on the drawn screen.
        said_waiting = true;
        if (s.before_report) s.before_report();
        std::fprintf(stderr, "dalvimo: waiting for the printer command %s to finish\n",
                     s.target.c_str());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string why;
    if (got == 0) {
      // It has its own session: it goes on after this program ends.
      running = "dalvimo: the printer command " + s.target +
                " is still running; it is left to finish on its own";
    } else if (got < 0) {
      why = std::strerror(errno);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      why = "command exited with status " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
      why = "command ended by signal " + std::to_string(WTERMSIG(status));
    }
    s.child = -1;
    if (!why.empty()) s.reason = why;  // the command's own account says more than a broken pipe
  }
  if (s.reason.rfind("command ", 0) == 0) {
    const std::string said = first_log_line();
    if (!said.empty()) s.reason += " (" + said + ")";
  }
  // A command left running writes no further than this pipe: once it is closed, its next write
  // there ends it (SIGPIPE), so it never fills a disk with what it says.
  if (s.log_fd >= 0) {
    ::close(s.log_fd);
    s.log_fd = -1;
  }
  s.log.clear();
  if (s.conv != reinterpret_cast<iconv_t>(-1)) {
    iconv_close(s.conv);
    s.conv = reinterpret_cast<iconv_t>(-1);
  }
  s.command = false;
  return running;
}

void write_all(const std::string& text) {
  PrinterState& s = state();
  NoSigpipe guard;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kPrinterWriteWaitMs);
  auto stop = [&s](const char* why) {
    fail(why);
    // A failed printer gets nothing more this run; a command is still waited for at close.
    ::close(s.fd);
    s.fd = -1;
  };
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(s.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The printer takes nothing now: wait for room, reading what the command says meanwhile
      // (it may be waiting for us to read that), but only so long.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return stop("printer not ready");
      pollfd p[2] = {{s.fd, POLLOUT, 0}, {s.log_fd, POLLIN, 0}};
      ::poll(p, s.log_fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
      drain_log();
      continue;
    }
    if (n <= 0) return stop(n < 0 ? std::strerror(errno) : "nothing written");
    done += static_cast<std::size_t>(n);
  }
  if (!text.empty()) s.marked = true;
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
  if (!s.opened) {
    open_stream();
  } else {
    reopen_if_moved();
  }
  if (s.fd >= 0) write_all(converted(s.pending));
  s.pending.clear();
  drain_log();
  reap_if_ended();
}

std::string printer_close() {
  PrinterState& s = state();
  printer_flush();
  const std::string running = close_stream();
  std::string text = s.reason.empty() ? std::string() : printer_failure_line(s.target, s.reason);
  if (!running.empty()) text += (text.empty() ? "" : "\n") + running;
  s.opened = false;
  s.reason.clear();
  s.target.clear();
  g_signal_report_len = 0;
  return text;
}

void printer_report_from_signal() {
  const std::sig_atomic_t len = g_signal_report_len;
  if (len <= 0) return;
  ssize_t written = ::write(STDERR_FILENO, g_signal_report, static_cast<std::size_t>(len));
  (void)written;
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
