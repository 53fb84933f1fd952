// The lookup index "lookup.idx": every simple form, imperative and participle of every verb,
// folded and sorted so that a failed search finds the verbs of a typed form by binary search, with
// a few reads, instead of conjugating the database. Built at build time by `dalvidata index`
// from the compiled verb files; read by search.cpp.
//
// Layout (integers little-endian):
//   header   32 bytes: "DLVLKIDX", version, verb count, prefix count, entry count, key width K,
//            0
//   verbs    verb count x 28 bytes: infinitive (23 bytes, as in its record, NUL-filled), 1 byte
//            set for a reflexive verb, rank (4 bytes; twice the frequency rank, plus one for a
//            reflexive verb ranked by its plain verb; kUnranked when none)
//   prefixes prefix count x 20 bytes: the folded text before the past participle in a compound
//            form ("he ", "nos hubieramos "; 16 bytes), tense row, person, reflexive flag, 0
//   entries  entry count x (K + 4) bytes, sorted by key, then rank: folded form (K bytes,
//            NUL-filled), verb number (2 bytes), cell (row * 6 + person; 102 and 103 the present
//            and past participle), 0
// Compound forms are not stored: a typed "me he ido" is a prefix of the table followed by a past
// participle of a verb of the same reflexiveness. A compound form that is not such a prefix and
// participle is stored whole.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"

inline constexpr char kLookupIndexName[] = "lookup.idx";
inline constexpr char kLookupIndexMagic[8] = {'D', 'L', 'V', 'L', 'K', 'I', 'D', 'X'};
inline constexpr std::uint32_t kLookupIndexVersion = 1;
inline constexpr std::size_t kIndexHeaderSize = 32;
inline constexpr std::size_t kIndexVerbSize = 28;
inline constexpr std::size_t kIndexPrefixSize = 20;
inline constexpr std::size_t kIndexPrefixText = 16;
inline constexpr int kCellPresentParticiple = 102;
inline constexpr int kCellPastParticiple = 103;

// Builds the index bytes for `records` (in file order), conjugating each from fresh tables with
// the ending files of the disk in use. `ranks` maps an infinitive (code page 437, as in the
// records) to its frequency rank, 1 the most common.
// False, with the reason in *problem, when the index cannot hold the database (too many verbs) or
// an ending file is missing or short.
bool build_lookup_index(const std::vector<RECORD>& records, const std::map<std::string, int>& ranks,
                        std::string& bytes, std::string* problem = nullptr);
