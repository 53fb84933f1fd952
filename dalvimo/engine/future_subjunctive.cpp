#include <cstring>

#include "dalvimo/engine/regional.h"

namespace {

// The last word of the form that ends like a -ra subjunctive (-ra, -ras, -ramos, -rais, -ran)
// takes e for that a: the verb itself (hablara, me lavara) or, in a compound, haber (hubiera
// hablado: the participle never ends so).
std::string ra_to_re(const std::string& form) {
  static constexpr const char* kEndings[] = {"ramos", "rais", "ras", "ran", "ra"};
  std::size_t end = form.size();
  while (end > 0) {
    while (end > 0 && form[end - 1] == ' ') --end;
    std::size_t start = end;
    while (start > 0 && form[start - 1] != ' ') --start;
    const std::string_view word(form.data() + start, end - start);
    for (const char* e : kEndings)
      if (word.size() > std::strlen(e) && word.ends_with(e)) {
        std::string out = form;
        out[end - std::strlen(e) + 1] = 'e';
        return out;
      }
    end = start;
  }
  return "";
}

PersonForms from_ra(const PersonForms& ra) {
  PersonForms out;
  for (int p = 0; p < kPersons; ++p) out[p] = ra_to_re(ra[p]);
  return out;
}

}  // namespace

PersonForms future_subjunctive(const TenseForms& forms) {
  return from_ra(forms[kImperfectSubjunctiveRa]);
}

PersonForms future_perfect_subjunctive(const TenseForms& forms) {
  return from_ra(forms[kFirstCompound + kImperfectSubjunctiveRa]);
}

TenseForms conjugation_of(const Conjugation& c) {
  TenseForms f;
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p) {
      const person_field& field = c.form(t, p);
      f[t][p].assign(field, strnlen(field, sizeof field));
    }
  return f;
}
