#include "platform/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console_ncurses.h"
#include "platform/printer.h"

namespace {

// Everything the signal handlers touch is prepared beforehand, so they only call write(),
// tcsetattr(), sigaction() and raise().
volatile std::sig_atomic_t g_active = 0;
struct termios g_saved_mode;
bool g_have_saved_mode = false;
// The terminal's own strings that undo what curses set: attributes, cursor, keypad, screen.
char g_leave[512];
std::size_t g_leave_len = 0;

NcursesConsole* g_console = nullptr;

// Signals that end the process: the terminal is restored, then the signal takes its course.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Faults: the terminal is restored, the previous handler (the default, or a sanitizer) goes on.
constexpr int kFaultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previous[NSIG];

void add_leave_string(const char* capability) {
  const char* s = tigetstr(capability);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  const std::size_t len = std::strlen(s);
  if (g_leave_len + len > sizeof g_leave) return;
  std::memcpy(g_leave + g_leave_len, s, len);
  g_leave_len += len;
}

void restore_from_signal() {
  if (!g_active) return;
  g_active = 0;
  if (g_leave_len > 0) {
    ssize_t written = write(STDOUT_FILENO, g_leave, g_leave_len);
    (void)written;
  }
  if (g_have_saved_mode) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_mode);
}

void on_ending_signal(int sig) {
  restore_from_signal();
  printer_report_from_signal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);
}

void on_fault_signal(int sig, siginfo_t* info, void*) {
  restore_from_signal();
  printer_report_from_signal();
  sigaction(sig, &g_previous[sig], nullptr);
  // A fault returns to the faulting instruction, which faults again under the previous
  // handler; a signal sent by kill() or raise() (abort) is sent again.
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void install_handlers() {
  for (int sig : kEndingSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // e.g. started under nohup
    struct sigaction act {};
    act.sa_handler = on_ending_signal;
    sigemptyset(&act.sa_mask);
    sigaction(sig, &act, &g_previous[sig]);
  }
  for (int sig : kFaultSignals) {
    struct sigaction act {};
    act.sa_sigaction = on_fault_signal;
    act.sa_flags = SA_SIGINFO;
    sigemptyset(&act.sa_mask);
    sigaction(sig, &act, &g_previous[sig]);
  }
}

void restore_at_exit() {
  if (g_console) g_console->restore();
}

// Box characters and accented letters need a UTF-8 character type; a plain "C" environment
// gets the C.UTF-8 one.
void set_locale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

[[noreturn]] void too_small(const char* name, int cols, int rows) {
  std::fprintf(stderr, "%s: the terminal must be at least %dx%d; it is %dx%d\n", name, kScreenCols,
               kScreenRows, cols, rows);
  std::exit(kTerminalTooSmallStatus);
}

}  // namespace

// When newterm() refuses a terminal type, curses keeps the block it set up for it; the program
// ends at once, so under LeakSanitizer that block is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:new_prescr\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

void terminal_note_active(bool active) {
  g_active = active ? 1 : 0;
}

void terminal_hang_up() {
  if (g_console) g_console->restore();
  printer_report_from_signal();
  std::signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  std::_Exit(128 + SIGHUP);
}

void start_terminal_console(const char* program_name) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_name);
    std::exit(kNoTerminalStatus);
  }
  set_locale();

  // Measured before curses touches the terminal, so a refusal leaves it exactly as it was.
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
      (ws.ws_col < kScreenCols || ws.ws_row < kScreenRows))
    too_small(program_name, ws.ws_col, ws.ws_row);

  g_have_saved_mode = tcgetattr(STDIN_FILENO, &g_saved_mode) == 0;
  // Ours before curses starts: curses then leaves SIGINT and SIGTERM alone.
  install_handlers();

  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || newterm(nullptr, stdout, stdin) == nullptr) {
    std::fprintf(stderr, "%s: cannot use the terminal type \"%s\"\n", program_name,
                 term ? term : "");
    std::exit(kNoTerminalStatus);
  }
  g_active = 1;
  // A terminal that cannot place the cursor (such as "dumb") would show nothing at all.
  const char* cup = tigetstr("cup");
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    g_active = 0;
    std::fprintf(stderr, "%s: cannot use the terminal type \"%s\"\n", program_name, term);
    std::exit(kNoTerminalStatus);
  }
  if (COLS < kScreenCols || LINES < kScreenRows) {
    const int cols = COLS, rows = LINES;
    endwin();
    g_active = 0;
    too_small(program_name, cols, rows);
  }
  add_leave_string("sgr0");
  add_leave_string("op");
  add_leave_string("cnorm");
  add_leave_string("rmkx");
  add_leave_string("rmcup");

  // Curses matches the keys of the terminal description when their bytes have all arrived; the
  // key decoder does the waiting for a sequence that comes slowly, and for ESCAPE alone.
  set_escdelay(10);
  cbreak();  // Ctrl-C still raises SIGINT
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);

  g_console = new NcursesConsole();  // lives until the process ends
  std::atexit(restore_at_exit);
  con_install(g_console);
}
