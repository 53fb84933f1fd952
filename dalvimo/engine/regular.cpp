#include <cstddef>
#include <cstring>

#include "dalvimo/engine/stem_grid.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

// Code-page-437 bytes of the accented letters in the endings below: \x82 é, \xA0 á, \xA1 í,
// \xA2 ó.

namespace {

enum Person : int { kFS, kSS, kTS, kFP, kSP, kTP };

// One ending of the table `ending` replaced for the verb at hand.
struct EndingFix {
  int row;
  int person;
  const char* text;
};

template <std::size_t N>
void apply(const EndingFix (&fixes)[N]) {
  for (const EndingFix& fix : fixes) field_copy(person(ending[fix.row], fix.person), fix.text);
}

// The y-table: preterite and both imperfect subjunctives of verbs whose i turns into y.
constexpr EndingFix kYTable[] = {
    {kPreterite, kSS, "\xA1ste"},
    {kPreterite, kTS, "y\xA2"},
    {kPreterite, kFP, "\xA1mos"},
    {kPreterite, kSP, "\xA1steis"},
    {kPreterite, kTP, "yeron"},
    {kImperfectSubjunctiveRa, kFS, "yera"},
    {kImperfectSubjunctiveRa, kSS, "yeras"},
    {kImperfectSubjunctiveRa, kTS, "yera"},
    {kImperfectSubjunctiveRa, kFP, "y\x82ramos"},
    {kImperfectSubjunctiveRa, kSP, "yerais"},
    {kImperfectSubjunctiveRa, kTP, "yeran"},
    {kImperfectSubjunctiveSe, kFS, "yese"},
    {kImperfectSubjunctiveSe, kSS, "yeses"},
    {kImperfectSubjunctiveSe, kTS, "yese"},
    {kImperfectSubjunctiveSe, kFP, "y\x82semos"},
    {kImperfectSubjunctiveSe, kSP, "yeseis"},
    {kImperfectSubjunctiveSe, kTP, "yesen"},
};

// The í-correction: the written accent where the stem ends in a vowel (re-ímos, o-íste).
constexpr EndingFix kAccentedI[] = {
    {kPresentIndicative, kFP, "\xA1mos"},
    {kPreterite, kSS, "\xA1ste"},
    {kPreterite, kFP, "\xA1mos"},
    {kPreterite, kSP, "\xA1steis"},
};

// Preterite third persons and imperfect subjunctives without the i (oyó, oyeron, oyera; and the
// strong preterite of the -ducir verbs: conduje, condujo, condujera).
constexpr EndingFix kWithoutI[] = {
    {kPreterite, kTS, "\xA2"},
    {kPreterite, kTP, "eron"},
    {kImperfectSubjunctiveRa, kFS, "era"},
    {kImperfectSubjunctiveRa, kSS, "eras"},
    {kImperfectSubjunctiveRa, kTS, "era"},
    {kImperfectSubjunctiveRa, kFP, "\x82ramos"},
    {kImperfectSubjunctiveRa, kSP, "erais"},
    {kImperfectSubjunctiveRa, kTP, "eran"},
    {kImperfectSubjunctiveSe, kFS, "ese"},
    {kImperfectSubjunctiveSe, kSS, "eses"},
    {kImperfectSubjunctiveSe, kTS, "ese"},
    {kImperfectSubjunctiveSe, kFP, "\x82semos"},
    {kImperfectSubjunctiveSe, kSP, "eseis"},
    {kImperfectSubjunctiveSe, kTP, "esen"},
};
constexpr EndingFix kStrongPreterite[] = {
    {kPreterite, kTS, "o"},
    {kPreterite, kFS, "e"},
};

bool member_is(const char* member, const char* word) {
  return compare(member, word) == 0;
}
bool reflexive() {
  return member_is(conjugate.type1, "ref");
}

// Every verb in -ducir (conducir, producir, traducir ...), reflexive ones included, has the
// strong preterite in -duje.
bool is_ducir_verb() {
  return stem_grid::verb_ends_with("ducir") || stem_grid::verb_ends_with("ducirse");
}

// oír and its compounds (desoír, entreoír) conjugate alike.
bool is_oir_verb() {
  return stem_grid::verb_ends_with("o\xA1r");
}

// After ñ or ll the unstressed i of the -er/-ir endings -ió, -ieron, -iera, -iese is not written
// (tañó, gruñeron, bullera); rehuir writes its y stem the same way (rehuyó).
bool drops_ending_i() {
  if (!member_is(conjugate.ending, "er") && !member_is(conjugate.ending, "ir")) return false;
  const std::size_t len = strnlen(conjugate.stem1, sizeof conjugate.stem1);
  const char* stem = conjugate.stem1;
  const bool palatal = (len >= 1 && static_cast<unsigned char>(stem[len - 1]) == 0xA4) ||
                       (len >= 2 && compare(stem + len - 2, "ll") == 0);
  return palatal || stem_grid::verb_is({"rehuir"});
}

// reír and its family: the four named verbs as the verb files spelled them, and every verb in
// -eír (reír, sonreír, freír, sofreír, refreír, engreír, desleír; reírse, sonreírse ...).
bool is_reir_verb() {
  return stem_grid::verb_is({"reir", "sonreir", "freir", "engreir"}) ||
         stem_grid::verb_ends_with("e\xA1r");
}
bool is_accented_i_verb() {
  return is_reir_verb() || stem_grid::verb_ends_with("e\xA1rse") || is_oir_verb();
}
bool takes_accented_imperative() {
  return is_reir_verb() || is_oir_verb();
}

// The reflexive verbs named for the accented "í" command; every other -ir verb takes it too.
bool is_listed_accented_command() {
  return stem_grid::verb_is({"aburrirse", "re\xA1rse", "inscribirse", "reunirse", "sentirse",
                             "resentirse", "vestirse", "divertirse", "dormirse", "erguirse",
                             "desvestirse", "despedirse"});
}

// A reflexive verb of the y-ending classes (caerse: se cayó, se cayera) takes the corrections
// that load_endings_two gives the same classes without the pronoun.
bool reflexive_ort_class(const char* type3) {
  return reflexive() && member_is(conjugate.type2, "ort") && member_is(conjugate.type3, type3);
}

// An ending appended to a form (never the same field).
void append_cell(person_field& form, const person_field& piece) {
  field_append(form, field_length(form), piece, field_length(piece));
}

// Common tail, steps 1 and 2: the simple-tense endings and the singular imperative endings.
void append_simple_and_singular() {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) append_cell(person(tenses[row], p), person(ending[row], p));
  append_cell(tenses[kImperative].s_sing, impend.s_sing);
  append_cell(tenses[kImperative].t_sing, impend.t_sing);
}

