// The printed conjugation: two header lines naming the verb, then for each tense printed its
// heading line and six person lines. Reads the state's `conjugate` and `tenses` only.
#pragma once

#include <string>

#include "dalvimo/engine/engine_state.h"

inline constexpr int kWholeConjugation = -1;

// Prints the header and tense `k` (0..16) followed by one empty line, or, for any other `k`, all
// seventeen tenses in index order with no empty lines. The text goes only to the printer.
void print_printer(const RECORD& verb, const build_one (&tenses)[kTenses], int k);
// The same text, in code page 437, appended to `out`: what the printer would receive.
void printed_conjugation(std::string& out, const RECORD& verb, const build_one (&tenses)[kTenses],
                         int k);
inline void print_printer(const engine_state& st, int k) {
  print_printer(st.conjugate, st.tenses, k);
}
// Prints the heading line of tense `k` (0..16); any other value prints nothing.
void print_switch(int k);
