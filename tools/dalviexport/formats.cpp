// The three output formats, all UTF-8, all written from `conjugate` and `tenses`.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/printout.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "tools/dalviexport/export.h"

namespace {

// Code page 437 to UTF-8, appended in runs of ASCII: the exporter converts a million cells for the
// whole database.
void append_utf8(std::string& out, std::string_view cp437) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp437[i]);
    if (byte < 0x80) continue;
    out.append(cp437.data() + run, i - run);
    append_code_point(out, cp437_to_unicode(byte));
    run = i + 1;
  }
  out.append(cp437.data() + run, cp437.size() - run);
}

// A TSV field: as append_utf8, but a control byte (a tab or a line feed in a hand-edited verb
// file) becomes its code-page-437 glyph, as on the screen, so every form stays one field of one
// line.
void append_tsv_field(std::string& out, std::string_view cp437) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp437[i]);
    if (byte >= 0x20 && byte < 0x80) continue;
    out.append(cp437.data() + run, i - run);
    append_code_point(out, cp437_to_unicode(byte));
    run = i + 1;
  }
  out.append(cp437.data() + run, cp437.size() - run);
}

// A JSON string of a code-page-437 field: quotes, backslashes and control characters escaped.
void append_json_string(std::string& out, std::string_view cp437) {
  out += '"';
  for (char ch : cp437) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else if (byte < 0x80) {
      out += ch;
    } else {
      append_code_point(out, cp437_to_unicode(byte));
    }
  }
  out += '"';
}

}  // namespace

std::string form_utf8(int tense, int p) {
  std::string out;
  append_utf8(out, field_view(person(tenses[tense], p)));
  return out;
}

void append_tsv(std::string& out) {
  // "tense<TAB>person<TAB>" of every cell, made once.
  static const std::vector<std::string> kCells = [] {
    std::vector<std::string> cells;
    for (int t = 0; t < kTenses; ++t)
      for (int p = 0; p < kPersons; ++p)
        cells.push_back(std::to_string(t) + '\t' + std::to_string(p + 1) + '\t');
    return cells;
  }();
  std::string verb;
  append_tsv_field(verb, field_view(conjugate.verb));
  verb += '\t';
  for (int t = 0; t < kTenses; ++t) {
    for (int p = 0; p < kPersons; ++p) {
      out += verb;
      out += kCells[t * kPersons + p];
      append_tsv_field(out, field_view(person(tenses[t], p)));
      out += '\n';
    }
  }
}

void append_json(std::string& out) {
  const struct {
    const char* key;
    std::string_view value;
  } fields[] = {
      {"verb", field_view(conjugate.verb)},
      {"meaning", field_view(conjugate.define)},
      {"present_participle", field_view(conjugate.pres_part)},
      {"past_participle", field_view(conjugate.past_part)},
      {"type1", field_view(conjugate.type1)},
      {"type2", field_view(conjugate.type2)},
      {"type3", field_view(conjugate.type3)},
      {"ending", field_view(conjugate.ending)},
      {"swtch", field_view(conjugate.swtch)},
  };
  out += '{';
  for (const auto& f : fields) {
    out += '"';
    out += f.key;
    out += "\":";
    append_json_string(out, f.value);
    out += ',';
  }
  out += "\"tenses\":[";
  for (int t = 0; t < kTenses; ++t) {
    if (t) out += ',';
    out += '[';
    for (int p = 0; p < kPersons; ++p) {
      if (p) out += ',';
      append_json_string(out, field_view(person(tenses[t], p)));
    }
    out += ']';
  }
  out += "]}";
}

void append_text(std::string& out) {
  // The printer's own layout, caught before it reaches a printer.
  std::string printed;
  printer_capture(&printed);
  print_printer(kWholeConjugation);
  printer_capture(nullptr);
  append_utf8(out, printed);
}
