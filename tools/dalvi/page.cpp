#include "tools/dalvi/page.h"

#include <cstring>

#include "dalvimo/engine/data_files.h"
#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalvi/classes.h"
#include "tools/dalvi/irregular.h"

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
  for (int p = 1; p < 6; ++p) {
    const std::string& subj = f[kPresentSubjunctive][p];
    const std::string& command = f[kImperative][p];
    if (subj.empty() || command.empty()) continue;
    f[kNegativeImperative][p] = command.rfind("que ", 0) == 0 && subj.rfind("que ", 0) != 0
                                    ? "que no " + subj
                                    : "no " + subj;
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
  page.classes = classes_in_words(r);
  // A verb used with an indirect object shows how: se me antoja (from se antoja).
  const std::string& third = forms[kPresentIndicative][2];
  if (with_indirect_object(r) && third.rfind("se ", 0) == 0)
    page.classes += " (se me " + cp437_to_utf8(third.substr(3)) + ")";
  const Marks marks = irregular_cells(r, forms);
  for (int row = 0; row < kPageRows; ++row)
    for (int p = 0; p < 6; ++p) {
      page.cells[row][p].form = cp437_to_utf8(forms[row][p]);
      page.cells[row][p].mark = mark_in_utf8(marks[row][p], forms[row][p]);
      page.cells[row][p].irregular = marks[row][p].kind != MarkKind::kNone;
    }
  // The participles against the ones the regular pattern gives (viniendo, vuelto, satisfecho).
  const RECORD model = regular_model(r);
  const bool stem = stem_changing(r);
  auto header_mark = [stem](const std::string& own, const std::string& regular) {
    return mark_in_utf8(mark_of(own, regular, stem), own);
  };
  page.gerund_mark = header_mark(field_text(r.pres_part), field_text(model.pres_part));
  page.participle_mark = header_mark(field_text(r.past_part), field_text(model.past_part));
  return true;
}
