// The data compiler's text input: verb sources, table sources and screen sources, and its dumps
// of arbitrary compiled bytes. A source that compiles must dump and compile back to the same
// bytes. Input: one selector byte, then the text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "dalvimo/verbs/lookup.h"
#include "fuzz/fuzz_support.h"
#include "tools/dalvidata/dump.h"
#include "tools/dalvidata/screens.h"
#include "tools/dalvidata/source_text.h"
#include "tools/dalvidata/tables.h"
#include "tools/dalvidata/verb_files.h"
#include "tools/dalvidata/verb_source.h"

namespace {

bool lossless(const Diagnostics& diag) {
  for (const std::string& m : diag.messages())
    if (m.find("will not compile back") != std::string::npos) return false;
  return true;
}

void verbs(std::string_view text) {
  Diagnostics diag;
  std::vector<VerbEntry> entries;
  parse_verb_source("fuzz.txt", text, entries, diag);
  if (diag.failed()) return;
  const std::vector<std::string> files = build_verb_files(entries, diag);
  if (files.size() != kVerbFiles) fuzz_fail("not 25 verb files", static_cast<int>(files.size()));
  for (const std::string& f : files)
    if (f.size() % kRecordSize != 0) fuzz_fail("a verb file of part records");

  Diagnostics dump_diag;
  std::ostringstream dumped;
  for (int i = 0; i < kVerbFiles; ++i)
    dump_verb_bytes(kVerbFileNames[i], files[i], dumped, dump_diag);
  if (!lossless(dump_diag)) return;
  Diagnostics again_diag;
  std::vector<VerbEntry> again;
  parse_verb_source("dump.txt", dumped.str(), again, again_diag);
  if (again_diag.failed()) {
    std::ostringstream why;
    again_diag.print(why);
    std::fprintf(stderr, "%s", why.str().c_str());
    fuzz_fail("a compiled verb file does not dump to a source that compiles");
  }
  if (build_verb_files(again, again_diag) != files)
    fuzz_fail("a verb source does not compile back to the same bytes");
}

void table(std::string_view text, int rows) {
  Diagnostics diag;
  std::string out;
  if (!compile_table_text("fuzz.txt", text, rows, out, diag)) return;
  if (out.size() != static_cast<std::size_t>(rows) * kTableRecord) fuzz_fail("table size", rows);
  std::ostringstream dumped;
  dump_table_bytes("endar.dta", out, dumped, diag);
  std::string again;
  Diagnostics again_diag;
  if (!compile_table_text("dump.txt", dumped.str(), rows, again, again_diag) || again != out)
    fuzz_fail("a table source does not compile back to the same bytes");
}

void screen(std::string_view text) {
  Diagnostics diag;
  std::string out;
  if (!compile_screen_text("fuzz.txt", text, out, diag)) return;
  if (out.size() % kScreenLine != 0 || out.size() > kScreenLine * kScreenLines)
    fuzz_fail("a screen file of part lines or over 50 lines");
  for (std::size_t at = kScreenLine - 1; at < out.size(); at += kScreenLine)
    if (out[at] != '\0') fuzz_fail("a screen line lacks its NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::ostringstream sink;
  Diagnostics diag;
  switch (data[0] % 5) {
    case 0:
      verbs(text);
      break;
    case 1:
      table(text, 1 + data[0] / 5 % 8);
      break;
    case 2:
      screen(text);
      break;
    case 3:
      dump_verb_bytes("verbs-a.dta", text, sink, diag);
      break;
    default:
      dump_table_bytes("endar.dta", text, sink, diag);
      break;
  }
  return 0;
}
