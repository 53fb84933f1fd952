#include "dalvimo/verbs/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "dalvimo/verbs/index_layout.h"
#include "dalvimo/verbs/lookup.h"
#include "dalvimo/verbs/search_enclitic.h"
#include "dalvimo/verbs/text.h"
#include "platform/disk.h"

namespace ix = lookup_index;

namespace {

// The first of `rows` rows sorted by their keys whose key (`key_at(i)`) is not below `key`:
// every section of the index is sorted by its key, so each lookup starts with this search.
template <class Key, class KeyAt>
std::uint32_t first_at_least(std::uint32_t rows, const Key& key, const KeyAt& key_at) {
  std::uint32_t lo = 0, hi = rows;
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (key_at(mid) < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The compound rows of the tense index (8..15) and the imperative (16).
constexpr int kFirstCompoundRow = 8, kImperativeRow = 16;
// The largest index a database of 65,535 verbs can need; a larger file is refused unread.
constexpr std::size_t kMaxIndexSize = std::size_t{1} << 31;
// Rows of one key read at most: a hostile index cannot make a lookup read without end.
constexpr std::size_t kMaxRowsPerKey = 4 * kMaxReadings;
// Rows of one spelling variant read at most: a short variant ("ar") is shared by many verbs.
constexpr std::size_t kMaxVariantRows = 4096;

// Per byte of code page 437: its small letter (case only), its small letter without the accent
// of a vowel (soft: ñ and ü kept), and its bare small letter. Bytes that are no letter map to
// themselves.
struct FoldTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> soft{};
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
    // Soft: like bare, but ñ and ü are letters of their own.
    for (int b = 0; b < 256; ++b) soft[b] = bare[b];
    for (int b = 0; b < 256; ++b)
      if (lower[b] == 0244 || lower[b] == 0201) soft[b] = lower[b];
  }
};

const FoldTables& fold_tables() {
  static const FoldTables tables;
  return tables;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The text through `table`, without the blanks around it and each run of blanks within it one
// space, written at `out`: its length, or npos when it takes more than `room` bytes.
std::size_t fold_into(std::string_view text, const std::array<unsigned char, 256>& table, char* out,
                      std::size_t room) {
  text = trim_blanks(text);
  std::size_t n = 0;
  for (const char c : text) {
    char folded = static_cast<char>(table[static_cast<unsigned char>(c)]);
    if (is_blank(c)) {
      if (n > 0 && out[n - 1] == ' ') continue;
      folded = ' ';
    }
    if (n == room) return std::string_view::npos;
    out[n++] = folded;
  }
  return n;
}

// The same as a string.
std::string fold_with(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text.size(), '\0');  // never longer than the text
  out.resize(fold_into(text, table, out.data(), out.size()));
  return out;
}

// ---- The lookup index, mapped once ----------------------------------------------------------

struct SectionView {
  const unsigned char* at = nullptr;
  std::uint32_t rows = 0;
  std::size_t width = 0;
  const unsigned char* row(std::uint32_t i) const { return at + std::size_t{i} * width; }
};

struct Index {
  std::shared_ptr<const FileView> file;
  bool present = false;
  bool damaged = false;
  SectionView s[ix::kSections];

