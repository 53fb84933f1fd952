// The verb lookup, the selection screen and the browser on arbitrary verb-file bytes.
// Input: one byte for the length of the infinitive (0..31), the infinitive, then the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "dalvimo/screens/browse.h"
#include "dalvimo/screens/select.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/record.h"
#include "fuzz/fuzz_support.h"
#include "platform/disk.h"
#include "tests/support/memory_disk.h"

namespace {

void expect_conjugate_terminated(const RECORD& conjugate) {
  for (int i = 0; i < kRecordMembers; ++i)
    if (strnlen(member_of(conjugate, i), kMembers[i].width) >= kMembers[i].width)
      fuzz_fail("a member of conjugate lacks its NUL", i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t word_len = std::min<std::size_t>(data[0] % 32, size - 1);
  const std::string word(reinterpret_cast<const char*>(data + 1), word_len);
  const std::string file(reinterpret_cast<const char*>(data + 1 + word_len), size - 1 - word_len);

  MemoryDisk disk;
  for (const char* name : kVerbFileNames) disk.files[name] = file;
  RECORD conjugate{};
  RECORD scanned{};

  CheckingConsole console;
  // The selection window: frame in column 74 from the title row to the last body row.
  console.check = [] {
    expect_frame(5, 74, 7, 18);
    expect_blank(1, 21, 23);
  };
  // The command line's verb (cut to 24 characters as the menu's `string` holds it), then N.
  char string[25];
  std::memcpy(string, word.c_str(), std::min<std::size_t>(word.size() + 1, sizeof string));
  string[sizeof string - 1] = '\0';
  console.type("n");
  const bool found = find_verb(choose_verb_file(string), string, scanned);
  load_verb(conjugate, 3, string);
  expect_conjugate_terminated(conjugate);
  if (found) {
    const std::string want = std::string("VERB: ") + conjugate.verb;
    if (con_text(22, 11, static_cast<int>(want.size())) != want)
      fuzz_fail("the found verb is not shown");
  }
  // Y, then a typed word (the file's first bytes, as keys), then N.
  console.type("y");
  for (std::size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    // Only keys that go into the line: Enter, Backspace and control keys would end or edit it.
    if (c >= 32 && c != 127) console.type_key(c);
  }
  console.type_key(kKeyEnter);
  console.type("n");
  load_verb(conjugate, 3, string);
  expect_conjugate_terminated(conjugate);

  // The browser: every page of the file, then Enter.
  console.check = [] {
    if (con_row() != 25) expect_frame(5, 74, 3, 22);
  };
  console.type("a");
  for (std::size_t page = 0; page <= file.size() / (16 * kRecordSize) + 1; ++page)
    console.type("y");
  console.type_key(kKeyEnter);
  try {
    browse_list();
  } catch (const KeysExhausted&) {
    fuzz_fail("the browser asked for more pages than the file holds");
  }
  return 0;
}
