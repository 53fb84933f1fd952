#include "tools/dalvi/words.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/search_enclitic.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalvi/regional_words.h"
#include "tools/dalvi/tenses.h"

namespace {

// The typed word in code page 437 (a capital the code page lacks taken as its small letter);
// false when it holds a character the verb files cannot.
bool to_cp437(const std::string& word, std::string& cp) {
  return typed_utf8_to_cp437(word, cp);
}

// "a, b and c"; in Spanish "a, b y c", e before a word that begins with the sound i (ser e ir).
std::string and_list(const std::vector<std::string>& items,
                     TenseNames names = TenseNames::kEnglish) {
  auto conjunction = [names](const std::string& next) {
    if (names != TenseNames::kSpanish) return std::string(" and ");
    const bool i_sound = next.starts_with("i") || next.starts_with("í") ||
                         (next.starts_with("hi") && next.size() > 2 &&
                          std::string_view("aeiouáéíóú").find(next[2]) == std::string_view::npos);
    return std::string(i_sound ? " e " : " y ");
  };
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? conjunction(items[i]) : ", ") + items[i];
  return out;
}

// The rows of a reading beyond the tenses, numbered apart from the page rows (whose row 17 is the
// negative imperative, where the search numbers the present participle).
constexpr int kGerund = kGerundReading;
constexpr int kParticiple = kParticipleReading;
constexpr int kImpersonal = 102;
constexpr int kInfinitive = 103;
constexpr int kPerfectInfinitive = 104;  // haber hecho
constexpr int kPerfectGerund = 105;      // habiendo hecho

int page_row(int search_row) {
  switch (search_row) {
    case kPresentParticipleRow:
      return kGerund;
    case kPastParticipleRow:
      return kParticiple;
    case kImpersonalRow:
      return kImpersonal;
    case kInfinitiveRow:
      return kInfinitive;
    case kFutureSubjunctiveRow:
      return kFutureSubjunctive;
    default:
      return search_row;
  }
}

std::string tense_words(int row, TenseNames names) {
  const bool es = names == TenseNames::kSpanish;
  if (row == kGerund) return es ? "gerundio" : "gerund";
  if (row == kParticiple) return es ? "participio" : "past participle";
  if (row == kImpersonal) return es ? "presente impersonal" : "impersonal present";
  if (row == kInfinitive) return es ? "infinitivo" : "infinitive";
  if (row == kPerfectInfinitive) return es ? "infinitivo compuesto" : "perfect infinitive";
  if (row == kPerfectGerund) return es ? "gerundio compuesto" : "perfect gerund";
  return std::string(tense_full(row, names));
}

constexpr const char* kAgreement[] = {"masculine singular", "feminine singular", "masculine plural",
                                      "feminine plural"};
constexpr const char* kAgreementEs[] = {"masculino singular", "femenino singular",
                                        "masculino plural", "femenino plural"};

// " + me + lo" for the pronouns "me lo".
std::string pronoun_words(const std::string& pronouns) {
  if (pronouns.empty()) return "";
  std::string out = " + ";
  for (char c : pronouns) out += c == ' ' ? std::string(" + ") : std::string(1, c);
  return out;
}

