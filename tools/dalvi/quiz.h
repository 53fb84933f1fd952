// dalvi quiz: asks forms one by one, tells right from wrong, and keeps the forms answered wrong in
// a Leitner box so that later runs ask them first.
#pragma once

#include <iosfwd>

#include "tools/dalvi/args.h"
#include "tools/dalvi/program.h"

int run_quiz(const Options& o, const Environment& env, std::istream& in, std::ostream& out,
             std::ostream& err);
