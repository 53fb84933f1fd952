// The second past participle of the few verbs that have two (imprimir: imprimido and impreso).
// The verb record holds the one the compound tenses use; the other stands in "participles.dta",
// compiled from the `past2` field of the verb sources: records of the infinitive (23 bytes) and
// the second participle (20 bytes), code page 437, NUL-padded, in the order of the verb files.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr const char* kParticiplesFile = "participles.dta";
inline constexpr std::size_t kParticipleRecordSize = 23 + 20;

// The second participle of the infinitive (code page 437, as in its record); "" for a verb with
// one, or without the file.
std::string second_participle(std::string_view infinitive);

// Every (infinitive, second participle) of the file.
std::vector<std::pair<std::string, std::string>> second_participles();
