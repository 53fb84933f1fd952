// dalviexport: every form of the named verbs, or of the whole database, on standard output.
#include <iostream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "platform/data_dir.h"
#include "platform/disk.h"
#include "platform/standard_output.h"
#include "tools/dalviexport/export.h"

int main(int argc, char** argv) {
  guard_standard_streams();
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  // Started anywhere, it reads the data folder; with none found it stays in the current folder,
  // whose missing files it then reports.
  enter_data_dir(argc > 0 ? argv[0] : "", data_set_files());
  const std::string mixed = mixed_set_message();
  if (!mixed.empty()) std::cerr << "dalviexport: " << mixed << '\n';
  WriteErrorBuf kept(std::cout.rdbuf());
  std::streambuf* const out_buf = std::cout.rdbuf(&kept);
  int status = export_main(args, std::cout, std::cerr);
  if (!mixed.empty() && status == 0) status = 1;
  for (const std::string& why : refused_files()) std::cerr << "dalviexport: " << why << '\n';
  if (!refused_files().empty() && status == 0) status = 1;
  status = finish_standard_output("dalviexport", status, kept.error());
  std::cout.rdbuf(out_buf);
  return status;
}