// "preterite, yo; imperative, tú + me + lo" for the readings of one verb, tenses in page order.
std::string describe(const std::vector<FormReading>& cells, TenseNames names) {
  std::vector<int> rows;
  for (const TenseName& t : tense_names()) rows.push_back(t.row);
  for (int r : {kGerund, kParticiple, kImpersonal, kInfinitive, kPerfectInfinitive, kPerfectGerund})
    rows.push_back(r);
  std::vector<std::string> parts;
  for (int row : rows) {
    // One part per set of pronouns (and per agreement of a participle), in order of appearance.
    std::vector<std::pair<std::string, int>> kinds;
    for (const FormReading& c : cells)
      if (c.tense == row && std::find(kinds.begin(), kinds.end(),
                                      std::make_pair(c.pronouns, c.agreement)) == kinds.end())
        kinds.emplace_back(c.pronouns, c.agreement);
    for (const auto& [pronouns, agreement] : kinds) {
      std::vector<std::string> persons;
      for (const FormReading& c : cells)
        if (c.tense == row && c.pronouns == pronouns && c.agreement == agreement && c.person >= 0)
          persons.emplace_back(person_label(c.person));
      std::string part = tense_words(row, names);
      if (agreement >= 0 && agreement < 4)
        part += std::string(", ") +
                (names == TenseNames::kSpanish ? kAgreementEs : kAgreement)[agreement];
      if (!persons.empty()) part += ", " + and_list(persons, names);
      parts.push_back(part + pronoun_words(pronouns));
    }
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// A reflexive verb's participle is its plain verb's: "escrito" reads as escribir alone.
void drop_reflexive_participles(std::vector<FormReading>& found) {
  auto plain_has = [&](const FormReading& r) {
    if (r.verb.size() < 3 || r.verb.compare(r.verb.size() - 2, 2, "se") != 0) return false;
    const std::string plain = r.verb.substr(0, r.verb.size() - 2);
    return std::any_of(found.begin(), found.end(), [&](const FormReading& o) {
      return o.verb == plain && o.tense == r.tense && o.agreement == r.agreement;
    });
  };
  std::vector<FormReading> kept;
  for (const FormReading& r : found)
    if (r.tense != kParticiple || !plain_has(r)) kept.push_back(r);
  found = std::move(kept);
}

// The readings of a form, the verbs with the same spelling and description put together: "ir and
// ser, preterite, yo"; a reading found with its accents forgiven names its spelling first
// ("tenia: tenía, tener, imperfect, yo and él/ella/usted").
void add_readings(const std::vector<FormReading>& found, WordMatch& m, TenseNames names) {
  std::vector<std::pair<std::string, std::string>> order;  // (spelling, verb)
  std::map<std::pair<std::string, std::string>, std::vector<FormReading>> cells;
  for (const FormReading& r : found) {
    const auto key = std::make_pair(r.spelling, r.verb);
    if (!cells.count(key)) order.push_back(key);
    cells[key].push_back(r);
  }
  struct Group {
    std::string spelling, what;
    std::vector<std::string> verbs;
  };
  std::vector<Group> groups;
  std::map<std::string, RECORD> records;
  for (const auto& key : order) {
    const std::string& verb = key.second;
    if (!records.count(verb)) {
      RECORD rec;
      if (!record_of(verb, rec)) continue;
      records[verb] = rec;
    }
    const std::string what = describe(cells[key], names);
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
      return x.what == what && x.spelling == key.first;
    });
    if (g == groups.end())
      groups.push_back({key.first, what, {cp437_to_utf8(verb)}});
    else
      g->verbs.push_back(cp437_to_utf8(verb));
  }
  // Within a reading the verbs go alphabetically ("ir and ser"), and their pages with them.
  for (Group& g : groups) {
    std::sort(g.verbs.begin(), g.verbs.end());
    const std::string spelt = g.spelling.empty() ? "" : cp437_to_utf8(g.spelling) + ", ";
    m.readings.push_back(spelt + and_list(g.verbs, names) + ", " + g.what);
    for (const std::string& v : g.verbs) {
      for (const auto& [verb, rec] : records) {
        if (field_utf8(rec.verb) != v) continue;
        // A structured binding is named through a reference: clang 14 cannot capture one.
        const RECORD& record = rec;
        const bool shown = std::any_of(m.verbs.begin(), m.verbs.end(), [&](const RECORD& r) {
          return std::strcmp(r.verb, record.verb) == 0;
        });
        if (!shown) m.verbs.push_back(rec);
      }
    }
  }
}

// A negative command ("no te acuestes") is "no" and a present subjunctive the search knows.
std::vector<FormReading> negative_readings(const std::string& cp) {
  std::vector<FormReading> out;
  const std::string lower = fold_lower(cp);
  if (lower.rfind("no ", 0) != 0) return out;
  for (FormReading r : form_readings(lower.substr(3))) {
    if (r.tense != kPresentSubjunctive || r.person <= 0) continue;
    r.tense = kNegativeImperative;
    if (!r.spelling.empty()) r.spelling = "no " + r.spelling;
    out.push_back(std::move(r));
  }
  return out;
}

// A form with the words a sentence puts in front of it: a subject pronoun, "no", object or
// reflexive pronouns ("yo tengo", "no lo sé", "me lo dijo", "vos tenés"). The form is read as
// its verb's when it agrees with the subject, and never as an affirmative command (which takes
// its pronouns behind) or a form without a person; after "no" a present subjunctive is the
// negative command, as in "no te acuestes".
std::vector<FormReading> front_word_readings(const std::string& cp) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < cp.size();) {
    std::size_t end = cp.find(' ', at);
    if (end == std::string::npos) end = cp.size();
    if (end > at) words.push_back(fold_lower(cp.substr(at, end - at)));
    at = end + 1;
  }
  std::vector<FormReading> out;
  if (words.size() < 2) return out;
  static const std::pair<std::string_view, std::vector<int>> kSubjects[] = {
      {"yo", {0}},       {"tú", {1}},       {"vos", {kVosPerson, 1}}, {"él", {2}},
      {"ella", {2}},     {"usted", {2}},    {"nosotros", {3}},        {"nosotras", {3}},
      {"vosotros", {4}}, {"vosotras", {4}}, {"ellos", {5}},           {"ellas", {5}},
      {"ustedes", {5}}};
  std::size_t at = 0;
  const std::vector<int>* persons = nullptr;
  for (const auto& [subject, its] : kSubjects)
    if (cp437_to_utf8(words[0]) == subject) {
      persons = &its;
      at = 1;
    }
  const bool negative = at + 1 < words.size() && words[at] == "no";
  if (negative) ++at;
  const std::size_t pronouns_from = at;
  auto is_pronoun = [](const std::string& w) {
    return std::find_if(std::begin(kEnclitics), std::end(kEnclitics),
                        [&w](const char* p) { return w == p; }) != std::end(kEnclitics);
  };
  while (at + 1 < words.size() && is_pronoun(words[at])) ++at;
  // The form with the pronouns before it first (a reflexive verb's: "yo me voy"), then without.
  for (std::size_t from = pronouns_from; from <= at; ++from) {
    if (from == 0) continue;  // nothing in front: the word as a whole was looked up
    std::string rest;
    for (std::size_t i = from; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
    const bool before = from > pronouns_from;  // pronouns in front of the form read
    for (FormReading r : form_readings(rest)) {
      r.tense = page_row(r.tense);
      if (!r.pronouns.empty() || r.tense == kGerund || r.tense == kParticiple ||
          r.tense == kInfinitive || ((negative || before) && r.tense == kImperative))
        continue;
      if (negative && r.tense == kPresentSubjunctive) {
        if (r.person <= 0) continue;
        r.tense = kNegativeImperative;
      }
      if (persons && std::find(persons->begin(), persons->end(), r.person) == persons->end())
        continue;
      if (persons && persons->front() == kVosPerson) r.person = kVosPerson;  // tú's form, vos's
      if (std::none_of(out.begin(), out.end(), [&r](const FormReading& o) {
            return o.verb == r.verb && o.tense == r.tense && o.person == r.person;
          }))
        out.push_back(std::move(r));
    }
    if (!out.empty()) break;
  }
  return out;
}

