// The teacher's and the reader's commands of dalvi: cards, sheet, worksheet, read.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/dalvi/program.h"

// `args` with the command's name first (is_teacher_command holds). Returns the exit status: 0
// done, 1 a verb not found, a file not written or a data fault, 2 a usage error.
int teacher_main(const std::vector<std::string>& args, const Environment& env, std::istream& in,
                 std::ostream& out, std::ostream& err);

// The lines of dalvi --help for these commands.
std::string teacher_help();
