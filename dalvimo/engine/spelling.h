// Current spelling of the finished forms: a word of one syllable takes no written accent (guie,
// guio, hui, rio, riais), except the diacritic accents of dé and sé.
#pragma once

#include <cstddef>

// True when the code-page-437 word of `len` bytes is one syllable by the rule of the written
// accent: a weak vowel (i, u, ü) next to another vowel forms a diphthong with it, unless it is
// an accented í or ú next to a strong vowel (a, e, o), which marks a hiatus (re-í, o-í).
bool is_one_syllable(const char* word, std::size_t len);

// Removes the written accent of a one-syllable word in place, keeping dé and sé. A word with
// anything but letters in it is no Spanish word and stays as it is.
void spell_monosyllable(char* word, std::size_t len);
