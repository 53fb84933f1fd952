// Pronouns attached behind a verb form (dímelo, dáselo, decírselo, diciéndole): splitting a word
// into a form and its pronouns, and writing a form with its pronouns the way Spanish spells it.
// Texts are code page 437, lower case. Used by the search to read such words; draws nothing.
#pragma once

#include <string>
#include <vector>

// The pronouns that may go behind an imperative, an infinitive or a gerund.
inline constexpr const char* kEnclitics[] = {"me", "te",  "se",  "nos", "os", "lo",
                                             "la", "los", "las", "le",  "les"};

// One way to read a word as a form followed by pronouns.
struct EncliticSplit {
  std::string form;                   // the letters before the pronouns, as typed
  std::vector<std::string> pronouns;  // one or two, in their order
};

// Every split of `word` into a form of at least two letters and one or two pronouns in an order
// Spanish allows (se, then te or os, then me or nos, then a third-person pronoun: ocurrírsele).
std::vector<EncliticSplit> enclitic_splits(const std::string& word);

// The kind of form the pronouns go behind, for the changes the joining makes and the persons
// it allows.
enum class EncliticBase { kInfinitive, kGerund, kImperative };

// Whether these pronouns may follow an affirmative command in that person (0..6; tú 1, usted 2,
// nosotros 3, vosotros 4, ustedes 5, vos 6), an infinitive or a gerund (person ignored). A
// reflexive pronoun must be the command's own person ("ponte", "sentaos", "siéntese"); "se" for
// another person only stands for le before lo, la, los, las ("dáselo").
bool enclitics_fit(EncliticBase base, int person, const std::vector<std::string>& pronouns);

// The form with its pronouns attached, spelt as Spanish writes it: the final -s of a nosotros
// command dropped before nos and se (vamos + nos: vámonos), the final -d of a vosotros command
// before os (sentad + os: sentaos; id + os stays idos), and the written accent put where the
// stress of the form now needs one, or taken away where it needs none (di + me + lo: dímelo,
// dé + me: deme, oír + lo: oírlo).
std::string attach_enclitics(const std::string& form, EncliticBase base, int person,
                             const std::vector<std::string>& pronouns);

// The form with the written accent of its vowels removed ("dí" -> "di").
std::string without_accents(const std::string& form);

// The form without its accents and with one on its last vowel: the command a pronoun took the
// accent from ("deci" of decime -> "decí", "de" of deme -> "dé"); "" when it ends in no vowel.
std::string with_final_accent(const std::string& form);