// Common tail, step 4: the plural imperative endings.
void append_plural_imperative() {
  append_cell(tenses[kImperative].f_plur, impend.f_plur);
  append_cell(tenses[kImperative].s_plur, impend.s_plur);
  append_cell(tenses[kImperative].t_plur, impend.t_plur);
}

// The first plural of a reflexive imperative loses its s before "nos" (levantémonos,
// comámonos); the second plural loses its d before "os" (levantaos), and in -ir verbs the i
// takes the accent (vestíos). "irse" keeps its "idos". `load_endings` cuts only for the three
// classes it knows; the other ending steps cut whatever the class, with "ámo" for a class that is
// not -ar. The accented "í" of the named verbs comes whatever the class.
void reflexive_imperative_endings(bool any_class) {
  const bool ar = member_is(conjugate.ending, "ar");
  if (any_class || ar || is_one_of(conjugate.ending, "er", "ir")) {
    field_copy(impend.f_plur, ar ? "\x82mos" : "\xA0mos");
    field_cut(impend.f_plur, 3);
    field_cut(impend.s_plur, 1);
  }
  if ((member_is(conjugate.ending, "ir") || is_listed_accented_command()) &&
      !stem_grid::verb_is({"irse"}))
    field_copy(impend.s_plur, "\xA1");
}

}  // namespace

void add_reg_stems() {
  const std::size_t len = field_length(conjugate.stem1);
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p)
      field_append(person(tenses[row], p), 0, conjugate.stem1, len);
  for (int p = kSS; p < kPersons; ++p)
    field_append(person(tenses[kImperative], p), 0, conjugate.stem1, len);
}

void cat_reg_stems() {
  const std::size_t len = field_length(conjugate.stem1);
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(tenses[row], p);
      field_append(form, field_length(form), conjugate.stem1, len);
    }
  build_one& imperative = tenses[kImperative];
  for (int p = kSS; p < kPersons; ++p) field_append(person(imperative, p), 0, conjugate.stem1, len);
  if (reflexive()) {
    // The stem with its written accent, for the attached pronoun (levántate).
    field_copy(imperative.s_sing, conjugate.stem2);
    field_copy(imperative.t_sing, conjugate.stem2);
    field_copy(imperative.t_plur, conjugate.stem2);
  }
}

void load_endings() {
  read_endings_files();
  if (is_accented_i_verb()) apply(kAccentedI);
  // 1005 is the reflexive form of 0205 (se escabulló, se inmiscuyó).
  if (is_one_of(conjugate.swtch, "0205", "1005") || is_oir_verb() || is_ducir_verb() ||
      drops_ending_i()) {
    apply(kWithoutI);
    if (is_ducir_verb()) apply(kStrongPreterite);
  }
  if (reflexive_ort_class("cs0")) {
    apply(kAccentedI);
    field_copy(impend.s_plur,
               "\xA1"
               "d");
  }
  if (reflexive_ort_class("cs8")) apply(kYTable);
  append_simple_and_singular();
  if (reflexive()) reflexive_imperative_endings(false);
  if (takes_accented_imperative())
    field_copy(impend.s_plur,
               "\xA1"
               "d");
  append_plural_imperative();
}

void load_endings_two() {
  read_endings_files();
  const bool ort1 = member_is(conjugate.type1, "ort");
  const bool ort2 = member_is(conjugate.type2, "ort");
  if ((ort1 && member_is(conjugate.type2, "cs0")) || (ort2 && member_is(conjugate.type3, "cs0"))) {
    apply(kAccentedI);
    field_copy(impend.s_plur,
               "\xA1"
               "d");
  }
  if ((ort1 && member_is(conjugate.type2, "cs8")) || (ort2 && member_is(conjugate.type3, "cs8")))
    apply(kYTable);
  if (ort1 && ort2 && is_one_of(conjugate.type3, "83", "85")) apply(kYTable);
  append_simple_and_singular();
  if (reflexive()) reflexive_imperative_endings(true);
  append_plural_imperative();
}

void load_endings_three() {
  read_endings_files();
  if (is_one_of(conjugate.type3, "510", "610", "710")) {
    apply(kAccentedI);
    field_copy(impend.s_plur,
               "\xA1"
               "d");
  }
  if (member_is(conjugate.type3, "508") || is_one_of(conjugate.type2, "608", "708")) apply(kYTable);
  append_simple_and_singular();
  if (reflexive()) reflexive_imperative_endings(true);
  append_plural_imperative();
}
