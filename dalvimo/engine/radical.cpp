// Radical (stem-changing) and inceptive verbs: which stem member goes into which cell of the stem
// grid. Rows not listed keep their stems; `_` keeps a cell.
#include <string_view>

#include "dalvimo/engine/stem_grid.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/verbs/record.h"
#include "dalvimo/verbs/text.h"

namespace {

using namespace stem_grid;

// The present change (piens-o, pid-o, duerm-o) is kStressedPresent.
// A reflexive verb's imperative stems carry the written accent the attached pronoun calls for
// (acuést-a-te).
constexpr StemRow kRadStemsOneReflexive[] = {
    {kImperativeStems, {none, S3, S3, _, _, S3}},
};

// The second change of -ir verbs (sint-ió, sint-amos, durm-iera), with a stem of its own.
constexpr StemRow kRadStemsTwo[] = {
    {kPreterite, {_, _, S3, _, _, S3}},
    {kPresentSubjunctive, {_, _, _, S3, S3, _}},
    {kImperfectSubjunctiveRa, {S3, S3, S3, S3, S3, S3}},
    {kImperfectSubjunctiveSe, {S3, S3, S3, S3, S3, S3}},
    {kImperativeStems, {none, _, _, S3, _, _}},
};
constexpr StemRow kRadStemsTwoReflexive[] = {
    {kImperativeStems, {none, S4, S4, _, _, S4}},
};

// The second change of e>i verbs, which is the present's own stem (pid-ió, pid-amos, pid-iera).
constexpr StemRow kRadStemsThree[] = {
    {kPreterite, {_, _, S2, _, _, S2}},
    {kPresentSubjunctive, {_, _, _, S2, S2, _}},
    {kImperfectSubjunctiveRa, {S2, S2, S2, S2, S2, S2}},
    {kImperfectSubjunctiveSe, {S2, S2, S2, S2, S2, S2}},
    {kImperativeStems, {none, _, _, S2, _, _}},
};

// -zc- verbs (conozc-o, conozc-a) take kPresentSubjunctiveStem.
// A radical verb that is also inceptive (tuerz-o, torz-amos).
constexpr StemRow kInceptOneRadical[] = {
    {kPresentIndicative, {S4, _, _, _, _, _}},
    {kPresentSubjunctive, {S4, S4, S4, S3, S3, S4}},
    {kImperativeStems, {none, S2, S4, S3, _, S4}},
};
// A reflexive inceptive verb's imperative, accented for the pronoun (ofréc-e-te, ofrézc-a-se).
constexpr StemRow kInceptOneReflexive[] = {
    {kImperativeStems, {none, S3, S4, _, _, S4}},
};

// A reflexive verb that changes its stem and spells its c as z (torcerse, cocerse): stem2 the
// radical present (tuerc-es), stem3 and stem4 the unstressed and stressed z stems (torz-amos,
// tuerz-o), stem5 and stem6 the accented commands (tuérc-e-te, tuérz-a-se).
constexpr StemRow kRadInceptReflexive[] = {
    {kPresentIndicative, {S4, S2, S2, _, _, S2}},
    {kPresentSubjunctive, {S4, S4, S4, S3, S3, S4}},
    {kImperativeStems, {none, S5, S6, S3, _, S6}},
};

// -zc- verbs with a strong preterite (traduzc-o, traduj-e, traduj-era).
constexpr StemRow kInceptTwo[] = {
    {kPresentIndicative, {S2, _, _, _, _, _}},
    {kPreterite, {S3, S3, S3, S3, S3, S3}},
    {kPresentSubjunctive, {S2, S2, S2, S2, S2, S2}},
    {kImperfectSubjunctiveRa, {S3, S3, S3, S3, S3, S3}},
    {kImperfectSubjunctiveSe, {S3, S3, S3, S3, S3, S3}},
    {kImperativeStems, {none, _, S2, S2, _, S2}},
};
// Stems 2 and 3 are taken, so the accented imperative stems of a reflexive verb are 4 and 5
// (condúc-e-te, condúzc-a-se).
constexpr StemRow kInceptTwoReflexive[] = {
    {kImperativeStems, {none, S4, S5, _, _, S5}},
};

// A weather verb's stem2 where only the subjunctive changes its spelling to keep the sound before
// its vowel (granic-e for graniz-a, atardezc-a for atardec-e); the command is "que" and that form.
constexpr StemRow kWeatherSpelling[] = {
    {kPresentSubjunctive, {S2, S2, S2, _, _, S2}},
    {kImperativeStems, {none, _, S2, _, _, S2}},
};

static_assert(well_formed(kWeatherSpelling) && well_formed(kRadStemsOneReflexive) &&
              well_formed(kRadStemsTwo) && well_formed(kRadStemsTwoReflexive) &&
              well_formed(kRadStemsThree) && well_formed(kInceptOneRadical) &&
              well_formed(kInceptOneReflexive) && well_formed(kInceptTwo) &&
              well_formed(kInceptTwoReflexive) && well_formed(kRadInceptReflexive));

// The consonants a stem ends in, after its last vowel (llov: "v", atardezc: "zc", garú: "").
// Vowels of code page 437 as the records write them: a-u, their capitals, á é í ó ú ü and É.
bool is_vowel(char c) {
  return std::string_view("aeiouAEIOU\240\202\241\242\243\201\220").find(c) !=
         std::string_view::npos;
}
std::string_view final_consonants(std::string_view stem) {
  std::size_t end = stem.size();
  while (end > 0 && !is_vowel(stem[end - 1])) --end;
  return stem.substr(end);
}

// True when stem2 differs from stem1 by its final consonants, a change of spelling before the
// subjunctive's vowel (graniz/granic, atardec/atardezc), not of the stressed vowel (llov/lluev,
// nev/niev, garu/garú).
bool changes_spelling(const RECORD& r) {
  return final_consonants(field_view(r.stem1)) != final_consonants(field_view(r.stem2));
}

// The accented stems of a reflexive inceptive command are an addition to the records of such
// verbs; a record without them keeps the unaccented inceptive stems.
bool has_stems(engine_state& st, StemNo a, StemNo b) {
  return !stem_is_empty(st, a) && !stem_is_empty(st, b);
}

}  // namespace

