#include "tools/dalvi/regional_words.h"

#include <algorithm>

#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/participles.h"
#include "platform/cp437.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

namespace {

FormReading reading(const std::string& verb, int tense, int person) {
  FormReading r;
  r.verb = verb;
  r.tense = tense;
  r.person = person;
  return r;
}

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> out;
  std::string w;
  for (char c : s + ' ') {
    if (c == ' ') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The forms a folded vos or future-subjunctive form comes from, folded too: tenes > teneis,
// te sentas > os sentais, tene > tened, sentate > sentaos, hablare > hablara, hubiere hablado >
// hubiera hablado.
std::vector<std::string> sources_of(const std::string& folded) {
  std::vector<std::string> words = split_words(folded);
  std::vector<std::string> out = {folded};
  if (words.empty()) return out;
  std::vector<std::string> plural = words;
  if (plural.size() > 1 && plural.front() == "te") plural.front() = "os";
  std::string& last = plural.back();
  const std::string verb = last;
  const std::size_t n = verb.size();
  if (n >= 2 && verb[n - 1] == 's' &&
      (verb[n - 2] == 'a' || verb[n - 2] == 'e' || verb[n - 2] == 'o')) {
    last = verb.substr(0, n - 1) + "is";
    out.push_back(joined(plural));
  }
  if (words.size() == 1) {
    out.push_back(verb + "d");
    if (n > 2 && verb.ends_with("te")) out.push_back(verb.substr(0, n - 2) + "os");
  }
  // The -ra form behind a future subjunctive: the last word ending in -re, -res, -remos, -reis
  // or -ren (haber's in a compound).
  for (std::size_t i = words.size(); i-- > 0;) {
    static constexpr const char* kEndings[] = {"remos", "reis", "res", "ren", "re"};
    bool changed = false;
    for (const char* e : kEndings) {
      const std::string_view ending(e);
      if (words[i].size() > ending.size() && words[i].ends_with(ending)) {
        std::vector<std::string> ra = words;
        ra[i][ra[i].size() - ending.size() + 1] = 'a';
        out.push_back(joined(ra));
        changed = true;
        break;
      }
    }
    if (changed) break;
  }
  return out;
}

}  // namespace

std::vector<FormReading> regional_readings(const std::string& typed) {
  std::vector<FormReading> out;
  const std::string folded = fold_word(typed);
  if (folded.empty()) return out;
  // A negative command is "no" and a present subjunctive (no te sentés).
  if (folded.rfind("no ", 0) == 0) {
    for (FormReading r : regional_readings(folded.substr(3)))
      if (r.tense == kPresentSubjunctive && r.person == kVos)
        out.push_back(reading(r.verb, kNegativeImperative, kVos));
    return out;
  }
  // The verbs the sources are forms of; ir and irse for the vos command andá, andate.
  std::vector<std::string> verbs;
  auto add = [&verbs](const std::string& v) {
    if (std::find(verbs.begin(), verbs.end(), v) == verbs.end()) verbs.push_back(v);
  };
  for (const std::string& source : sources_of(folded))
    for (const FormReading& r : form_readings(source)) add(r.verb);
  if (folded == "anda") add("ir");
  if (folded == "andate") add("irse");
  for (const std::string& verb : verbs) {
    RECORD rec;
    VerbPage page;
    if (!record_of(verb, rec) || !build_page(rec, page)) continue;
    for (int row = 0; row < kPageRows; ++row) {
      // vos's own forms: the present and the command (has and vas are tú's too), and the
      // subjunctive's variant; its other forms are tú's.
      const PageCell& vos = page.cells[row][kVos];
      if (((row == kPresentIndicative || row == kImperative) && !vos.form.empty() &&
           fold_word(vos.form) == folded) ||
          (!vos.variant.empty() && fold_word(vos.variant) == folded))
        out.push_back(reading(verb, row, kVos));
      if (row == kFutureSubjunctive || row == kFuturePerfectSubjunctive)
        for (int p = 0; p < 6; ++p)
          if (!page.cells[row][p].form.empty() && fold_word(page.cells[row][p].form) == folded)
            out.push_back(reading(verb, row, p));
    }
  }
  // A second participle agrees as the first does: impreso, impresa, impresos, impresas.
  for (const auto& [verb, participle] : second_participles()) {
    const std::string stem = fold(participle).substr(0, fold(participle).size() - 1);
    const std::string agreed[] = {stem + "o", stem + "a", stem + "os", stem + "as"};
    for (int a = 0; a < 4; ++a)
      if (agreed[a] == folded) {
        FormReading r = reading(verb, kParticipleReading, -1);
        r.agreement = a;
        out.push_back(r);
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
  if (r.tense == kParticipleReading) return same(page.participle) || same(page.participle2);
  // Readings this cannot check (the infinitive with a pronoun, the impersonal se) stand.
  if (r.tense < 0 || r.tense >= kPageRows || r.person < 0 || r.person >= kPagePersons) return true;
  const PageCell& c = page.cells[r.tense][r.person];
  return same(c.form) || same(c.variant);
}
