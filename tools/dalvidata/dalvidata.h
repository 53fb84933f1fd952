// The data compiler: the UTF-8 sources under data/ into the code-page-437 files the programs
// read. Commands:
//   dalvidata verbs --out DIR SRC...         the 25 verb files
//   dalvidata table --rows N --out FILE SRC  a person table (ending, haber, pronoun files)
//   dalvidata screen --out FILE SRC          a screen file
//   dalvidata frequency --out FILE SRC       the verbs in rank order
//   dalvidata index --out FILE FREQUENCY     the lookup index of the verb files of the current
//                                            directory, ranked by the frequency source
//   dalvidata dump FILE...                   verb or table files back to their source format
#pragma once

#include <iosfwd>

// Runs one command; diagnostics go to `err`, dumps to `out`. Returns the exit status: 0 on
// success, 1 when a source was rejected or a file could not be read or written, 2 on a bad
// command line.
int run_dalvidata(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
