#include "tools/dalvi/frequency.h"

#include <cstring>
#include <memory>

#include "dalvimo/verbs/record.h"
#include "platform/disk.h"

std::vector<std::string> common_infinitives(std::size_t n) {
  std::vector<std::string> out;
  std::unique_ptr<InFile> file = disk().open(kFrequencyFile);
  if (!file) return out;
  constexpr std::size_t kWidth = sizeof(RECORD::verb);
  char field[kWidth];
  while (out.size() < n && file->read(field, kWidth) == kWidth)
    out.emplace_back(field, strnlen(field, kWidth - 1));
  return out;
}
