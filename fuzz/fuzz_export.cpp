// The exporter: its command line (the input split at NUL bytes into arguments, run against a
// small copy of the shipped data files, output to memory), or, after a leading byte 1, one
// arbitrary verb record whose TSV must stay 102 lines of four fields and whose JSON must carry
// no raw control byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/verbs/lookup.h"
#include "fuzz/fuzz_support.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"
#include "tools/dalviexport/export.h"

namespace {

// The shipped data, each verb file cut to its first 32 records so --all stays quick.
MemoryDisk* shipped() {
  static MemoryDisk* d = shipped_disk(32);
  return d;
}

void record(const std::uint8_t* data, std::size_t size) {
  unsigned char raw[kRecordSize] = {};
  std::memcpy(raw, data, std::min(size, sizeof raw));
  RECORD r;
  copy_record(r, raw);
  static engine_state st;  // the data files read once for the whole run
  const Conjugation verb = conjugate_record(st, r);
  if (!verb.built) return;
  std::string tsv;
  append_tsv(verb, tsv);
  int lines = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = tsv.find('\n', start)) != std::string::npos; start = end + 1) {
    int tabs = 0;
    for (std::size_t i = start; i < end; ++i) tabs += tsv[i] == '\t';
    if (tabs != 3) fuzz_fail("a TSV line without four fields", lines, tabs);
    ++lines;
  }
  if (lines != 102 || start != tsv.size()) fuzz_fail("TSV is not 102 whole lines", lines);
  std::string json;
  append_json(verb, json);
  for (char c : json)
    if (static_cast<unsigned char>(c) < 0x20) fuzz_fail("a raw control byte in the JSON", c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shipped();
  if (size > 0 && data[0] == 1) {
    record(data + 1, size - 1);
    return 0;
  }
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(arg);
  if (args.size() > 64) return 0;

  std::ostringstream out, err;
  const int status = export_main(args, out, err);
  if (status < 0 || status > 2) fuzz_fail("an exit status outside 0..2", status);
  if (status == 2 && err.str().empty()) fuzz_fail("a usage error without a message");
  return 0;
}
