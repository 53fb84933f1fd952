// dalvi: the whole conjugation of a Spanish verb in the shell, form lookup and a practice drill.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "platform/data_dir.h"
#include "platform/disk.h"
#include "platform/standard_output.h"
#include "tools/dalvi/pager.h"
#include "tools/dalvi/program.h"
#include "tools/dalvi/safe_output.h"
#include "tools/dalvi/settings.h"

namespace {

int terminal_height() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) return ws.ws_row;
  if (const char* lines = std::getenv("LINES")) return std::atoi(lines);
  return 0;
}

int terminal_width() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  if (const char* cols = std::getenv("COLUMNS")) return std::atoi(cols);
  return 0;
}

// The drill's folder: $XDG_STATE_HOME/dalvi, else ~/.local/state/dalvi. Only an absolute path
// will do (a relative one would put the box wherever dalvi happens to run, the data folder
// among them); without one the drill keeps nothing and says why.
std::string state_dir(std::string& problem) {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/dalvi";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::string(home) + "/.local/state/dalvi";
  const char* home = std::getenv("HOME");
  problem = !home || !*home ? "HOME is not set" : "HOME is not an absolute path";
  problem += " and XDG_STATE_HOME is not an absolute path";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  guard_standard_streams();
  std::vector<std::string> args(argv + 1, argv + argc);
  Environment env;
  env.stdout_tty = isatty(STDOUT_FILENO) == 1;
  env.stdin_tty = isatty(STDIN_FILENO) == 1;
  env.terminal_width = env.stdout_tty ? terminal_width() : 0;
  env.terminal_height = env.stdout_tty ? terminal_height() : 0;
  env.pager = pager_command(std::getenv("DALVI_PAGER"), std::getenv("PAGER"));
  const char* no_color = std::getenv("NO_COLOR");
  env.no_color = no_color && *no_color;
  env.state_dir = state_dir(env.state_problem);
  env.config_path = settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  // Files named on the command line are relative to where dalvi was started, not to the data
  // folder it enters.
  if (char* here = getcwd(nullptr, 0)) {
    env.start_dir = here;
    std::free(here);
  } else if (const int fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    // A folder removed since the shell entered it has no name, and a name relative to it must
    // not be taken as one in the data folder (-o x.pdf written among the data files): the
    // descriptor names it, and files are then looked for in it as the shell would.
    env.start_dir = "/proc/self/fd/" + std::to_string(fd);
  }
  std::vector<std::string> tried;
  bool needs_data = true;
  for (const std::string& a : args)
    if (a == "--help" || a == "-h" || a == "--version" || a == "-V" || a == "--list-tenses")
      needs_data = false;
  if (!enter_data_dir(argc > 0 ? argv[0] : "", data_set_files(), &tried)) {
    if (needs_data) {
      std::cerr << "dalvi: no data folder: verbs-a.dta ... verbs-z.dta, the ending files, "
                   "haber.dta and pronoun.dta were looked for in";
      for (std::size_t i = 0; i < tried.size(); ++i) std::cerr << (i ? ", " : " ") << tried[i];
      std::cerr << " (set DALVI_DATA to the folder that holds them)\n";
      return 2;
    }
  }
  // Text of the data files never reaches the terminal as control bytes.
  SafeOutputBuf safe_out(std::cout.rdbuf()), safe_err(std::cerr.rdbuf());
  std::streambuf* const out_buf = std::cout.rdbuf(&safe_out);
  std::streambuf* const err_buf = std::cerr.rdbuf(&safe_err);
  const std::string mixed = needs_data ? mixed_set_message() : std::string();
  if (!mixed.empty()) std::cerr << "dalvi: " << mixed << '\n';
  int status = dalvi_main(args, env, std::cin, std::cout, std::cerr);
  if (!mixed.empty() && status == 0) status = 1;
  for (const std::string& why : refused_files()) std::cerr << "dalvi: " << why << '\n';
  if (!refused_files().empty() && status == 0) status = 1;
  status = finish_standard_output("dalvi", status, safe_out.error());
  std::cout.rdbuf(out_buf);
  std::cerr.rdbuf(err_buf);
  return status;
}
