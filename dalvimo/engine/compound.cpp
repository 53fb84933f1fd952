#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

void haber_data() {
  read_table_file(kHaberFile.name, haber, sizeof haber);
  for (int k = 0; k < kSimpleTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      const person_field& form = person(haber[k], p);
      person_field& cell = person(tenses[kFirstCompound + k], p);
      field_append(cell, field_append(cell, 0, form, field_length(form)), " ", 1);
    }
  }
}

void add_past_part() {
  // One participle for all 48 forms: measured once.
  const std::size_t count = field_length(conjugate.past_part);
  for (int row = kFirstCompound; row < kFirstCompound + kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& cell = person(tenses[row], p);
      field_append(cell, field_length(cell), conjugate.past_part, count);
    }
}
