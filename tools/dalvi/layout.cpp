#include "tools/dalvi/layout.h"

#include <algorithm>

#include "dalvimo/engine/meaning.h"
#include "dalvimo/engine/spanish.h"
#include "dalvimo/engine/tables.h"
#include "platform/cp437.h"
#include "platform/standard_output.h"

namespace {

constexpr int kGap = 2;
constexpr std::string_view kNoForm = "—";
// Without colour, each kind of change between its own brackets.
constexpr std::array<std::string_view, 4> kOpen = {"", "{", "(", "["};
constexpr std::array<std::string_view, 4> kClose = {"", "}", ")", "]"};

// The chunks of a page: the simple and the compound tenses of each mood, then the commands.
struct Chunk {
  Mood mood;
  std::vector<int> rows;
};
const std::vector<Chunk>& chunks() {
  static const std::vector<Chunk> kChunks = {
      {Mood::kIndicative, {0, 1, 2, 3, 4}},
      {Mood::kIndicative, {8, 9, 10, 11, 12}},
      {Mood::kSubjunctive, {5, 6, 7}},
      {Mood::kSubjunctive, {13, 14, 15}},
      {Mood::kImperative, {kImperative, kNegativeImperative}},
  };
  return kChunks;
}

std::string pad(int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

bool shown(const LayoutOptions& o, int row) {
  return o.rows.empty() || std::find(o.rows.begin(), o.rows.end(), row) != o.rows.end();
}

std::string ending_class(const VerbPage& page) {
  std::string cp;
  if (!utf8_to_cp437(page.infinitive, cp)) return "";
  const std::string cls = class_of_infinitive(cp);
  return cls.empty() ? "" : "-" + cls;
}

// The rows of a mood, as they stand side by side: each simple tense beside its compound one when
// two columns fit; otherwise the simple tenses, then the compound ones, `columns` at a time.
std::vector<std::vector<int>> groups_of(Mood mood, int columns, const LayoutOptions& o) {
  std::vector<std::vector<int>> parts;
  for (const Chunk& chunk : chunks()) {
    if (chunk.mood != mood) continue;
    std::vector<int> rows;
    for (int row : chunk.rows)
      if (shown(o, row)) rows.push_back(row);
    if (!rows.empty()) parts.push_back(rows);
  }
  const std::size_t n = static_cast<std::size_t>(columns);
  if (columns == 2 && parts.size() == 2 && mood != Mood::kImperative) {
    std::vector<int> paired;
    for (std::size_t i = 0; i < std::max(parts[0].size(), parts[1].size()); ++i)
      for (const std::vector<int>& part : parts)
        if (i < part.size()) paired.push_back(part[i]);
    parts = {paired};
  }
  std::vector<std::vector<int>> groups;
  for (const std::vector<int>& part : parts)
    for (std::size_t first = 0; first < part.size(); first += n)
      groups.emplace_back(part.begin() + static_cast<long>(first),
                          part.begin() + static_cast<long>(std::min(part.size(), first + n)));
  return groups;
}

}  // namespace

std::string printable(const std::string& text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++chars) {
    if (chars == kMostQuotedChars) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    bool ok = n > 0 && i + n <= text.size() && (n > 1 || (c >= 0x20 && c != 0x7F));
    for (std::size_t k = 1; ok && k < n; ++k)
      ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    // Overlong two-byte forms and the C1 controls (U+0080..U+009F) are refused too.
    if (ok && n == 2)
      ok = c >= 0xC2 && !(c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
    if (ok) {
      out.append(text, i, n);
      i += n;
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

int display_width(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string marked_form(const std::string& form, const Mark& m, bool color) {
  if (m.kind == MarkKind::kNone || m.end > form.size() || m.begin >= m.end) return form;
  const Paint paint{color};
  const std::size_t k = static_cast<std::size_t>(m.kind);
  const std::string open = color ? paint.kind(m.kind) : std::string(kOpen[k]);
  const std::string close = color ? paint.reset() : std::string(kClose[k]);
  return form.substr(0, m.begin) + open + form.substr(m.begin, m.end - m.begin) + close +
         form.substr(m.end);
}

std::string marks_legend(const std::array<bool, 4>& present, const std::string& pattern,
                         bool color) {
  const Paint paint{color};
  std::string out;
  for (MarkKind k : {MarkKind::kSpelling, MarkKind::kStem, MarkKind::kIrregular}) {
    const std::size_t i = static_cast<std::size_t>(k);
    if (!present[i]) continue;
    if (!out.empty()) out += "  ";
    const std::string name(kind_name(k));
    out += color ? paint.kind(k) + name + paint.reset()
                 : std::string(kOpen[i]) + std::string(kClose[i]) + " " + name;
  }
  if (out.empty()) return out;
  return out + ": the letters that differ from the regular " + pattern + " pattern\n";
}

std::string layout_page(const VerbPage& page, const LayoutOptions& o) {
  const Paint paint{o.color};
  std::string out;
  out +=
      paint.bold() + page.infinitive + paint.reset() + "  " + meaning_with_to(page.meaning) + "\n";
  out += "gerund: " + marked_form(page.gerund, page.gerund_mark, o.color) +
         "   past participle: " + marked_form(page.participle, page.participle_mark, o.color) +
         "\n";
  if (!page.classes.empty()) out += page.classes + "\n";

  std::array<bool, 4> kinds{};
  kinds[static_cast<std::size_t>(page.gerund_mark.kind)] = true;
  kinds[static_cast<std::size_t>(page.participle_mark.kind)] = true;
  int label_w = 0, form_w = 0;
  for (const TenseName& t : tense_names()) {
    if (!shown(o, t.row)) continue;
    form_w = std::max(form_w, display_width(std::string(t.title)));
    for (int p = 0; p < 6; ++p) {
      const PageCell& c = page.cells[t.row][p];
      if (t.mood == Mood::kImperative && p == 0) continue;
      label_w = std::max(label_w, display_width(std::string(person_label(p))));
      form_w = std::max(form_w, display_width(marked_form(c.form, c.mark, false)));
      kinds[static_cast<std::size_t>(c.mark.kind)] = true;
    }
  }
  out += marks_legend(kinds, ending_class(page), o.color);

  const int col_w = form_w + kGap;
  const int columns = std::max(1, (o.width - label_w) / col_w);
  for (const Mood mood : {Mood::kIndicative, Mood::kSubjunctive, Mood::kImperative}) {
    std::vector<std::vector<int>> groups = groups_of(mood, columns, o);
    if (groups.empty()) continue;
    out += "\n" + paint.bold() + std::string(mood_title(mood)) + paint.reset() + "\n";
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const std::vector<int>& rows = groups[g];
      if (g > 0) out += "\n";
      std::string line = pad(label_w);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string title(tense_name(rows[i]).title);
        line += pad(kGap) + paint.title() + title + paint.reset();
        if (i + 1 < rows.size()) line += pad(form_w - display_width(title));
      }
      out += line + "\n";
      for (int p = mood == Mood::kImperative ? 1 : 0; p < 6; ++p) {
        const std::string label(person_label(p));
        line = label + pad(label_w - display_width(label));
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const PageCell& c = page.cells[rows[i]][p];
          const std::string form = c.form.empty() ? std::string(kNoForm) : c.form;
          const int w = display_width(marked_form(form, c.mark, false));
          line += pad(kGap) + marked_form(form, c.mark, o.color);
          if (i + 1 < rows.size()) line += pad(form_w - w);
        }
        out += line + "\n";
      }
    }
  }
  return out;
}
