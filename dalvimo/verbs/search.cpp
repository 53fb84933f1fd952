#include "dalvimo/verbs/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search_index.h"
#include "dalvimo/verbs/text.h"
#include "platform/disk.h"

namespace {

// The compound rows of the tense index (8..15) and the imperative (16).
constexpr int kFirstCompoundRow = 8, kImperativeRow = 16;
constexpr std::uint32_t kMaxIndexPrefixes = 4096;

// Per byte of code page 437: its small letter (case only) and its bare small letter (case and
// accent). Bytes that are no letter map to themselves.
struct FoldTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> bare{};
  FoldTables() {
    for (int b = 0; b < 256; ++b) lower[b] = bare[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b) lower[b] = bare[b] = static_cast<unsigned char>(b - 'A' + 'a');
    // Capitals of the code page and their small letters (bytes in octal, as in the legend of
    // platform/cp437.h).
    const unsigned char pairs[][2] = {{0200, 0207}, {0216, 0204}, {0217, 0206}, {0220, 0202},
                                      {0222, 0221}, {0231, 0224}, {0232, 0201}, {0245, 0244}};
    for (const auto& p : pairs) lower[p[0]] = bare[p[0]] = p[1];
    // Accented small letters (and, through `lower`, their capitals) and their bare letters.
    const char* const groups[] = {
        "a\203\204\205\206\240", "c\207", "e\202\210\211\212",
        "i\213\214\215\241",     "n\244", "o\223\224\225\242",
        "u\201\226\227\243",     "y\230",
    };
    for (const char* g : groups) {
      const unsigned char letter = static_cast<unsigned char>(g[0]);
      for (const char* c = g + 1; *c; ++c) bare[static_cast<unsigned char>(*c)] = letter;
    }
    for (int b = 0; b < 256; ++b) bare[b] = bare[lower[b]];
  }
};

const FoldTables& fold_tables() {
  static const FoldTables tables;
  return tables;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::uint32_t read_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string field_text(const char* field, std::size_t width) {
  return std::string(field, strnlen(field, width));
}

// ---- Every record of the database, read afresh for each failed search ----------------------

struct Entry {
  RECORD record;
  std::string key;  // fold() of the verb
};

std::vector<Entry> read_database() {
  std::vector<Entry> all;
  std::string bytes;
  for (const char* name : kVerbFileNames) {
    std::unique_ptr<InFile> in = disk().open(name);
    if (!in) continue;
    bytes.clear();
    char block[1 << 16];
    for (std::size_t got; (got = in->read(block, sizeof block)) > 0;) bytes.append(block, got);
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
      Entry e;
      copy_record(e.record, reinterpret_cast<const unsigned char*>(bytes.data() + at));
      e.key = fold(e.record.verb);
      all.push_back(std::move(e));
    }
  }
  return all;
}

// ---- The lookup index ------------------------------------------------------------------------

struct IndexVerb {
  std::string verb;
  bool reflexive;
  std::uint32_t rank;
};

struct IndexPrefix {
  std::string text;
  int row, person;
  bool reflexive;
};

// What a failed search keeps of the index between calls: its header, verbs and prefixes. The
// entries stay on the disk and are read by binary search.
struct Index {
  bool present = false;
  std::vector<IndexVerb> verbs;
  std::unordered_map<std::string, std::uint32_t> rank_of;
  std::vector<IndexPrefix> prefixes;
  std::uint32_t entries = 0;
  std::size_t key_width = 0;
  long entries_at = 0;
};

struct Cache {
  Disk* disk = nullptr;
  bool loaded = false;
  std::string header;  // the index's first bytes when it was loaded
  Index index;
};

Cache& cache() {
  static Cache c;
  return c;
}

bool read_exact(InFile& in, void* buf, std::size_t size) {
  return in.read(buf, size) == size;
}

