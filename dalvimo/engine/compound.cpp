#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

void haber_data(engine_state& st) {
  read_table_file(st, kHaberFile, st.haber, sizeof st.haber);
  for (int k = 0; k < kSimpleTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      const person_field& form = person(st.haber[k], p);
      person_field& cell = person(st.tenses[kFirstCompound + k], p);
      field_append(cell, field_append(cell, 0, form, field_length(form)), " ", 1);
    }
  }
}

void add_past_part(engine_state& st) {
  // One participle for all 48 forms: measured once.
  const std::size_t count = field_length(st.conjugate.past_part);
  for (int row = kFirstCompound; row < kFirstCompound + kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& cell = person(st.tenses[row], p);
      field_append(cell, field_length(cell), st.conjugate.past_part, count);
    }
}