  std::uint32_t verbs() const { return s[ix::kVerbs].rows; }
  const unsigned char* verb_row(std::uint32_t v) const { return s[ix::kVerbs].row(v); }
  std::string verb(std::uint32_t v) const {
    return std::string(ix::get_text(verb_row(v), ix::kVerbText));
  }
  std::uint8_t flags(std::uint32_t v) const { return verb_row(v)[ix::kVerbFlags]; }
  std::uint32_t rank(std::uint32_t v) const { return ix::get_u32(verb_row(v) + ix::kVerbRank); }
  std::size_t key_width(int section) const { return s[section].width - ix::kKeyedTail; }
};

// Checks the header against the file: every section inside it, rows as wide as they must be.
bool open_index(Index& x) {
  const unsigned char* p = x.file->data();
  const std::size_t size = x.file->size();
  if (size < ix::kHeaderSize || std::memcmp(p, ix::kMagic, sizeof ix::kMagic) != 0 ||
      ix::get_u32(p + ix::kHeaderVersion) != ix::kVersion ||
      ix::get_u32(p + ix::kHeaderSections) != ix::kSections)
    return false;
  for (int i = 0; i < ix::kSections; ++i) {
    const unsigned char* h = p + ix::kHeaderTable + 12 * static_cast<std::size_t>(i);
    const std::size_t offset = ix::get_u32(h), rows = ix::get_u32(h + 4),
                      width = ix::get_u32(h + 8);
    if (width == 0 || width > 4 * ix::kMaxKeyWidth || offset < ix::kHeaderSize || offset > size ||
        rows > (size - offset) / width)
      return false;
    x.s[i] = {p + offset, static_cast<std::uint32_t>(rows), width};
  }
  auto keyed = [&](int i) {
    return x.s[i].width > ix::kKeyedTail && x.s[i].width <= ix::kMaxKeyWidth;
  };
  const std::uint32_t forms = x.s[ix::kForms].rows;
  return x.s[ix::kVerbs].width == ix::kVerbRow && x.verbs() <= ix::kMaxVerbs &&
         x.s[ix::kPrefixes].width == ix::kPrefixRow &&
         x.s[ix::kPrefixes].rows <= ix::kMaxPrefixes && keyed(ix::kForms) && keyed(ix::kEnglish) &&
         x.s[ix::kFormsBare].rows == forms && x.s[ix::kFormsBare].width == ix::kNumberRow &&
         x.s[ix::kVerbsBare].width == ix::kNumberRow &&
         x.s[ix::kVerbsLower].width == ix::kNumberRow && x.s[ix::kVerbsBare].rows <= x.verbs() &&
         x.s[ix::kVerbsLower].rows <= x.verbs() && x.s[ix::kSpellings].width > ix::kSpellingTail &&
         (x.s[ix::kSpellings].width - ix::kSpellingTail) % 2 == 0 && keyed(ix::kSpellingVariants);
}

Index load_index() {
  Index x;
  x.file = disk().map(kLookupIndexName, kMaxIndexSize);
  if (!x.file) {
    // A file that is there but cannot be mapped (too large) is as damaged as a truncated one.
    x.damaged = disk().read_start(kLookupIndexName, nullptr, 0) >= 0;
    return x;
  }
  if (!open_index(x)) {
    x.damaged = true;
    x.file.reset();
    return x;
  }
  x.present = true;
  return x;
}

struct Cache {
  Disk* disk = nullptr;
  bool loaded = false;
  Index index;
};

Cache& cache() {
  static Cache c;
  return c;
}

// The index of the disk in use, opened on first use and kept for the process: one handle.
const Index& index() {
  Cache& c = cache();
  if (!c.loaded || c.disk != &disk()) {
    c.index = load_index();
    c.disk = &disk();
    c.loaded = true;
  }
  return c.index;
}

// The verb number of an infinitive (by its lower key), if the index has it.
// The verb number of an infinitive: among the infinitives with that lower key, the first in file
// order that equals `text` by the Compare rule (`lower` itself when none is given).
std::optional<std::uint32_t> verb_number(const Index& x, const std::string& lower,
                                         const char* text = nullptr) {
  const SectionView& sec = x.s[ix::kVerbsLower];
  auto key_of = [&](std::uint32_t i, std::uint32_t& v) {
    v = ix::get_u32(sec.row(i));
    return v < x.verbs() ? fold_case(x.verb(v)) : std::string();
  };
  std::uint32_t v = 0;
  std::uint32_t lo = first_at_least(sec.rows, lower, [&](std::uint32_t i) { return key_of(i, v); });
  // A row naming no verb has the empty key, which no lookup asks for.
  if (lower.empty()) return std::nullopt;
  for (; lo < sec.rows && key_of(lo, v) == lower; ++lo)
    if (compare(x.verb(v).c_str(), text ? text : lower.c_str()) == 0) return v;
  return std::nullopt;
}

// Rank for ordering: the index's, else unranked (ties then go alphabetically).
std::uint32_t order_rank(const std::string& verb) {
  const Index& x = index();
  if (!x.present) return ix::kUnrankedRank;
  const std::optional<std::uint32_t> v = verb_number(x, fold_case(verb));
  return v ? x.rank(*v) : ix::kUnrankedRank;
}

void sort_by_rank(std::vector<std::string>& verbs) {
  std::vector<std::pair<std::uint32_t, std::string>> keyed;
  for (std::string& v : verbs) keyed.emplace_back(order_rank(v), std::move(v));
  std::stable_sort(keyed.begin(), keyed.end());
  verbs.clear();
  for (auto& [rank, v] : keyed) verbs.push_back(std::move(v));
}

// The record of a verb number: read at its position, checked, else found by scanning its file
// (an index older than the verb files).
bool read_record(const Index& x, std::uint32_t v, RECORD& out) {
  const unsigned char* row = x.verb_row(v);
  const std::string verb = x.verb(v);
  const unsigned file = row[ix::kVerbFile];
  if (file < static_cast<unsigned>(kVerbFiles)) {
    if (std::unique_ptr<InFile> in = disk().open(kVerbFileNames[file])) {
      unsigned char raw[kRecordSize];
      const long at =
          static_cast<long>(std::size_t{ix::get_u32(row + ix::kVerbRecord)} * kRecordSize);
      if (in->seek(at) && in->read(raw, sizeof raw) == sizeof raw) {
        RECORD r;
        copy_record(r, raw);
        if (verb == r.verb) {
          out = r;
          return true;
        }
      }
    }
  }
  return find_verb_into(choose_verb_file(verb.c_str()), verb.c_str(), out);
}

// One row of the forms that matched: its verb, cell and key (the form as the verb spells it).
struct FormHit {
  std::uint32_t verb;
  int cell;
  std::string key;
};

FormHit form_hit(const Index& x, std::uint32_t row) {
  const SectionView& sec = x.s[ix::kForms];
  const unsigned char* p = sec.row(row);
  const std::size_t kw = x.key_width(ix::kForms);
  return {ix::get_u16(p + kw), p[kw + 2], std::string(ix::get_text(p, kw))};
}

// The forms whose lower key is `lower`.
std::vector<FormHit> forms_lower(const Index& x, const std::string& lower) {
  std::vector<FormHit> out;
  const SectionView& sec = x.s[ix::kForms];
  const std::size_t kw = x.key_width(ix::kForms);
  if (!x.present || lower.empty() || lower.size() >= kw) return out;
  auto key_at = [&](std::uint32_t i) { return ix::get_text(sec.row(i), kw); };
  std::uint32_t lo = first_at_least(sec.rows, lower, key_at);
  for (; lo < sec.rows && key_at(lo) == lower && out.size() < kMaxRowsPerKey; ++lo) {
    FormHit h = form_hit(x, lo);
    if (h.verb < x.verbs()) out.push_back(std::move(h));
  }
  return out;
}

// The forms whose bare key is `bare`, through the permutation sorted by it.
std::vector<FormHit> forms_bare(const Index& x, const std::string& bare) {
  std::vector<FormHit> out;
  const SectionView& perm = x.s[ix::kFormsBare];
  if (!x.present || bare.empty() || bare.size() >= x.key_width(ix::kForms)) return out;
  auto key_at = [&](std::uint32_t i) {
    const std::uint32_t row = ix::get_u32(perm.row(i));
    return row < x.s[ix::kForms].rows ? fold(form_hit(x, row).key) : std::string();
  };
  std::uint32_t lo = first_at_least(perm.rows, bare, key_at);
  for (; lo < perm.rows && out.size() < kMaxRowsPerKey; ++lo) {
    const std::uint32_t row = ix::get_u32(perm.row(lo));
    if (row >= x.s[ix::kForms].rows) break;
    FormHit h = form_hit(x, row);
    if (fold(h.key) != bare) break;
    if (h.verb < x.verbs()) out.push_back(std::move(h));
  }
  return out;
}

// The shown infinitives whose bare key is `bare` (most common first).
std::vector<std::uint32_t> verbs_bare(const Index& x, const std::string& bare) {
  std::vector<std::uint32_t> out;
  const SectionView& perm = x.s[ix::kVerbsBare];
  auto key_at = [&](std::uint32_t i) {
    const std::uint32_t v = ix::get_u32(perm.row(i));
    return v < x.verbs() ? fold(x.verb(v)) : std::string();
  };
  std::uint32_t lo = first_at_least(perm.rows, bare, key_at);
  // A row naming no verb has the empty key, which no lookup asks for.
  if (bare.empty()) return out;
  for (; lo < perm.rows && key_at(lo) == bare && out.size() < kMaxRowsPerKey; ++lo)
    out.push_back(ix::get_u32(perm.row(lo)));
  return out;
}

// ---- Without the index: every record of the database, read afresh ---------------------------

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

// ---- Meanings and spellings ------------------------------------------------------------------

bool holds_word(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == ' ';
    const std::size_t end = at + word.size();
    const bool ends = end == text.size() || text[end] == ' ';
    if (starts && ends) return true;
  }
  return false;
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

std::string meaning_query(std::string_view word) {
  std::string w = fold(word);
  if (w.rfind("to ", 0) == 0) w.erase(0, 3);
  return w;
}

std::vector<std::string> meanings_in(const std::vector<Entry>& db, std::string_view word) {
  const std::string w = meaning_query(word);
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

// The English rows whose key is `key` (in key, kind, rank order).
std::vector<std::pair<std::uint32_t, std::uint8_t>> english_rows(const Index& x,
                                                                 const std::string& key) {
  std::vector<std::pair<std::uint32_t, std::uint8_t>> out;
  const SectionView& sec = x.s[ix::kEnglish];
  const std::size_t kw = x.key_width(ix::kEnglish);
  if (key.empty() || key.size() >= kw) return out;
  auto key_at = [&](std::uint32_t i) { return ix::get_text(sec.row(i), kw); };
  std::uint32_t lo = first_at_least(sec.rows, key, key_at);
  for (; lo < sec.rows && key_at(lo) == key; ++lo) {
    const unsigned char* p = sec.row(lo) + kw;
    if (ix::get_u16(p) < x.verbs()) out.emplace_back(ix::get_u16(p), p[2]);
  }
  return out;
}

std::vector<std::string> meanings_indexed(const Index& x, std::string_view word) {
  const std::string w = meaning_query(word);
  std::vector<std::string> equal, holding;
  const std::size_t space = w.find(' ');
  for (const auto& [v, kind] : english_rows(x, w))
    add_unique(kind == ix::kEnglishPiece ? equal : holding, x.verb(v));
  if (space != std::string::npos) {
    // A phrase ("be able"): the verbs with its first word, whose meaning holds the whole phrase.
    for (const auto& [v, kind] : english_rows(x, w.substr(0, space))) {
      RECORD r;
      if (kind != ix::kEnglishWord || !read_record(x, v, r)) continue;
      const std::vector<std::string> pieces = meaning_pieces(r.define);
      if (std::any_of(pieces.begin(), pieces.end(),
                      [&](const std::string& p) { return p != w && holds_word(p, w); }))
        add_unique(holding, x.verb(v));
    }
  }
  for (const std::string& v : holding) add_unique(equal, v);
  return equal;
}

struct Near {
  std::size_t sound, plain;
  std::uint32_t rank;
  std::string verb;
  bool operator<(const Near& o) const {
    if (sound != o.sound) return sound < o.sound;
    if (plain != o.plain) return plain < o.plain;
    if (rank != o.rank) return rank < o.rank;
    return verb < o.verb;
  }
};

std::vector<std::string> nearest(std::vector<Near>& near, std::size_t max) {
  std::sort(near.begin(), near.end());
  std::vector<std::string> out;
  for (const Near& n : near) {
    if (out.size() == max) break;
    add_unique(out, n.verb);
  }
  return out;
}

std::vector<std::string> spellings_in(const std::vector<Entry>& db, std::string_view word,
                                      std::size_t max) {
  const std::string w = fold(word);
  const std::size_t limit = spelling_limit(w.size());
  if (limit == 0 || max == 0) return {};
  const std::string wk = sound_key(w);
  std::vector<Near> near;
  for (const Entry& e : db) {
    const std::size_t plain = edit_distance(w, e.key, limit);
    const std::size_t sound = edit_distance(wk, sound_key(e.key), limit);
    if (std::min(plain, sound) > limit || plain == 0) continue;
    near.push_back({std::min(plain, sound), plain, order_rank(e.record.verb), e.record.verb});
  }
  return nearest(near, max);
}

// The same through the index: the infinitives sharing a deletion variant with the word (plain or
// by sound) are the only ones whose distance is computed.
std::vector<std::string> spellings_indexed(const Index& x, std::string_view word, std::size_t max) {
  const std::string w = fold(word);
  const std::size_t limit = spelling_limit(w.size());
  if (limit == 0 || max == 0) return {};
  const std::string wk = sound_key(w);
  const int deletions = static_cast<int>(limit / kEdit);
  const SectionView& rows = x.s[ix::kSpellings];
  const SectionView& sec = x.s[ix::kSpellingVariants];
  const std::size_t kw = (rows.width - ix::kSpellingTail) / 2,
                    vw = x.key_width(ix::kSpellingVariants);
  std::vector<std::uint32_t> candidates;
  for (const std::uint8_t kind : {ix::kVariantPlain, ix::kVariantSound}) {
    for (const std::string& v :
         deletion_variants(kind == ix::kVariantPlain ? w : wk, deletions, ix::kMinVariant)) {
      if (v.size() >= vw) continue;
      auto key_at = [&](std::uint32_t i) { return ix::get_text(sec.row(i), vw); };
      std::uint32_t lo = first_at_least(sec.rows, v, key_at);
      for (std::size_t n = 0; lo < sec.rows && key_at(lo) == v && n < kMaxVariantRows; ++lo, ++n) {
        const unsigned char* p = sec.row(lo) + vw;
        if ((p[2] & kind) && ix::get_u16(p) < rows.rows) candidates.push_back(ix::get_u16(p));
      }
    }
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<Near> near;
  for (const std::uint32_t i : candidates) {
    const unsigned char* p = rows.row(i);
    const std::string key(ix::get_text(p, kw)), sound(ix::get_text(p + kw, kw));
    const std::size_t d_plain = edit_distance(w, key, limit);
    const std::size_t d_sound = edit_distance(wk, sound, limit);
    if (std::min(d_plain, d_sound) > limit || d_plain == 0) continue;
    const std::uint32_t v = ix::get_u16(p + 2 * kw);
    if (v >= x.verbs()) continue;
    near.push_back({std::min(d_plain, d_sound), d_plain, x.rank(v), x.verb(v)});
  }
  return nearest(near, max);
}

// ---- Form readings -----------------------------------------------------------------------------

enum class Level { kExact, kSoft };

struct Found {
  std::vector<FormReading> readings;
  std::vector<std::string> near;
};

bool reading_of_cell(const std::string& verb, int cell, FormReading& r) {
  r = form_reading(verb, 0, -1);
  if (cell < ix::kCellGerund) {
    r.tense = cell / 6;
    r.person = cell % 6;
  } else if (cell == ix::kCellGerund) {
    r.tense = kPresentParticipleRow;
  } else if (cell < ix::kCellParticiple + ix::kParticipleForms) {
    r.tense = kPastParticipleRow;
    r.agreement = cell - ix::kCellParticiple;
  } else if (cell == ix::kCellImpersonal) {
    r.tense = kImpersonalRow;
  } else if (cell >= ix::kCellVosPresent && cell <= ix::kCellVosSubjunctive) {
    static constexpr int kVosRows[] = {0, 16, 5};  // the present, the command, the subjunctive
    r.tense = kVosRows[cell - ix::kCellVosPresent];
    r.person = kVosPerson;
  } else if (cell >= ix::kCellFutureSubjunctive && cell < ix::kCellFutureSubjunctive + 6) {
    r.tense = kFutureSubjunctiveRow;
    r.person = cell - ix::kCellFutureSubjunctive;
  } else if (cell >= ix::kCellParticiple2 && cell < ix::kCellParticiple2 + ix::kParticipleForms) {
    r.tense = kPastParticipleRow;
    r.agreement = cell - ix::kCellParticiple2;
  } else {
    return false;  // a form this reader does not know yet
  }
  return true;
}

// The rows of `word` at a level: exact by its lower key; soft through the bare key, keeping the
// rows that are the same word (soft key) and sending the others (ñ/n, ü/u) to `near`.
std::vector<FormHit> hits_at(const Index& x, const std::string& word, Level level,
                             std::vector<std::string>* near) {
  if (level == Level::kExact) return forms_lower(x, word);
  std::vector<FormHit> out;
  const std::string soft = fold_soft(word);
  for (FormHit& h : forms_bare(x, fold(word))) {
    if (fold_soft(h.key) == soft)
      out.push_back(std::move(h));
    else if (near)
      add_unique(*near, x.verb(h.verb));
  }
  return out;
}

bool has_compound(const Index& x, std::uint32_t v, int row, int person) {
  return (x.verb_row(v)[ix::kVerbCompound + static_cast<std::size_t>(row - kFirstCompoundRow)] >>
          person) &
         1;
}

void direct_readings(const Index& x, const std::string& word, Level level, Found& f) {
  for (const FormHit& h : hits_at(x, word, level, &f.near)) {
    FormReading r;
    if (!reading_of_cell(x.verb(h.verb), h.cell, r)) continue;
    if (h.key != word) r.spelling = h.key;
    f.readings.push_back(std::move(r));
  }
  // Compound forms: a prefix of the table, then a past participle of a verb as reflexive as it
  // (either of the two a few verbs have: he imprimido, he impreso), for the persons that verb
  // has.
  const std::string typed = level == Level::kExact ? word : fold_soft(word);
  const SectionView& sec = x.s[ix::kPrefixes];
  for (std::uint32_t i = 0; i < sec.rows; ++i) {
    const unsigned char* p = sec.row(i);
    const std::string text(ix::get_text(p, ix::kPrefixText));
    const int row = p[ix::kPrefixText], person = p[ix::kPrefixText + 1];
    const bool reflexive = p[ix::kPrefixText + 2] != 0;
    if (row < kFirstCompoundRow || row >= kImperativeRow || person >= 6) continue;
    const std::string head = level == Level::kExact ? text : fold_soft(text);
    if (typed.size() <= head.size() || typed.compare(0, head.size(), head) != 0) continue;
    for (const FormHit& h : hits_at(x, word.substr(head.size()), level, nullptr)) {
      const bool is_reflexive = (x.flags(h.verb) & ix::kReflexive) != 0;
      if ((h.cell != ix::kCellParticiple && h.cell != ix::kCellParticiple2) ||
          is_reflexive != reflexive || !has_compound(x, h.verb, row, person))
        continue;
      FormReading r = form_reading(x.verb(h.verb), row, person);
      if (text + h.key != word) r.spelling = text + h.key;
      f.readings.push_back(std::move(r));
    }
  }
}

// The forms a split's letters may stand for: as typed, without their accent, with the accent on
// the last vowel that the pronoun took away (decí + me: decime), and with the -s of a nosotros
// command or the -d of a vosotros command the pronoun took away.
std::vector<std::string> base_candidates(const EncliticSplit& s) {
  std::vector<std::string> out{s.form};
  add_unique(out, without_accents(s.form));
  if (const std::string accented = with_final_accent(s.form); !accented.empty())
    add_unique(out, accented);
  const std::string& first = s.pronouns.front();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    if (first == "nos" || first == "se") add_unique(out, out[i] + "s");
    if (first == "os") add_unique(out, out[i] + "d");
  }
  return out;
}

std::string joined_pronouns(const std::vector<std::string>& pronouns) {
  std::string out;
  for (const std::string& p : pronouns) out += (out.empty() ? "" : " ") + p;
  return out;
}

// An imperative, infinitive or gerund of a plain verb with pronouns attached: each split of the
// word whose form is one, written back with its pronouns by the accent rules, must give the word.
void enclitic_readings(const Index& x, const std::string& word, Level level, Found& f) {
  auto same = [&](const std::string& spelt) {
    return level == Level::kExact ? spelt == word : fold_soft(spelt) == fold_soft(word);
  };
  auto add = [&](std::uint32_t v, int row, int person, const EncliticSplit& s,
                 const std::string& spelt) {
    FormReading r = form_reading(x.verb(v), row, person);
    r.pronouns = joined_pronouns(s.pronouns);
    if (spelt != word) r.spelling = spelt;
    f.readings.push_back(std::move(r));
  };
  // Forgiving, the word is split without its accents (dimélos: di + me + los).
  for (const EncliticSplit& s : enclitic_splits(level == Level::kExact ? word : fold_soft(word))) {
    for (const std::string& base : base_candidates(s)) {
      for (const FormHit& h : hits_at(x, base, level, nullptr)) {
        if (x.flags(h.verb) & ix::kReflexive) continue;
        EncliticBase kind;
        int person = -1, row;
        if (h.cell == ix::kCellGerund) {
          kind = EncliticBase::kGerund;
          row = kPresentParticipleRow;
        } else if (h.cell / 6 == kImperativeRow && h.cell < ix::kCellGerund) {
          kind = EncliticBase::kImperative;
          person = h.cell % 6;
          row = kImperativeRow;
        } else if (h.cell == ix::kCellVosImperative) {  // decí + me: decime
          kind = EncliticBase::kImperative;
          person = kVosPerson;
          row = kImperativeRow;
        } else {
          continue;
        }
        if (!enclitics_fit(kind, person, s.pronouns)) continue;
        const std::string spelt = attach_enclitics(h.key, kind, person, s.pronouns);
        if (same(spelt)) add(h.verb, row, person, s, spelt);
      }
      // An infinitive: a plain verb of the database.
      std::vector<std::uint32_t> verbs;
      if (level == Level::kExact) {
        if (auto v = verb_number(x, base); v && !(x.flags(*v) & ix::kHidden)) verbs.push_back(*v);
      } else {
        for (std::uint32_t v : verbs_bare(x, fold(base)))
          if (fold_soft(x.verb(v)) == fold_soft(base)) verbs.push_back(v);
      }
      for (std::uint32_t v : verbs) {
        const std::string inf = fold_case(x.verb(v));
        if ((x.flags(v) & ix::kReflexive) || inf.empty() || inf.back() != 'r' ||
            !enclitics_fit(EncliticBase::kInfinitive, -1, s.pronouns))
          continue;
        const std::string spelt = attach_enclitics(inf, EncliticBase::kInfinitive, -1, s.pronouns);
        if (same(spelt)) add(v, kInfinitiveRow, -1, s, spelt);
      }
    }
  }
}

void sort_readings(std::vector<FormReading>& out) {
  std::vector<std::pair<std::uint32_t, FormReading>> keyed;
  for (FormReading& r : out) keyed.emplace_back(order_rank(r.verb), std::move(r));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    const FormReading &x = a.second, &y = b.second;
    return std::tie(x.verb, x.tense, x.person, x.agreement) <
           std::tie(y.verb, y.tense, y.person, y.agreement);
  });
  out.clear();
  for (auto& [rank, r] : keyed) {
    const bool repeated = !out.empty() && out.back().verb == r.verb &&
                          out.back().tense == r.tense && out.back().person == r.person &&
                          out.back().agreement == r.agreement && out.back().pronouns == r.pronouns;
    if (!repeated) out.push_back(std::move(r));
  }
}

