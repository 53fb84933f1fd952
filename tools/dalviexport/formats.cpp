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

// The bytes of a field of N bytes outside printable ASCII (0x20 to 0x7F: below 0x20, the NUL
// among them, or above 0x7F), bit i for byte i, sixteen bytes at a time, and bit N set as well:
// the end of the field stops a walk like a NUL. The last block overlaps the one before rather
// than reach past the field.
template <std::size_t N>
std::uint64_t stops_of(const char (&field)[N]) {
  static_assert(N >= 16 && N < 64, "a field of one to four blocks");
  std::uint64_t stops = std::uint64_t{1} << N;
  for (std::size_t at = 0; at < N; at += 16) {
    const std::size_t from = at + 16 <= N ? at : N - 16;
    stops |= static_cast<std::uint64_t>(byte_masks::unprintable16(field + from) >> (at - from))
             << at;
  }
  return stops;
}

// Writes a field of N bytes, up to its NUL, at `at`, the bytes outside printable ASCII through
// `table`. Returns the end; up to three bytes after it may have been written over, and as many
// as the field could still have taken in UTF-8.
// Printable ASCII that ends in the first sixteen bytes, most forms, is one look at the masks of
// that block and one move of it. Most of the others hold one accented letter there and end in
// the same block (hablé, hablaría): the letter goes through the table and the rest is moved after
// it, with no walk. Any other field is copied whole in one move of fixed size and cut where its
// printable ASCII ends; from there each other byte goes through the table, and the printable run
// after it is copied in one move of 16 bytes where the field holds that many: a walk from stop to
// stop, not from byte to byte. Inlined: it runs for every line.
template <std::size_t N>
[[gnu::always_inline]] inline char* put_field(char* at, const char (&field)[N],
                                              const std::array<Utf8Bytes, 256>& table) {
  const std::uint32_t first = byte_masks::unprintable16(field), nul = byte_masks::nul16(field);
  const std::uint32_t lowest = first & (~first + 1), rest = first & (first - 1);
  if (lowest & nul) {
    std::memcpy(at, field, 16);
    return at + std::countr_zero(lowest);
  }
  // (The rest after a letter in the first block is moved from up to 31 bytes into the field.)
  if (const std::uint32_t second = rest & (~rest + 1); N >= 31 && (second & nul)) {
    const auto i = static_cast<std::size_t>(std::countr_zero(lowest));
    const Utf8Bytes& letter = table[static_cast<unsigned char>(field[i])];
    std::memcpy(at, field, 16);
    std::memcpy(at + i, &letter, sizeof letter);
    std::memcpy(at + i + letter.len, field + i + 1, 16);
    return at + std::countr_zero(second) + letter.len - 1;
  }
  std::memcpy(at, field, N);
  const std::uint64_t stops = stops_of(field);
  std::size_t i = static_cast<std::size_t>(std::countr_zero(stops));
  at += i;
  while (i < N) {
    const auto b = static_cast<unsigned char>(field[i]);
    if (b == 0) break;
    std::memcpy(at, &table[b], sizeof(Utf8Bytes));
    at += table[b].len;
    ++i;
    const std::size_t next = static_cast<std::size_t>(std::countr_zero(stops >> i)) + i;
    const std::size_t run = next - i;
    if (run <= 16 && i + 16 <= N)
      std::memcpy(at, field + i, 16);
    else
      std::memcpy(at, field + i, run);
    at += run;
    i = next;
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
static_assert(sizeof(LineLabel) == 8, "a label is moved in one eight-byte store");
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

}  // namespace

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
      std::memcpy(at, label, sizeof *label);  // the length after the text is written over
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

void append_json_fields(const Conjugation& c, std::string& out) {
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
}

void append_json(const Conjugation& c, std::string& out) {
  append_json_fields(c, out);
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
