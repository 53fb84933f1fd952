#include "tools/dalvi/quiz.h"

int run_quiz(const Options&, const Environment&, std::istream&, std::ostream&, std::ostream&) {
  return 0;
}
