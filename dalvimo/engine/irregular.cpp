// Irregular verbs, in two families. The first (tener, poner, venir, querer, poder) has stems of
// its own and keeps most of its class's endings; the second (hacer, decir, ser, ir, dar, estar,
// saber, ver ...) has a strong preterite and the verbs with forms of their own.
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/stem_grid.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

namespace {

using namespace stem_grid;

// ---- First family: stems ----

// The present's stressed persons, when the record has a stem for them (tien-es).
constexpr StemRow kFirstPresent[] = {
    {kPresentIndicative, {_, S2, S2, _, _, S2}},
};
constexpr StemRow kFirstStems[] = {
    {kPresentIndicative, {S3, _, _, _, _, _}},            // teng-o
    {kPresentSubjunctive, {S3, S3, S3, S3, S3, S3}},      // teng-a
    {kImperativeStems, {none, _, S3, S3, _, S3}},         // teng-a, teng-amos
    {kPreterite, {S4, S4, S4, S4, S4, S4}},               // tuv-e
    {kImperfectSubjunctiveRa, {S4, S4, S4, S4, S4, S4}},  // tuv-iera
    {kImperfectSubjunctiveSe, {S4, S4, S4, S4, S4, S4}},  // tuv-iese
    {kFuture, {S5, S5, S5, S5, S5, S5}},                  // tend-ré
    {kConditional, {S5, S5, S5, S5, S5, S5}},             // tend-ría
    {kImperativeStems, {none, S1, _, _, _, _}},           // ten
};
// A reflexive verb's third-person commands, accented for the pronoun (póng-a-se).
constexpr StemRow kFirstReflexive[] = {
    {kImperativeStems, {none, _, S6, _, _, S6}},
};
// The written accent of a compound's bare command (obtén, compón); querer and poder take their
// own stem there (quier-e, pued-e).
constexpr StemRow kFirstOwnCommand[] = {
    {kImperativeStems, {none, S7, _, _, _, _}},
};
// querer and its compounds (bienquerer, malquerer, desquerer) conjugate alike, and so does poder.
constexpr When kQuererPoder = verb_or_se("querer", "poder", "bienquerer", "malquerer", "desquerer");
constexpr GuardedRow kFirstNamed[] = {
    {verb("obtener", "contener", "componer", "oponer"), kImperativeStems, {none, S7, _, _, _, _}},
    {kQuererPoder, kImperativeStems, {none, S7, _, _, _, _}},
    // Unstressed stems where the change does not reach (queramos, podáis, podamos).
    {kQuererPoder, kImperativeStems, {none, _, _, S1, _, _}},
    {kQuererPoder, kPresentSubjunctive, {_, _, _, S1, S1, _}},
};

// ---- Endings of both families ----

// The future and conditional on a stem of their own (tend-ré, ha-ría).
constexpr GuardedRow kFutureEndings = {
    every_verb, kFuture, {"r\202", "r\240s", "r\240", "remos", "r\202is", "r\240n"}};
constexpr GuardedRow kConditionalEndings = {
    every_verb, kConditional, {"r\241a", "r\241as", "r\241a", "r\241amos", "r\241ais", "r\241an"}};
// The imperfect subjunctives with the i of the -er/-ir class, for the verbs named by `when`.
constexpr GuardedRow subjunctive_ra_with_i(When when) {
  return {
      when, kImperfectSubjunctiveRa, {"iera", "ieras", "iera", "i\202ramos", "ierais", "ieran"}};
}
constexpr GuardedRow subjunctive_se_with_i(When when) {
  return {
      when, kImperfectSubjunctiveSe, {"iese", "ieses", "iese", "i\202semos", "ieseis", "iesen"}};
}

// ---- First family: endings ----

constexpr GuardedRow kFirstEndings[] = {
    {every_verb, kPreterite, {"e", _, "o", _, _, _}},
    kFutureEndings,
    kConditionalEndings,
};

// ---- Second family: stems ----

// The present's stressed persons of a radical verb (dic-es).
constexpr StemRow kSecondPresent[] = {
    {kPresentIndicative, {_, S2, S2, _, _, S2}},
};
constexpr StemRow kSecondStems[] = {
    {kPresentIndicative, {S3, _, _, _, _, _}},            // hag-o
    {kPreterite, {S4, S4, S4, S4, S4, S4}},               // hic-e
    {kFuture, {S5, S5, S5, S5, S5, S5}},                  // ha-ré
    {kConditional, {S5, S5, S5, S5, S5, S5}},             // ha-ría
    {kPresentSubjunctive, {S3, S3, S3, S3, S3, S3}},      // hag-a
    {kImperfectSubjunctiveRa, {S4, S4, S4, S4, S4, S4}},  // hic-iera
    {kImperfectSubjunctiveSe, {S4, S4, S4, S4, S4, S4}},  // hic-iese
    {kImperativeStems, {none, S7, S3, S3, S1, S3}},       // haz, hag-a, hag-amos, hac-ed
};
// A reflexive verb's third-person commands, accented for the pronoun (díg-a-se, sálg-a-se), when
// the record has that stem; without it they keep stem3 (d-e-se, est-e-se need no accent).
constexpr StemRow kSecondReflexive[] = {
    {kImperativeStems, {none, _, S8, _, _, S8}},
};
// ver and its compounds of two syllables (prev-és, antev-é).
constexpr When kVerAndCompounds =
    verb_or_se("ver", "prever", "rever", "entrever", "antever", "trasver");
constexpr When kVerCompounds = verb_or_se("prever", "rever", "entrever", "antever", "trasver");
// The verbs with forms of their own, in order; a later row wins.
constexpr GuardedRow kSecondNamed[] = {
    {verb_or_se("satisfacer"), kPreterite, {_, _, "satisfiz", _, _, "satisfici"}},
    {verb("hacerse", "hacer"), kPreterite, {_, _, "hiz", _, _, "hici"}},
    {verb("hacerse"), kImperativeStems, {none, _, S8, _, _, S8}},
    // re-hí-ce, re-hí-zo: the stressed i after the vowel of re- takes the accent of a hiatus,
    // and so after contra- (contrahíce, contrahízo).
    {verb_or_se("rehacer"), kPreterite, {"reh\241c", _, "reh\241z", _, _, "rehici"}},
    {verb_or_se("deshacer"), kPreterite, {_, _, "deshiz", _, _, "deshici"}},
    {verb_or_se("contrahacer"),
     kPreterite,
     {"contrah\241c", _, "contrah\241z", _, _, "contrahici"}},
    {verb("haber"), kPresentIndicative, {"h", "h", "h", "h", _, "h"}},
    {kVerAndCompounds, kImperfectIndicative, {S3, S3, S3, S3, S3, S3}},
    {verb("ir", "irse"), kPresentIndicative, {"v", _, _, _, _, _}},
    {verb("ir", "irse"), kImperfectIndicative, {"", "", "", "", "", ""}},
    {verb("ir", "irse"), kImperativeStems, {none, _, _, "v", "i", _}},
    {verb("irse"), kImperativeStems, {none, _, "v\240y", _, _, "v\240y"}},
};

// ---- Second family: endings ----

constexpr GuardedRow kSecondEndings[] = {
    {verb("ir", "irse"), kPresentIndicative, {"oy", _, _, _, "ais", _}},
    {verb("ir", "irse"),
     kImperfectIndicative,
     {"iba", "ibas", "iba", "\241bamos", "ibais", "iban"}},
    {every_verb, kPreterite, {"e", "iste", "o", "imos", "isteis", "eron"}},
    {verb_or_se("caber", "andar", "desandar", "haber", "estar", "saber", "resaber"),
     kPreterite,
     {_, _, _, _, _, "ieron"}},
    {verb("ir", "ser", "irse"), kPreterite, {"i", "iste", "e", "imos", "isteis", "eron"}},
    {kVerAndCompounds, kPreterite, {"", "ste", _, "mos", "steis", _}},
    kFutureEndings,
    kConditionalEndings,
    {every_verb, kImperfectSubjunctiveRa, {"era", "eras", "era", "\202ramos", "erais", "eran"}},
    {every_verb, kImperfectSubjunctiveSe, {"ese", "eses", "ese", "\202semos", "eseis", "esen"}},
    // ver takes the plain -er endings (véis loses its accent in the spelling step: veis); its
    // compounds are two syllables and keep the accents of those endings on their stem prev-:
    // prev-és, prev-é, prev-én; prev-í, prev-ió; prev-é.
    {kVerCompounds, kPresentIndicative, {_, "\202s", "\202", _, _, "\202n"}},
    {kVerCompounds, kPreterite, {"\241", "iste", "i\242", "imos", "isteis", "ieron"}},
    subjunctive_ra_with_i(kVerCompounds),
    subjunctive_se_with_i(kVerCompounds),
    {verb("prever", "rever", "entrever", "antever", "trasver"),
     kImperativeEndings,
     {none, "\202", _, _, _, _}},
    // equivaler is valer's compound too (equivalí, equivalió).
    {verb_or_se("salir", "sobresalir", "resalir", "valer", "prevaler", "equivaler"),
     kPreterite,
     {"\241", _, "i\242", _, _, "ieron"}},
    {verb_or_se("dar"), kPresentIndicative, {"oy", _, _, _, "ais", _}},
    {verb_or_se("dar"), kPreterite, {"i", _, "io", _, _, "ieron"}},
    {verb_or_se("dar"), kPresentSubjunctive, {"\202", _, "\202", _, "eis", _}},
    // The accented commands dé, está, esté lose their accent behind a pronoun (dese, estate).
    {verb("dar"), kImperativeEndings, {none, _, "\202", _, _, _}},
    {verb("haber"), kPresentIndicative, {"e", "as", "a", "emos", _, "an"}},
    {verb_or_se("estar"), kPresentIndicative, {"oy", "\240s", "\240", _, _, "\240n"}},
    {verb_or_se("estar"), kPresentSubjunctive, {"\202", "\202s", "\202", _, _, "\202n"}},
    {verb("estar"), kImperativeEndings, {none, "\240", "\202", _, _, "\202n"}},
    {verb("ir", "irse"), kPresentSubjunctive, {"a", "as", "a", "amos", "\240is", "an"}},
    subjunctive_ra_with_i(type3("en1")),
    subjunctive_se_with_i(type3("en1")),
};

// The commands of the second family, set after the simple tenses are appended.
constexpr GuardedRow kSecondCommands[] = {
    // The bare stem7 is the whole command (haz, di, sal, sé).
    {verb_or_se("contradecir", "decir", "salir", "sobresalir", "satisfacer", "ser", "hacer",
                "rehacer", "deshacer", "contrahacer", "valer", "prevaler"),
     kImperativeEndings,
     {none, "", _, _, _, _}},
    {verb_or_se("resalir"), kImperativeEndings, {none, "", _, _, _, _}},
    {verb("ir", "irse"), kImperativeEndings, {none, "e", "a", "amos", "d", "an"}},
};

static_assert(well_formed(kFirstPresent) && well_formed(kFirstStems) &&
              well_formed(kFirstReflexive) && well_formed(kFirstOwnCommand) &&
              well_formed(kFirstNamed) && well_formed(kSecondPresent) &&
              well_formed(kSecondStems) && well_formed(kSecondReflexive) &&
              well_formed(kSecondNamed));
static_assert(well_formed(kFirstEndings, true) && well_formed(kSecondEndings, true) &&
              well_formed(kSecondCommands, true));

// True for a compound of tener, poner or venir (mantener, suponer, prevenir): its bare command
// carries a written accent (mantén, supón, prevén), which the record holds in stem7. A
// reflexive compound has none (detente), and a record without stem7 keeps stem1.
bool accented_compound(engine_state& st) {
  return !stem_is_empty(st, S7) && holds(st, verb_ending("tener", "poner", "venir")) &&
         !holds(st, verb("tener", "poner", "venir"));
}

// Appends the table `ending` to the simple tenses.
void append_simple_endings(engine_state& st) {
  for (int row = 0; row < kSimpleTenses; ++row)
    for (int p = 0; p < kPersons; ++p) {
      person_field& form = person(st.tenses[row], p);
      const person_field& piece = person(st.ending[row], p);
      field_append(form, field_length(form), piece, field_length(piece));
    }
}

// A reflexive command drops the s of the first plural and the d of the second before the pronoun
// (pongámo-nos, pone-os). The first plural is subjunctive: é in -ar verbs (démonos, estémonos),
// á otherwise; "irse" keeps vámonos. The second plural of an -ir verb takes the accent
// (decí-os), and "irse" keeps its d (idos).
void reflexive_command_endings(engine_state& st) {
  const bool irse = holds(st, verb("irse"));
  field_copy(st.impend.f_plur, holds(st, ending_class("ar")) && !irse ? "\202mo" : "\240mo");
  field_cut(st.impend.s_plur, 1);
  if (holds(st, ending_class("ir"))) field_copy(st.impend.s_plur, "\241");
  if (irse) field_copy(st.impend.s_plur, "d");
}

void append_plural_commands(engine_state& st) {
  build_one& imperative = st.tenses[kImperative];
  field_cat(imperative.f_plur, st.impend.f_plur);
  field_cat(imperative.s_plur, st.impend.s_plur);
  field_cat(imperative.t_plur, st.impend.t_plur);
}

}  // namespace

