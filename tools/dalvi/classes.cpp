#include "tools/dalvi/classes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dalvimo/engine/spanish.h"
#include "dalvimo/verbs/participles.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalvi/marks.h"

namespace {

bool is(const std::string& field, const char* word) {
  return compare(field.c_str(), word) == 0;
}

void add(std::vector<std::string>& words, std::string what, const std::string& change) {
  // A stem gaining -zc- is inceptive whatever rule set it (atardecer, agradecer).
  if (change.find(">") != std::string::npos && change.find("zc") > change.find(">") &&
      change.find("zc") != std::string::npos)
    what = "inceptive";
  words.push_back(change.empty() ? what : what + " " + change);
}

bool is_vowel(char c) {
  return c != '\0' && std::strchr("aeiou", without_accents(std::string_view(&c, 1))[0]) != nullptr;
}

std::string join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    if (!out.empty()) out += "; ";
    out += w;
  }
  return out;
}

}  // namespace

std::string stem_change(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty() || from == to) return "";
  std::size_t pre = 0;
  while (pre < from.size() && pre < to.size() && from[pre] == to[pre]) ++pre;
  std::size_t post = 0;
  while (post < from.size() - pre && post < to.size() - pre &&
         from[from.size() - 1 - post] == to[to.size() - 1 - post])
    ++post;
  // One side empty: show a letter of context, the following one where there is one (c>zc),
  // else the one before (u>uy); an e gained after a vowel shows with it (u>ue, i>ie).
  if (from.size() - pre - post == 0 || to.size() - pre - post == 0) {
    const std::string& longer = from.size() > to.size() ? from : to;
    const bool diphthong = pre > 0 && is_vowel(longer[pre - 1]) && longer[pre] == 'e';
    if (post > 0 && !diphthong)
      --post;
    else if (pre > 0)
      --pre;
  }
  return cp437_to_utf8(from.substr(pre, from.size() - pre - post)) + ">" +
         cp437_to_utf8(to.substr(pre, to.size() - pre - post));
}

bool with_indirect_object(const RECORD& r) {
  return is(field_text(r.type3), "dat");
}

