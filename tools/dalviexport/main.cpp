// dalviexport: every form of the named verbs, or of the whole database, on standard output.
#include <iostream>
#include <string>
#include <vector>

#include "tools/dalviexport/export.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return export_main(args, std::cout, std::cerr);
}
