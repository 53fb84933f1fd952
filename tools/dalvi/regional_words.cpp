#include "tools/dalvi/regional_words.h"

#include <algorithm>

#include "dalvimo/engine/tables.h"
#include "platform/cp437.h"
#include "platform/split.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The -ra pluperfect behind a compound future subjunctive: the last word ending in -re, -res,
// -remos, -reis or -ren (haber's) with a for its e; "" when there is none.
std::string ra_source(const std::string& folded) {
  std::vector<std::string> words = split_at(folded, ' ');
  if (words.size() < 2) return "";
  for (std::size_t i = words.size(); i-- > 0;) {
    static constexpr const char* kEndings[] = {"remos", "reis", "res", "ren", "re"};
    for (const char* e : kEndings) {
      const std::string_view ending(e);
      if (words[i].size() > ending.size() && words[i].ends_with(ending)) {
        words[i][words[i].size() - ending.size() + 1] = 'a';
        return joined(words);
      }
    }
  }
  return "";
}

// The participle agreeing as the reading says (0..3: escrito, escrita, escritos, escritas).
std::string agreeing(const std::string& participle, int agreement) {
  static constexpr const char* kEndings[] = {"o", "a", "os", "as"};
  if (agreement <= 0 || agreement > 3 || participle.empty() || participle.back() != 'o')
    return participle;
  return participle.substr(0, participle.size() - 1) + kEndings[agreement];
}

}  // namespace

std::vector<FormReading> regional_readings(const std::string& typed) {
  std::vector<FormReading> out;
  // Accents forgiven, ñ and ü kept: hubieren soñado is soñar's and never sonar's.
  const std::string folded = soft_word(typed);
  const std::string source = ra_source(folded);
  if (source.empty()) return out;
  std::vector<std::string> verbs;
  for (const FormReading& r : form_readings(source))
    if (std::find(verbs.begin(), verbs.end(), r.verb) == verbs.end()) verbs.push_back(r.verb);
  for (const std::string& verb : verbs) {
    RECORD rec;
    VerbPage page;
    if (!record_of(verb, rec) || !build_page(rec, page)) continue;
    for (int p = 0; p < 6; ++p) {
      const std::string& form = page.cells[kFuturePerfectSubjunctive][p].form;
      // haber and either participle of a verb with two (hubiere imprimido, hubiere impreso).
      std::string other;
      if (!page.participle2.empty() && form.ends_with(" " + page.participle))
        other = form.substr(0, form.size() - page.participle.size()) + page.participle2;
      for (const std::string& spelt : {form, other}) {
        if (spelt.empty() || soft_word(spelt) != folded) continue;
        FormReading r = form_reading(verb, kFuturePerfectSubjunctive, p);
        // Found with its accents forgiven, the reading names its spelling.
        if (lower_word(spelt) != lower_word(typed)) utf8_to_cp437(spelt, r.spelling);
        out.push_back(std::move(r));
        break;
      }
    }
  }
  return out;
}

bool reading_as_typed(const FormReading& r, const std::string& typed) {
  RECORD rec;
  VerbPage page;
  if (!record_of(r.verb, rec) || !build_page(rec, page)) return false;
  const std::string want = lower_word(typed);
  auto same = [&want](const std::string& form) {
    return !form.empty() && lower_word(form) == want;
  };
  if (r.tense == kGerundReading) return same(page.gerund);
  if (r.tense == kParticipleReading)
    return same(agreeing(page.participle, r.agreement)) ||
           same(agreeing(page.participle2, r.agreement));
  // Readings this cannot check (a form with pronouns, which the search spelt as typed; the
  // infinitive; the impersonal se) stand.
  if (!r.pronouns.empty()) return true;
  if (r.tense < 0 || r.tense >= kPageRows || r.person < 0 || r.person >= kPagePersons) return true;
  const PageCell& c = page.cells[r.tense][r.person];
  return same(c.form) || same(c.variant);
}
