#include "tools/dalvi/tenses.h"

#include <cctype>

#include "dalvimo/engine/spanish.h"

namespace {

const std::vector<TenseName> kNames = {
    {0, Mood::kIndicative, "present", "present", "present"},
    {1, Mood::kIndicative, "imperfect", "imperfect", "imperfect"},
    {2, Mood::kIndicative, "preterite", "preterite", "preterite"},
    {3, Mood::kIndicative, "future", "future", "future"},
    {4, Mood::kIndicative, "conditional", "conditional", "conditional"},
    {8, Mood::kIndicative, "present-perfect", "present perfect", "present perfect"},
    {9, Mood::kIndicative, "pluperfect", "pluperfect", "pluperfect"},
    {10, Mood::kIndicative, "past-anterior", "past anterior", "past anterior"},
    {11, Mood::kIndicative, "future-perfect", "future perfect", "future perfect"},
    {12, Mood::kIndicative, "conditional-perfect", "conditional perfect", "conditional perfect"},
    {5, Mood::kSubjunctive, "present-subjunctive", "present", "present subjunctive"},
    {6, Mood::kSubjunctive, "imperfect-subjunctive-ra", "imperfect -ra",
     "imperfect subjunctive (-ra)"},
    {7, Mood::kSubjunctive, "imperfect-subjunctive-se", "imperfect -se",
     "imperfect subjunctive (-se)"},
    {13, Mood::kSubjunctive, "present-perfect-subjunctive", "present perfect",
     "present perfect subjunctive"},
    {14, Mood::kSubjunctive, "pluperfect-subjunctive-ra", "pluperfect -ra",
     "pluperfect subjunctive (-ra)"},
    {15, Mood::kSubjunctive, "pluperfect-subjunctive-se", "pluperfect -se",
     "pluperfect subjunctive (-se)"},
    {16, Mood::kImperative, "imperative", "affirmative", "imperative"},
    {17, Mood::kImperative, "negative-imperative", "negative", "negative imperative"},
};

// Lower case, with every run of blanks, hyphens, underscores and brackets as one blank.
std::string normal(std::string_view s) {
  std::string out;
  bool gap = false;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_' || c == '(' || c == ')' || c == '\t') {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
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

std::optional<int> parse_tense(std::string_view name) {
  const std::string n = normal(name);
  for (const TenseName& t : kNames)
    if (n == normal(t.key) || n == normal(t.full)) return t.row;
  return std::nullopt;
}

std::string_view person_label(int p) {
  return person_name(p);
}

std::string_view mood_title(Mood m) {
  switch (m) {
    case Mood::kIndicative:
      return "INDICATIVE";
    case Mood::kSubjunctive:
      return "SUBJUNCTIVE";
    case Mood::kImperative:
      return "IMPERATIVE";
  }
  return "";
}