Index load_index() {
  Index ix;
  std::unique_ptr<InFile> in = disk().open(kLookupIndexName);
  if (!in) return ix;
  unsigned char head[kIndexHeaderSize];
  if (!read_exact(*in, head, sizeof head) || std::memcmp(head, kLookupIndexMagic, 8) != 0 ||
      read_u32(head + 8) != kLookupIndexVersion)
    return ix;
  const std::uint32_t verbs = read_u32(head + 12), prefixes = read_u32(head + 16);
  ix.entries = read_u32(head + 20);
  ix.key_width = read_u32(head + 24);
  // A damaged index is no index: nothing is allocated by its counts beyond what it can hold.
  if (ix.key_width == 0 || ix.key_width > 64 || verbs > 0xFFFF || prefixes > kMaxIndexPrefixes)
    return ix;
  std::string table(std::size_t{verbs} * kIndexVerbSize, '\0');
  if (!read_exact(*in, table.data(), table.size())) return ix;
  ix.verbs.reserve(verbs);
  for (std::uint32_t v = 0; v < verbs; ++v) {
    const char* p = table.data() + std::size_t{v} * kIndexVerbSize;
    IndexVerb iv{field_text(p, sizeof RECORD::verb - 1), p[23] != 0,
                 read_u32(reinterpret_cast<const unsigned char*>(p) + 24)};
    ix.rank_of.emplace(iv.verb, iv.rank);
    ix.verbs.push_back(std::move(iv));
  }
  std::string ptable(std::size_t{prefixes} * kIndexPrefixSize, '\0');
  if (!read_exact(*in, ptable.data(), ptable.size())) return ix;
  for (std::uint32_t i = 0; i < prefixes; ++i) {
    const char* p = ptable.data() + std::size_t{i} * kIndexPrefixSize;
    const int row = static_cast<unsigned char>(p[kIndexPrefixText]);
    const int person = static_cast<unsigned char>(p[kIndexPrefixText + 1]);
    if (row < kFirstCompoundRow || row >= kImperativeRow || person >= 6) continue;
    ix.prefixes.push_back(
        {field_text(p, kIndexPrefixText), row, person, p[kIndexPrefixText + 2] != 0});
  }
  ix.entries_at = static_cast<long>(kIndexHeaderSize + table.size() + ptable.size());
  ix.present = true;
  return ix;
}

// The index's header as it is on the disk now (empty when there is none): a rebuilt index, or a
// test's other disk, is read afresh.
std::string current_header() {
  char head[kIndexHeaderSize];
  const long got = disk().read_start(kLookupIndexName, head, sizeof head);
  return got > 0 ? std::string(head, static_cast<std::size_t>(got)) : std::string();
}

// Loads the index if the one in memory is not the one on the disk; each public operation calls
// it once, so that sorting by rank reads nothing.
void refresh_index() {
  Cache& c = cache();
  std::string header = current_header();
  if (!c.loaded || c.disk != &disk() || c.header != header) {
    c.index = load_index();
    c.disk = &disk();
    c.header = std::move(header);
    c.loaded = true;
  }
}

const Index& index() {
  return cache().index;
}

// Rank for ordering: the index's, else unranked (ties then go alphabetically).
std::uint32_t order_rank(const std::string& verb) {
  const Index& ix = index();
  auto it = ix.rank_of.find(verb);
  return it == ix.rank_of.end() ? std::uint32_t{kUnranked} * 2 : it->second;
}

void sort_by_rank(std::vector<std::string>& verbs) {
  std::stable_sort(verbs.begin(), verbs.end(), [](const std::string& a, const std::string& b) {
    const std::uint32_t ra = order_rank(a), rb = order_rank(b);
    return ra != rb ? ra < rb : a < b;
  });
}

// The index entries whose key equals `key`: (verb number, cell) pairs, by binary search with
// seeks and reads.
std::vector<std::pair<std::uint32_t, int>> index_lookup(const Index& ix, const std::string& key) {
  std::vector<std::pair<std::uint32_t, int>> found;
  if (!ix.present || key.empty() || key.size() >= ix.key_width) return found;
  std::unique_ptr<InFile> in = disk().open(kLookupIndexName);
  if (!in) return found;
  const std::size_t width = ix.key_width + 4;
  std::string rec(width, '\0');
  auto read_at = [&](std::uint32_t i) {
    return in->seek(ix.entries_at + static_cast<long>(std::size_t{i} * width)) &&
           read_exact(*in, rec.data(), width);
  };
  auto key_at = [&]() { return field_text(rec.data(), ix.key_width); };
  std::uint32_t lo = 0, hi = ix.entries;  // the first entry whose key is not below `key`
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (!read_at(mid)) return found;
    if (key_at() < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  for (std::uint32_t i = lo; i < ix.entries && read_at(i) && key_at() == key; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(rec.data()) + ix.key_width;
    const std::uint32_t verb = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1])
                                                                      << 8;
    if (verb < ix.verbs.size() && p[2] <= kCellPastParticiple) found.emplace_back(verb, p[2]);
  }
  return found;
}

// ---- Meanings and spellings ------------------------------------------------------------------

