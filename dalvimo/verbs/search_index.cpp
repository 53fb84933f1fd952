#include "dalvimo/verbs/search_index.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/engine_state.h"
#include "dalvimo/verbs/search.h"

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_field(std::string& out, const std::string& text, std::size_t width) {
  const std::size_t len = std::min(text.size(), width);
  out.append(text, 0, len);
  out.append(width - len, '\0');
}

bool is_reflexive(const std::string& verb) {
  return verb.size() > 2 && verb.compare(verb.size() - 2, 2, "se") == 0;
}

struct FormEntry {
  std::string key;
  std::uint32_t rank;
  std::uint32_t verb;
  int cell;
  bool operator<(const FormEntry& o) const {
    return std::tie(key, rank, verb, cell) < std::tie(o.key, o.rank, o.verb, o.cell);
  }
};

}  // namespace

bool build_lookup_index(const std::vector<RECORD>& records, const std::map<std::string, int>& ranks,
                        std::string& bytes, std::string* problem) {
  if (records.size() > 0xFFFF) {
    if (problem) *problem = "more than 65,535 verbs";
    return false;
  }
  std::string verbs;
  std::vector<FormEntry> entries;
  std::set<std::tuple<std::string, int, int, bool>> prefixes;
  std::size_t longest = 0;
  engine_state state;
  Conjugation c;
  for (std::uint32_t v = 0; v < records.size(); ++v) {
    const RECORD& r = records[v];
    const std::string verb(r.verb, strnlen(r.verb, sizeof r.verb));
    const bool reflexive = is_reflexive(verb);
    std::uint32_t rank = std::uint32_t{kUnranked} * 2;
    if (auto it = ranks.find(verb); it != ranks.end()) {
      rank = static_cast<std::uint32_t>(it->second) * 2;
    } else if (reflexive) {
      if (auto base = ranks.find(verb.substr(0, verb.size() - 2)); base != ranks.end())
        rank = static_cast<std::uint32_t>(base->second) * 2 + 1;
    }
    put_field(verbs, verb, 23);
    verbs += reflexive ? '\1' : '\0';
    put_u32(verbs, rank);

    auto add = [&](const std::string& form, int cell) {
      std::string key = fold(form);
      if (key.empty()) return;
      longest = std::max(longest, key.size());
      entries.push_back({std::move(key), rank, v, cell});
    };
    conjugate_record(state, r, c);
    if (!c.built) continue;
    if (!c.faults.empty()) {
      if (problem) *problem = c.faults.front();
      return false;
    }
    const std::string past = fold(c.verb.past_part);
    for (int t = 0; t < kTenses; ++t) {
      for (int p = 0; p < kPersons; ++p) {
        const std::string form = c.form(t, p);
        if (t < kFirstCompound || t == kImperative) {
          add(form, t * 6 + p);
          continue;
        }
        const std::string key = fold(form);
        if (key.empty()) continue;
        // "he hablado": the prefix "he " is shared by every verb; only the participle is stored.
        if (!past.empty() && key.size() > past.size() + 1 &&
            key.compare(key.size() - past.size(), past.size(), past) == 0 &&
            key[key.size() - past.size() - 1] == ' ' &&
            key.size() - past.size() <= kIndexPrefixText - 1) {
          prefixes.emplace(key.substr(0, key.size() - past.size()), t, p, reflexive);
        } else {
          add(form, t * 6 + p);
        }
      }
    }
    add(c.verb.pres_part, kCellPresentParticiple);
    add(c.verb.past_part, kCellPastParticiple);
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const FormEntry& a, const FormEntry& b) {
                              return a.key == b.key && a.verb == b.verb && a.cell == b.cell;
                            }),
                entries.end());
  const std::size_t key_width = longest + 1;

  bytes.clear();
  bytes.append(kLookupIndexMagic, sizeof kLookupIndexMagic);
  put_u32(bytes, kLookupIndexVersion);
  put_u32(bytes, static_cast<std::uint32_t>(records.size()));
  put_u32(bytes, static_cast<std::uint32_t>(prefixes.size()));
  put_u32(bytes, static_cast<std::uint32_t>(entries.size()));
  put_u32(bytes, static_cast<std::uint32_t>(key_width));
  put_u32(bytes, 0);
  bytes += verbs;
  for (const auto& [text, row, person_no, reflexive] : prefixes) {
    put_field(bytes, text, kIndexPrefixText);
    bytes += static_cast<char>(row);
    bytes += static_cast<char>(person_no);
    bytes += reflexive ? '\1' : '\0';
    bytes += '\0';
  }
  bytes.reserve(bytes.size() + entries.size() * (key_width + 4));
  for (const FormEntry& e : entries) {
    put_field(bytes, e.key, key_width);
    bytes += static_cast<char>(e.verb & 0xFF);
    bytes += static_cast<char>((e.verb >> 8) & 0xFF);
    bytes += static_cast<char>(e.cell);
    bytes += '\0';
  }
  return true;
}
