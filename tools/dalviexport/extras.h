// What dalviexport adds when asked, beside the seventeen tenses in six persons that it writes by
// default: vos (--voseo), the future subjunctive and its compound (--future-subjunctive), both
// participles (--participles), and vosotros left out (--no-vosotros). TSV and JSON only.
#pragma once

#include <map>
#include <string>

#include "dalvimo/engine/engine_state.h"

struct ExportExtras {
  bool voseo = false;
  bool no_vosotros = false;
  bool future = false;
  bool participles = false;
  // The second participles by infinitive (code page 437), read once for the run.
  std::map<std::string, std::string> second;

  bool any() const { return voseo || no_vosotros || future || participles; }
};

// TSV rows of extra tenses and persons.
inline constexpr int kTsvFutureSubjunctive = 17;
inline constexpr int kTsvFuturePerfectSubjunctive = 18;
inline constexpr int kTsvParticiples = 19;
inline constexpr int kTsvVos = 7;
inline constexpr int kTsvVosVariant = 8;

// The verb's lines with the extras: for each tense 0..16 (then 17 and 18 with
// --future-subjunctive) persons 1 to 6 (5 left out with --no-vosotros), then 7 vos and, in the
// present subjunctive where it has one, 8 the voseo variant; with --participles two lines of
// tense 19, person 1 the participle of the compound tenses and person 2 the second one.
void append_tsv_extras(const Conjugation& c, const ExportExtras& x, std::string& out);
// The JSON object with the extras: "persons" names the columns of "tenses" when they are not
// the six; "tenses" holds 19 arrays with --future-subjunctive; "vos_subjunctive_variant" and
// "past_participle_2" when asked.
void append_json_extras(const Conjugation& c, const ExportExtras& x, std::string& out);
