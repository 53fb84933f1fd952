// One verb at a glance: its header and every form of the page in UTF-8, each marked when it
// differs from the regular pattern of its ending class.
#pragma once

#include <array>
#include <string>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/verbs/record.h"
#include "tools/dalvi/marks.h"
#include "tools/dalvi/tenses.h"

struct PageCell {
  std::string form;        // empty where the verb has no such form
  std::string variant;     // another form that is also right (vos: hablés beside hables)
  bool irregular = false;  // differs from the regular pattern: `mark` says how
  Mark mark;               // offsets in bytes of `form`
};

struct VerbPage {
  std::string infinitive, meaning, gerund, participle;
  std::string participle2;            // the second participle of the few verbs with two
  Mark gerund_mark, participle_mark;  // against the regular pattern, as the forms
  Mark participle2_mark;              // the second participle's, against the same
  std::string classes;                // in words: "reflexive; stem change o>ue"
  std::array<std::array<PageCell, kPagePersons>, kPageRows> cells;
  bool sound = true;   // false when data-file faults left the forms unreliable
  std::string faults;  // what went wrong, in words
};

// The engine state of this process: the data files are read once for every verb it conjugates.
engine_state& page_engine();

// The forms of a conjugation, with the negative imperative built from the present subjunctive
// and the future subjunctive from the -ra imperfect, in code page 437: rows 0..19, persons 0..5.
using Forms = std::array<std::array<std::string, 6>, kPageRows>;
Forms forms_of(const Conjugation& c);

// The whole page of a record; false when it cannot be conjugated.
bool build_page(const RECORD& r, VerbPage& page);
