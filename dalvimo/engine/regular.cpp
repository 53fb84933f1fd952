#include <cstddef>
#include <cstring>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/stem_grid.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/engine/verb_at_hand.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"

using namespace verb_at_hand;

namespace {

enum Person : int { kFS, kSS, kTS, kFP, kSP, kTP };

// One ending of the table `ending` replaced for the verb at hand.
struct EndingFix {
  int row;
  int person;
  const char* text;
};

template <std::size_t N>
void apply(engine_state& st, const EndingFix (&fixes)[N]) {
  for (const EndingFix& fix : fixes) field_copy(person(st.ending[fix.row], fix.person), fix.text);
}

// The y-table: preterite and both imperfect subjunctives of verbs whose i turns into y.
constexpr EndingFix kYTable[] = {
    {kPreterite, kSS, "\241ste"},
    {kPreterite, kTS, "y\242"},
    {kPreterite, kFP, "\241mos"},
    {kPreterite, kSP, "\241steis"},
    {kPreterite, kTP, "yeron"},
    {kImperfectSubjunctiveRa, kFS, "yera"},
    {kImperfectSubjunctiveRa, kSS, "yeras"},
    {kImperfectSubjunctiveRa, kTS, "yera"},
    {kImperfectSubjunctiveRa, kFP, "y\202ramos"},
    {kImperfectSubjunctiveRa, kSP, "yerais"},
    {kImperfectSubjunctiveRa, kTP, "yeran"},
    {kImperfectSubjunctiveSe, kFS, "yese"},
    {kImperfectSubjunctiveSe, kSS, "yeses"},
    {kImperfectSubjunctiveSe, kTS, "yese"},
    {kImperfectSubjunctiveSe, kFP, "y\202semos"},
    {kImperfectSubjunctiveSe, kSP, "yeseis"},
    {kImperfectSubjunctiveSe, kTP, "yesen"},
};

// The í-correction: the written accent where the stem ends in a vowel (re-ímos, o-íste).
constexpr EndingFix kAccentedI[] = {
    {kPresentIndicative, kFP, "\241mos"},
    {kPreterite, kSS, "\241ste"},
    {kPreterite, kFP, "\241mos"},
    {kPreterite, kSP, "\241steis"},
};

// Preterite third persons and imperfect subjunctives without the i (oyó, oyeron, oyera; and the
// strong preterite of the -ducir verbs: conduje, condujo, condujera).
constexpr EndingFix kWithoutI[] = {
    {kPreterite, kTS, "\242"},
    {kPreterite, kTP, "eron"},
    {kImperfectSubjunctiveRa, kFS, "era"},
    {kImperfectSubjunctiveRa, kSS, "eras"},
    {kImperfectSubjunctiveRa, kTS, "era"},
    {kImperfectSubjunctiveRa, kFP, "\202ramos"},
    {kImperfectSubjunctiveRa, kSP, "erais"},
    {kImperfectSubjunctiveRa, kTP, "eran"},
    {kImperfectSubjunctiveSe, kFS, "ese"},
    {kImperfectSubjunctiveSe, kSS, "eses"},
    {kImperfectSubjunctiveSe, kTS, "ese"},
    {kImperfectSubjunctiveSe, kFP, "\202semos"},
    {kImperfectSubjunctiveSe, kSP, "eseis"},
    {kImperfectSubjunctiveSe, kTP, "esen"},
};
constexpr EndingFix kStrongPreterite[] = {
    {kPreterite, kTS, "o"},
    {kPreterite, kFS, "e"},
};

// Every verb in -ducir (conducir, producir, traducir ...), reflexive ones included, has the
// strong preterite in -duje.
bool is_ducir_verb(engine_state& st) {
  return holds(st, verb_ending("ducir", "ducirse"));
}

// oír and its compounds (desoír, entreoír) conjugate alike.
bool is_oir_verb(engine_state& st) {
  return holds(st, verb_ending("o\241r", "o\241rse"));
}

// After ñ or ll the unstressed i of the -er/-ir endings -ió, -ieron, -iera, -iese is not written
// (tañó, gruñeron, bullera); rehuir writes its y stem the same way (rehuyó).
bool drops_ending_i(engine_state& st) {
  if (!holds(st, ending_class("er", "ir"))) return false;
  const std::size_t len = strnlen(st.conjugate.stem1, sizeof RECORD::stem1);
  const char* stem = st.conjugate.stem1;
  const bool palatal = (len >= 1 && stem[len - 1] == cp::n_tilde) ||
                       (len >= 2 && compare(stem + len - 2, "ll") == 0);
  return palatal || holds(st, verb("rehuir"));
}

// reír and its family: the four named verbs as the verb files spelled them, and every verb in
// -eír (reír, sonreír, freír, sofreír, refreír, engreír, desleír; reírse, sonreírse ...).
bool is_reir_verb(engine_state& st) {
  return holds(st, verb("reir", "sonreir", "freir", "engreir")) || holds(st, verb_ending("e\241r"));
}
bool is_accented_i_verb(engine_state& st) {
  return is_reir_verb(st) || holds(st, verb_ending("e\241rse")) || is_oir_verb(st);
}
// The plain verbs only: a reflexive one has its own accented command (reíos, oíos).
bool takes_accented_imperative(engine_state& st) {
  return is_reir_verb(st) || (is_oir_verb(st) && !holds(st, reflexive));
}

// The reflexive verbs named for the accented "í" command; every other -ir verb takes it too.
bool is_listed_accented_command(engine_state& st) {
  return holds(st,
               verb("aburrirse", "re\241rse", "inscribirse", "reunirse", "sentirse", "resentirse",
                    "vestirse", "divertirse", "dormirse", "erguirse", "desvestirse", "despedirse"));
}

// A reflexive verb of the y-ending classes (caerse: se cayó, se cayera) takes the corrections
// that load_endings_two gives the same classes without the pronoun.
bool reflexive_ort_class(engine_state& st, const Words<1>& third_class) {
  return holds(st, reflexive) && holds(st, type2("ort")) && holds(st, third_class);
}

// An ending appended to a form (never the same field).
void append_cell(person_field& form, const person_field& piece) {
  field_append(form, field_length(form), piece, field_length(piece));
}

// Common tail, steps 1 and 2: the simple-tense endings and the singular imperative endings.
void append_simple_and_singular(engine_state& st) {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p)
      append_cell(person(st.tenses[row], p), person(st.ending[row], p));
  append_cell(st.tenses[kImperative].s_sing, st.impend.s_sing);
  append_cell(st.tenses[kImperative].t_sing, st.impend.t_sing);
}

