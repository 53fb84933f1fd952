#include "tools/dalviexport/extras.h"

#include <vector>

#include "dalvimo/engine/regional.h"
#include "dalvimo/engine/spanish.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalviexport/export.h"

namespace {

// The forms of a verb by tense (0..18: the seventeen, then the two future subjunctives) and
// person (0..5, 6 vos), in code page 437, with vos's subjunctive variant.
struct Rows {
  std::vector<std::vector<std::string>> forms;
  std::string variant;
};

Rows rows_of(const Conjugation& c) {
  const TenseForms tf = conjugation_of(c);
  const VosForms vos = vos_forms(field_view(c.verb.verb), tf);
  Rows r;
  for (int t = 0; t < kTenses; ++t) {
    std::vector<std::string> row(tf[t].begin(), tf[t].end());
    row.push_back(t == kPresentIndicative ? vos.present
                  : t == kImperative      ? vos.imperative
                                          : tf[t][1]);
    r.forms.push_back(row);
  }
  for (const PersonForms& future : {future_subjunctive(tf), future_perfect_subjunctive(tf)}) {
    std::vector<std::string> row(future.begin(), future.end());
    row.push_back(future[1]);
    r.forms.push_back(row);
  }
  r.variant = vos.subjunctive;
  return r;
}

std::vector<int> persons_of(const ExportExtras& x) {
  std::vector<int> out;
  for (int p = 0; p < kPersons; ++p)
    if (p != 4 || !x.no_vosotros) out.push_back(p);
  if (x.voseo) out.push_back(kPersons);
  return out;
}

// Code page 437 in UTF-8, control bytes as their glyphs, so that every line keeps four fields.
std::string glyphs(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    const Utf8Bytes& u = kCp437Utf8Glyphs[static_cast<unsigned char>(ch)];
    out.append(u.bytes, u.len);
  }
  return out;
}

std::string second_of(const Conjugation& c, const ExportExtras& x) {
  const auto it = x.second.find(field_text(c.verb.verb));
  return it == x.second.end() ? "" : it->second;
}

}  // namespace

void append_tsv_extras(const Conjugation& c, const ExportExtras& x, std::string& out) {
  const Rows r = rows_of(c);
  // Control bytes of a hand-edited verb file show as their glyphs, as in the default lines.
  const std::string verb = glyphs(field_view(c.verb.verb));
  auto line = [&](int t, int person, std::string_view form) {
    out += verb + '\t' + std::to_string(t) + '\t' + std::to_string(person) + '\t' + glyphs(form) +
           '\n';
  };
  const int tenses = x.future ? kTenses + 2 : kTenses;
  for (int t = 0; t < tenses; ++t) {
    for (int p : persons_of(x)) line(t, p == kPersons ? kTsvVos : p + 1, r.forms[t][p]);
    if (x.voseo && t == kPresentSubjunctive && !r.variant.empty())
      line(t, kTsvVosVariant, r.variant);
  }
  if (x.participles) {
    line(kTsvParticiples, 1, field_view(c.verb.past_part));
    line(kTsvParticiples, 2, second_of(c, x));
  }
}

void append_json_extras(const Conjugation& c, const ExportExtras& x, std::string& out) {
  const Rows r = rows_of(c);
  append_json_fields(c, out);
  const std::string second = second_of(c, x);
  if (x.participles) {
    out += "\"past_participle_2\":";
    append_json_string(out, second);
    out += ',';
  }
  const std::vector<int> persons = persons_of(x);
  if (x.voseo || x.no_vosotros) {
    out += "\"persons\":[";
    for (std::size_t i = 0; i < persons.size(); ++i) {
      if (i) out += ',';
      out += '"';
      out += persons[i] == kPersons ? std::string_view("vos") : person_name(persons[i]);
      out += '"';
    }
    out += "],";
  }
  if (x.voseo) {
    out += "\"vos_subjunctive_variant\":";
    append_json_string(out, r.variant);
    out += ',';
  }
  out += "\"tenses\":[";
  const int tenses = x.future ? kTenses + 2 : kTenses;
  for (int t = 0; t < tenses; ++t) {
    if (t) out += ',';
    out += '[';
    for (std::size_t i = 0; i < persons.size(); ++i) {
      if (i) out += ',';
      append_json_string(out, r.forms[t][persons[i]]);
    }
    out += ']';
  }
  out += "]}";
}
