// dalvi as a whole: the command line in, the pages, lists or the drill out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct Environment {
  bool stdout_tty = false;
  bool stdin_tty = false;
  int terminal_width = 0;     // 0 when unknown
  int terminal_height = 0;    // rows; 0 when unknown
  std::string pager;          // the pager for a page taller than the terminal; "" none
  bool no_color = false;      // NO_COLOR is set
  std::string state_dir;      // where the drill keeps its box (absolute); empty: nowhere
  std::string state_problem;  // why there is no state_dir, in words
  std::string config_path;    // the settings file; empty: none
  std::string start_dir;      // the folder dalvi was started in (it works in the data folder)
};

// Returns the exit status: 0 every word found, 1 some word not found (or a data fault), 2 a usage
// error.
int dalvi_main(const std::vector<std::string>& args, const Environment& env, std::istream& in,
               std::ostream& out, std::ostream& err);

std::string dalvi_help();
