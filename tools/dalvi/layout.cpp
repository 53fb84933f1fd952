#include "tools/dalvi/layout.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// The sections of a page: the simple tenses of both moods, the compound ones, the commands.
const std::vector<std::vector<int>>& sections() {
  static const std::vector<std::vector<int>> kSections = {
      {0, 1, 2, 3, 4, 5, 6, 7},
      {8, 9, 10, 11, 12, 13, 14, 15},
      {kImperative, kNegativeImperative},
      // Literary and legal usage, after the rest.
      {kFutureSubjunctive, kFuturePerfectSubjunctive},
  };
  return kSections;
}

// The grid's person labels: short, each person its own (vosotros is never shortened).
std::string_view short_label(int p) {
  static constexpr std::string_view kLabels[] = {"yo",       "tú",    "él", "nosotros",
                                                 "vosotros", "ellos", "vos"};
  return p >= 0 && p < kPagePersons ? kLabels[p] : std::string_view();
}

constexpr std::string_view kPronouns[] = {"me", "te", "se", "nos", "os", "se", "te"};

// A cell as the grid shows it: for a reflexive verb the pronoun stands in the label column, so
// it goes from the form (and the mark moves with the letters).
struct Shown {
  std::string text;  // as it is written out: coloured, or with the brackets of its mark
  int width = 0;     // the columns it takes
};

Shown shown_cell(const PageCell& c, int p, bool strip, bool color) {
  if (c.form.empty()) return {std::string(kNoForm), display_width(std::string(kNoForm))};
  std::string form = c.form;
  std::string variant = c.variant;
  Mark m = c.mark;
  const std::string pronoun = std::string(kPronouns[p]) + " ";
  if (strip && form.rfind(pronoun, 0) == 0) {
    const std::size_t n = pronoun.size();
    form.erase(0, n);
    m.begin = m.begin >= n ? m.begin - n : 0;
    m.end = m.end >= n ? m.end - n : 0;
    if (m.end <= m.begin) m.kind = MarkKind::kNone;
  }
  if (strip && variant.rfind(pronoun, 0) == 0) variant.erase(0, pronoun.size());
  // Another right form after a slash: vos's hables/hablés.
  const std::string more = variant.empty() ? "" : "/" + variant;
  // Colour adds no columns; brackets do.
  return {marked_form(form, m, color) + more,
          display_width((color ? form : marked_form(form, m, false)) + more)};
}

bool is_reflexive(const VerbPage& page) {
  return page.classes.rfind("reflexive", 0) == 0;
}

