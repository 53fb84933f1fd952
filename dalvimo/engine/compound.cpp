#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

void haber_data() {
  read_table_file("haber.dta", haber, sizeof haber);
  for (int k = 0; k < kSimpleTenses; ++k) {
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(tenses[kFirstCompound + k], p);
      field_copy(form, person(haber[k], p));
      field_cat(form, " ");
    }
  }
}

void add_past_part() {
  for (int row = kFirstCompound; row < kFirstCompound + kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) field_cat(person(tenses[row], p), conjugate.past_part);
}
