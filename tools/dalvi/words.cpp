#include "tools/dalvi/words.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search.h"
#include "platform/cp437.h"
#include "tools/dalvi/regional_words.h"
#include "tools/dalvi/tenses.h"

namespace {

// The typed word in code page 437 (a capital the code page lacks taken as its small letter);
// false when it holds a character the verb files cannot.
bool to_cp437(const std::string& word, std::string& cp) {
  return typed_utf8_to_cp437(word, cp);
}

template <std::size_t N>
std::string utf8_of(const char (&field)[N]) {
  return cp437_to_utf8(std::string_view(field, strnlen(field, N)));
}

std::string and_list(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

// The participles of a reading, numbered apart from the page rows (whose row 17 is the negative
// imperative, where the search numbers the present participle).
constexpr int kGerund = kGerundReading;
constexpr int kParticiple = kParticipleReading;

std::string tense_words(int row) {
  if (row == kGerund) return "gerund";
  if (row == kParticiple) return "past participle";
  return std::string(tense_name(row).full);
}

// "preterite, yo; imperative, tú" for the readings of one verb, tenses in page order.
std::string describe(const std::vector<std::pair<int, int>>& cells) {
  std::vector<std::string> parts;
  std::vector<int> rows;
  for (const TenseName& t : tense_names()) rows.push_back(t.row);
  rows.push_back(kGerund);
  rows.push_back(kParticiple);
  for (int row : rows) {
    std::vector<std::string> persons;
    bool any = false;
    for (const auto& [r, p] : cells) {
      if (r != row) continue;
      any = true;
      if (p >= 0) persons.emplace_back(person_label(p));
    }
    if (!any) continue;
    parts.push_back(persons.empty() ? tense_words(row)
                                    : tense_words(row) + ", " + and_list(persons));
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// The readings of a form, the verbs with the same description put together: "ir and ser,
// preterite, yo".
void add_readings(const std::vector<FormReading>& found, WordMatch& m) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::pair<int, int>>> cells;
  for (const FormReading& r : found) {
    if (!cells.count(r.verb)) order.push_back(r.verb);
    cells[r.verb].emplace_back(r.tense, r.person);
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const std::string& verb : order) {
    RECORD rec;
    if (!record_of(verb, rec)) continue;
    m.verbs.push_back(rec);
    const std::string what = describe(cells[verb]);
    auto g =
        std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == what; });
    if (g == groups.end())
      groups.push_back({what, {cp437_to_utf8(verb)}});
    else
      g->second.push_back(cp437_to_utf8(verb));
  }
  // Within a reading the verbs go alphabetically ("ir and ser"), and their pages with them.
  std::vector<RECORD> pages;
  for (auto& [what, verbs] : groups) {
    std::sort(verbs.begin(), verbs.end());
    m.readings.push_back(and_list(verbs) + ", " + what);
    for (const std::string& v : verbs)
      for (const RECORD& r : m.verbs)
        if (utf8_of(r.verb) == v) pages.push_back(r);
  }
  m.verbs = pages;
}

// A negative command ("no te acuestes") is "no" and a present subjunctive the search knows.
std::vector<FormReading> negative_readings(const std::string& cp) {
  std::vector<FormReading> out;
  const std::string folded = fold(cp);
  if (folded.rfind("no ", 0) != 0) return out;
  for (const FormReading& r : form_readings(folded.substr(3)))
    if (r.tense == kPresentSubjunctive && r.person > 0)
      out.push_back({r.verb, kNegativeImperative, r.person});
  return out;
}

}  // namespace

WordMatch match_word(const std::string& word) {
  WordMatch m;
  std::string cp;
  if (!to_cp437(word, cp)) return m;
  RECORD found;
  const SearchResult s = search_verb(cp, found);
  if (s.match == Match::kExact || s.match == Match::kForgiving) {
    m.verbs.push_back(found);
    return m;
  }
  if (s.match == Match::kAmbiguous) {
    for (const std::string& verb : s.candidates)
      if (record_of(verb, found)) m.verbs.push_back(found);
    if (!m.verbs.empty()) return m;
  }
  std::vector<FormReading> readings = form_readings(cp);
  for (FormReading& r : readings)
    if (r.tense == kPresentParticipleRow || r.tense == kPastParticipleRow)
      r.tense = r.tense == kPresentParticipleRow ? kGerund : kParticiple;
  for (const FormReading& r : negative_readings(cp)) readings.push_back(r);
  for (const FormReading& r : regional_readings(word))
    if (std::find_if(readings.begin(), readings.end(), [&r](const FormReading& x) {
          return x.verb == r.verb && x.tense == r.tense && x.person == r.person;
        }) == readings.end())
      readings.push_back(r);
  // Accents typed count: hablás is vos's present, hablare the future subjunctive, when the word
  // is a form as typed; else every reading with accents forgiven stands.
  std::vector<FormReading> as_typed;
  for (const FormReading& r : readings)
    if (reading_as_typed(r, word)) as_typed.push_back(r);
  if (!as_typed.empty()) readings = as_typed;
  add_readings(readings, m);
  if (!m.verbs.empty()) return m;
  for (const std::string& v : suggest_verbs(cp)) m.suggestions.push_back(cp437_to_utf8(v));
  return m;
}

std::vector<RECORD> verbs_by_english(const std::string& word) {
  std::vector<RECORD> out;
  std::string cp;
  if (!utf8_to_cp437(word, cp)) return out;
  for (const std::string& verb : meaning_matches(cp)) {
    RECORD r;
    if (record_of(verb, r)) out.push_back(r);
  }
  return out;
}

bool record_of(const std::string& infinitive, RECORD& out) {
  return find_verb_into(choose_verb_file(infinitive.c_str()), infinitive.c_str(), out);
}

std::string lower_word(const std::string& word) {
  std::string cp;
  if (!to_cp437(word, cp)) return word;
  std::string out;
  for (char c : fold_case(trim_blanks(cp))) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return cp437_to_utf8(out);
}

std::string fold_word(const std::string& word) {
  std::string cp;
  return to_cp437(word, cp) ? fold(cp) : "";
}