// One section as blocks of as many columns as the width holds, each block under a line of mood
// names (where a mood begins) and a line of tense titles. `first_screen`: the section that must
// stand on the first screen (the simple tenses), in two blocks if it can be done at all.
std::string grid(const VerbPage& page, const std::vector<int>& all, const LayoutOptions& o,
                 bool first_screen = false) {
  const Paint paint{o.color};
  std::vector<int> rows;
  for (int row : all)
    if (shown(o, row)) rows.push_back(row);
  if (rows.empty()) return "";
  const bool commands = rows.front() == kImperative || rows.front() == kNegativeImperative;
  const bool strip = is_reflexive(page) && !commands;
  std::vector<int> persons;
  for (int p : o.persons)
    if (!commands || p != 0) persons.push_back(p);
  auto label_of = [&](int p) {
    std::string label(short_label(p));
    if (strip) label += " " + std::string(kPronouns[p]);
    return label;
  };
  int label_w = 0, form_w = 0;
  for (int p : persons) label_w = std::max(label_w, display_width(label_of(p)));
  std::vector<int> own_w;  // what each tense's column needs, in the order of `rows`
  for (int row : rows) {
    // A column holds its title, and the name of a mood that begins over it.
    int w = std::max(display_width(std::string(tense_title(row, o.names))),
                     display_width(std::string(mood_title(tense_name(row).mood, o.names))));
    for (int p : persons) w = std::max(w, shown_cell(page.cells[row][p], p, strip, o.color).width);
    own_w.push_back(w);
    form_w = std::max(form_w, w);
  }
  // Blocks: the whole section when it fits; else one a mood when each fits; else as few blocks
  // as the width allows, evenly filled.
  auto fit = [&](int gap) {
    return static_cast<std::size_t>(
        std::clamp((o.width - label_w) / (form_w + gap), 1, static_cast<int>(rows.size())));
  };
  // Long forms close up to one blank between columns when that saves a third block (the
  // simple tenses then still fit the first screen).
  const auto blocks_at = [&](int gap) { return (rows.size() + fit(gap) - 1) / fit(gap); };
  int gap = blocks_at(kGap) > 2 && blocks_at(1) < blocks_at(kGap) ? 1 : kGap;
  std::size_t most = fit(gap);
  // The columns are as wide as the widest form of the section; longer forms still (the
  // simple tenses of comercializar, acostumbrarse) make each column as wide as its own tense,
  // one blank apart, when only that keeps the first screen's section in two blocks.
  std::vector<int> width_of(
      static_cast<std::size_t>(*std::max_element(rows.begin(), rows.end())) + 1, form_w);
  if (first_screen && blocks_at(gap) > 2) {
    const std::size_t half = (rows.size() + 1) / 2;
    bool fits = true;
    for (std::size_t first = 0; first < rows.size(); first += half) {
      int w = label_w;
      for (std::size_t k = first; k < std::min(rows.size(), first + half); ++k) w += 1 + own_w[k];
      fits = fits && w <= o.width;
    }
    if (fits) {
      gap = 1;
      most = half;
      for (std::size_t k = 0; k < rows.size(); ++k)
        width_of[static_cast<std::size_t>(rows[k])] = own_w[k];
    }
  }
  const auto col_w = [&](int row) { return width_of[static_cast<std::size_t>(row)]; };
  std::vector<std::vector<int>> blocks;
  for (int row : rows)
    if (blocks.empty() || tense_name(blocks.back().back()).mood != tense_name(row).mood)
      blocks.push_back({row});
    else
      blocks.back().push_back(row);
  const bool moods_fit = std::all_of(blocks.begin(), blocks.end(),
                                     [&](const std::vector<int>& b) { return b.size() <= most; });
  if (rows.size() <= most || !moods_fit) {
    const std::size_t count = (rows.size() + most - 1) / most;
    const std::size_t size = (rows.size() + count - 1) / count;
    blocks.clear();
    for (std::size_t first = 0; first < rows.size(); first += size)
      blocks.emplace_back(rows.begin() + static_cast<long>(first),
                          rows.begin() + static_cast<long>(std::min(rows.size(), first + size)));
  }
  std::string out;
  for (const std::vector<int>& block : blocks) {
    out += "\n";
    // Mood names over the column where each mood begins, and over the first of the block.
    std::string moods;
    int moods_w = 0, at = label_w + gap;  // where the column of block[i] begins
    for (std::size_t i = 0; i < block.size(); at += col_w(block[i]) + gap, ++i) {
      const Mood mood = tense_name(block[i]).mood;
      if (i > 0 && tense_name(block[i - 1]).mood == mood) continue;
      const std::string name(mood_title(mood, o.names));
      moods += pad(at - moods_w) + paint.bold() + name + paint.reset();
      moods_w = std::max(at, moods_w) + display_width(name);
    }
    if (!moods.empty()) out += moods + "\n";
    std::string line = pad(label_w);
    for (std::size_t i = 0; i < block.size(); ++i) {
      const std::string title(tense_title(block[i], o.names));
      line += pad(gap) + paint.title() + title + paint.reset();
      if (i + 1 < block.size()) line += pad(col_w(block[i]) - display_width(title));
    }
    out += line + "\n";
    for (int p : persons) {
      const std::string label = label_of(p);
      line = label + pad(label_w - display_width(label));
      for (std::size_t i = 0; i < block.size(); ++i) {
        const Shown cell = shown_cell(page.cells[block[i]][p], p, strip, o.color);
        line += pad(gap) + cell.text;
        if (i + 1 < block.size()) line += pad(col_w(block[i]) - cell.width);
      }
      out += line + "\n";
    }
  }
  return out;
}

