#include <cstring>
#include <vector>

#include "dalvimo/engine/regional.h"
#include "dalvimo/engine/spelling.h"
#include "platform/split.h"

namespace {

// Letters by their code-page-437 byte, in octal as in the legend of platform/cp437.h.
constexpr char kAcuteA = '\240', kAcuteE = '\202', kAcuteI = '\241', kAcuteO = '\242',
               kAcuteU = '\243';

bool strong(char c) {
  return c == 'a' || c == 'e' || c == 'o' || c == kAcuteA || c == kAcuteE || c == kAcuteO;
}
bool vowel(char c) {
  return strong(c) || c == 'i' || c == 'u' || c == kAcuteI || c == kAcuteU || c == '\201';
}
char accented(char c) {
  switch (c) {
    case 'a':
      return kAcuteA;
    case 'e':
      return kAcuteE;
    case 'i':
      return kAcuteI;
    case 'o':
      return kAcuteO;
    case 'u':
      return kAcuteU;
    default:
      return c;
  }
}
char plain(char c) {
  switch (c) {
    case kAcuteA:
      return 'a';
    case kAcuteE:
      return 'e';
    case kAcuteI:
      return 'i';
    case kAcuteO:
      return 'o';
    case kAcuteU:
      return 'u';
    default:
      return c;
  }
}

// The vosotros form with its verb (the last word) changed, and the pronoun os made te.
template <typename Change>
std::string from_vosotros(const std::string& form, Change change) {
  std::vector<std::string> words = split_at(form, ' ');
  if (words.empty()) return "";
  std::string verb = change(words.back());
  if (verb.empty()) return "";
  words.back() = verb;
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + (w == "os" ? "te" : w);
  return out;
}

// habláis > hablás, tenéis > tenés, dais > das, sois > sos; -ís stays (vivís, oís, huis).
std::string drop_plural_i(const std::string& w) {
  const std::size_t n = w.size();
  if (n >= 3 && w[n - 1] == 's' && w[n - 2] == 'i' && strong(w[n - 3]))
    return w.substr(0, n - 2) + "s";
  return w;
}

// hablad > hablá, decid > decí, dad > da (one syllable: no accent), sed > sé; sentaos > sentate,
// vestíos > vestite, reíos > reíte (the accent of a hiatus stays).
std::string command_of(const std::string& w) {
  std::string stem;
  bool attached = false;
  if (w.size() >= 2 && w.back() == 'd') {
    stem = w.substr(0, w.size() - 1);
  } else if (w.size() >= 3 && w.ends_with("os")) {
    stem = w.substr(0, w.size() - 2);
    attached = true;
  } else {
    return "";
  }
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < stem.size(); ++i)
    if (vowel(stem[i])) last = i;
  if (last == std::string::npos) return "";
  if (!attached) {
    // The stress falls on the last syllable, written on its vowel.
    stem[last] = accented(stem[last]);
    spell_monosyllable(stem.data(), stem.size());
    return stem;
  }
  // With "te" after it the stressed vowel is the one before last: no written accent, unless an
  // í or ú stands in hiatus with the vowel before it (re-í-te, o-í-te).
  const bool hiatus =
      (stem[last] == kAcuteI || stem[last] == kAcuteU) && last > 0 && strong(stem[last - 1]);
  if (!hiatus) stem[last] = plain(stem[last]);
  return stem + "te";
}

// The verbs whose vos forms are not those of their vosotros forms.
struct OwnForms {
  const char* verb;
  const char* present;
  const char* imperative;
};
constexpr OwnForms kOwnForms[] = {
    {"haber", "has", nullptr},  // the academy's vos form; habés is not standard
    {"ir", nullptr, "and\240"},
    {"irse", nullptr, "andate"},
};

}  // namespace

VosForms vos_forms(std::string_view infinitive, const TenseForms& forms) {
  constexpr int kTu = 1, kVosotros = 4;
  VosForms vos;
  vos.present = from_vosotros(forms[kPresentIndicative][kVosotros], drop_plural_i);
  vos.imperative = from_vosotros(forms[kImperative][kVosotros], command_of);
  vos.subjunctive = from_vosotros(forms[kPresentSubjunctive][kVosotros], drop_plural_i);
  if (vos.subjunctive == forms[kPresentSubjunctive][kTu]) vos.subjunctive.clear();
  for (const OwnForms& own : kOwnForms) {
    if (infinitive != own.verb) continue;
    if (own.present && !vos.present.empty()) vos.present = own.present;
    if (own.imperative && !vos.imperative.empty()) vos.imperative = own.imperative;
  }
  return vos;
}
