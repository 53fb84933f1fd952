#include "dalvimo/engine/spelling.h"

#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"

namespace {

// Code-page-437 bytes: \xA0 á, \x82 é, \x90 É, \xA1 í, \xA2 ó, \xA3 ú, \x81 ü, \x9A Ü.
enum class Vowel : unsigned char { kNone, kStrong, kWeak, kStressedWeak };

constexpr Vowel vowel_of(unsigned char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'o':
    case 'A':
    case 'E':
    case 'O':
    case 0xA0:
    case 0x82:
    case 0x90:
    case 0xA2:
      return Vowel::kStrong;
    case 'i':
    case 'u':
    case 'I':
    case 'U':
    case 0x81:
    case 0x9A:
      return Vowel::kWeak;
    case 0xA1:
    case 0xA3:
      return Vowel::kStressedWeak;
    default:
      return Vowel::kNone;
  }
}

// The same letter without its written accent, or 0 for a letter that has none.
constexpr unsigned char plain_of(unsigned char c) {
  switch (c) {
    case 0xA0:
      return 'a';
    case 0x82:
      return 'e';
    case 0x90:
      return 'E';
    case 0xA1:
      return 'i';
    case 0xA2:
      return 'o';
    case 0xA3:
      return 'u';
    default:
      return 0;
  }
}

// Two neighbouring vowels belong to different syllables: two strong ones (le-er), or an accented
// í or ú beside a strong one (re-í, ca-ído).
bool splits(Vowel a, Vowel b) {
  if (a == Vowel::kStrong) return b == Vowel::kStrong || b == Vowel::kStressedWeak;
  return a == Vowel::kStressedWeak && b == Vowel::kStrong;
}

// The diacritic accents that tell the verb forms from the words de and se.
bool keeps_accent(const unsigned char* w, std::size_t len) {
  if (len != 2 || w[1] != 0x82) return false;
  return w[0] == 'd' || w[0] == 'D' || w[0] == 's' || w[0] == 'S';
}

}  // namespace

bool is_one_syllable(const char* word, std::size_t len) {
  const auto* w = reinterpret_cast<const unsigned char*>(word);
  int nuclei = 0;
  Vowel before = Vowel::kNone;
  for (std::size_t i = 0; i < len; ++i) {
    const Vowel v = vowel_of(w[i]);
    if (v != Vowel::kNone && (before == Vowel::kNone || splits(before, v))) ++nuclei;
    before = v;
  }
  return nuclei == 1;
}

void spell_monosyllable(char* word, std::size_t len) {
  auto* w = reinterpret_cast<unsigned char*>(word);
  if (keeps_accent(w, len) || !is_one_syllable(word, len)) return;
  for (std::size_t i = 0; i < len; ++i)
    if (const unsigned char plain = plain_of(w[i])) w[i] = plain;
}

void spell_monosyllables() {
  for (build_one& row : tenses) {
    for (int p = 0; p < kPersons; ++p) {
      char* form = person(row, p);
      // Most words carry no accent at all: only a word with an accented byte is looked at.
      std::size_t start = 0;
      bool accented = false;
      for (std::size_t i = 0;; ++i) {
        const unsigned char c = static_cast<unsigned char>(form[i]);
        if (c == ' ' || c == '\0' || i == sizeof(person_field) - 1) {
          if (accented) spell_monosyllable(form + start, i - start);
          if (c != ' ') break;
          start = i + 1;
          accented = false;
        } else if (plain_of(c)) {
          accented = true;
        }
      }
    }
  }
}
