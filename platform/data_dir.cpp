#include "platform/data_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#ifndef DALVI_INSTALL_DATA_DIR
#define DALVI_INSTALL_DATA_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

// The program's own file: /proc/self/exe, or the path it was started by.
fs::path own_path(const std::string& exe) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (exe.find('/') != std::string::npos) return fs::absolute(exe, ec);
  return {};
}

bool holds_data(const std::string& dir, const std::vector<std::string>& set) {
  const std::string at = dir.empty() ? std::string(".") : dir;
  for (const std::string& name : set)
    if (access((at + "/" + name).c_str(), R_OK) != 0) return false;
  return true;
}

}  // namespace

std::string mixed_set_message() {
  if (access(kReplacingMarker, F_OK) != 0) return {};
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return "the data files in " + (ec ? std::string(".") : here.string()) +
         " are a mixed set, part old, part new: the data compiler stopped while replacing them "
         "(run it again, or build again)";
}

std::vector<std::string> data_dir_candidates(const std::string& exe) {
  if (const char* env = std::getenv("DALVI_DATA"); env && *env) return {env};
  std::vector<std::string> dirs;
  const fs::path self = own_path(exe);
  if (!self.empty())
    dirs.push_back((self.parent_path().parent_path() / "share" / "dalvimo").string());
  if (!self.empty()) dirs.push_back(self.parent_path().string());
  if (*DALVI_INSTALL_DATA_DIR) dirs.push_back(DALVI_INSTALL_DATA_DIR);
  dirs.push_back(".");
  return dirs;
}

std::string find_data_dir(const std::string& exe, const std::vector<std::string>& set) {
  if (const char* env = std::getenv("DALVI_DATA"); env && *env) return env;
  for (const std::string& dir : data_dir_candidates(exe))
    if (holds_data(dir, set)) return dir;
  return {};
}

bool enter_data_dir(const std::string& exe, const std::vector<std::string>& set,
                    std::vector<std::string>* tried) {
  const std::string dir = find_data_dir(exe, set);
  if (dir.empty() || chdir(dir.c_str()) != 0) {
    if (tried) *tried = data_dir_candidates(exe);
    return false;
  }
  return true;
}