// The readings of a word at one level: its forms; a reflexive verb's form typed without its
// pronoun ("arrepiento": me arrepiento); a form with pronouns attached.
Found readings_at(const Index& x, const std::string& word, Level level) {
  Found f;
  direct_readings(x, word, level, f);
  if (f.readings.empty() && !word.empty() && word.find(' ') == std::string::npos) {
    for (const char* pronoun : {"me ", "te ", "se ", "nos ", "os "}) {
      Found g;
      direct_readings(x, pronoun + word, level, g);
      for (FormReading& r : g.readings) {
        if (r.spelling.rfind(pronoun, 0) == 0) r.spelling.erase(0, std::strlen(pronoun));
        if (r.spelling == word) r.spelling.clear();
        f.readings.push_back(std::move(r));
      }
    }
  }
  if (f.readings.empty() && word.find(' ') == std::string::npos)
    enclitic_readings(x, word, level, f);
  sort_readings(f.readings);
  return f;
}

}  // namespace

FormReading form_reading(const std::string& verb, int tense, int person) {
  FormReading r;
  r.verb = verb;
  r.tense = tense;
  r.person = person;
  return r;
}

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
  return fold_with(text, fold_tables().bare);
}

std::string fold_lower(std::string_view text) {
  return fold_with(text, fold_tables().lower);
}

