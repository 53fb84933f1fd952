// Orthographic changes: the written stem changes to keep its sound (busqu-é, coj-o, constru-y-o)
// or to carry an accent (enví-o). The steps only choose stem members for cells of the stem grid.
#include "dalvimo/engine/stem_grid.h"
#include "dalvimo/engine/steps.h"

namespace {

using namespace stem_grid;

// Every orthographic step ends with it: a reflexive verb's imperative stems carry the written
// accent the attached pronoun calls for (acérc-a-te, acérqu-e-se).
constexpr StemRow kReflexiveImperative[] = {
    {kImperativeStems, {none, S3, S4, _, _, S4}},
};

// -car, -gar, -zar: before e (busqu-é, busqu-e).
constexpr StemRow kOrtOne[] = {
    {kPreterite, {S2, _, _, _, _, _}},
    {kPresentSubjunctive, {S2, S2, S2, S2, S2, S2}},
    {kImperativeStems, {none, _, S2, S2, _, S2}},
};
// Also radical (jugu-é, juegu-e, jugu-emos).
constexpr StemRow kOrtOneRadical[] = {
    {kPreterite, {S3, _, _, _, _, _}},
    {kPresentSubjunctive, {S4, S4, S4, S3, S3, S4}},
    {kImperativeStems, {none, _, S4, S3, _, S4}},
};
// Code 1701, reflexive, radical and orthographic: stems 3 and 4 are the radical ones, so the
// accented imperative stems are 5 and 6 (esfuérz-a-te, esfuérc-e-se).
constexpr StemRow kOrtOne1701[] = {
    {kImperativeStems, {none, S5, S6, _, _, S6}},
};

// -ger, -gir, -guir: before a and o (coj-o, coj-a; sig-o), kPresentSubjunctiveStem.
// The same cells for a radical verb (elij-o) and for oír (oig-o), whose stem2 is taken.
constexpr StemRow kOrtTwoThird[] = {
    {kPresentIndicative, {S3, _, _, _, _, _}},
    {kPresentSubjunctive, {S3, S3, S3, S3, S3, S3}},
    {kImperativeStems, {none, _, S3, S3, _, S3}},
};
// seguir and its family (sigu-ió, sigu-iera).
constexpr StemRow kOrtTwoSeguir[] = {
    {kPreterite, {_, _, S4, _, _, S4}},
    {kImperfectSubjunctiveRa, {S4, S4, S4, S4, S4, S4}},
    {kImperfectSubjunctiveSe, {S4, S4, S4, S4, S4, S4}},
};
// Code 1902, reflexive, radical and orthographic (corríg-e-te, corríj-a-se).
constexpr StemRow kOrtTwo1902[] = {
    {kImperativeStems, {none, S4, S5, _, _, S5}},
};

// Code 1252, oírse: stems 2 and 3 are the y and g stems, so the accented imperative stems are 4
// and 5 (óy-e-te, óig-a-se).
constexpr StemRow kOrtTwo1252[] = {
    {kImperativeStems, {none, S4, S5, _, _, S5}},
};

// -uir: a y before every ending that is not i (construy-o, construy-ó, construy-era).
constexpr StemRow kOrtFive[] = {
    {kPresentIndicative, {S2, S2, S2, _, _, S2}},
    {kPreterite, {_, _, S2, _, _, S2}},
    {kPresentSubjunctive, {S2, S2, S2, S2, S2, S2}},
    {kImperfectSubjunctiveRa, {S2, S2, S2, S2, S2, S2}},
    {kImperfectSubjunctiveSe, {S2, S2, S2, S2, S2, S2}},
    {kImperativeStems, {none, S2, S2, S2, _, S2}},
};

// reír and its family (rí-o, ri-amos, r-ió).
constexpr StemRow kOrtSix[] = {
    {kPresentIndicative, {S3, S3, S3, _, _, S3}},
    {kPreterite, {_, _, S4, _, _, S4}},
    {kPresentSubjunctive, {S3, S3, S3, S2, S2, S3}},
    {kImperfectSubjunctiveRa, {S4, S4, S4, S4, S4, S4}},
    {kImperfectSubjunctiveSe, {S4, S4, S4, S4, S4, S4}},
    {kImperativeStems, {none, S3, S3, S2, _, S3}},
};
// reírse: its accented stem3 serves every command (rí-e-te, rí-a-se).
constexpr StemRow kOrtSixReirse[] = {
    {kImperativeStems, {none, S3, S3, _, _, S3}},
};

static_assert(well_formed(kReflexiveImperative) && well_formed(kOrtOne) &&
              well_formed(kOrtOneRadical) && well_formed(kOrtOne1701) &&
              well_formed(kOrtTwoThird) && well_formed(kOrtTwoSeguir) && well_formed(kOrtTwo1902) &&
              well_formed(kOrtTwo1252) && well_formed(kOrtFive) && well_formed(kOrtSix) &&
              well_formed(kOrtSixReirse));

// A radical verb is marked in type1, or in type2 when type1 says reflexive.
bool radical(engine_state& st) {
  return holds(st, type1("rad")) || holds(st, type2("rad"));
}

// oír and its compounds (desoír, entreoír), and oírse: oig-o, oig-a.
bool ends_in_oir(engine_state& st) {
  return holds(st, verb_ending("o\241r", "o\241rse"));
}

void end_reflexive(engine_state& st) {
  if (holds(st, reflexive)) put_stems(st, kReflexiveImperative);
}

}  // namespace

void add_ort_one(engine_state& st) {
  put_stems(st, kOrtOne);
  // type2 counts too: a reflexive verb of code 1701 is radical there, and its present stem2
  // cannot also be the preterite's (esfuerz-o, esforc-é).
  if (radical(st)) put_stems(st, kOrtOneRadical);
  end_reflexive(st);
  if (holds(st, code("1701"))) put_stems(st, kOrtOne1701);
}

void add_ort_two(engine_state& st) {
  put_stems(st, kPresentSubjunctiveStem);
  if (radical(st) || ends_in_oir(st)) put_stems(st, kOrtTwoThird);
  if (holds(st, verb("seguir", "perseguir", "proseguir"))) put_stems(st, kOrtTwoSeguir);
  end_reflexive(st);
  if (holds(st, code("1902"))) put_stems(st, kOrtTwo1902);
  if (holds(st, code("1252"))) put_stems(st, kOrtTwo1252);
}

// The stressed persons of both presents take the accent (enví-o, enví-e).
void add_ort_three(engine_state& st) {
  put_stems(st, kStressedPresent);
  end_reflexive(st);
}

void add_ort_five(engine_state& st) {
  put_stems(st, kOrtFive);
  end_reflexive(st);
}

void add_ort_six(engine_state& st) {
  put_stems(st, kOrtSix);
  if (holds(st, reflexive)) {
    put_stems(st, kReflexiveImperative);
    // reírse and every reflexive verb in -eír (sonreírse, freírse): ríete, ríase, ríanse.
    if (holds(st, verb_ending("e\241rse"))) put_stems(st, kOrtSixReirse);
  }
}