void irregular_stems_one(engine_state& st) {
  if (!stem_is_empty(st, S2)) put_stems(st, kFirstPresent);
  put_stems(st, kFirstStems);
  if (holds(st, reflexive)) put_stems(st, kFirstReflexive);
  if (accented_compound(st)) put_stems(st, kFirstOwnCommand);
  put_stems(st, kFirstNamed);
}

void irregular_stems_two(engine_state& st) {
  // A reflexive verb's type2 says "irr", so its record marks the present change by a stem2 of
  // its own (te dic-es).
  if (holds(st, type2("rad")) || (holds(st, reflexive) && !stem_is_empty(st, S2)))
    put_stems(st, kSecondPresent);
  put_stems(st, kSecondStems);
  if (holds(st, reflexive) && !stem_is_empty(st, S8)) put_stems(st, kSecondReflexive);
  put_stems(st, kSecondNamed);
}

void load_irreg_end_one(engine_state& st) {
  read_endings_files(st);
  put_endings(st, kFirstEndings);
  append_simple_endings(st);
  build_one& imperative = st.tenses[kImperative];
  // The bare stem is the command (ten, pon, ven); querer and poder add the e (quiere, puede).
  if (holds(st, kQuererPoder)) field_cat(imperative.s_sing, "e");
  field_cat(imperative.t_sing, st.impend.t_sing);
  if (holds(st, reflexive)) reflexive_command_endings(st);
  append_plural_commands(st);
}