// The pieces of a meaning, each folded: split at ';' and ',', parenthesised words dropped, a
// leading "to " dropped.
std::vector<std::string> meaning_pieces(const char* define) {
  std::string text;
  int depth = 0;
  for (const char* c = define; *c; ++c) {
    if (*c == '(') ++depth;
    if (depth == 0) text += *c;
    if (*c == ')' && depth > 0) --depth;
  }
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';' || text[i] == ',') {
      std::string piece = fold(std::string_view(text).substr(start, i - start));
      if (piece.rfind("to ", 0) == 0) piece.erase(0, 3);
      if (!piece.empty()) pieces.push_back(std::move(piece));
      start = i + 1;
    }
  }
  return pieces;
}

bool holds_word(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == ' ';
    const std::size_t end = at + word.size();
    const bool ends = end == text.size() || text[end] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// Spanish letters that sound alike, made one: a silent h dropped, v as b, z and soft c as s, hard
// c and qu as k, soft g as j, ll as y.
std::string sound_key(const std::string& w) {
  std::string k;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char c = w[i], next = i + 1 < w.size() ? w[i + 1] : '\0';
    if (c == 'h' && (i == 0 || w[i - 1] != 'c')) continue;
    if (c == 'v') {
      k += 'b';
    } else if (c == 'z') {
      k += 's';
    } else if (c == 'c' && next == 'h') {
      k += 'c';
      ++i;
    } else if (c == 'c') {
      k += (next == 'e' || next == 'i') ? 's' : 'k';
    } else if (c == 'q' && next == 'u') {
      k += 'k';
      ++i;
    } else if (c == 'g' && (next == 'e' || next == 'i')) {
      k += 'j';
    } else if (c == 'l' && next == 'l') {
      k += 'y';
      ++i;
    } else {
      k += c;
    }
  }
  return k;
}

// Keys next to each other on the keyboard (a slip of the finger), by position on the three
// letter rows.
bool keys_touch(char a, char b) {
  static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const double kShift[] = {0.0, 0.25, 0.75};
  double ax = -10, ay = 0, bx = 10, by = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; kRows[r][c]; ++c) {
      if (kRows[r][c] == a) ax = c + kShift[r], ay = r;
      if (kRows[r][c] == b) bx = c + kShift[r], by = r;
    }
  }
  const double dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy <= 1.6;
}

// Costs of an edit, in units: a letter left out, added or two swapped cost 2; a neighbouring key
// or another vowel 2; any other letter for another 3. So "hablr" is nearer hablar than haber.
constexpr std::size_t kEdit = 2;

bool is_vowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

std::size_t substitution(char a, char b) {
  if (a == b) return 0;
  return keys_touch(a, b) || (is_vowel(a) && is_vowel(b)) ? kEdit : kEdit + 1;
}

