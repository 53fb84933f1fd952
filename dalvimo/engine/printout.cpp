#include "dalvimo/engine/printout.h"

#include <cstring>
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

void print_line(std::string_view first, std::string_view second = {}) {
  printer_puts(first);
  printer_puts(second);
  printer_puts("\n");
}

void print_tense(const build_one (&tenses)[kTenses], int k) {
  print_switch(k);
  for (int p = 0; p < kPersons; ++p) print_line(kPersonLabels[p], field_view(person(tenses[k], p)));
}

}  // namespace

void print_switch(int k) {
  if (k >= 0 && k < kTenses) print_line(kTenseHeadings[k]);
}

void print_printer(const RECORD& verb, const build_one (&tenses)[kTenses], int k) {
  print_line("VERB CONJUGATED: ", field_view(verb.verb));
  print_line("VERB DEFINITION: ", field_view(verb.define));
  if (k >= 0 && k < kTenses) {
    print_tense(tenses, k);
    print_line("");
  } else {
    for (int t = 0; t < kTenses; ++t) print_tense(tenses, t);
  }
  printer_flush();
}
