// The tense builder on arbitrary records with arbitrary ending, imperative, haber and pronoun
// files (short, long, missing, without NULs), built three times over (nothing clears the tables
// between verbs), then shown by the builder screen and the viewer and printed.
// Input: the 256-byte record, then for each data file in the order of kDataFiles a two-byte
// length (little-endian; 0xffff: no such file) and that many bytes, then the number of builds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/printout.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/screens/builder.h"
#include "dalvimo/screens/viewer.h"
#include "dalvimo/verbs/record.h"
#include "fuzz/fuzz_support.h"
#include "platform/disk.h"
#include "platform/printer.h"
#include "tests/support/memory_disk.h"

namespace {

// Reads the input from the front; past its end every byte is 0.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::size_t byte() { return at < size ? data[at++] : 0; }
  std::string take(std::size_t len) {
    len = std::min(len, size - at);
    std::string out(reinterpret_cast<const char*>(data + at), len);
    at += len;
    return out;
  }
};

template <std::size_t N>
void expect_rows_terminated(const build_one (&rows)[N], const char* what) {
  for (std::size_t r = 0; r < N; ++r)
    for (int p = 0; p < kPersons; ++p)
      if (strnlen(person(rows[r], p), 35) >= 35) fuzz_fail(what, static_cast<int>(r), p);
}

void expect_tables_terminated(const engine_state& st) {
  expect_rows_terminated(st.tenses, "a form of tenses lacks its NUL");
  expect_rows_terminated(st.temporary, "a stem of temporary lacks its NUL");
  const build_one single[1] = {st.impend};
  expect_rows_terminated(single, "an imperative ending lacks its NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::vector<std::uint8_t> raw(kRecordSize, 0);
  const std::string record = in.take(kRecordSize);
  std::memcpy(raw.data(), record.data(), record.size());

  MemoryDisk disk;
  for (const DataFile& file : kDataFiles) {
    const char* name = file.name;
    // Each file present or not, of any length up to well past what is read.
    const std::size_t low = in.byte();
    const std::size_t len = low | (in.byte() << 8);
    if (len == 0xffff) continue;
    disk.files[name] = in.take(len);
  }
  const int builds = 1 + in.byte() % 3;

  engine_state st;
  copy_record(st.conjugate, raw.data());
  for (int b = 0; b < builds; ++b) {
    run_dispatch(st);
    expect_tables_terminated(st);
  }

  CheckingConsole console;
  // Builder and selection share the window of rows 6 to 19, frame in column 74.
  console.check = [] {
    expect_frame(5, 74, 7, 18);
    expect_blank(1, 21, 25);
  };
  console.type("x\r\r");
  build_tenses(st);
  expect_tables_terminated(st);

  // The viewer: every tense, P to print each, then ESCAPE twice. Frame in column 75.
  console.check = [] { expect_frame(4, 75, 3, 22); };
  // Three tenses (one picked by the input, the imperative, a compound one), each printed.
  for (int letter : {'A' + static_cast<int>(in.byte() % kTenses), int{'Q'}, int{'I'}}) {
    console.type_key(letter);
    console.type("p");
  }
  console.type_key(kKeyEscape);
  console.type_key(kKeyEscape);
  std::string printed;
  printer_capture(&printed);
  try {
    print_to_screen(st);
  } catch (const KeysExhausted&) {
  }
  print_printer(st, kWholeConjugation);
  printer_capture(nullptr);
  // Every printed line is a label and a form, so none is longer than a heading or 24 + 34.
  std::size_t start = 0;
  while (start < printed.size()) {
    std::size_t end = printed.find('\n', start);
    if (end == std::string::npos) fuzz_fail("printed text does not end in a line feed");
    if (end - start > 80) fuzz_fail("a printed line is too long", static_cast<int>(end - start));
    start = end + 1;
  }
  return 0;
}
