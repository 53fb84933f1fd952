#include "tools/dalvi/tenses.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "dalvimo/engine/spanish.h"

namespace {

// The Spanish names are the academy's; "also" holds the names of the tradition of the Americas
// (copretérito, pospretérito, antepresente ...) and other common ones (indefinido).
const std::vector<TenseName> kNames = {
    {0, Mood::kIndicative, "present", "present", "present", "presente", "presente",
     "presente de indicativo"},
    {1, Mood::kIndicative, "imperfect", "imperfect", "imperfect", "pretérito imperfecto",
     "pretérito imperfecto", "copretérito|imperfecto"},
    {2, Mood::kIndicative, "preterite", "preterite", "preterite", "pretérito perfecto simple",
     "pretérito perfecto simple", "pretérito|indefinido|pretérito indefinido"},
    {3, Mood::kIndicative, "future", "future", "future", "futuro simple", "futuro simple",
     "futuro"},
    {4, Mood::kIndicative, "conditional", "conditional", "conditional", "condicional simple",
     "condicional simple", "pospretérito|condicional"},
    {8, Mood::kIndicative, "present-perfect", "present perfect", "present perfect",
     "pretérito perfecto compuesto", "pretérito perfecto compuesto",
     "antepresente|pretérito perfecto"},
    {9, Mood::kIndicative, "pluperfect", "pluperfect", "pluperfect", "pluscuamperfecto",
     "pretérito pluscuamperfecto", "antecopretérito|pluscuamperfecto"},
    {10, Mood::kIndicative, "past-anterior", "past anterior", "past anterior", "pretérito anterior",
     "pretérito anterior", "antepretérito"},
    {11, Mood::kIndicative, "future-perfect", "future perfect", "future perfect",
     "futuro compuesto", "futuro compuesto", "antefuturo|futuro perfecto"},
    {12, Mood::kIndicative, "conditional-perfect", "conditional perfect", "conditional perfect",
     "condicional compuesto", "condicional compuesto", "antepospretérito|condicional perfecto"},
    {5, Mood::kSubjunctive, "present-subjunctive", "present", "present subjunctive", "presente",
     "presente de subjuntivo", "subjuntivo presente"},
    {6, Mood::kSubjunctive, "imperfect-subjunctive-ra", "imperfect -ra",
     "imperfect subjunctive (-ra)", "pretérito imperfecto -ra",
     "pretérito imperfecto de subjuntivo (-ra)",
     "pretérito de subjuntivo -ra|imperfecto de subjuntivo -ra|imperfecto -ra"},
    {7, Mood::kSubjunctive, "imperfect-subjunctive-se", "imperfect -se",
     "imperfect subjunctive (-se)", "pretérito imperfecto -se",
     "pretérito imperfecto de subjuntivo (-se)",
     "pretérito de subjuntivo -se|imperfecto de subjuntivo -se|imperfecto -se"},
    {18, Mood::kSubjunctive, "future-subjunctive", "future", "future subjunctive", "futuro",
     "futuro de subjuntivo", "futuro simple de subjuntivo"},
    {13, Mood::kSubjunctive, "present-perfect-subjunctive", "present perfect",
     "present perfect subjunctive", "pretérito perfecto", "pretérito perfecto de subjuntivo",
     "antepresente de subjuntivo"},
    {14, Mood::kSubjunctive, "pluperfect-subjunctive-ra", "pluperfect -ra",
     "pluperfect subjunctive (-ra)", "pluscuamperfecto -ra",
     "pretérito pluscuamperfecto de subjuntivo (-ra)",
     "antepretérito de subjuntivo -ra|pluscuamperfecto de subjuntivo -ra"},
    {15, Mood::kSubjunctive, "pluperfect-subjunctive-se", "pluperfect -se",
     "pluperfect subjunctive (-se)", "pluscuamperfecto -se",
     "pretérito pluscuamperfecto de subjuntivo (-se)",
     "antepretérito de subjuntivo -se|pluscuamperfecto de subjuntivo -se"},
    {19, Mood::kSubjunctive, "future-perfect-subjunctive", "future perfect",
     "future perfect subjunctive", "futuro compuesto", "futuro compuesto de subjuntivo",
     "antefuturo de subjuntivo|futuro perfecto de subjuntivo"},
    {16, Mood::kImperative, "imperative", "affirmative", "imperative", "afirmativo",
     "imperativo afirmativo", "imperativo"},
    {17, Mood::kImperative, "negative-imperative", "negative", "negative imperative", "negativo",
     "imperativo negativo", ""},
};

// The words of a name: lower case, accents removed (UTF-8 á é í ó ú ü and their capitals),
// split at blanks, hyphens, underscores, brackets and stops ("pret. imperf.").
std::vector<std::string> words_of(std::string_view s) {
  static constexpr std::pair<std::string_view, char> kAccents[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'},
  };
  std::vector<std::string> out;
  std::string w;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ' ' || c == '-' || c == '_' || c == '(' || c == ')' || c == '\t' || c == '.') {
      if (!w.empty()) out.push_back(w);
      w.clear();
      continue;
    }
    bool accent = false;
    for (const auto& [from, to] : kAccents)
      if (s.substr(i).starts_with(from)) {
        w += to;
        i += from.size() - 1;
        accent = true;
        break;
      }
    if (!accent) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

std::vector<std::string_view> given_names(const TenseName& t) {
  std::vector<std::string_view> out = {t.key, t.full, t.es_full};
  std::string_view also = t.also;
  while (!also.empty()) {
    const std::size_t bar = also.find('|');
    out.push_back(also.substr(0, bar));
    also = bar == std::string_view::npos ? "" : also.substr(bar + 1);
  }
  return out;
}

std::vector<std::string> telling_words(std::string_view s);

// The names of a tense, with the titles of its column on the page ("imperfect -ra",
// "pluscuamperfecto -se", "afirmativo") where no other tense has the same title or name: the
// subjunctive's "present" stays the indicative's.
const std::vector<std::string_view>& names_of(const TenseName& t) {
  static const std::vector<std::vector<std::string_view>> all = [] {
    std::vector<std::vector<std::string_view>> out;
    for (const TenseName& n : kNames) {
      std::vector<std::string_view> names = given_names(n);
      for (std::string_view title : {n.title, n.es_title}) {
        bool unique = true;
        for (const TenseName& o : kNames) {
          if (o.row == n.row) continue;
          std::vector<std::string_view> theirs = given_names(o);
          theirs.push_back(o.title);
          theirs.push_back(o.es_title);
          for (std::string_view name : theirs)
            if (telling_words(name) == telling_words(title)) unique = false;
        }
        if (unique) names.push_back(title);
      }
      out.push_back(std::move(names));
    }
    return out;
  }();
  return all[static_cast<std::size_t>(&t - kNames.data())];
}

struct Candidate {
  int row;
  std::size_t words;  // of the name it is a prefix of
  bool exact;
};

// The words of a name that tell it apart: "de" and "del" are left out, so that "presente
// subjuntivo" and "presente del subjuntivo" name what "presente de subjuntivo" does.
std::vector<std::string> telling_words(std::string_view s) {
  std::vector<std::string> out = words_of(s);
  std::erase_if(out, [](const std::string& w) { return w == "de" || w == "del"; });
  return out;
}

// A word that begins the name of a mood, at least three letters of it (subj, indicativo).
std::optional<Mood> mood_word(const std::string& w) {
  static constexpr std::pair<std::string_view, Mood> kMoods[] = {
      {"subjuntivo", Mood::kSubjunctive},
      {"subjunctive", Mood::kSubjunctive},
      {"indicativo", Mood::kIndicative},
      {"indicative", Mood::kIndicative}};
  if (w.size() < 3) return std::nullopt;
  for (const auto& [name, mood] : kMoods)
    if (name.starts_with(w)) return mood;
  return std::nullopt;
}

std::vector<Candidate> candidates(std::string_view typed) {
  std::vector<std::string> q = telling_words(typed);
  std::vector<Candidate> out;
  if (q.empty()) return out;
  // The mood alone names every tense of it, and none is taken for it. Named first, the
  // subjunctive is read where the names have it, after the tense and before -ra or -se
  // ("subjuntivo imperfecto -ra");
  // the indicative, which most names leave out, only keeps the other moods out ("futuro de
  // indicativo", "imperfect indicative").
  std::optional<Mood> only;
  if (const std::optional<Mood> mood = mood_word(q.front()); mood && q.size() == 1) {
    for (const TenseName& t : kNames)
      if (t.mood == *mood) out.push_back({t.row, 0, false});
  } else if (mood == Mood::kSubjunctive) {
    const bool ending = q.back() == "ra" || q.back() == "se";  // "-ra" stays last
    std::rotate(q.begin(), q.begin() + 1, q.end() - (ending ? 1 : 0));
  }
  if (q.size() > 1)
    for (auto w = q.begin(); w != q.end(); ++w)
      if (mood_word(*w) == Mood::kIndicative) {
        only = Mood::kIndicative;
        q.erase(w);
        break;
      }
  for (const TenseName& t : kNames)
    for (std::string_view name : names_of(t)) {
      if (only && t.mood != *only) continue;
      const std::vector<std::string> n = telling_words(name);
      if (q.size() > n.size()) continue;
      bool prefix = true;
      for (std::size_t i = 0; prefix && i < q.size(); ++i) prefix = n[i].starts_with(q[i]);
      if (prefix) out.push_back({t.row, n.size(), q == n});
    }
  return out;
}

// The one row of the candidates, or nothing. An exact name wins; else a prefix of names of one
// tense; else of the shortest names ("pres" is present, not present perfect).
std::optional<int> one_row(const std::vector<Candidate>& cs) {
  auto single = [](const std::vector<Candidate>& v) -> std::optional<int> {
    if (v.empty()) return std::nullopt;
    for (const Candidate& c : v)
      if (c.row != v.front().row) return std::nullopt;
    return v.front().row;
  };
  std::vector<Candidate> exact;
  for (const Candidate& c : cs)
    if (c.exact) exact.push_back(c);
  if (!exact.empty()) return single(exact);
  if (std::optional<int> row = single(cs)) return row;
  std::size_t fewest = ~std::size_t{0};
  for (const Candidate& c : cs) fewest = std::min(fewest, c.words);
  std::vector<Candidate> shortest;
  for (const Candidate& c : cs)
    if (c.words == fewest) shortest.push_back(c);
  return single(shortest);
}

}  // namespace

