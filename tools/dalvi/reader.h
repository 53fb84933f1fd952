// Finding the verb forms in a Spanish text: every form of every verb held in memory (conjugated
// once from the verb files, never looked up per word through them), the text cut into words, and
// each word (or haber and a participle, or a reflexive pronoun and its verb) read as a verb form
// with every reading it has. Words that are no verb form are never claimed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dalvimo/verbs/record.h"
#include "tools/dalvi/homographs.h"

// Rows of a reading beyond the page rows.
inline constexpr int kTextInfinitiveRow = 100;
inline constexpr int kTextGerundRow = 101;
inline constexpr int kTextParticipleRow = 102;
inline constexpr int kTextPerfectInfinitiveRow = 103;  // haber comido
inline constexpr int kTextPerfectGerundRow = 104;      // habiendo comido

// The agreement of a participle that is not masculine singular, in TextReading::person.
inline constexpr int kFeminineSingular = -2;
inline constexpr int kMasculinePlural = -3;
inline constexpr int kFemininePlural = -4;

struct TextReading {
  int verb = 0;  // index into FormTable::verbs
  int row = 0;   // a page row (0..16), or one of the rows above
  // 0..5; -1 for the infinitive, the gerund and the participle, which agrees as
  // kFeminineSingular, kMasculinePlural or kFemininePlural otherwise (escrita, escritos, escritas).
  int person = -1;
  std::string pronouns;  // pronouns attached at the end: "me lo" (dímelo)
};

struct FoundForm {
  std::size_t offset = 0;  // bytes into the text
  std::size_t length = 0;  // bytes; "he comido" and "me voy" are one form each
  std::vector<TextReading> readings;
  std::string also;  // what else the word usually is (a homograph): "noun (wine)"
};

struct TableVerb {
  RECORD record;
  std::string infinitive;  // UTF-8
  int rank = 0;            // 1 the most common; large when unranked
  bool reflexive = false;
  int reflexive_of = -1;  // for a plain verb: its reflexive record (acostar: acostarse), or -1
};

class FormTable {
 public:
  // Conjugates every record of the verb files from fresh tables. False when no verb file holds a
  // record.
  bool load();
  // Puts the readings of a word in small letters (UTF-8), exactly as spelt, into `out` (most
  // common verb first, then page order); false when it has none.
  bool find(std::string_view word, std::vector<TextReading>& out) const;
  const std::vector<TableVerb>& verbs() const { return verbs_; }
  int haber() const { return haber_; }
  std::size_t size() const { return keys_; }

 private:
  // One reading as stored: the verb, the row and the person.
  struct Cell {
    std::int32_t verb;
    std::int16_t row;
    std::int16_t person;
  };
  // An open-addressing table of the forms: a million words are read in well under a second
  // only when a lookup is one hash and, mostly, one probe into flat memory.
  struct Slot {
    std::uint32_t hash = 0;    // 0: empty
    std::uint32_t key_at = 0;  // into keys_text_
    std::uint32_t first = 0;   // into cells_ (after load; during it, the last link + 1)
    std::uint16_t key_len = 0;
    std::uint16_t count = 0;
  };
  void add(const std::string& form, std::uint32_t hash, int verb, int row, int person);
  std::size_t slot_of(std::string_view word, std::uint32_t hash) const;
  std::string keys_text_;
  std::vector<Slot> slots_;
  std::vector<Cell> cells_;
  std::vector<std::pair<Cell, std::uint32_t>> links_;  // while loading: a cell and the one before
  std::size_t keys_ = 0;
  std::vector<TableVerb> verbs_;
  int haber_ = -1;
};

// The forms found in `text` (UTF-8), in text order. Capitals count as small letters; accents
// must be as written.
std::vector<FoundForm> find_forms(const FormTable& table, const Homographs& homographs,
                                  std::string_view text);

// The words of a text, as find_forms cuts them: runs of letters (a to z, the Latin letters of
// UTF-8).
std::size_t count_words(std::string_view text);

// "tener, preterite, yo"; several readings put together as dalvi puts them: "ir and ser,
// preterite, yo"; "decir, imperative, tú + me + lo".
std::string describe_readings(const FormTable& table, const std::vector<TextReading>& readings);
// The name of a reading's row in a sentence: "preterite", "infinitive", "past participle".
std::string row_words(int row);
// Its person ("yo") or a participle's agreement ("feminine plural"); empty when it has neither.
std::string person_words(const TextReading& r);
