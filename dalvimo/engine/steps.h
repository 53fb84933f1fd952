// The rule steps. Each reads `conjugate` and rewrites the global tables; the order of the calls
// is the only contract between them (see dispatch.cpp).
#pragma once

// The ending and imperative files of the verb's infinitive class, into `ending` and `impend`
// (ending_files.cpp)
void read_endings_files();

// Regular stems and endings (regular.cpp)
void add_reg_stems();
void cat_reg_stems();
void load_endings();
void load_endings_two();
void load_endings_three();

// Compound tenses (compound.cpp)
void haber_data();
void add_past_part();

// The stem grid (stem_grid.cpp)
void load_temporary();
void unload_temporary();
void cat_other_stems();

// Radical and inceptive changes (radical.cpp)
void add_rad_stems_one();
void add_rad_stems_two();
void add_rad_stems_three();
void add_incept_one();
void add_rad_incept_reflexive();  // 1710: torcerse, cocerse
void add_incept_two();

// Orthographic changes (orthographic.cpp)
void add_ort_one();
void add_ort_two();
void add_ort_three();
void add_ort_five();
void add_ort_six();

// Irregular verbs (irregular.cpp)
void irregular_stems_one();
void irregular_stems_two();
void load_irreg_end_one();
void load_irreg_end_two();

// Reflexive verbs (reflexive.cpp)
void build_reflexive();
void ref_imp_pronouns();

// Defective verbs (defective.cpp)
void delete_defect();
void delete_defect_two();
void delete_defect_three();

// Current spelling of every finished form (spelling.cpp): run_dispatch calls it once, after the
// last block that holds.
void spell_monosyllables();
