// The whole conjugator on an arbitrary keyboard: the input is the key script of one run of the
// menu loop (and, when it starts with a digit byte 0..9, a command-line verb of that many keys
// first), against a small copy of the shipped data. Every screen must keep its windows whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/program.h"
#include "dalvimo/screens/screenfile.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "fuzz/fuzz_support.h"
#include "platform/disk.h"
#include "platform/printer.h"
#include "tests/support/memory_disk.h"

namespace {

// The shipped data, each verb file cut to its first 64 records.
MemoryDisk* shipped() {
  static MemoryDisk* d = [] {
    auto* disk = shipped_disk(64);
    const std::string dir = DALVI_RUN_DIR "/";
    for (const char* name : {"verbs2.cfg", "verbs2.scr"}) disk->files[name] = slurp(dir + name);
    return disk;
  }();
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shipped();
  std::memset(scrn, 0, sizeof scrn);
  n = 0;

  std::size_t at = 0;
  std::string verb;
  std::vector<char*> argv = {const_cast<char*>("dalvimo")};
  if (size > 0 && data[0] < 10) {
    const std::size_t len = std::min<std::size_t>(data[0] * 3, size - 1);
    verb.assign(reinterpret_cast<const char*>(data + 1), len);
    verb.resize(std::strlen(verb.c_str()));
    at = 1 + len;
    argv.push_back(verb.data());
  }
  argv.push_back(nullptr);

  CheckingConsole console;
  for (std::size_t i = at; i < size; ++i) console.type_key(data[i] == 0 ? kKeyEnter : data[i]);
  std::string printed;
  printer_capture(&printed);
  try {
    dalvimo_main(static_cast<int>(argv.size()) - 1, argv.data());
  } catch (const KeysExhausted&) {
  } catch (const ProgramExit& e) {
    if (e.status != kExitStatus) fuzz_fail("the program ended with another status", e.status);
  } catch (const ProgramReplaced&) {
  }
  printer_capture(nullptr);
  if (!printed.empty() && printed.back() != '\n') fuzz_fail("printed text without its line end");
  return 0;
}