// A perfect infinitive or gerund: haber or habiendo, its pronouns attached ("haberlo dicho",
// "habiéndose ido"), and a past participle that does not agree. The pronouns stay haber's, as
// dalvi read gives them. The index stores no such pair: haber is read first, then the participle.
std::vector<FormReading> perfect_readings(const std::string& cp) {
  std::vector<FormReading> out;
  const std::size_t space = cp.rfind(' ');
  if (space == std::string::npos || space == 0) return out;
  const std::string first = fold_lower(cp.substr(0, space));
  if (first.find(' ') != std::string::npos) return out;
  struct Haber {
    int row;
    std::string pronouns, spelling;
  };
  std::vector<Haber> habers;
  if (first == "haber") {
    habers.push_back({kPerfectInfinitive, "", ""});
  } else {
    for (const FormReading& r : form_readings(first)) {
      if (r.verb != "haber") continue;
      const int row = page_row(r.tense);
      if (row == kInfinitive || row == kGerund)
        habers.push_back(
            {row == kInfinitive ? kPerfectInfinitive : kPerfectGerund, r.pronouns, r.spelling});
    }
  }
  if (habers.empty()) return out;
  std::vector<FormReading> participles;
  for (FormReading p : form_readings(cp.substr(space + 1))) {
    p.tense = page_row(p.tense);
    if (p.tense == kParticiple && p.agreement <= 0) participles.push_back(std::move(p));
  }
  drop_reflexive_participles(participles);
  for (const FormReading& p : participles) {
    for (const Haber& h : habers) {
      FormReading r = p;
      r.tense = h.row;
      r.agreement = -1;
      r.pronouns = h.pronouns;
      // Forgiven in either word: the pair as the verbs spell it.
      r.spelling = h.spelling.empty() && p.spelling.empty()
                       ? ""
                       : (h.spelling.empty() ? first : h.spelling) + " " +
                             (p.spelling.empty() ? fold_lower(cp.substr(space + 1)) : p.spelling);
      out.push_back(std::move(r));
    }
  }
  return out;
}

}  // namespace

WordMatch match_word(const std::string& word, TenseNames names) {
  WordMatch m;
  std::string cp;
  if (!to_cp437(word, cp)) return m;
  RECORD found;
  const SearchResult s = search_verb(cp, found, true);
  if (s.match == Match::kExact || s.match == Match::kForgiving) {
    m.verbs.push_back(found);
    return m;
  }
  if (s.match == Match::kAmbiguous) {
    for (const std::string& verb : s.candidates)
      if (record_of(verb, found)) m.verbs.push_back(found);
    if (!m.verbs.empty()) return m;
  }
  FormLookup look = look_up_form(cp);
  m.capped = look.capped;
  std::vector<FormReading> readings = std::move(look.readings);
  for (FormReading& r : readings) r.tense = page_row(r.tense);
  for (const FormReading& r : regional_readings(word))
    if (std::find_if(readings.begin(), readings.end(), [&r](const FormReading& x) {
          return x.verb == r.verb && x.tense == r.tense && x.person == r.person &&
                 x.agreement == r.agreement;
        }) == readings.end())
      readings.push_back(r);
  drop_reflexive_participles(readings);
  for (const FormReading& r : negative_readings(cp)) readings.push_back(r);
  // Accents typed count: hablás is vos's present, hablare the future subjunctive, when the word
  // is a form as typed; else every reading with accents forgiven stands.
  std::vector<FormReading> as_typed;
  for (const FormReading& r : readings)
    if (reading_as_typed(r, word)) as_typed.push_back(r);
  if (!as_typed.empty()) readings = as_typed;
  if (readings.empty()) readings = perfect_readings(cp);
  if (readings.empty()) readings = front_word_readings(cp);
  add_readings(readings, m, names);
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
  return read_verb(infinitive, out);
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

std::string soft_word(const std::string& word) {
  std::string cp;
  return to_cp437(word, cp) ? fold_soft(cp) : "";
}
