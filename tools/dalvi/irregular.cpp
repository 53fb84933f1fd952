#include "tools/dalvi/irregular.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dalvimo/engine/spanish.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"

namespace {

template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  field_copy(field, text.c_str());
}

}  // namespace

RECORD regular_model(const RECORD& r) {
  RECORD m;
  std::memset(&m, 0, sizeof m);
  const bool reflexive = compare(field_text(r.type1).c_str(), "ref") == 0;
  // The regular pattern is that of the infinitive itself: a record whose stem1 differs from it
  // (podrir on pudr-, ir on v-) is irregular in every form built on that stem.
  const std::string inf = reflexive ? bare_infinitive(field_text(r.verb)) : field_text(r.verb);
  std::string stem = field_text(r.stem1);
  std::string cls = field_text(r.ending);
  if (const std::string from_inf = infinitive_class(inf);
      from_inf == "ar" || from_inf == "er" || from_inf == "ir") {
    stem = regular_stem(inf);
    cls = from_inf;
  }
  // Rules that name a verb (oír, reír, the -ducir verbs ...) must not see the model.
  put(m.verb, "(regular)");
  put(m.ending, cls);
  put(m.stem1, stem);
  // The gerund as the regular pattern builds it, but -iendo after a vowel or an empty stem, so
  // that leyendo and yendo show their y as leyó does, and riendo its stem change as rió. After ll
  // and ñ it stays -endo: the engine drops that i in the regular pattern too (bulló, tañera).
  const bool palatal = (stem.size() >= 2 && stem.compare(stem.size() - 2, 2, "ll") == 0) ||
                       (!stem.empty() && stem.back() == cp::n_tilde);
  if (cls == "ar" || palatal)
    put(m.pres_part, present_participle(stem, cls, reflexive));
  else
    put(m.pres_part, stem + (reflexive ? "i\x82ndose" : "iendo"));
  put(m.past_part, past_participle(stem, cls));
  if (reflexive) {
    put(m.type1, "ref");
    put(m.type2, "reg");
    put(m.swtch, "1000");
    put(m.stem2, accented_stem(stem));
  } else {
    put(m.type1, "reg");
    put(m.swtch, "0000");
  }
  return m;
}

std::size_t changing_stem_letters(const RECORD& r) {
  return stem_changing(r) ? field_text(regular_model(r).stem1).size() : 0;
}

Marks irregular_cells(const RECORD& r, const Forms& forms) {
  Marks marks;
  const Conjugation regular = conjugate_record(page_engine(), regular_model(r));
  if (!regular.built) return marks;
  const Forms model = forms_of(regular);
  const std::size_t stem = changing_stem_letters(r);
  for (int row = 0; row < kPageRows; ++row)
    for (int p = 0; p < 6; ++p) marks[row][p] = mark_of(forms[row][p], model[row][p], stem);
  // A strong preterite (vine, pude) is one irregular stem through the preterite and the
  // imperfect subjunctive, even where it looks like a vowel change (viniste, pudiera).
  const auto& preterite = marks[kPreterite];
  if (std::any_of(preterite.begin(), preterite.end(),
                  [](const Mark& m) { return m.kind == MarkKind::kIrregular; }))
    for (int row : {kPreterite, kImperfectSubjunctiveRa, kImperfectSubjunctiveSe})
      for (Mark& m : marks[row])
        if (m.kind == MarkKind::kStem) m.kind = MarkKind::kIrregular;
  return marks;
}
