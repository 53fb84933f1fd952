// The rule steps. Each reads the state's `conjugate` and rewrites its tables; the dispatch table
// (dispatch.cpp) calls them in the order the rules give.
#pragma once

#include "dalvimo/engine/engine_state.h"

// The ending and imperative files of the verb's infinitive class, into `ending` and `impend`
// (ending_files.cpp)
void read_endings_files(engine_state& st);

// Regular stems and endings (regular.cpp)
void add_reg_stems(engine_state& st);
void cat_reg_stems(engine_state& st);
void load_endings(engine_state& st);
void load_endings_two(engine_state& st);
void load_endings_three(engine_state& st);

// Compound tenses (compound.cpp)
void haber_data(engine_state& st);
void add_past_part(engine_state& st);

// The stem grid (stem_grid.cpp)
void load_temporary(engine_state& st);
void unload_temporary(engine_state& st);
void cat_other_stems(engine_state& st);

// Radical and inceptive changes (radical.cpp)
void add_rad_stems_one(engine_state& st);
void add_rad_stems_two(engine_state& st);
void add_rad_stems_three(engine_state& st);
void add_incept_one(engine_state& st);
void add_rad_incept_reflexive(engine_state& st);  // 1710: torcerse, cocerse
void add_incept_two(engine_state& st);
void add_weather_stems(engine_state& st);  // 0015 with type3 35: llueve, granice, atardezca

// Orthographic changes (orthographic.cpp)
void add_ort_one(engine_state& st);
void add_ort_two(engine_state& st);
void add_ort_three(engine_state& st);
void add_ort_five(engine_state& st);
void add_ort_six(engine_state& st);

// Irregular verbs (irregular.cpp)
void irregular_stems_one(engine_state& st);
void irregular_stems_two(engine_state& st);
void load_irreg_end_one(engine_state& st);
void load_irreg_end_two(engine_state& st);

// Reflexive verbs (reflexive.cpp)
void build_reflexive(engine_state& st);
void ref_imp_pronouns(engine_state& st);

// Defective verbs (defective.cpp)
void delete_defect(engine_state& st);
void delete_defect_two(engine_state& st);
void delete_defect_three(engine_state& st);
void delete_defect_dative(engine_state& st);

// Current spelling of every finished form (spelling.cpp): run_dispatch calls it once, after the
// last block that holds.
void spell_monosyllables(engine_state& st);