const std::vector<TenseName>& tense_names() {
  return kNames;
}

const TenseName& tense_name(int row) {
  for (const TenseName& t : kNames)
    if (t.row == row) return t;
  return kNames.front();
}

std::string_view tense_title(int row, TenseNames names) {
  const TenseName& t = tense_name(row);
  return names == TenseNames::kSpanish ? t.es_title : t.title;
}

std::string_view tense_full(int row, TenseNames names) {
  const TenseName& t = tense_name(row);
  return names == TenseNames::kSpanish ? t.es_full : t.full;
}

std::optional<int> parse_tense(std::string_view name) {
  return one_row(candidates(name));
}

std::vector<int> parse_tenses(std::string_view name) {
  if (const std::optional<int> row = parse_tense(name)) return {*row};
  // The academy names one tense where the page has two columns, -ra and -se.
  const std::vector<int> rows = tense_candidates(name);
  const int ra = rows.size() == 2 ? rows[0] : -1;
  if ((ra == 6 || ra == 14) && rows[1] == ra + 1) return rows;
  return {};
}

std::vector<int> tense_candidates(std::string_view name) {
  std::vector<int> rows;
  for (const Candidate& c : candidates(name))
    if (std::find(rows.begin(), rows.end(), c.row) == rows.end()) rows.push_back(c.row);
  return rows;
}

std::string_view person_label(int p) {
  if (p == kVos) return "vos";
  return person_name(p);
}

std::string_view mood_title(Mood m, TenseNames names) {
  const bool es = names == TenseNames::kSpanish;
  switch (m) {
    case Mood::kIndicative:
      return es ? "INDICATIVO" : "INDICATIVE";
    case Mood::kSubjunctive:
      return es ? "SUBJUNTIVO" : "SUBJUNCTIVE";
    case Mood::kImperative:
      return es ? "IMPERATIVO" : "IMPERATIVE";
  }
  return "";
}

std::string_view literary_note(TenseNames names) {
  return names == TenseNames::kSpanish ? "futuro de subjuntivo: uso literario y jurídico"
                                       : "future subjunctive: literary and legal usage";
}
