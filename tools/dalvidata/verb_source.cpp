#include "tools/dalvidata/verb_source.h"

#include <cstring>
#include <optional>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/spanish.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"

namespace {

// The second and third class codes the rules read. type3 "dat" marks a pronominal verb used only
// in the third persons with an indirect object (se me antoja, se le ocurre).
const char* const kType2[] = {"", "reg", "rad", "inc", "ort", "irr", "cs0", "cs8", "608", "708"};
const char* const kType3[] = {"",   "rad", "35",  "508", "510", "610", "710",
                              "83", "85",  "cs0", "cs8", "en1", "inc", "dat"};

bool is_verb_class(const std::string& value) {
  for (const VerbClass& c : kVerbClasses)
    if (compare(value.c_str(), c.code) == 0) return true;
  return false;
}

std::string verb_class_list() {
  std::string out;
  for (const VerbClass& c : kVerbClasses) {
    if (!out.empty()) out += ' ';
    out += c.code;
  }
  return out;
}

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

bool parse_verb_line(std::string_view utf8, RECORD& rec, std::string& reason) {
  std::string past2;
  return parse_verb_line(utf8, rec, past2, reason);
}

bool parse_verb_line(std::string_view utf8, RECORD& rec, std::string& past2, std::string& reason) {
  std::memset(&rec, 0, sizeof rec);
  past2.clear();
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
  if (!convert(infinitive, member::verb, "infinitive", verb, reason)) return false;
  if (!convert(meaning, member::define, "meaning", define, reason)) return false;
  put(rec, member::verb, verb);
  put(rec, member::define, define);

  std::vector<std::string_view> classes = split(rest[0], '/');
  if (classes.size() > 3) {
    reason = "classes '" + std::string(rest[0]) + "' has more than three parts";
    return false;
  }
  classes.resize(3);
  std::string type[3];
  for (int i = 0; i < 3; ++i) {
    std::string name = "type" + std::to_string(i + 1);
    if (!convert(classes[static_cast<std::size_t>(i)], member::type1 + i, name.c_str(), type[i],
                 reason))
      return false;
  }
  if (!is_verb_class(type[0])) {
    reason = "type1 '" + shown(type[0]) + "' is none of " + verb_class_list();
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
  if (compare(type[2].c_str(), "dat") == 0 && compare(type[0].c_str(), "ref") != 0) {
    reason = "type3 'dat' (third persons with an indirect object) needs type1 'ref'";
    return false;
  }
  for (int i = 0; i < 3; ++i) put(rec, member::type1 + i, type[i]);

  std::string code;
  if (!convert(rest[1], member::swtch, "pattern code", code, reason)) return false;
  if (!is_dispatch_code(code.c_str())) {
    reason = "pattern code '" + shown(code) + "' is not one the tense builder knows";
    return false;
  }
  put(rec, member::swtch, code);

  // The explicit fields; what is not given is derived below.
  std::optional<std::string> given[kRecordMembers];
  bool given_past2 = false;
  for (std::size_t i = 2; i < rest.size(); ++i) {
    std::string_view field = rest[i];
    std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) {
      reason = "field '" + std::string(field) + "' is not key=value";
      return false;
    }
    std::string key(field.substr(0, eq));
    if (key == "past2") {
      if (given_past2) {
        reason = "field 'past2' given twice";
        return false;
      }
      if (!convert(field.substr(eq + 1), member::past_part, "past2", past2, reason)) return false;
      given_past2 = true;
      continue;
    }
    const FieldKey* fk = nullptr;
    for (const FieldKey& k : kFieldKeys)
      if (key == k.key) fk = &k;
    if (!fk) {
      reason = "unknown field '" + key + "' (end, pres, past, past2, s1 to s8)";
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
  const std::optional<std::string>& given_end = given[member::ending];
  std::string end = given_end ? *given_end : infinitive_class(bare);
  if (compare(end.c_str(), "ar") != 0 && compare(end.c_str(), "er") != 0 &&
      compare(end.c_str(), "ir") != 0) {
    reason = "infinitive class '" + shown(end) + "' is none of ar er ir" +
             (given_end ? "" : " (give end= for this infinitive)");
    return false;
  }
  std::string s1 = given[member::stem1] ? *given[member::stem1] : regular_stem(bare);
  std::string derived[kRecordMembers];
  derived[member::ending] = end;
  derived[member::stem1] = s1;
  derived[member::pres_part] = present_participle(s1, end, reflexive);
  derived[member::past_part] = past_participle(s1, end);
  if (compare(type[0].c_str(), "ref") == 0 && compare(type[1].c_str(), "reg") == 0)
    derived[member::stem2] = accented_stem(s1);
  for (const FieldKey& k : kFieldKeys) {
    const int m = k.member;
    std::string value = given[m] ? *given[m] : derived[m];
    if (value.size() >= kMembers[m].width) {
      reason = std::string("derived ") + k.key + " '" + shown(value) + "' is too long; give " +
               k.key + "= explicitly";
      return false;
    }
    put(rec, m, value);
  }

  if (given_past2) {
    // A second participle is another masculine singular participle, not the record's own.
    const std::string past(rec.past_part, strnlen(rec.past_part, sizeof rec.past_part));
    if (past2.empty() || past2 == past) {
      reason = "past2 '" + shown(past2) + "' must be a second participle, not the record's own '" +
               shown(past) + "'";
      return false;
    }
    if (!past2.ends_with("do") && !past2.ends_with("to") && !past2.ends_with("so") &&
        !past2.ends_with("cho")) {
      reason = "past2 '" + shown(past2) + "' does not end like a participle (-do, -to, -so, -cho)";
      return false;
    }
  }
  if (const char* problem = dispatch_problem(rec)) {
    reason = problem;
    return false;
  }
  if (compare(type[0].c_str(), "ref") == 0 && compare(type[1].c_str(), "reg") == 0 &&
      is_stem_chain_code(code.c_str())) {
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
    if (!parse_verb_line(body, entry.record, entry.past2, reason)) {
      diag.error(file, line.number, reason);
      continue;
    }
    entry.file = file;
    entry.line = line.number;
    verbs.push_back(entry);
  }
}
