#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

void build_reflexive() {
  read_table_file("pronoun.dta", &pronoun, sizeof pronoun);
  read_table_file("haber.dta", haber, sizeof haber);
  // Simple tenses: "me " and the stem follows; compound tenses: "me he " and the participle.
  for (int row = 0; row < kImperative; ++row) {
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(tenses[row], p);
      field_copy(form, person(pronoun, p));
      field_cat(form, " ");
      if (row >= kFirstCompound) {
        field_cat(form, person(haber[row - kFirstCompound], p));
        field_cat(form, " ");
      }
    }
  }
}

void ref_imp_pronouns() {
  build_one& imperative = tenses[kImperative];
  // The pronoun is attached to the end of the command, with no blank (levántate).
  for (int p = 1; p < kPersons; ++p) field_cat(person(imperative, p), person(pronoun, p));
  if (compare(conjugate.verb, "parecerse") == 0)
    for (int p = 1; p < kPersons; ++p) person(imperative, p)[0] = '\0';
}