// Weighted edit distance with adjacent transpositions, giving up (returning limit + 1) beyond
// `limit`.
std::size_t edit_distance(const std::string& a, const std::string& b, std::size_t limit) {
  const std::size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) * kEdit > limit) return limit + 1;
  std::vector<std::size_t> prev2(m + 1), prev(m + 1), cur(m + 1);
  for (std::size_t j = 0; j <= m; ++j) prev[j] = j * kEdit;
  for (std::size_t i = 1; i <= n; ++i) {
    cur[0] = i * kEdit;
    std::size_t row_min = cur[0];
    for (std::size_t j = 1; j <= m; ++j) {
      std::size_t v = std::min(
          {prev[j] + kEdit, cur[j - 1] + kEdit, prev[j - 1] + substitution(a[i - 1], b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        v = std::min(v, prev2[j - 2] + kEdit);
      cur[j] = v;
      row_min = std::min(row_min, v);
    }
    if (row_min > limit) return limit + 1;
    std::swap(prev2, prev);
    std::swap(prev, cur);
  }
  return std::min(prev[m], limit + 1);
}

// How far a word may be from an infinitive to be suggested: nothing for one or two letters, one
// edit for three, two from four on.
std::size_t spelling_limit(std::size_t letters) {
  return letters <= 2 ? 0 : letters == 3 ? kEdit + 1 : 2 * kEdit + 1;
}

void add_unique(std::vector<std::string>& list, const std::string& verb) {
  if (std::find(list.begin(), list.end(), verb) == list.end()) list.push_back(verb);
}

std::vector<std::string> forgiving_matches(const std::vector<Entry>& db, const std::string& key) {
  std::vector<std::string> out;
  if (key.empty()) return out;
  for (const Entry& e : db)
    if (e.key == key) add_unique(out, e.record.verb);
  sort_by_rank(out);
  return out;
}

std::vector<std::string> meanings_in(const std::vector<Entry>& db, std::string_view word) {
  std::string w = fold(word);
  if (w.rfind("to ", 0) == 0) w.erase(0, 3);
  std::vector<std::string> equal, holding;
  if (w.empty()) return equal;
  for (const Entry& e : db) {
    const std::vector<std::string> pieces = meaning_pieces(e.record.define);
    if (std::find(pieces.begin(), pieces.end(), w) != pieces.end())
      add_unique(equal, e.record.verb);
    else if (std::any_of(pieces.begin(), pieces.end(),
                         [&](const std::string& p) { return holds_word(p, w); }))
      add_unique(holding, e.record.verb);
  }
  sort_by_rank(equal);
  sort_by_rank(holding);
  for (const std::string& v : holding) add_unique(equal, v);
  return equal;
}

std::vector<std::string> spellings_in(const std::vector<Entry>& db, std::string_view word,
                                      std::size_t max) {
  const std::string w = fold(word);
  const std::size_t limit = spelling_limit(w.size());
  std::vector<std::string> out;
  if (limit == 0 || max == 0) return out;
  const std::string wk = sound_key(w);
  struct Near {
    std::size_t sound, plain;
    std::uint32_t rank;
    std::string verb;
  };
  std::vector<Near> near;
  for (const Entry& e : db) {
    const std::size_t plain = edit_distance(w, e.key, limit);
    const std::size_t sound = edit_distance(wk, sound_key(e.key), limit);
    if (std::min(plain, sound) > limit || plain == 0) continue;
    near.push_back({std::min(plain, sound), plain, order_rank(e.record.verb), e.record.verb});
  }
  std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    if (a.sound != b.sound) return a.sound < b.sound;
    if (a.plain != b.plain) return a.plain < b.plain;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.verb < b.verb;
  });
  for (const Near& n : near) {
    if (out.size() == max) break;
    add_unique(out, n.verb);
  }
  return out;
}

std::vector<FormReading> direct_readings(const std::string& key) {
  std::vector<FormReading> out;
  const Index& ix = index();
  if (!ix.present) return out;
  auto reading = [&](std::uint32_t verb, int cell) {
    if (cell == kCellPresentParticiple)
      return FormReading{ix.verbs[verb].verb, kPresentParticipleRow, -1};
    if (cell == kCellPastParticiple)
      return FormReading{ix.verbs[verb].verb, kPastParticipleRow, -1};
    return FormReading{ix.verbs[verb].verb, cell / 6, cell % 6};
  };
  for (const auto& [verb, cell] : index_lookup(ix, key)) out.push_back(reading(verb, cell));
  // Compound forms: a prefix of the table, then a past participle of a verb as reflexive as it.
  for (const IndexPrefix& p : ix.prefixes) {
    if (key.size() <= p.text.size() || key.compare(0, p.text.size(), p.text) != 0) continue;
    for (const auto& [verb, cell] : index_lookup(ix, key.substr(p.text.size()))) {
      if (cell != kCellPastParticiple || ix.verbs[verb].reflexive != p.reflexive) continue;
      out.push_back({ix.verbs[verb].verb, p.row, p.person});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const FormReading& a, const FormReading& b) {
    const std::uint32_t ra = order_rank(a.verb), rb = order_rank(b.verb);
    if (ra != rb) return ra < rb;
    if (a.verb != b.verb) return a.verb < b.verb;
    if (a.tense != b.tense) return a.tense < b.tense;
    return a.person < b.person;
  });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const FormReading& a, const FormReading& b) {
                          return a.verb == b.verb && a.tense == b.tense && a.person == b.person;
                        }),
            out.end());
  return out;
}

// The readings of a folded word; a word that is no form by itself may be a reflexive verb's form
// typed without its pronoun ("arrepiento": me arrepiento).
std::vector<FormReading> readings_of(const std::string& key) {
  std::vector<FormReading> out = direct_readings(key);
  if (!out.empty() || key.empty() || key.find(' ') != std::string::npos) return out;
  for (const char* pronoun : {"me ", "te ", "se ", "nos ", "os "}) {
    for (FormReading& r : direct_readings(pronoun + key)) out.push_back(std::move(r));
  }
  std::stable_sort(out.begin(), out.end(), [](const FormReading& a, const FormReading& b) {
    const std::uint32_t ra = order_rank(a.verb), rb = order_rank(b.verb);
    return ra != rb ? ra < rb : a.verb < b.verb;
  });
  return out;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string fold_case(std::string_view text) {
  const FoldTables& t = fold_tables();
  std::string out(text);
  for (char& c : out) c = static_cast<char>(t.lower[static_cast<unsigned char>(c)]);
  return out;
}

std::string fold(std::string_view text) {
  const FoldTables& t = fold_tables();
  text = trim_blanks(text);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (is_blank(c)) {
      if (out.empty() || out.back() != ' ') out += ' ';
      continue;
    }
    out += static_cast<char>(t.bare[static_cast<unsigned char>(c)]);
  }
  return out;
}