void load_irreg_end_two(engine_state& st) {
  read_endings_files(st);
  put_endings(st, kSecondEndings);
  append_simple_endings(st);
  put_endings(st, kSecondCommands);
  build_one& imperative = st.tenses[kImperative];
  field_cat(imperative.s_sing, st.impend.s_sing);
  field_cat(imperative.t_sing, st.impend.t_sing);
  if (holds(st, reflexive)) reflexive_command_endings(st);
  append_plural_commands(st);

  // Forms that no stem and ending give, replaced whole (behind the pronoun of saberse).
  if (holds(st, verb_or_se("saber", "resaber"))) {
    const char* const form = holds(st, verb_or_se("resaber")) ? "res\202" : "s\202";
    person_field& cell = st.tenses[kPresentIndicative].f_sing;
    if (holds(st, reflexive)) {
      field_copy(cell, st.pronoun.f_sing);
      field_cat(cell, " ");
      field_cat(cell, form);
    } else {
      field_copy(cell, form);
    }
  }
  if (holds(st, verb("ser"))) {
    constexpr const char* kPresent[kPersons] = {"soy", "eres", "es", "somos", "sois", "son"};
    constexpr const char* kImperfect[kPersons] = {"era",       "eras",  "era",
                                                  "\202ramos", "erais", "eran"};
    for (int p = 0; p < kPersons; ++p) {
      field_copy(person(st.tenses[kPresentIndicative], p), kPresent[p]);
      field_copy(person(st.tenses[kImperfectIndicative], p), kImperfect[p]);
    }
  }
}
