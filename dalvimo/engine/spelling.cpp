#include "dalvimo/engine/spelling.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "dalvimo/engine/engine_state.h"
#include "dalvimo/engine/steps.h"
#include "dalvimo/engine/tables.h"
#include "dalvimo/verbs/text.h"

namespace {

// Letters by their code-page-437 byte, in octal as in the legend of platform/cp437.h.
enum class Vowel : unsigned char { kNone, kStrong, kWeak, kStressedWeak };

constexpr Vowel vowel_kind(unsigned char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'o':
    case 'A':
    case 'E':
    case 'O':
    case 0240:
    case 0202:
    case 0220:
    case 0242:
      return Vowel::kStrong;
    case 'i':
    case 'u':
    case 'I':
    case 'U':
    case 0201:
    case 0232:
      return Vowel::kWeak;
    case 0241:
    case 0243:
      return Vowel::kStressedWeak;
    default:
      return Vowel::kNone;
  }
}

// The same kinds by byte, looked up for every letter of every accented word.
struct VowelTable {
  Vowel kind[256];
  constexpr VowelTable() : kind() {
    for (int c = 0; c < 256; ++c) kind[c] = vowel_kind(static_cast<unsigned char>(c));
  }
};
constexpr VowelTable kVowels;

inline Vowel vowel_of(unsigned char c) {
  return kVowels.kind[c];
}

// The same letter without its written accent, or 0 for a letter that has none.
constexpr unsigned char plain_of(unsigned char c) {
  switch (c) {
    case 0240:
      return 'a';
    case 0202:
      return 'e';
    case 0220:
      return 'E';
    case 0241:
      return 'i';
    case 0242:
      return 'o';
    case 0243:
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

// ASCII letters and the accented letters of code page 437 (0200 Ç to 0245 Ñ, but for the currency
// signs 0233 to 0237).
bool is_letter(unsigned char c) {
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return c >= 0200 && c <= 0245 && (c < 0233 || c > 0237);
}

// The diacritic accents that tell the verb forms from the words de and se.
bool keeps_accent(const unsigned char* w, std::size_t len) {
  if (len != 2 || w[1] != 0202) return false;
  return w[0] == 'd' || w[0] == 'D' || w[0] == 's' || w[0] == 'S';
}

}  // namespace

bool is_one_syllable(const char* word, std::size_t len) {
  const auto* w = reinterpret_cast<const unsigned char*>(word);
  int nuclei = 0;
  Vowel before = Vowel::kNone;
  for (std::size_t i = 0; i < len; ++i) {
    const Vowel v = vowel_of(w[i]);
    if (v != Vowel::kNone && (before == Vowel::kNone || splits(before, v)) && ++nuclei > 1)
      return false;
    before = v;
  }
  return nuclei == 1;
}

void spell_monosyllable(char* word, std::size_t len) {
  auto* w = reinterpret_cast<unsigned char*>(word);
  if (keeps_accent(w, len) || !is_one_syllable(word, len)) return;
  // Only a Spanish word is respelled: one with a digit or a sign in it is left as it is.
  for (std::size_t i = 0; i < len; ++i)
    if (!is_letter(w[i])) return;
  for (std::size_t i = 0; i < len; ++i)
    if (const unsigned char plain = plain_of(w[i])) w[i] = plain;
}

namespace {

// The text of a person field, without its NUL.
constexpr std::size_t kText = sizeof(person_field) - 1;

// Whether the accented letter at `at` can be the only nucleus of its word: looking outwards from
// it, a split inside its run of vowels or any vowel beyond a consonant means a second syllable.
// Most accented forms fail at once (habl-á-bamos meets the a of habl- two letters back). Sets the
// bounds of the word when it passes.
bool alone_in_word(const char* form, std::size_t at, std::size_t& start, std::size_t& end) {
  Vowel next = vowel_of(static_cast<unsigned char>(form[at]));
  bool in_run = true;
  std::size_t j = at;
  for (; j > 0 && form[j - 1] != ' '; --j) {
    const Vowel v = vowel_of(static_cast<unsigned char>(form[j - 1]));
    if (v == Vowel::kNone) {
      in_run = false;
    } else {
      if (!in_run || splits(v, next)) return false;
      next = v;
    }
  }
  start = j;
  Vowel before = vowel_of(static_cast<unsigned char>(form[at]));
  in_run = true;
  std::size_t k = at + 1;
  for (; k < kText && form[k] != ' ' && form[k] != '\0'; ++k) {
    const Vowel v = vowel_of(static_cast<unsigned char>(form[k]));
    if (v == Vowel::kNone) {
      in_run = false;
    } else {
      if (!in_run || splits(before, v)) return false;
      before = v;
    }
  }
  end = k;
  return true;
}

// Every accented letter of the form up to its NUL, found sixteen bytes at a time: every accented
// letter of code page 437 is above 0x7F, so a form of plain ASCII, most of them, costs a block or
// two and no letter is looked at. (The bytes after the NUL often hold the rest of an appended
// ending, accents and all, so they are never looked at.) A respelled word only loses accents: the
// letters it had are passed over as plain.
// The accented letters of one block of the form, bit i for byte `at + i`.
[[gnu::always_inline]] inline void spell_letters(char* form, std::size_t at, std::uint32_t high) {
  for (; high; high &= high - 1) {
    const std::size_t i = at + static_cast<std::size_t>(std::countr_zero(high));
    std::size_t start, end;
    if (plain_of(static_cast<unsigned char>(form[i])) && alone_in_word(form, i, start, end))
      spell_monosyllable(form + start, end - start);
  }
}

// The bytes before the lowest NUL of a mask of NULs that holds one.
std::uint32_t before_nul(std::uint32_t nul) {
  return (nul & (~nul + 1)) - 1;
}

void spell_form(char* form) {
  // Most forms end in their first block, and most of those hold no accent: a look or two.
  const std::uint32_t nul = byte_masks::nul16(form), high = byte_masks::high16(form);
  if (nul) {
    if (const std::uint32_t letters = high & before_nul(nul)) spell_letters(form, 0, letters);
    return;
  }
  spell_letters(form, 0, high);
  for (std::size_t at = 16; at < kText; at += 16) {
    // The last block overlaps the one before rather than reach past the field.
    const std::size_t from = at + 16 <= kText ? at : kText - 16;
    const std::uint32_t more_nul = byte_masks::nul16(form + from) >> (at - from);
    std::uint32_t more_high = byte_masks::high16(form + from) >> (at - from);
    if (more_nul) more_high &= before_nul(more_nul);
    spell_letters(form, at, more_high);
    if (more_nul) return;
  }
}

}  // namespace

void spell_monosyllables(engine_state& st) {
  for (build_one& row : st.tenses)
    for (int p = 0; p < kPersons; ++p) spell_form(person(row, p));
}