std::string classes_in_words(const RECORD& r) {
  const std::string type1 = field_text(r.type1), type2 = field_text(r.type2),
                    type3 = field_text(r.type3);
  const std::string s1 = field_text(r.stem1), s2 = field_text(r.stem2), s3 = field_text(r.stem3);
  std::string code = field_text(r.swtch);
  std::vector<std::string> words;
  const bool reflexive = is(type1, "ref");
  if (reflexive) {
    words.push_back("reflexive");
    // A reflexive code is its plain verb's code with 1 in front, but for the spelling changes:
    // 1001 to 1006 are 0201 to 0206 (acercarse, dirigirse, fiarse), and 1002 with the y-endings
    // is creer's 0204 or, with a stem of its own, caer's 0242.
    if (code.size() == 4 && code[0] == '1') code[0] = '0';
    if (code >= "0001" && code <= "0006") {
      code[1] = '2';
      if (code == "0202" && is(type3, "cs8")) code = s2 == s1 ? "0204" : "0242";
    }
  }
  const std::string family = code.size() == 4 ? code.substr(2) : "";
  const char radical = code.size() == 4 ? code[1] : '0';
  if (code == "0000") {
    words.push_back("regular");
  } else if (code == "0007" || code == "0009") {
    add(words, "stem change", stem_change(s1, s2));
  } else if (code == "0008") {
    std::string both = stem_change(s1, s2);
    const std::string second = stem_change(s1, s3);
    if (!second.empty()) both += (both.empty() ? "" : ", ") + second;
    add(words, "stem change", both);
  } else if (code == "0010" || code == "0011") {
    add(words, "inceptive", stem_change(s1, s2));
    if (code == "0011") add(words, "strong preterite", stem_change(s1, s3));
  } else if (code == "0203") {
    add(words, "written accent", stem_change(s1, s2));
  } else if (code == "0204") {
    words.push_back("spelling change i>y");
  } else if (code == "0205" && !s2.empty() && s2.back() == 'y') {
    // The y of huyo, construyo: a letter added, not a change of one.
    words.push_back("-y- added (" + cp437_to_utf8(s2) + "o)");
  } else if (code == "0205") {
    // ciñó, bulló; ceñir's stem vowel changes as pedir's (ciño).
    if (const std::string change = stem_change(s1, s2); !change.empty())
      add(words, "stem change", change);
    words.push_back("no unstressed i after ll or ñ");
  } else if (code == "0206" && !s2.empty() && s2.back() == 'y') {
    words.push_back("-y- added (" + cp437_to_utf8(s3) + "o)");
    add(words, "written accent", stem_change(s2, s3));
  } else if (code == "0252") {
    words.push_back("-ig- in the yo present (" + cp437_to_utf8(s3) + "o)");
    words.push_back("spelling change i>y");
  } else if (code == "0206") {
    std::string both = stem_change(s1, s2);
    const std::string second = stem_change(s1, s3);
    if (!second.empty() && second != both) both += (both.empty() ? "" : ", ") + second;
    add(words, "stem change", both);
  } else if (code == "0242") {
    words.push_back("-ig- in the yo present (" + cp437_to_utf8(s2) + "o)");
    words.push_back("spelling change i>y");
  } else if (code == "0202" && s2 == s1 + "g") {
    // asgo: a letter added as in salgo, not a change of spelling.
    words.push_back("-g- in the yo present (" + cp437_to_utf8(s2) + "o)");
  } else if (code == "0201" || code == "0202") {
    add(words, "spelling change", stem_change(s1, s2));
  } else if ((radical == '7' || radical == '8' || radical == '9') && code[0] == '0') {
    // enraízo, ahínco: only an accent, said as for enviar and marked as a spelling change.
    add(words, without_accents(s1) == without_accents(s2) ? "written accent" : "stem change",
        stem_change(s1, s2));
    // The spelling change: from the plain stem (almorz>almorc, coc>coz), or for the -gir,
    // -guir verbs from the changed one (corrig>corrij).
    if (family == "02")
      add(words, "spelling change", stem_change(s2, s3));
    else if (family == "01" || family == "10" || family == "11")
      add(words, "spelling change", stem_change(s1, s3));
  } else if (code.size() == 4 && code[1] == '4') {
    words.push_back("irregular");
  } else if (code == "0013") {
    words.push_back("defective: only the forms whose ending begins with i");
  } else if (code == "0014" || code == "0015") {
    // A weather verb's stem may change its vowel (llueve), its spelling (granice, nievisque)
    // or only its accent (garúa).
    if (is(type3, "35") && spelling_only(s1, s2))
      add(words, without_accents(s1) == without_accents(s2) ? "written accent" : "spelling change",
          stem_change(s1, s2));
    else if (is(type3, "rad") || is(type3, "35"))
      add(words, "stem change", stem_change(s1, s2));
    if (is(type3, "inc")) add(words, "inceptive", stem_change(s1, s2));
    words.push_back(code == "0014" ? "defective: third persons only"
                                   : "defective: third person singular only");
  }
  if (reflexive && with_indirect_object(r))
    words.push_back("third persons, with an indirect object");
  if (is(type1, "aux")) {
    words.clear();
    words.push_back("auxiliary; irregular");
  }
  if (words.empty() || (reflexive && words.size() == 1)) {
    // A code without words of its own: the class alone.
    const std::string& cls = reflexive ? type2 : type1;
    if (is(cls, "reg")) words.push_back("regular");
    if (is(cls, "rad")) words.push_back("stem change");
    if (is(cls, "inc")) words.push_back("inceptive");
    if (is(cls, "ort")) words.push_back("spelling change");
    if (is(cls, "irr")) words.push_back("irregular");
    if (is(cls, "def")) words.push_back("defective");
  }
  // A participle of its own in a verb otherwise regular, or changing only its stem or spelling
  // (abierto, vuelto, escrito, and impreso beside imprimido): said, or the words would
  // contradict the page's marks.
  const std::string inf = bare_infinitive(field_text(r.verb));
  const std::string cls = infinitive_class(inf);
  const bool irregular = std::any_of(words.begin(), words.end(), [](const std::string& w) {
    return w.find("irregular") != std::string::npos;
  });
  const std::string regular_participle = past_participle(regular_stem(inf), cls);
  // A stem unlike the infinitive's in every form (podrir on pudr-): the marks are everywhere.
  if (const auto regular = std::find(words.begin(), words.end(), "regular");
      regular != words.end() && !s1.empty() && s1 != regular_stem(inf)) {
    const std::string participle = field_text(r.past_part);
    *regular =
        "irregular stem " + cp437_to_utf8(s1) + "- in every form but " + cp437_to_utf8(inf) +
        (participle.rfind(regular_stem(inf), 0) == 0 ? " and " + cp437_to_utf8(participle) : "");
  }
  std::string participle = field_text(r.past_part);
  if (participle == regular_participle) participle = second_participle(field_text(r.verb));
  if ((cls == "ar" || cls == "er" || cls == "ir") && !participle.empty() && !irregular &&
      participle != regular_participle) {
    const std::string own = "irregular past participle " + cp437_to_utf8(participle);
    const auto regular = std::find(words.begin(), words.end(), "regular");
    if (regular != words.end())
      *regular = own;
    else
      words.push_back(own);
  }
  return join(words);
}
