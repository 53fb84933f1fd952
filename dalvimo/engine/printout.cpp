#include "dalvimo/engine/printout.h"

#include <cstring>
#include <string>
#include <string_view>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/printer.h"

namespace {

const char* const kTenseHeadings[kTenses] = {
    "PRESENT INDICATIVE",
    "IMPERFECT INDICATIVE",
    "PRETERITE",
    "FUTURE",
    "CONDITIONAL",
    "PRESENT SUBJUNCTIVE",
    "IMPERFECT SUBJUNCTIVE #1",
    "IMPERFECT SUBJUNCTIVE #2",
    "PRESENT PERFECT INDICATIVE or PAST INDEFINITE",
    "PLUPERFECT or PAST PERFECT INDICATIVE",
    "PAST ANTERIOR or PRETERIT PERFECT",
    "FUTURE ANTERIOR or FUTURE PERFECT",
    "CONDITIONAL PERFECT",
    "PRESENT PERFECT or PAST SUBJUNCTIVE",
    "PLUPERFECT or PAST PERFECT SUBJUNCTIVE #1",
    "PLUPERFECT or PAST PERFECT SUBJUNCTIVE #2",
    "IMPERATIVE or COMMAND",
};

// Each label is padded so that the form starts in column 25.
const char* const kPersonLabels[kPersons] = {
    "First person singular:  ", "Second person singular: ", "Third person singular:  ",
    "First person plural:    ", "Second person plural:   ", "Third person plural:    ",
};

void add_line(std::string& out, std::string_view first, std::string_view second = {}) {
  out += first;
  out += second;
  out += '\n';
}

void add_tense(std::string& out, const build_one (&tenses)[kTenses], int k) {
  add_line(out, kTenseHeadings[k]);
  for (int p = 0; p < kPersons; ++p)
    add_line(out, kPersonLabels[p], field_view(person(tenses[k], p)));
}

}  // namespace

void print_switch(int k) {
  if (k < 0 || k >= kTenses) return;
  std::string line;
  add_line(line, kTenseHeadings[k]);
  printer_puts(line);
}

void printed_conjugation(std::string& out, const RECORD& verb, const build_one (&tenses)[kTenses],
                         int k) {
  add_line(out, "VERB CONJUGATED: ", field_view(verb.verb));
  add_line(out, "VERB DEFINITION: ", field_view(verb.define));
  if (k >= 0 && k < kTenses) {
    add_tense(out, tenses, k);
    add_line(out, "");
  } else {
    for (int t = 0; t < kTenses; ++t) add_tense(out, tenses, t);
  }
}

void print_printer(const RECORD& verb, const build_one (&tenses)[kTenses], int k) {
  std::string text;
  printed_conjugation(text, verb, tenses, k);
  printer_puts(text);
  printer_flush();
}
