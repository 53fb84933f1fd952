// The byte layout of the lookup index "lookup.idx", shared by its writer (dalvimo/forms) and its
// reader (search.cpp): every offset and width of the file is named here and nowhere else.
//
// The file (integers little-endian):
//   header    kHeaderSize bytes: the magic, the version, then for each section of `Section` its
//             offset from the start of the file, its row count and its row width
//   sections  tables of fixed-width rows, each sorted as its comment below says, so that a
//             lookup is a binary search reading a few rows of the mapped file
// Texts are code page 437, NUL-filled to their width. Three keys of a text are used:
//   lower  case folded (fold_case: the letters of A..Z and the code page's capitals), blanks made
//          one; the exact match, "case of a..z aside"
//   soft   lower with the accents of the vowels removed (á -> a), ñ and ü kept: a forgiving
//          match that still reads as the same Spanish word
//   bare   fold(): every accent removed, ñ -> n and ü -> u too; only ever a suggestion
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lookup_index {

inline constexpr char kFileName[] = "lookup.idx";
inline constexpr char kMagic[8] = {'D', 'L', 'V', 'L', 'K', 'I', 'D', 'X'};
inline constexpr std::uint32_t kVersion = 2;

enum Section : int {
  kVerbs,             // one row a record, in file order (a verb number is a row number)
  kPrefixes,          // the texts before the past participle in a compound form ("hubiese ")
  kForms,             // every form: lower key, then rank
  kFormsBare,         // row numbers of kForms, by the bare key of their form, then rank
  kVerbsBare,         // verb numbers, by the bare key of the infinitive, then rank
  kVerbsLower,        // verb numbers, by the lower key of the infinitive
  kEnglish,           // words and pieces of the meanings: bare key, then kind, then rank
  kSpellings,         // the infinitives shown (no hidden duplicate) with their sound keys, by rank
  kSpellingVariants,  // each spelling's keys with up to two letters deleted: key, then row
  kSections,
};

inline constexpr std::size_t kHeaderSize = 16 + kSections * 12;
// Header: magic (8), version (4), section count (4), then per section offset, rows, width.
inline constexpr std::size_t kHeaderVersion = 8, kHeaderSections = 12, kHeaderTable = 16;

// kVerbs row.
inline constexpr std::size_t kVerbRow = 48;
inline constexpr std::size_t kVerbText = 23;      // the infinitive, as in its record
inline constexpr std::size_t kVerbFlags = 23;     // kReflexive | kHidden
inline constexpr std::size_t kVerbRank = 24;      // u32: twice the frequency rank (+1 below)
inline constexpr std::size_t kVerbFile = 28;      // u8: the verb file (of kVerbFileNames)
inline constexpr std::size_t kVerbRecord = 32;    // u32: the record's number in that file
inline constexpr std::size_t kVerbCompound = 36;  // 8 bytes: per compound row, the persons
inline constexpr std::uint8_t kReflexive = 1;     // the infinitive ends in "se"
inline constexpr std::uint8_t kHidden = 2;        // an unaccented duplicate (reir beside reír)
// A reflexive verb ranked by its plain verb gets the plain verb's rank twice, plus one; unranked
// verbs kUnrankedRank.
inline constexpr std::uint32_t kUnrankedRank = std::uint32_t{1} << 21;

// kPrefixes row: lower text (16), compound row, person, reflexive flag, 0.
inline constexpr std::size_t kPrefixRow = 20;
inline constexpr std::size_t kPrefixText = 16;

// kForms row: lower key (width - 4), verb number (u16), cell, 0. kEnglish row: bare key
// (width - 4), verb number (u16), kind, 0.
inline constexpr std::size_t kKeyedTail = 4;
inline constexpr std::uint8_t kEnglishPiece = 0;  // the whole piece of a meaning ("speak")
inline constexpr std::uint8_t kEnglishWord = 1;   // one word of a longer piece ("be able": able)

// kFormsBare, kVerbsBare, kVerbsLower rows: a u32 row number.
inline constexpr std::size_t kNumberRow = 4;

// kSpellings row: bare key (K), sound key (K), verb number (u16), 0, 0; the width is 2K + 4.
inline constexpr std::size_t kSpellingTail = 4;
// kSpellingVariants row: a key with up to kVariantDeletions letters deleted (width - 4), the
// kSpellings row (u16), kind (kVariantPlain, kVariantSound or both, as bits), 0. Two words within
// two edits of each other (a letter left out, added, changed, two swapped) share a variant: a
// misspelling finds its infinitives by looking its own variants up, whatever the size of the
// database.
inline constexpr int kVariantDeletions = 2;
inline constexpr std::size_t kMinVariant = 2;  // shorter variants are never looked up
inline constexpr std::uint8_t kVariantPlain = 1, kVariantSound = 2;

// The cells of a form (one byte): row * 6 + person for the rows 0..16 of the tense index, then
// the participles and the impersonal forms. Further forms (vos, the future subjunctive, a second
// participle) get cells from kFirstFreeCell on.
inline constexpr int kCellGerund = 102;
inline constexpr int kCellParticiple = 103;  // 103..106: masculine and feminine, singular, plural
inline constexpr int kParticipleForms = 4;
inline constexpr int kCellImpersonal = 107;  // "hay": haber's impersonal present
// vos's own forms: the present (tenés), the command (tené) and the present subjunctive's voseo
// variant (tengás); its other forms are tú's.
inline constexpr int kCellVosPresent = 108;
inline constexpr int kCellVosImperative = 109;
inline constexpr int kCellVosSubjunctive = 110;
inline constexpr int kCellFutureSubjunctive = 111;  // 111..116: persons 0..5 (hablare)
inline constexpr int kCellParticiple2 = 117;  // 117..120: a second participle (impreso), agreeing
inline constexpr int kFirstFreeCell = 121;

// Limits a reader holds the file to: a larger count is a damaged file.
inline constexpr std::uint32_t kMaxVerbs = 0xFFFF;
inline constexpr std::uint32_t kMaxPrefixes = 4096;
inline constexpr std::uint32_t kMaxKeyWidth = 68;

inline void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put_u16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put_text(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t len = text.size() < width ? text.size() : width;
  out.append(text.data(), len);
  out.append(width - len, '\0');
}
inline std::uint32_t get_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint32_t get_u16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
inline std::string_view get_text(const unsigned char* p, std::size_t width) {
  std::size_t len = 0;
  while (len < width && p[len]) ++len;
  return std::string_view(reinterpret_cast<const char*>(p), len);
}

}  // namespace lookup_index

inline constexpr const char* kLookupIndexName = lookup_index::kFileName;