std::string fold_soft(std::string_view text) {
  return fold_with(text, fold_tables().soft);
}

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

std::vector<std::string> deletion_variants(const std::string& word, int deletions,
                                           std::size_t shortest) {
  // Level by level: the word, then each variant of the level before with one letter less.
  std::vector<std::string> all{word}, level{word};
  for (int d = 0; d < deletions; ++d) {
    std::vector<std::string> next;
    for (const std::string& base : level) {
      for (std::size_t i = 0; i < base.size(); ++i) {
        std::string v = base.substr(0, i) + base.substr(i + 1);
        if (v.size() >= shortest && std::find(all.begin(), all.end(), v) == all.end()) {
          all.push_back(v);
          next.push_back(std::move(v));
        }
      }
    }
    level = std::move(next);
  }
  if (word.size() < shortest) all.erase(all.begin());
  return all;
}

SearchResult search_verb(std::string_view typed, RECORD& out, bool shown_only) {
  SearchResult result;
  char word[25];
  const std::string_view trimmed = trim_blanks(typed);
  // The selection screen's field: 24 characters at most.
  const std::size_t len = std::min(trimmed.size(), sizeof word - 1);
  std::memcpy(word, trimmed.data(), len);
  word[len] = '\0';
  const Index& x = index();
  if (len == trimmed.size()) {
    RECORD found;
    bool exact;
    if (shown_only && x.present) {
      // dalvi and dalviexport: the index says where the record is, so no verb file is scanned.
      const std::optional<std::uint32_t> v = verb_number(x, fold_case(word), word);
      exact = v && !(x.flags(*v) & ix::kHidden) && read_record(x, *v, found);
    } else {
      exact = find_verb_into(choose_verb_file(word), word, found) &&
              !(shown_only && is_hidden_duplicate(found.verb));
    }
    if (exact) {
      out = found;
      result.match = Match::kExact;
      return result;
    }
  }
  const std::string lower = fold_case(trimmed), soft = fold_soft(trimmed);
  if (x.present) {
    // Case alone first, so that "BRUÑIR" takes bruñir even beside a brunir; then the one verb
    // that is the same word with its accents. A match across ñ/n or ü/u is no match.
    const std::vector<std::uint32_t> same_bare = verbs_bare(x, fold(trimmed));
    std::vector<std::uint32_t> same;
    for (std::uint32_t v : same_bare) {
      if (!lower.empty() && fold_case(x.verb(v)) == lower) {
        same = {v};
        break;
      }
      if (fold_soft(x.verb(v)) == soft) same.push_back(v);
    }
    for (std::uint32_t v : same) result.candidates.push_back(x.verb(v));
    if (same.size() == 1) {
      if (read_record(x, same.front(), out)) {
        result.match = Match::kForgiving;
      } else {
        result.candidates.clear();
      }
    } else if (same.size() > 1) {
      result.match = Match::kAmbiguous;
    }
    return result;
  }
  const std::vector<Entry> db = read_database();
  for (const Entry& e : db) {
    if (fold_case(e.record.verb) == lower && !lower.empty()) {
      out = e.record;
      result.match = Match::kForgiving;
      result.candidates = {e.record.verb};
      return result;
    }
  }
  for (const std::string& v : forgiving_matches(db, fold(trimmed)))
    if (fold_soft(v) == soft) result.candidates.push_back(v);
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

bool read_verb(std::string_view infinitive, RECORD& out) {
  const std::string verb(infinitive);
  const Index& x = index();
  if (x.present) {
    if (const std::optional<std::uint32_t> v = verb_number(x, fold_case(verb), verb.c_str()))
      return read_record(x, *v, out);
  }
  return find_verb_into(choose_verb_file(verb.c_str()), verb.c_str(), out);
}

bool is_hidden_duplicate(std::string_view infinitive) {
  const Index& x = index();
  if (!x.present) return false;
  const std::optional<std::uint32_t> v = verb_number(x, fold_case(infinitive));
  return v && (x.flags(*v) & ix::kHidden) != 0;
}

std::vector<std::string> hidden_duplicates() {
  std::vector<std::string> out;
  const Index& x = index();
  if (!x.present) return out;
  for (std::uint32_t v = 0; v < x.verbs(); ++v)
    if (x.flags(v) & ix::kHidden) out.push_back(x.verb(v));
  return out;
}

void UnaccentedDuplicates::note(std::string_view verb) {
  // Only a byte above 0x7F is an accented letter: a plain ASCII infinitive is its own soft key.
  if (std::none_of(verb.begin(), verb.end(), [](char c) { return (c & 0x80) != 0; })) return;
  const std::string lower = fold_lower(verb);
  std::string soft = fold_soft(lower);
  if (soft == lower) return;
  add(std::move(soft));
}

void UnaccentedDuplicates::merge(const UnaccentedDuplicates& other) {
  for (const std::string& soft : other.accented_) add(soft);
}

void UnaccentedDuplicates::add(std::string soft) {
  first_[static_cast<unsigned char>(soft[0])] = true;
  const auto at = std::lower_bound(accented_.begin(), accented_.end(), soft);
  if (at == accented_.end() || *at != soft) accented_.insert(at, std::move(soft));
}

bool UnaccentedDuplicates::hides(std::string_view verb) const {
  verb = trim_blanks(verb);
  if (verb.empty() || !first_[fold_tables().lower[static_cast<unsigned char>(verb[0])]])
    return false;
  // A soft key is its own soft key, so an infinitive folded to one has no accent of its own.
  // Asked once for every record of an export: an infinitive is folded on the stack.
  char folded[64];
  const std::size_t n = fold_into(verb, fold_tables().lower, folded, sizeof folded);
  if (n == std::string_view::npos)
    return std::binary_search(accented_.begin(), accented_.end(), fold_lower(verb));
  return std::binary_search(accented_.begin(), accented_.end(), std::string_view(folded, n),
                            std::less<>());
}

std::vector<std::string> shown_infinitives() {
  std::vector<std::string> out;
  const Index& x = index();
  if (x.present) {
    for (std::uint32_t v = 0; v < x.verbs(); ++v)
      if (!(x.flags(v) & ix::kHidden)) out.push_back(x.verb(v));
    return out;
  }
  for (const Entry& e : read_database()) out.push_back(e.record.verb);
  return out;
}

FormLookup look_up_form(std::string_view word) {
  FormLookup out;
  const Index& x = index();
  if (!x.present) return out;
  const std::string lower = fold_lower(word);
  Found f = readings_at(x, lower, Level::kExact);
  if (f.readings.empty()) f = readings_at(x, lower, Level::kSoft);
  out.near = std::move(f.near);
  if (f.readings.size() > kMaxReadings) {
    f.readings.resize(kMaxReadings);
    out.capped = true;
  }
  out.readings = std::move(f.readings);
  return out;
}

std::vector<FormReading> form_readings(std::string_view word) {
  return look_up_form(word).readings;
}

bool lookup_index_damaged() {
  return index().damaged;
}

std::vector<std::string> meaning_matches(std::string_view word) {
  const Index& x = index();
  if (x.present) return meanings_indexed(x, word);
  return meanings_in(read_database(), word);
}

std::vector<std::string> close_infinitives(std::string_view word, std::size_t max) {
  const Index& x = index();
  if (x.present) return spellings_indexed(x, word, max);
  return spellings_in(read_database(), word, max);
}

std::vector<Suggestion> suggest(std::string_view typed, std::size_t max) {
  std::vector<Suggestion> out;
  const Index& x = index();
  auto add = [&](const std::string& verb, SuggestionSource source, bool check) {
    if (out.size() >= max) return;
    for (const Suggestion& s : out)
      if (s.verb == verb) return;
    // An index older than the verb files may name a verb they no longer hold: never offer it.
    RECORD r;
    if (check && !read_verb(verb, r)) return;
    out.push_back({verb, source});
  };
  const std::string key = fold(typed);
  if (x.present) {
    for (std::uint32_t v : verbs_bare(x, key)) add(x.verb(v), SuggestionSource::kForgiving, false);
  } else {
    for (const std::string& v : forgiving_matches(read_database(), key))
      add(v, SuggestionSource::kForgiving, false);
  }
  if (out.size() < max) {
    const FormLookup forms = look_up_form(typed);
    for (const FormReading& r : forms.readings) add(r.verb, SuggestionSource::kForm, true);
    for (const std::string& v : forms.near) add(v, SuggestionSource::kForm, true);
  }
  if (out.size() < max)
    for (const std::string& v : meaning_matches(typed)) add(v, SuggestionSource::kMeaning, false);
  if (out.size() < max)
    for (const std::string& v : close_infinitives(typed, max))
      add(v, SuggestionSource::kSpelling, false);
  return out;
}

std::vector<std::string> suggest_verbs(std::string_view typed, std::size_t max) {
  std::vector<std::string> verbs;
  for (const Suggestion& s : suggest(typed, max)) verbs.push_back(s.verb);
  return verbs;
}

int verb_rank(std::string_view infinitive) {
  const std::uint32_t r = order_rank(std::string(infinitive));
  return r >= ix::kUnrankedRank ? kUnranked : static_cast<int>(r / 2);
}

std::vector<std::string> missing_verb_files() {
  std::vector<std::string> missing;
  for (const char* name : kVerbFileNames)
    if (!disk().open(name)) missing.push_back(name);
  return missing;
}

std::string wrong_folder_message() {
  return wrong_folder_message(missing_verb_files());
}

std::string wrong_folder_message(const std::vector<std::string>& missing) {
  if (missing.size() < static_cast<std::size_t>(kVerbFiles)) return {};
  return "no verb file opens in " + current_folder() +
         ": expected verbs-a.dta to verbs-z.dta (verbs-ch.dta and verbs-ll.dta among them) there";
}

void forget_search_data() {
  cache() = Cache{};
}
