#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "tools/dalvidata/dalvidata.h"
#include "tools/dalvidata/dump.h"
#include "tools/dalvidata/frequency.h"
#include "tools/dalvidata/index.h"
#include "tools/dalvidata/screens.h"
#include "tools/dalvidata/source_text.h"
#include "tools/dalvidata/tables.h"
#include "tools/dalvidata/verb_files.h"

namespace {

const char kUsage[] =
    "usage: dalvidata verbs --out DIR SRC...\n"
    "       dalvidata table [--rows N] --out FILE SRC\n"
    "       dalvidata screen --out FILE SRC\n"
    "       dalvidata frequency --out FILE SRC\n"
    "       dalvidata index --out FILE FREQUENCY\n"
    "       dalvidata dump FILE...\n"
    "       dalvidata files\n";

// The options of a command: --out and --rows with their values, the rest in order.
struct Args {
  std::string out;
  int rows = -1;
  std::vector<std::string> rest;
  std::string error;
};

Args parse_args(int argc, const char* const* argv) {
  Args a;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" || arg == "--rows") {
      if (i + 1 >= argc) {
        a.error = arg + " needs a value";
        return a;
      }
      std::string value = argv[++i];
      if (arg == "--out") {
        a.out = value;
      } else {
        char* end = nullptr;
        long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 1 || n > 1000) {
          a.error = "--rows wants a positive number, not '" + value + "'";
          return a;
        }
        a.rows = static_cast<int>(n);
      }
    } else if (arg.rfind("--", 0) == 0) {
      a.error = "unknown option " + arg;
      return a;
    } else {
      a.rest.push_back(arg);
    }
  }
  return a;
}

int usage(std::ostream& err, const std::string& why) {
  err << "dalvidata: " << why << '\n' << kUsage;
  return 2;
}

}  // namespace

int run_dalvidata(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) return usage(err, "no command");
  std::string command = argv[1];
  Args a = parse_args(argc, argv);
  if (!a.error.empty()) return usage(err, a.error);
  Diagnostics diag;
  bool ok = false;
  if (command == "verbs") {
    if (a.out.empty()) return usage(err, "verbs needs --out DIR");
    ok = compile_verbs(a.out, a.rest, diag);
  } else if (command == "table") {
    if (a.out.empty() || a.rest.size() != 1)
      return usage(err, "table needs --out FILE and one source");
    ok = compile_table(a.rest[0], a.rows, a.out, diag);
  } else if (command == "screen") {
    if (a.out.empty() || a.rest.size() != 1)
      return usage(err, "screen needs --out FILE and one source");
    ok = compile_screen(a.rest[0], a.out, diag);
  } else if (command == "frequency") {
    if (a.out.empty() || a.rest.size() != 1)
      return usage(err, "frequency needs --out FILE and one source");
    ok = compile_frequency(a.rest[0], a.out, diag);
  } else if (command == "index") {
    if (a.out.empty() || a.rest.size() != 1)
      return usage(err, "index needs --out FILE and the frequency source");
    ok = compile_index(a.rest[0], a.out, diag);
  } else if (command == "files") {
    // The engine's data files, for tools that copy a run folder: from the code, never retyped.
    if (!a.rest.empty()) return usage(err, "files takes no argument");
    for (const DataFile& f : kDataFiles) out << f.name << '\n';
    ok = true;
  } else if (command == "dump") {
    if (a.rest.empty()) return usage(err, "dump needs at least one file");
    ok = true;
    for (const std::string& file : a.rest) ok = dump_file(file, out, diag) && ok;
  } else {
    return usage(err, "unknown command '" + command + "'");
  }
  diag.print(err);
  return ok && !diag.failed() ? 0 : 1;
}
