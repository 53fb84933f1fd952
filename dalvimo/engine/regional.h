// Forms the seventeen tenses do not hold, computed from a verb's conjugation rather than stored:
// the vos forms (voseo) and the future subjunctive. Pure functions over the forms, in code page
// 437 as the tense tables hold them; the tables themselves are not touched.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/tables.h"

// A conjugation as a value: tenses 0..16 of the tense index, persons 0..5.
using PersonForms = std::array<std::string, kPersons>;
using TenseForms = std::array<PersonForms, kTenses>;

// The vos forms that differ from tú's; every other tense of vos is tú's form.
struct VosForms {
  std::string present;      // hablás, tenés, sos, vas, te sentás
  std::string imperative;   // hablá, tené, decí, andá, sentate
  std::string subjunctive;  // the voseo variant of the present subjunctive (hablés, tengás);
                            // empty where it is tú's form (des, estés)
};

// vos for the verb `infinitive` (code page 437, with its "se" when reflexive) from its forms.
// Each comes from the vosotros form, which keeps the infinitive's stem (habláis, tenéis,
// podéis, dormís; sentaos): the i of the plural ending goes (hablás, tenés, sos), the d of the
// command goes and the stress is written (hablá, tené, decí). haber and ir have forms of their
// own (has; andá, andate). A form vosotros lacks (a weather verb) is empty for vos too.
VosForms vos_forms(std::string_view infinitive, const TenseForms& forms);

// The future subjunctive, person by person, from the -ra imperfect subjunctive (tense 6):
// hablara > hablare, habláramos > habláremos, me lavara > me lavare.
PersonForms future_subjunctive(const TenseForms& forms);
// Its compound, from the -ra pluperfect subjunctive (tense 14): hubiera hablado > hubiere
// hablado.
PersonForms future_perfect_subjunctive(const TenseForms& forms);

// The forms of a conjugation as texts.
TenseForms conjugation_of(const Conjugation& c);
