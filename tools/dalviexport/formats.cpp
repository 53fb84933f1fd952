// The three output formats, all UTF-8, all written from `conjugate` and `tenses`.
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/printout.h"
#include "dalvimo/verbs/text.h"
#include "platform/cp437.h"
#include "tools/dalviexport/export.h"

namespace {

static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
constexpr std::uint64_t kSpaces = 0x2020202020202020ULL, kHighs = 0x8080808080808080ULL;

// Where in the eight bytes at `at` the first byte outside printable ASCII (0x20 to 0x7F) lies, 8
// when there is none: a byte above 0x7F has its high bit set, and one below 0x20 (the NUL among
// them) sets it when 0x20 is taken from it. The lowest such byte is found exactly: a borrow only
// leaves a byte below 0x20, which is marked itself.
std::size_t printable_in_word(const char* at) {
  std::uint64_t w;
  std::memcpy(&w, at, 8);
  const std::uint64_t other = (w | ((w - kSpaces) & ~w)) & kHighs;
  return other ? static_cast<std::size_t>(std::countr_zero(other)) / 8 : 8;
}

// Length of the printable ASCII that starts a field of N bytes, eight bytes at a time.
template <std::size_t N>
std::size_t printable_prefix(const char (&field)[N]) {
  std::size_t i = 0;
  for (; i + 8 <= N; i += 8)
    if (const std::size_t k = printable_in_word(field + i); k < 8) return i + k;
  while (i < N && static_cast<unsigned char>(field[i]) - 0x20u < 0x60u) ++i;
  return i;
}

// Writes a field of N bytes, up to its NUL, at `at`, the bytes outside printable ASCII through
// `table`. Returns the end; up to three bytes after it may have been written over.
// The field is copied whole in one move of fixed size, then cut where its printable ASCII ends:
// most forms are nothing else. From the first other byte on (an accented letter), every byte
// goes through the table, which gives printable ASCII as itself: one move of four bytes each,
// with no choice to make but the end.
template <std::size_t N>
char* put_field(char* at, const char (&field)[N], const std::array<Utf8Bytes, 256>& table) {
  std::memcpy(at, field, N);
  std::size_t i = printable_prefix(field);
  at += i;
  for (; i < N; ++i) {
    const auto b = static_cast<unsigned char>(field[i]);
    if (b == 0) break;
    std::memcpy(at, &table[b], sizeof(Utf8Bytes));
    at += table[b].len;
  }
  return at;
}

void append_utf8(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    const Utf8Bytes& u = kCp437Utf8[static_cast<unsigned char>(c)];
    out.append(u.bytes, u.len);
  }
}

// "tense<TAB>person<TAB>" of every line of a verb, in eight-byte slots.
struct LineLabel {
  char text[7];
  unsigned char len;
};
const std::array<LineLabel, kTenses* kPersons> kLineLabels = [] {
  std::array<LineLabel, kTenses * kPersons> labels{};
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p) {
      LineLabel& l = labels[t * kPersons + p];
      l.len =
          static_cast<unsigned char>(std::snprintf(l.text, sizeof l.text, "%d\t%d\t", t, p + 1));
    }
  return labels;
}();

// A JSON string of a code-page-437 field: quotes, backslashes and control characters escaped.
void append_json_string(std::string& out, std::string_view cp437) {
  out += '"';
  for (char ch : cp437) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out.append(kCp437Utf8[byte].bytes, kCp437Utf8[byte].len);
    }
  }
  out += '"';
}

}  // namespace

std::string form_utf8(const Conjugation& c, int tense, int p) {
  std::string out;
  append_utf8(out, field_view(c.form(tense, p)));
  return out;
}

namespace {

// The 102 lines of a verb whose infinitive and tab (`verb`, `verb_len` bytes) fit in `Room`
// bytes: the infinitive is copied into every line in one move of that size.
template <std::size_t Room>
char* write_tsv_lines(const Conjugation& c, const char* verb, std::size_t verb_len, char* at) {
  const LineLabel* label = kLineLabels.data();
  for (int t = 0; t < kTenses; ++t)
    for (int p = 0; p < kPersons; ++p, ++label) {
      std::memcpy(at, verb, Room);
      at += verb_len;
      std::memcpy(at, label->text, sizeof label->text);
      at += label->len;
      at = put_field(at, c.form(t, p), kCp437Utf8Glyphs);
      *at++ = '\n';
    }
  return at;
}

}  // namespace

char* write_tsv(const Conjugation& c, char* at) {
  // The infinitive and its tab, in UTF-8, once for the verb's 102 lines. A control byte (a tab or
  // a line feed in a hand-edited verb file) is written as its glyph, as on the screen, so every
  // line keeps its four fields.
  // Copied whole into every line, in one move of fixed size (the smallest that holds it), and
  // cut by the length.
  char verb[kTsvVerbRoom] = {};
  char* verb_end = put_field(verb, c.verb.verb, kCp437Utf8Glyphs);
  *verb_end++ = '\t';
  const std::size_t verb_len = static_cast<std::size_t>(verb_end - verb);
  if (verb_len <= 16) return write_tsv_lines<16>(c, verb, verb_len, at);
  if (verb_len <= 32) return write_tsv_lines<32>(c, verb, verb_len, at);
  return write_tsv_lines<kTsvVerbRoom>(c, verb, verb_len, at);
}

void append_tsv(const Conjugation& c, std::string& out) {
  std::string room(kTsvMaxBytes, '\0');
  out.append(room.data(), static_cast<std::size_t>(write_tsv(c, room.data()) - room.data()));
}

void append_json(const Conjugation& c, std::string& out) {
  const struct {
    const char* key;
    std::string_view value;
  } fields[] = {
      {"verb", field_view(c.verb.verb)},
      {"meaning", field_view(c.verb.define)},
      {"present_participle", field_view(c.verb.pres_part)},
      {"past_participle", field_view(c.verb.past_part)},
      {"type1", field_view(c.verb.type1)},
      {"type2", field_view(c.verb.type2)},
      {"type3", field_view(c.verb.type3)},
      {"ending", field_view(c.verb.ending)},
      {"swtch", field_view(c.verb.swtch)},
  };
  out += '{';
  for (const auto& f : fields) {
    out += '"';
    out += f.key;
    out += "\":";
    append_json_string(out, f.value);
    out += ',';
  }
  out += "\"tenses\":[";
  for (int t = 0; t < kTenses; ++t) {
    if (t) out += ',';
    out += '[';
    for (int p = 0; p < kPersons; ++p) {
      if (p) out += ',';
      append_json_string(out, field_view(c.form(t, p)));
    }
    out += ']';
  }
  out += "]}";
}

void append_text(const Conjugation& c, std::string& out) {
  // The printer's own layout, as the printer would receive it.
  std::string printed;
  printed_conjugation(printed, c.verb, c.tenses, kWholeConjugation);
  append_utf8(out, printed);
}
