// dalvi: after a leading byte 0, the rest is a practice box file, which must load (or be set
// aside), take an answer and read back whole; otherwise the input split at NUL bytes is the command
// line up to an empty argument, then standard input, run against a small copy of the shipped data
// with output to memory. The exit status stays 0, 1 or 2, and a page of a found verb is valid
// UTF-8.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/memory_disk.h"
#include "tools/dalvi/box.h"
#include "tools/dalvi/frequency.h"
#include "tools/dalvi/program.h"

namespace {

// The shipped data, each verb file cut to its first 32 records.
MemoryDisk* shipped() {
  static MemoryDisk* d = [] {
    auto* disk = shipped_disk(32);
    const std::string dir = DALVI_RUN_DIR "/";
    disk->files[kFrequencyFile] = slurp(dir + kFrequencyFile).substr(0, 64 * 23);
    return disk;
  }();
  return d;
}

void box_file(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    char name[] = "/tmp/fuzz-dalvi-box.XXXXXX";
    return std::string(mkdtemp(name));
  }();
  {
    std::ofstream out(dir + "/box", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Box box(dir);
  std::vector<std::string> notes;
  box.load(notes);
  for (const BoxCard& c : box.cards())
    if (c.compartment < 1 || c.compartment > kCompartments || c.person < 0 || c.person > 5)
      fuzz_fail("a card out of range", c.compartment, c.person);
  std::string note;
  if (!box.answered("hablar", 0, 0, false, note)) fuzz_fail("the answer cannot be kept");
  // What one run wrote, the next reads whole, without a complaint.
  Box again(dir);
  notes.clear();
  again.load(notes);
  if (!notes.empty()) fuzz_fail("a saved box does not load");
  if (again.cards().size() != box.cards().size()) fuzz_fail("a saved box lost cards");
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != "box") std::filesystem::remove(e.path());
}

bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0) {
    box_file(data + 1, size - 1);
    return 0;
  }
  install_disk(shipped());
  forget_search_data();
  std::vector<std::string> args;
  std::string input;
  std::string piece;
  bool in_args = true;
  for (std::size_t i = size > 0 ? 1 : 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (in_args && c == '\0') {
      if (piece.empty())
        in_args = false;
      else
        args.push_back(piece);
      piece.clear();
    } else if (in_args) {
      piece += c;
    } else {
      input += c;
    }
  }
  if (in_args && !piece.empty()) args.push_back(piece);
  if (args.size() > 8) args.resize(8);
  bool seeded = false;
  for (const std::string& a : args) seeded = seeded || a.rfind("--seed", 0) == 0;
  if (!seeded) args.push_back("--seed=1");
  Environment env;
  env.stdout_tty = size > 0 && (data[0] & 1);
  env.terminal_width = size > 0 ? 20 + data[0] : 80;
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = dalvi_main(args, env, in, out, err);
  if (status < 0 || status > 2) fuzz_fail("exit status out of range", status);
  if (!valid_utf8(out.str())) fuzz_fail("output is not UTF-8");
  install_disk(nullptr);
  return 0;
}
