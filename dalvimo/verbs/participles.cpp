#include "dalvimo/verbs/participles.h"

#include <cstring>
#include <memory>

#include "platform/disk.h"

std::vector<std::pair<std::string, std::string>> second_participles() {
  std::vector<std::pair<std::string, std::string>> out;
  std::unique_ptr<InFile> file = disk().open(kParticiplesFile);
  if (!file) return out;
  char rec[kParticipleRecordSize];
  // A last part record is no record.
  while (file->read(rec, sizeof rec) == sizeof rec)
    out.emplace_back(std::string(rec, strnlen(rec, 22)),
                     std::string(rec + 23, strnlen(rec + 23, 19)));
  return out;
}

std::string second_participle(std::string_view infinitive) {
  for (const auto& [verb, participle] : second_participles())
    if (verb == infinitive) return participle;
  return "";
}
