#include "tools/dalvidata/verb_source.h"

#include <cstring>
#include <optional>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalvidata/spanish.h"

namespace {

const char* const kType1[] = {"reg", "ref", "rad", "inc", "ort", "irr", "aux", "def"};
const char* const kType2[] = {"", "reg", "rad", "inc", "ort", "irr", "cs0", "cs8", "608", "708"};
const char* const kType3[] = {"",   "rad", "35",  "508", "510", "610", "710",
                              "83", "85",  "cs0", "cs8", "en1", "inc"};

// Every code named by a block of the dispatch table or by its tables of reflexive chains.
const char* const kCodes[] = {
    "0000", "1004", "0007", "0008", "0009", "0010", "0011", "0201", "0202", "0203", "0205",
    "0206", "0204", "0252", "0242", "0710", "0711", "0701", "0702", "0703", "0705", "0706",
    "0704", "0810", "0811", "0801", "0802", "0803", "0805", "0804", "0806", "0910", "0911",
    "0901", "0902", "0903", "0905", "0904", "0906", "0405", "0401", "0402", "0403", "0013",
    "0014", "0015", "1007", "1008", "1009", "1701", "1902", "1010", "1011", "1001", "1002",
    "1003", "1005", "1006", "1405", "1401", "1402", "1403",
    "1000",  // plain reflexive: block 2 alone
};

// Codes of the reflexive stem chains, which append the stems themselves.
const char* const kStemChainCodes[] = {"1007", "1008", "1009", "1701", "1902", "1010",
                                       "1011", "1001", "1002", "1003", "1005", "1006"};

template <std::size_t N>
bool in_set(const std::string& value, const char* const (&set)[N]) {
  for (const char* word : set)
    if (compare(value.c_str(), word) == 0) return true;
  return false;
}

template <std::size_t N>
std::string list_of(const char* const (&set)[N]) {
  std::string out;
  for (const char* word : set) {
    if (!out.empty()) out += ' ';
    out += *word ? word : "(empty)";
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t at = s.find(sep);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// The optional fields of a line, by key, and the member each fills.
struct FieldKey {
  const char* key;
  int member;  // index into kMembers
};
const FieldKey kFieldKeys[] = {
    {"end", 7}, {"pres", 2}, {"past", 3}, {"s1", 8},  {"s2", 9},  {"s3", 10},
    {"s4", 11}, {"s5", 12},  {"s6", 13},  {"s7", 14}, {"s8", 15},
};

// A text in code page 437 that fits its member, or the reason it does not.
bool convert(std::string_view utf8, int member, const char* what, std::string& out,
             std::string& reason) {
  if (!source_to_cp437(utf8, out, reason)) {
    reason = std::string(what) + ": " + reason;
    return false;
  }
  std::size_t room = kMembers[member].width - 1;
  if (out.size() > room) {
    reason = std::string(what) + " '" + std::string(utf8) + "' is " + std::to_string(out.size()) +
             " characters long; at most " + std::to_string(room) + " fit";
    return false;
  }
  return true;
}

// Code-page-437 text back in UTF-8, for messages.
std::string shown(const std::string& cp437) {
  return cp437_to_utf8(cp437);
}

void put(RECORD& rec, int member, const std::string& text) {
  std::memcpy(member_of(rec, member), text.data(), text.size());
}

}  // namespace

bool is_known_code(const std::string& code) {
  return in_set(code, kCodes);
}

bool parse_verb_line(std::string_view utf8, RECORD& rec, std::string& reason) {
  std::memset(&rec, 0, sizeof rec);
  std::vector<std::string_view> parts = split(utf8, '|');
  if (parts.size() != 3) {
    reason = "expected 'infinitive | meaning | classes code [field=value ...]' (" +
             std::to_string(parts.size() - 1) + " '|' found, 2 wanted)";
    return false;
  }
  std::string_view infinitive = trim(parts[0]);
  std::string_view meaning = trim(parts[1]);
  std::vector<std::string_view> rest = split_words(parts[2]);
  if (infinitive.empty()) {
    reason = "the infinitive is missing";
    return false;
  }
  if (split_words(infinitive).size() != 1) {
    reason = "the infinitive '" + std::string(infinitive) + "' holds a blank";
    return false;
  }
  if (rest.size() < 2) {
    reason = "the classes and the pattern code are missing after the second '|'";
    return false;
  }

  std::string verb, define;
  if (!convert(infinitive, 0, "infinitive", verb, reason)) return false;
  if (!convert(meaning, 1, "meaning", define, reason)) return false;
  put(rec, 0, verb);
  put(rec, 1, define);

  std::vector<std::string_view> classes = split(rest[0], '/');
  if (classes.size() > 3) {
    reason = "classes '" + std::string(rest[0]) + "' has more than three parts";
    return false;
  }
  classes.resize(3);
  std::string type[3];
  for (int i = 0; i < 3; ++i) {
    std::string name = "type" + std::to_string(i + 1);
    if (!convert(classes[static_cast<std::size_t>(i)], 4 + i, name.c_str(), type[i], reason))
      return false;
  }
  if (!in_set(type[0], kType1)) {
    reason = "type1 '" + shown(type[0]) + "' is none of " + list_of(kType1);
    return false;
  }
  if (!in_set(type[1], kType2)) {
    reason = "type2 '" + shown(type[1]) + "' is none of " + list_of(kType2);
    return false;
  }
  if (!in_set(type[2], kType3)) {
    reason = "type3 '" + shown(type[2]) + "' is none of " + list_of(kType3);
    return false;
  }
  for (int i = 0; i < 3; ++i) put(rec, 4 + i, type[i]);

  std::string code;
  if (!convert(rest[1], 16, "pattern code", code, reason)) return false;
  if (!is_known_code(code)) {
    reason = "pattern code '" + shown(code) + "' is not one the tense builder knows";
    return false;
  }
  put(rec, 16, code);

  // The explicit fields; what is not given is derived below.
  std::optional<std::string> given[kRecordMembers];
  for (std::size_t i = 2; i < rest.size(); ++i) {
    std::string_view field = rest[i];
    std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) {
      reason = "field '" + std::string(field) + "' is not key=value";
      return false;
    }
    std::string key(field.substr(0, eq));
    const FieldKey* fk = nullptr;
    for (const FieldKey& k : kFieldKeys)
      if (key == k.key) fk = &k;
    if (!fk) {
      reason = "unknown field '" + key + "' (end, pres, past, s1 to s8)";
      return false;
    }
    if (given[fk->member]) {
      reason = "field '" + key + "' given twice";
      return false;
    }
    std::string value;
    if (!convert(field.substr(eq + 1), fk->member, key.c_str(), value, reason)) return false;
    given[fk->member] = value;
  }

  bool reflexive = false;
  std::string bare = bare_infinitive(verb, &reflexive);
  std::string end = given[7] ? *given[7] : infinitive_class(bare);
  if (!is_one_of(end.c_str(), "ar", "er", "ir")) {
    reason = "infinitive class '" + shown(end) + "' is none of ar er ir" +
             (given[7] ? "" : " (give end= for this infinitive)");
    return false;
  }
  std::string s1 = given[8] ? *given[8] : regular_stem(bare);
  std::string derived[kRecordMembers];
  derived[7] = end;
  derived[8] = s1;
  derived[2] = present_participle(s1, end, reflexive);
  derived[3] = past_participle(s1, end);
  if (compare(type[0].c_str(), "ref") == 0 && compare(type[1].c_str(), "reg") == 0)
    derived[9] = accented_stem(s1);
  for (int m : {2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
    std::string value = given[m] ? *given[m] : derived[m];
    if (value.size() >= kMembers[m].width) {
      const char* key = "";
      for (const FieldKey& k : kFieldKeys)
        if (k.member == m) key = k.key;
      reason = std::string("derived ") + key + " '" + shown(value) + "' is too long; give " + key +
               "= explicitly";
      return false;
    }
    put(rec, m, value);
  }

  if (const char* problem = dispatch_problem(rec)) {
    reason = problem;
    return false;
  }
  if (compare(type[0].c_str(), "ref") == 0 && compare(type[1].c_str(), "reg") == 0 &&
      in_set(code, kStemChainCodes)) {
    reason = "a reflexive regular verb with code " + code +
             " would get its stems twice (regular stems and the stem chain); use 1000";
    return false;
  }
  return true;
}

void parse_verb_source(const std::string& file, std::string_view text,
                       std::vector<VerbEntry>& verbs, Diagnostics& diag) {
  for (const SourceLine& line : split_lines(text)) {
    std::string_view body = trim(line.text);
    if (body.empty() || body.front() == '#') continue;
    VerbEntry entry{};
    std::string reason;
    if (!parse_verb_line(body, entry.record, reason)) {
      diag.error(file, line.number, reason);
      continue;
    }
    entry.file = file;
    entry.line = line.number;
    verbs.push_back(entry);
  }
}
