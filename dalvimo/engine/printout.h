// The printed conjugation: two header lines naming the verb, then for each tense printed its
// heading line and six person lines. Reads `conjugate` and `tenses` only.
#pragma once

inline constexpr int kWholeConjugation = -1;

// Prints the header and tense `k` (0..16) followed by one empty line, or, for any other `k`, all
// seventeen tenses in index order with no empty lines. The text goes only to the printer.
void print_printer(int k);
// Prints the heading line of tense `k` (0..16); any other value prints nothing.
void print_switch(int k);