void add_rad_stems_one(engine_state& st) {
  put_stems(st, kStressedPresent);
  if (holds(st, reflexive)) put_stems(st, kRadStemsOneReflexive);
}

void add_rad_stems_two(engine_state& st) {
  put_stems(st, kRadStemsTwo);
  if (holds(st, reflexive)) put_stems(st, kRadStemsTwoReflexive);
}

// No reflexive variant: the imperative keeps the stem3 of add_rad_stems_one.
void add_rad_stems_three(engine_state& st) {
  put_stems(st, kRadStemsThree);
}

void add_incept_one(engine_state& st) {
  put_stems(st, kPresentSubjunctiveStem);
  if (holds(st, type1("rad"))) put_stems(st, kInceptOneRadical);
  if (holds(st, reflexive) && has_stems(st, S3, S4)) put_stems(st, kInceptOneReflexive);
}

void add_incept_two(engine_state& st) {
  put_stems(st, kInceptTwo);
  if (holds(st, reflexive) && has_stems(st, S4, S5)) put_stems(st, kInceptTwoReflexive);
}

// A weather verb changes its stem where it is stressed, like a radical verb, in both presents
// (llov-ía, lluev-e, lluev-a); a change of spelling only in the subjunctive (graniz-a, granic-e).
void add_weather_stems(engine_state& st) {
  if (changes_spelling(st.conjugate))
    put_stems(st, kWeatherSpelling);
  else
    add_rad_stems_one(st);
}

void add_rad_incept_reflexive(engine_state& st) {
  put_stems(st, kRadInceptReflexive);
}