// Common tail, step 4: the plural imperative endings.
void append_plural_imperative(engine_state& st) {
  append_cell(st.tenses[kImperative].f_plur, st.impend.f_plur);
  append_cell(st.tenses[kImperative].s_plur, st.impend.s_plur);
  append_cell(st.tenses[kImperative].t_plur, st.impend.t_plur);
}

// The first plural of a reflexive imperative loses its s before "nos" (levantémonos,
// comámonos); the second plural loses its d before "os" (levantaos), and in -ir verbs the i
// takes the accent (vestíos). "irse" keeps its "idos". `load_endings` cuts only for the three
// classes it knows; the other ending steps cut whatever the class, with "ámo" for a class that is
// not -ar. The accented "í" of the named verbs comes whatever the class.
void reflexive_imperative_endings(engine_state& st, bool any_class) {
  const bool ar = holds(st, ending_class("ar"));
  if (any_class || ar || holds(st, ending_class("er", "ir"))) {
    field_copy(st.impend.f_plur, ar ? "\202mos" : "\240mos");
    field_cut(st.impend.f_plur, 3);
    field_cut(st.impend.s_plur, 1);
  }
  if ((holds(st, ending_class("ir")) || is_listed_accented_command(st)) && !holds(st, verb("irse")))
    field_copy(st.impend.s_plur, "\241");
}

}  // namespace

void add_reg_stems(engine_state& st) {
  const std::size_t len = field_length(st.conjugate.stem1);
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p)
      field_append(person(st.tenses[row], p), 0, st.conjugate.stem1, len);
  for (int p = kSS; p < kPersons; ++p)
    field_append(person(st.tenses[kImperative], p), 0, st.conjugate.stem1, len);
}

void cat_reg_stems(engine_state& st) {
  const std::size_t len = field_length(st.conjugate.stem1);
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(st.tenses[row], p);
      field_append(form, field_length(form), st.conjugate.stem1, len);
    }
  build_one& imperative = st.tenses[kImperative];
  for (int p = kSS; p < kPersons; ++p)
    field_append(person(imperative, p), 0, st.conjugate.stem1, len);
  if (holds(st, reflexive)) {
    // The stem with its written accent, for the attached pronoun (levántate).
    field_copy(imperative.s_sing, st.conjugate.stem2);
    field_copy(imperative.t_sing, st.conjugate.stem2);
    field_copy(imperative.t_plur, st.conjugate.stem2);
  }
}

void load_endings(engine_state& st) {
  read_endings_files(st);
  if (is_accented_i_verb(st)) apply(st, kAccentedI);
  // 1005 is the reflexive form of 0205 (se escabulló, se inmiscuyó).
  if (holds(st, code("0205", "1005")) || is_oir_verb(st) || is_ducir_verb(st) ||
      drops_ending_i(st)) {
    apply(st, kWithoutI);
    if (is_ducir_verb(st)) apply(st, kStrongPreterite);
  }
  if (reflexive_ort_class(st, type3("cs0"))) {
    apply(st, kAccentedI);
    field_copy(st.impend.s_plur, "\241d");
  }
  if (reflexive_ort_class(st, type3("cs8"))) apply(st, kYTable);
  append_simple_and_singular(st);
  if (holds(st, reflexive)) reflexive_imperative_endings(st, false);
  if (takes_accented_imperative(st)) field_copy(st.impend.s_plur, "\241d");
  append_plural_imperative(st);
}

void load_endings_two(engine_state& st) {
  read_endings_files(st);
  const bool ort1 = holds(st, type1("ort"));
  const bool ort2 = holds(st, type2("ort"));
  if ((ort1 && holds(st, type2("cs0"))) || (ort2 && holds(st, type3("cs0")))) {
    apply(st, kAccentedI);
    field_copy(st.impend.s_plur, "\241d");
  }
  if ((ort1 && holds(st, type2("cs8"))) || (ort2 && holds(st, type3("cs8")))) apply(st, kYTable);
  if (ort1 && ort2 && holds(st, type3("83", "85"))) apply(st, kYTable);
  append_simple_and_singular(st);
  if (holds(st, reflexive)) reflexive_imperative_endings(st, true);
  append_plural_imperative(st);
}

void load_endings_three(engine_state& st) {
  read_endings_files(st);
  if (holds(st, type3("510", "610", "710"))) {
    apply(st, kAccentedI);
    field_copy(st.impend.s_plur, "\241d");
  }
  if (holds(st, type3("508")) || holds(st, type2("608", "708"))) apply(st, kYTable);
  append_simple_and_singular(st);
  if (holds(st, reflexive)) reflexive_imperative_endings(st, true);
  append_plural_imperative(st);
}
