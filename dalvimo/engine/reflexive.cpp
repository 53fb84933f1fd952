#include <cstring>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/stem_grid.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/engine/verb_at_hand.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

void build_reflexive(engine_state& st) {
  read_table_file(st, kPronounFile, &st.pronoun, sizeof st.pronoun);
  read_table_file(st, kHaberFile, st.haber, sizeof st.haber);
  // Simple tenses: "me " and the stem follows; compound tenses: "me he " and the participle.
  // The pronoun and its blank are put together once per person and copied whole.
  for (int p = 0; p < kPersons; ++p) {
    person_field front = {};
    const person_field& word = person(st.pronoun, p);
    const std::size_t len =
        field_append(front, field_append(front, 0, word, field_length(word)), " ", 1);
    for (int row = 0; row < kImperative; ++row) {
      person_field& form = person(st.tenses[row], p);
      std::memcpy(form, front, sizeof form);
      if (row >= kFirstCompound) {
        const person_field& aux = person(st.haber[row - kFirstCompound], p);
        field_append(form, field_append(form, len, aux, field_length(aux)), " ", 1);
      }
    }
  }
}

void ref_imp_pronouns(engine_state& st) {
  build_one& imperative = st.tenses[kImperative];
  // The pronoun is attached to the end of the command, with no blank (levántate).
  for (int p = 1; p < kPersons; ++p) {
    person_field& form = person(imperative, p);
    const person_field& word = person(st.pronoun, p);
    field_append(form, field_length(form), word, field_length(word));
  }
  if (verb_at_hand::holds(st, verb_at_hand::verb("parecerse")))
    for (int p = 1; p < kPersons; ++p) person(imperative, p)[0] = '\0';
}
