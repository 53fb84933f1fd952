// The reference conjugations (jehle-verbs.csv beside the sources): one CSV row for each verb, mood
// and tense, with the infinitive in field 0, the mood in 2, the tense in 4 and the six forms in 7
// to 12, in UTF-8.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reference_csv {

inline std::filesystem::path path() {
  return std::filesystem::path(DALVI_SOURCE_DIR) / ".." / "shared" / "reference" /
         "jehle-verbs.csv";
}

// One CSV record: quoted fields with "" for a quote; false at the end of the input.
inline bool csv_record(std::istream& in, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false, any = false;
  for (char c; in.get(c);) {
    any = true;
    if (quoted) {
      if (c == '"') {
        if (in.peek() == '"') {
          field += '"';
          in.get();
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c == '\n') {
      break;
    } else if (c != '\r') {
      field += c;
    }
  }
  if (!any) return false;
  fields.push_back(field);
  return true;
}

// Our tense index for the reference's mood and tense, or -1 for the rows we do not hold (the
// future subjunctives, the negative imperative).
inline int tense_index(const std::string& mood, const std::string& tense) {
  static const std::map<std::pair<std::string, std::string>, int> kIndex = {
      {{"Indicativo", "Presente"}, 0},
      {{"Indicativo", "Imperfecto"}, 1},
      {{"Indicativo", "Pretérito"}, 2},
      {{"Indicativo", "Futuro"}, 3},
      {{"Indicativo", "Condicional"}, 4},
      {{"Subjuntivo", "Presente"}, 5},
      {{"Subjuntivo", "Imperfecto"}, 6},  // its -ra form; our -se row 7 has no counterpart
      {{"Indicativo", "Pretérito perfecto"}, 8},
      {{"Indicativo", "Pluscuamperfecto"}, 9},
      {{"Indicativo", "Pretérito anterior"}, 10},
      {{"Indicativo", "Futuro perfecto"}, 11},
      {{"Indicativo", "Condicional perfecto"}, 12},
      {{"Subjuntivo", "Pretérito perfecto"}, 13},
      {{"Subjuntivo", "Pluscuamperfecto"}, 14},  // -ra; row 15 (-se) is not compared
      {{"Imperativo Afirmativo", "Presente"}, 16},
  };
  auto it = kIndex.find({mood, tense});
  return it == kIndex.end() ? -1 : it->second;
}

}  // namespace reference_csv
