// The verbs by how common they are: the file frequency.dta of the data folder, compiled from
// data/verbs/frequency.txt, holds 23-byte infinitive fields (code page 437) in rank order.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kFrequencyFile = "frequency.dta";

// The first `n` infinitives by rank (code page 437); fewer when the file holds fewer, none when
// it cannot be read.
std::vector<std::string> common_infinitives(std::size_t n);