SearchResult search_verb(std::string_view typed, RECORD& out) {
  SearchResult result;
  char word[25];
  const std::string_view trimmed = trim_blanks(typed);
  // The selection screen's field: 24 characters at most.
  const std::size_t len = std::min(trimmed.size(), sizeof word - 1);
  std::memcpy(word, trimmed.data(), len);
  word[len] = '\0';
  if (len == trimmed.size()) {
    RECORD found;
    if (find_verb_into(choose_verb_file(word), word, found)) {
      out = found;
      result.match = Match::kExact;
      return result;
    }
  }
  refresh_index();
  const std::vector<Entry> db = read_database();
  // Case alone first, so that "BRUÑIR" takes bruñir even beside a brunir.
  const std::string lower = fold_case(trimmed);
  for (const Entry& e : db) {
    if (fold_case(e.record.verb) == lower && !lower.empty()) {
      out = e.record;
      result.match = Match::kForgiving;
      result.candidates = {e.record.verb};
      return result;
    }
  }
  result.candidates = forgiving_matches(db, fold(trimmed));
  if (result.candidates.size() == 1) {
    for (const Entry& e : db) {
      if (e.record.verb == result.candidates[0]) {
        out = e.record;
        break;
      }
    }
    result.match = Match::kForgiving;
  } else if (result.candidates.size() > 1) {
    result.match = Match::kAmbiguous;
  }
  return result;
}

std::vector<FormReading> form_readings(std::string_view word) {
  refresh_index();
  return readings_of(fold(word));
}

std::vector<std::string> meaning_matches(std::string_view word) {
  refresh_index();
  return meanings_in(read_database(), word);
}

std::vector<std::string> close_infinitives(std::string_view word, std::size_t max) {
  refresh_index();
  return spellings_in(read_database(), word, max);
}

std::vector<Suggestion> suggest(std::string_view typed, std::size_t max) {
  refresh_index();
  std::vector<Suggestion> out;
  auto add = [&](const std::string& verb, SuggestionSource source) {
    if (out.size() >= max) return;
    for (const Suggestion& s : out)
      if (s.verb == verb) return;
    out.push_back({verb, source});
  };
  const std::vector<Entry> db = read_database();
  const std::string key = fold(typed);
  for (const std::string& v : forgiving_matches(db, key)) add(v, SuggestionSource::kForgiving);
  // An index older than the verb files may name a verb they no longer hold: never offer it.
  for (const FormReading& r : readings_of(key)) {
    if (std::any_of(db.begin(), db.end(), [&](const Entry& e) { return r.verb == e.record.verb; }))
      add(r.verb, SuggestionSource::kForm);
  }
  for (const std::string& v : meanings_in(db, typed)) add(v, SuggestionSource::kMeaning);
  for (const std::string& v : spellings_in(db, typed, max)) add(v, SuggestionSource::kSpelling);
  return out;
}

std::vector<std::string> suggest_verbs(std::string_view typed, std::size_t max) {
  std::vector<std::string> verbs;
  for (const Suggestion& s : suggest(typed, max)) verbs.push_back(s.verb);
  return verbs;
}

int verb_rank(std::string_view infinitive) {
  refresh_index();
  const std::uint32_t r = order_rank(std::string(infinitive));
  return r >= std::uint32_t{kUnranked} * 2 ? kUnranked : static_cast<int>(r / 2);
}

std::vector<std::string> missing_verb_files() {
  std::vector<std::string> missing;
  for (const char* name : kVerbFileNames)
    if (!disk().open(name)) missing.push_back(name);
  return missing;
}

std::string wrong_folder_message() {
  if (missing_verb_files().size() < static_cast<std::size_t>(kVerbFiles)) return {};
  return "no verb file opens in " + current_folder() +
         ": expected verbs-a.dta to verbs-z.dta (verbs-ch.dta and verbs-ll.dta among them) there";
}

void forget_search_data() {
  cache() = Cache{};
}
