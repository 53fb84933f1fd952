#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/engine/verb_at_hand.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

using namespace verb_at_hand;

namespace {

void empty(person_field& form) {
  form[0] = '\0';
}

// Keeps only the persons marked true in tenses 0 to 15.
void keep_only(engine_state& st, const bool (&keep)[kPersons]) {
  for (int row = 0; row < kImperative; ++row)
    for (int p = 0; p < kPersons; ++p)
      if (!keep[p]) empty(person(st.tenses[row], p));
}

// "que " and the form: the command of a verb with third persons only (que llueva).
void with_que(person_field& form, const char* kept) {
  field_copy(form, "que ");
  field_cat(form, kept);
}

}  // namespace

void delete_defect(engine_state& st) {
  if (!holds(st, verb("abolir", "garantir"))) return;
  build_one& present = st.tenses[kPresentIndicative];
  empty(present.f_sing);
  empty(present.s_sing);
  empty(present.t_sing);
  empty(present.t_plur);
  for (int p = 0; p < kPersons; ++p) empty(person(st.tenses[kPresentSubjunctive], p));
  build_one& imperative = st.tenses[kImperative];
  empty(imperative.f_sing);
  empty(imperative.s_sing);
  empty(imperative.t_sing);
  empty(imperative.f_plur);
  empty(imperative.t_plur);
}

void delete_defect_two(engine_state& st) {
  keep_only(st, {false, false, true, false, false, true});
  build_one& imperative = st.tenses[kImperative];
  person_field t_sing, t_plur;
  field_copy(t_sing, imperative.t_sing);
  field_copy(t_plur, imperative.t_plur);
  for (int p = 0; p < kPersons; ++p) empty(person(imperative, p));
  with_que(imperative.t_sing, t_sing);
  with_que(imperative.t_plur, t_plur);
}

void delete_defect_three(engine_state& st) {
  // The present and imperfect are the simple forms (llueve, llovía; nieva, nevaba), as for
  // every verb: "está lloviendo" is a progressive, not the present.
  keep_only(st, {false, false, true, false, false, false});
  build_one& imperative = st.tenses[kImperative];
  person_field t_sing;
  field_copy(t_sing, imperative.t_sing);
  for (int p = 0; p < kPersons; ++p) empty(person(imperative, p));
  with_que(imperative.t_sing, t_sing);
}

// A pronominal verb used only with an indirect object (se me antoja, se le ocurre): its subject is
// the thing wanted or thought of, so only the third persons stand, and it has no commands.
void delete_defect_dative(engine_state& st) {
  if (!holds(st, type3("dat"))) return;
  keep_only(st, {false, false, true, false, false, true});
  for (int p = 0; p < kPersons; ++p) empty(person(st.tenses[kImperative], p));
}
