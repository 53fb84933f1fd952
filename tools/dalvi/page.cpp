#include "tools/dalvi/page.h"

#include <cstring>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/regional.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/participles.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalvi/classes.h"
#include "tools/dalvi/irregular.h"

namespace {

// "no " before a present subjunctive, as the negative commands are built.
std::string negative_of(const std::string& subj, const std::string& command) {
  if (subj.empty() || command.empty()) return "";
  return command.rfind("que ", 0) == 0 && subj.rfind("que ", 0) != 0 ? "que no " + subj
                                                                     : "no " + subj;
}

// The vos cells of the page (code page 437): tú's but for the present, the commands and the
// subjunctive's variant.
struct VosRow {
  std::array<std::string, kPageRows> form, variant;
};
VosRow vos_row(const RECORD& r, const Forms& f) {
  TenseForms tf;
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p) tf[t][p] = f[t][p];
  const VosForms vos = vos_forms(field_text(r.verb), tf);
  VosRow row;
  for (int t = 0; t < kPageRows; ++t) row.form[t] = f[t][1];
  row.form[kPresentIndicative] = vos.present;
  row.form[kImperative] = vos.imperative;
  row.variant[kPresentSubjunctive] = vos.subjunctive;
  if (!vos.subjunctive.empty())
    row.variant[kNegativeImperative] = negative_of(vos.subjunctive, vos.imperative);
  return row;
}

}  // namespace

engine_state& page_engine() {
  static engine_state state;
  return state;
}

Forms forms_of(const Conjugation& c) {
  Forms f;
  for (int row = 0; row < kTenses; ++row)
    for (int p = 0; p < 6; ++p) f[row][p] = field_text(c.form(row, p));
  // Negative commands are the present subjunctive after "no", the pronoun before the verb (no te
  // acuestes); a third-person verb keeps its "que" in front (que no llueva).
  for (int p = 1; p < 6; ++p)
    f[kNegativeImperative][p] = negative_of(f[kPresentSubjunctive][p], f[kImperative][p]);
  TenseForms tf;
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p) tf[t][p] = f[t][p];
  const PersonForms future = future_subjunctive(tf), perfect = future_perfect_subjunctive(tf);
  for (int p = 0; p < kPersons; ++p) {
    f[kFutureSubjunctive][p] = future[p];
    f[kFuturePerfectSubjunctive][p] = perfect[p];
  }
  return f;
}

bool build_page(const RECORD& r, VerbPage& page) {
  page = VerbPage{};
  const Conjugation c = conjugate_record(page_engine(), r);
  if (!c.built) return false;
  const Forms forms = forms_of(c);
  if (!c.faults.empty()) {
    page.sound = false;
    for (const std::string& fault : c.faults)
      page.faults += (page.faults.empty() ? "" : "; ") + fault;
  }
  page.infinitive = cp437_to_utf8(field_text(r.verb));
  page.meaning = cp437_to_utf8(field_text(r.define));
  page.gerund = cp437_to_utf8(field_text(r.pres_part));
  page.participle = cp437_to_utf8(field_text(r.past_part));
  page.participle2 = cp437_to_utf8(second_participle(field_text(r.verb)));
  page.classes = classes_in_words(r);
  // A verb used with an indirect object shows how: se me antoja (from se antoja).
  const std::string& third = forms[kPresentIndicative][2];
  if (with_indirect_object(r) && third.rfind("se ", 0) == 0)
    page.classes += " (se me " + cp437_to_utf8(third.substr(3)) + ")";
  const VosRow vos = vos_row(r, forms);
  const Marks marks = irregular_cells(r, forms);
  // vos is marked against the vos forms of the same regular pattern.
  const RECORD model = regular_model(r);
  const std::size_t stem = changing_stem_letters(r);
  VosRow model_vos;
  if (const Conjugation regular = conjugate_record(page_engine(), model); regular.built)
    model_vos = vos_row(model, forms_of(regular));
  for (int row = 0; row < kPageRows; ++row) {
    for (int p = 0; p < 6; ++p) {
      page.cells[row][p].form = cp437_to_utf8(forms[row][p]);
      page.cells[row][p].mark = mark_in_utf8(marks[row][p], forms[row][p]);
      page.cells[row][p].irregular = marks[row][p].kind != MarkKind::kNone;
    }
    // vos: its own present and command marked against the regular pattern's, the rest as tú.
    PageCell& v = page.cells[row][kVos];
    v.form = cp437_to_utf8(vos.form[row]);
    v.variant = cp437_to_utf8(vos.variant[row]);
    const Mark m = row == kPresentIndicative || row == kImperative
                       ? mark_of(vos.form[row], model_vos.form[row], stem)
                       : marks[row][1];
    v.mark = mark_in_utf8(m, vos.form[row]);
    v.irregular = m.kind != MarkKind::kNone;
  }
  // The participles against the ones the regular pattern gives (viniendo, vuelto, satisfecho).
  auto header_mark = [stem](const std::string& own, const std::string& regular) {
    return mark_in_utf8(mark_of(own, regular, stem), own);
  };
  page.gerund_mark = header_mark(field_text(r.pres_part), field_text(model.pres_part));
  page.participle_mark = header_mark(field_text(r.past_part), field_text(model.past_part));
  if (const std::string two = second_participle(field_text(r.verb)); !two.empty())
    page.participle2_mark = header_mark(two, field_text(model.past_part));  // impre[s]o
  return true;
}