// --short: the compound tenses as one line, haber and the participle, with examples that fit.
std::string compound_line(const VerbPage& page, const LayoutOptions& o) {
  std::vector<int> rows;
  for (int row : sections()[1])
    if (shown(o, row)) rows.push_back(row);
  if (rows.empty()) return "";
  int person = 0;
  while (person < 5 && page.cells[rows.front()][person].form.empty()) ++person;
  std::string line =
      std::string(o.names == TenseNames::kSpanish ? "\ntiempos compuestos" : "\ncompound tenses") +
      ": haber + " + page.participle;
  std::string examples;
  for (int row : rows) {
    const std::string& form = page.cells[row][person].form;
    if (form.empty()) continue;
    const std::string more = (examples.empty() ? " (" : ", ") + form;
    if (display_width(line + examples + more) + 5 > o.width) {
      examples += ", ...";
      break;
    }
    examples += more;
  }
  return line + examples + (examples.empty() ? "" : ")") + "\n";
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

namespace {

// Columns a line takes on the terminal: its SGR sequences take none.
int shown_width(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\x1b' && text.find('m', i) != std::string::npos)
      i = text.find('m', i);
    else
      shown += text[i];
  return display_width(shown);
}

}  // namespace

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
  return out + ": letters unlike regular " + pattern + " verbs\n";
}

std::string layout_page(const VerbPage& page, const LayoutOptions& o) {
  const Paint paint{o.color};
  std::string out;
  out +=
      paint.bold() + page.infinitive + paint.reset() + "  " + meaning_with_to(page.meaning) + "\n";
  const bool es = o.names == TenseNames::kSpanish;
  const std::string gerund =
      (es ? "gerundio: " : "gerund: ") + marked_form(page.gerund, page.gerund_mark, o.color);
  std::string participles = std::string(es ? "participio" : "past participle") +
                            (page.participle2.empty() ? "" : "s") + ": " +
                            marked_form(page.participle, page.participle_mark, o.color);
  // Both participles of the few verbs with two, the compound tenses' first.
  if (!page.participle2.empty())
    participles += std::string(" (") + (es ? "tiempos compuestos" : "compound tenses") + "), " +
                   marked_form(page.participle2, page.participle2_mark, o.color);
  // The participles under the gerund when the line would not fit (circunscribiéndose,
  // circunscrito, circunscripto).
  const bool one_line = shown_width(gerund) + 3 + shown_width(participles) <= o.width;
  out += gerund + (one_line ? "   " : "\n") + participles + "\n";
  if (!page.classes.empty()) out += page.classes + "\n";

  std::array<bool, 4> kinds{};
  kinds[static_cast<std::size_t>(page.gerund_mark.kind)] = true;
  kinds[static_cast<std::size_t>(page.participle_mark.kind)] = true;
  kinds[static_cast<std::size_t>(page.participle2_mark.kind)] = true;
  for (const TenseName& t : tense_names()) {
    if (!shown(o, t.row) || (o.short_page && t.row >= kFirstCompound && t.row < kImperative))
      continue;
    for (int p : o.persons)
      if (t.mood != Mood::kImperative || p != 0)
        kinds[static_cast<std::size_t>(page.cells[t.row][p].mark.kind)] = true;
  }
  // All three kinds without colour take 82 columns: closer, then shorter, before wider.
  std::string legend = marks_legend(kinds, ending_class(page), o.color);
  for (const auto& [from, to] : {std::pair{"  ", " "}, {": letters unlike", ": unlike"}}) {
    if (shown_width(legend) - 1 <= o.width) break;
    for (std::size_t at = legend.find(from); at != std::string::npos;
         at = legend.find(from, at + std::strlen(to)))
      legend.replace(at, std::strlen(from), to);
  }
  out += legend;
  out += grid(page, sections()[0], o, true);
  out += o.short_page ? compound_line(page, o) : grid(page, sections()[1], o);
  out += grid(page, sections()[2], o);
  if (const std::string literary = grid(page, sections()[3], o); !literary.empty())
    out += literary + paint.dim() + std::string(literary_note(o.names)) + paint.reset() + "\n";
  return out;
}
