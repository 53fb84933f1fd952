// Builds the lookup index (layout in dalvimo/verbs/index_layout.h) from the verb records: every
// form of every verb, conjugated by the engine, with the keys the search needs so that no lookup
// reads the verb files whole. A layer above the engine and the verbs: the data compiler links it,
// the programs only read what it wrote.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/verbs/record.h"

// A record's conjugation as the index reads it. A struct of its own so that forms the engine
// gives beside its seventeen rows can be carried to for_each_form without changing its callers.
struct IndexedConjugation {
  Conjugation conjugation;
  std::string participle2;  // the second participle (participles.dta), empty for most verbs
};

// Conjugates `r` afresh with the engine; false when no rule of the tense builder holds, and a
// fault of the data files in *problem (then the index cannot be trusted and is not written).
bool conjugate_for_index(engine_state& state, const RECORD& r, IndexedConjugation& out,
                         std::string* problem);

// Every form of a conjugated record with its cell (index_layout.h): the simple and compound
// tenses and the imperative (row * 6 + person), the gerund, the past participle in its four
// forms (escrito, escrita, escritos, escritas), and the impersonal "hay" of haber; vos's own
// forms (tenés, tené, tengás), the future subjunctive (hablare) and a second participle
// (impreso, in its four forms). Empty forms (persons a verb lacks) are not emitted.
//
// The one place that says which forms are indexed: to index another kind of form (the vos
// forms, the future subjunctive, a second participle), give it a cell from kFirstFreeCell on in
// index_layout.h, carry what it needs in IndexedConjugation, emit it here with that cell, and
// give the cell a row of FormReading in reading_of_cell (dalvimo/verbs/search.cpp) and a name in
// describe (tools/dalvi/words.cpp); keys, sorting and the compound prefixes follow by themselves.
// A reader that does not know a cell skips it.
void for_each_form(const IndexedConjugation& c,
                   const std::function<void(const std::string& form, int cell)>& emit);

// Builds the index bytes for `records` (in file order). `ranks` maps an infinitive (code page
// 437, as in the records) to its frequency rank, 1 the most common. False, with the reason in
// *problem, when the index cannot hold the database (too many verbs) or an ending file is
// missing or short.
bool build_lookup_index(const std::vector<RECORD>& records, const std::map<std::string, int>& ranks,
                        std::string& bytes, std::string* problem = nullptr);
