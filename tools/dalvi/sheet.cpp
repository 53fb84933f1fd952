#include "tools/dalvi/sheet.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <random>

#include "dalvimo/engine/meaning.h"
#include "platform/user_files.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/marks.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"
#include "tools/pdf/pdf.h"

namespace {

constexpr Rgb kInk{0.10, 0.10, 0.10};
constexpr Rgb kGrey{0.42, 0.42, 0.42};
constexpr Rgb kTitle{0.0, 0.38, 0.45};
constexpr Rgb kRule{0.70, 0.70, 0.70};
constexpr double kMargin = 42;
constexpr double kGutter = 22;
constexpr double kTitleShrink = 0.75;

// The colours of the marks, as on the terminal: spelling amber, stem magenta, irregular red.
Rgb kind_color(MarkKind k) {
  switch (k) {
    case MarkKind::kSpelling:
      return {0.80, 0.47, 0.0};
    case MarkKind::kStem:
      return {0.62, 0.10, 0.62};
    case MarkKind::kIrregular:
      return {0.82, 0.08, 0.08};
    case MarkKind::kNone:
      break;
  }
  return kInk;
}

// A form as runs: its marked letters bold in the colour of their kind.
std::vector<TextRun> form_runs(const std::string& form, const Mark& m) {
  if (form.empty()) return {{"—", kGrey, false}};
  if (m.kind == MarkKind::kNone || m.end > form.size() || m.begin >= m.end)
    return {{form, kInk, false}};
  std::vector<TextRun> runs;
  if (m.begin > 0) runs.push_back({form.substr(0, m.begin), kInk, false});
  runs.push_back({form.substr(m.begin, m.end - m.begin), kind_color(m.kind), true});
  if (m.end < form.size()) runs.push_back({form.substr(m.end), kInk, false});
  return runs;
}

// A cell as runs: its form, and the other right form after a slash (vos's tengas/tengás), as
// the page shows it.
std::vector<TextRun> cell_runs(const PageCell& c) {
  std::vector<TextRun> runs = form_runs(c.form, c.mark);
  if (!c.form.empty() && !c.variant.empty()) runs.push_back({"/" + c.variant, kInk, false});
  return runs;
}

std::string ending_of(const std::string& infinitive) {
  std::string bare = infinitive;
  if (bare.size() > 4 && bare.ends_with("se")) bare.resize(bare.size() - 2);
  if (bare.ends_with("ír")) return "-ir";
  return bare.size() >= 2 ? "-" + bare.substr(bare.size() - 2) : "";
}

// Each simple tense beside its compound one; the commands affirmative beside negative.
struct Block {
  int left, right;
};
const std::vector<Block> kIndicativeBlocks = {{0, 8}, {1, 9}, {2, 10}, {3, 11}, {4, 12}};
const std::vector<Block> kSubjunctiveBlocks = {{5, 13}, {6, 14}, {7, 15}};
const std::vector<Block> kCommandBlocks = {{kImperative, kNegativeImperative}};
const std::vector<Block> kFutureBlocks = {{kFutureSubjunctive, kFuturePerfectSubjunctive}};

struct Column {
  Mood mood;
  const std::vector<Block>* blocks;
  bool literary = false;  // the future subjunctive, with the note on where it is used
};

// The persons of a block: the commands have no yo.
std::vector<int> persons_of_block(const Column& c, const SheetStyle& style) {
  std::vector<int> out;
  for (int p : style.persons)
    if (c.mood != Mood::kImperative || p != 0) out.push_back(p);
  return out;
}

// The widths of a column's three parts at `size` points: labels, left forms, right forms.
std::array<double, 3> widths(PdfDocument& doc, const VerbPage& page,
                             const std::vector<Column>& column, double size,
                             const SheetStyle& style) {
  std::array<double, 3> w{};
  for (const Column& c : column)
    for (const Block& b : *c.blocks) {
      // A long tense title (pretérito perfecto compuesto) may be set smaller than the forms,
      // down to three quarters of their size.
      for (const auto& [part, row] : {std::pair{1, b.left}, std::pair{2, b.right}})
        w[part] = std::max(
            w[part],
            doc.measure({{std::string(tense_title(row, style.names)), kTitle, true}}, size) *
                kTitleShrink);
      for (int p : persons_of_block(c, style)) {
        w[0] = std::max(w[0], doc.measure({{std::string(person_label(p)), kGrey, false}}, size));
        const PageCell& l = page.cells[b.left][p];
        const PageCell& r = page.cells[b.right][p];
        w[1] = std::max(w[1], doc.measure(cell_runs(l), size));
        w[2] = std::max(w[2], doc.measure(cell_runs(r), size));
      }
    }
  return w;
}

// Draws a column from `y`; returns where it ends.
double draw_column(PdfDocument& doc, const VerbPage& page, const std::vector<Column>& column,
                   double x, double y, double size, const std::array<double, 3>& w,
                   const SheetStyle& style, double column_room) {
  const double line = size * 1.42, gap = size * 0.9;
  const double x1 = x + w[0] + gap, x2 = x1 + w[1] + gap;
  bool first = true;
  for (const Column& c : column) {
    if (!first) y += line * 0.6;
    first = false;
    doc.text(x, y, {{std::string(mood_title(c.mood, style.names)), kInk, true}}, size * 1.1);
    y += line * 1.25;
    for (std::size_t i = 0; i < c.blocks->size(); ++i) {
      const Block& b = (*c.blocks)[i];
      if (i > 0) y += line * 0.45;
      auto title = [&](double at, int row, double room) {
        const std::vector<TextRun> t = {{std::string(tense_title(row, style.names)), kTitle, true}};
        const double tw = doc.measure(t, size);
        doc.text(at, y, t, tw > room ? std::max(size * room / tw, size * kTitleShrink) : size);
      };
      title(x1, b.left, w[1]);
      title(x2, b.right, std::max(w[2], x + column_room - x2));
      y += line;
      for (int p : persons_of_block(c, style)) {
        doc.text(x, y, {{std::string(person_label(p)), kGrey, false}}, size);
        const PageCell& l = page.cells[b.left][p];
        const PageCell& r = page.cells[b.right][p];
        doc.text(x1, y, cell_runs(l), size);
        doc.text(x2, y, cell_runs(r), size);
        y += line;
      }
    }
    if (c.literary) {
      doc.text(x, y, {{std::string(literary_note(style.names)), kGrey, false}}, size * 0.9);
      y += line;
    }
  }
  return y;
}

// The height a column takes at `size` points, as draw_column lays it out.
double column_height(const std::vector<Column>& column, double size, const SheetStyle& style) {
  const double line = size * 1.42;
  double h = 0;
  bool first = true;
  for (const Column& c : column) {
    if (!first) h += line * 0.6;
    first = false;
    h += line * 1.25;
    for (std::size_t i = 0; i < c.blocks->size(); ++i) {
      if (i > 0) h += line * 0.45;
      h += line * static_cast<double>(1 + persons_of_block(c, style).size());
    }
    if (c.literary) h += line;
  }
  return h;
}

}  // namespace

void draw_sheet_page(PdfDocument& doc, const VerbPage& page, const SheetStyle& style) {
  double y = kMargin;
  const double right = doc.width() - kMargin;
  // The header: the verb and its meaning, the participles, the classes, the legend.
  const double w = doc.text(kMargin, y, {{page.infinitive, kInk, true}}, 24);
  doc.text(kMargin + w + 12, y + 9, {{meaning_with_to(page.meaning), kGrey, false}}, 12);
  y += 34;
  const bool es = style.names == TenseNames::kSpanish;
  std::vector<TextRun> participles = {{es ? "gerundio: " : "gerund: ", kGrey, false}};
  for (const TextRun& r : form_runs(page.gerund, page.gerund_mark)) participles.push_back(r);
  participles.push_back({std::string(es ? "     participio" : "     past participle") +
                             (page.participle2.empty() ? ": " : "s: "),
                         kGrey, false});
  for (const TextRun& r : form_runs(page.participle, page.participle_mark))
    participles.push_back(r);
  // Both participles of the few verbs with two, the compound tenses' first, as on the page.
  if (!page.participle2.empty()) {
    participles.push_back(
        {std::string(es ? " (tiempos compuestos), " : " (compound tenses), "), kGrey, false});
    for (const TextRun& r : form_runs(page.participle2, page.participle2_mark))
      participles.push_back(r);
  }
  doc.text(kMargin, y, participles, 10.5);
  y += 16;
  if (!page.classes.empty()) {
    doc.text(kMargin, y, {{page.classes, kGrey, false}}, 10);
    y += 15;
  }
  std::array<bool, 4> kinds{};
  kinds[static_cast<std::size_t>(page.gerund_mark.kind)] = true;
  kinds[static_cast<std::size_t>(page.participle_mark.kind)] = true;
  kinds[static_cast<std::size_t>(page.participle2_mark.kind)] = true;
  for (const auto& row : page.cells)
    for (int p : style.persons) kinds[static_cast<std::size_t>(row[p].mark.kind)] = true;
  std::vector<TextRun> legend;
  for (MarkKind k : {MarkKind::kSpelling, MarkKind::kStem, MarkKind::kIrregular}) {
    if (!kinds[static_cast<std::size_t>(k)]) continue;
    if (!legend.empty()) legend.push_back({"   ", kInk, false});
    legend.push_back({std::string(kind_name(k)), kind_color(k), true});
  }
  if (!legend.empty()) {
    legend.push_back(
        {": the letters that differ from the regular " + ending_of(page.infinitive) + " pattern",
         kGrey, false});
    doc.text(kMargin, y, legend, 9.5);
    y += 14;
  }
  if (!page.sound) {
    doc.text(kMargin, y,
             {{"FORMS NOT RELIABLE: " + page.faults, kind_color(MarkKind::kIrregular), true}}, 9.5);
    y += 14;
  }
  y += 4;
  doc.line(kMargin, y, right, y, 0.6, kRule);
  y += 12;

  // Two columns, the type as large as both allow (10 points at most).
  const std::vector<Column> left = {{Mood::kIndicative, &kIndicativeBlocks}};
  const std::vector<Column> right_column = {{Mood::kSubjunctive, &kSubjunctiveBlocks},
                                            {Mood::kImperative, &kCommandBlocks},
                                            {Mood::kSubjunctive, &kFutureBlocks, true}};
  const double column_w = (right - kMargin - kGutter) / 2;
  const double room = doc.height() - kMargin - 16 - y;
  constexpr double kProbe = 10;
  const std::array<double, 3> wl = widths(doc, page, left, kProbe, style);
  const std::array<double, 3> wr = widths(doc, page, right_column, kProbe, style);
  auto needed = [](const std::array<double, 3>& a) {
    return a[0] + a[1] + a[2] + 2 * 0.9 * kProbe;
  };
  double size = kProbe;
  size = std::min(size, kProbe * column_w / needed(wl));
  size = std::min(size, kProbe * column_w / needed(wr));
  size = std::min(size, kProbe * room /
                            std::max(column_height(left, kProbe, style),
                                     column_height(right_column, kProbe, style)));
  size = std::max(size, 5.0);
  // Measured again at that size: small type is not exactly the large one scaled down (it comes
  // out a tenth wider at 6 points), so it is set smaller until both columns fit.
  std::array<double, 3> at_l = widths(doc, page, left, size, style);
  std::array<double, 3> at_r = widths(doc, page, right_column, size, style);
  for (int tries = 0; tries < 6 && size > 5.0; ++tries) {
    const double need =
        std::max(at_l[0] + at_l[1] + at_l[2], at_r[0] + at_r[1] + at_r[2]) + 2 * 0.9 * size;
    // A few points to spare: the glyphs as set can come out a little wider than measured.
    if (need <= column_w * 0.97) break;
    size = std::max(size * column_w * 0.97 / need, 5.0);
    at_l = widths(doc, page, left, size, style);
    at_r = widths(doc, page, right_column, size, style);
  }
  draw_column(doc, page, left, kMargin, y, size, at_l, style, column_w);
  draw_column(doc, page, right_column, kMargin + column_w + kGutter, y, size, at_r, style,
              column_w);
  doc.text(kMargin, doc.height() - kMargin + 4,
           {{"dalvimo " DALVI_VERSION " · " + page.infinitive, kGrey, false}}, 7.5);
}

int run_sheet(const TeacherOptions& o, std::ostream& out, std::ostream& err) {
  std::vector<VerbPage> pages;
  int status = 0;
  for (const std::string& word : o.words) {
    const WordMatch m = match_word(word);
    if (m.verbs.empty()) {
      err << "dalvi: " << printable(word) << ": not found";
      if (!m.suggestions.empty()) {
        err << "; did you mean: ";
        for (std::size_t i = 0; i < m.suggestions.size(); ++i)
          err << (i ? ", " : "") << m.suggestions[i];
        err << "?";
      }
      err << "\n";
      status = 1;
      continue;
    }
    // A form stands for its verb (tuve: tener); each verb once.
    for (const RECORD& r : m.verbs) {
      VerbPage page;
      if (!build_page(r, page)) {
        err << "dalvi: " << printable(word) << ": no rule of the tense builder holds\n";
        status = 1;
        continue;
      }
      if (!page.sound) {
        err << "dalvi: " << page.infinitive << ": forms not reliable: " << page.faults << "\n";
        status = 1;
      }
      const bool again = std::any_of(pages.begin(), pages.end(), [&](const VerbPage& p) {
        return p.infinitive == page.infinitive;
      });
      if (!again) pages.push_back(page);
      if (!m.readings.empty()) break;  // the verb the form is most likely of
    }
  }
  if (pages.empty()) return 1;
  const bool letter = o.paper == Paper::kLetter;
  std::string title = "dalvi:";
  for (const VerbPage& p : pages) title += " " + p.infinitive;
  PdfDocument doc(letter ? kLetterWidth : kA4Width, letter ? kLetterHeight : kA4Height, title);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) doc.next_page();
    draw_sheet_page(doc, pages[i], SheetStyle{o.persons, o.naming});
  }
  std::string why, bytes;
  if (!doc.finish(bytes, why) || !write_whole_file(o.output, bytes, why)) {
    err << "dalvi: cannot write " << printable(o.output_name) << ": " << why << "\n";
    return 1;
  }
  out << "dalvi sheet: " << pages.size() << (pages.size() == 1 ? " page" : " pages")
      << " written to " << printable(o.output_name) << "\n";
  return status;
}

namespace {

constexpr double kQuestionSize = 11;
constexpr double kQuestionStep = 26;
constexpr double kKeySize = 10;
constexpr double kKeyStep = 16;
constexpr int kKeyColumns = 3;

// An answer of the key: its number, the form and the other right form of vos.
std::vector<TextRun> key_runs(const AskedCell& c, int i) {
  std::vector<TextRun> key = {{std::to_string(i + 1) + ". ", kGrey, false}, {c.form, kInk, true}};
  if (!c.variant.empty()) key.push_back({"/" + c.variant, kInk, true});
  return key;
}

void footer(PdfDocument& doc, const std::string& title, int page, int pages) {
  const std::string text =
      title + " · page " + std::to_string(page) + " of " + std::to_string(pages);
  doc.text(kMargin, doc.height() - kMargin + 4, {{text, kGrey, false}}, 7.5);
}

// The heading of a worksheet page; returns where the body starts.
double heading(PdfDocument& doc, const std::string& title, const std::string& under,
               bool name_line) {
  double y = kMargin;
  // A long title is set smaller to fit the line (9 points at the least).
  const std::vector<TextRun> title_run = {{title, kInk, true}};
  const double room = doc.width() - 2 * kMargin;
  const double full = doc.measure(title_run, 17);
  const double title_w =
      doc.text(kMargin, y, title_run, full > room ? std::max(17 * room / full, 9.0) : 17);
  const std::vector<TextRun> name = {{"Name ____________________   Date __________", kGrey, false}};
  // The name line beside the title when there is room, else under it.
  const double name_w = doc.measure(name, 10);
  const bool below = kMargin + title_w + 20 + name_w > doc.width() - kMargin;
  if (name_line) doc.text(doc.width() - kMargin - name_w, y + (below ? 30 : 6), name, 10);
  y += below ? 50 : 26;
  doc.text(kMargin, y, {{under, kGrey, false}}, 9.5);
  y += 16;
  doc.line(kMargin, y, doc.width() - kMargin, y, 0.6, kRule);
  return y + 14;
}

}  // namespace

int draw_worksheet(PdfDocument& doc, const std::string& title, std::uint64_t seed,
                   const std::vector<AskedCell>& cells, TenseNames names) {
  // The heading's height, as heading() lays it out.
  const std::vector<TextRun> title_run = {{title, kInk, true}};
  const std::vector<TextRun> key_run = {{"Answer key · " + title, kInk, true}};
  const double name_w =
      doc.measure({{"Name ____________________   Date __________", kGrey, false}}, 10);
  const double widest = std::max(doc.measure(title_run, 17), doc.measure(key_run, 17));
  const double body_top =
      kMargin + 56 + (kMargin + widest + 20 + name_w > doc.width() - kMargin ? 24 : 0);
  const double body_bottom = doc.height() - kMargin - 18;
  const int per_page = std::max(1, static_cast<int>((body_bottom - body_top) / kQuestionStep));
  const int n = static_cast<int>(cells.size());
  const int question_pages = std::max(1, (n + per_page - 1) / per_page);
  const int key_rows = std::max(1, static_cast<int>((body_bottom - body_top) / kKeyStep));
  // As many columns of answers as the longest leaves room for (three at most): "54. nos
  // hubiéramos autodeterminado" takes half the line.
  double widest_answer = 0;
  for (int i = 0; i < n; ++i)
    widest_answer = std::max(widest_answer, doc.measure(key_runs(cells[i], i), kKeySize));
  const double content = doc.width() - 2 * kMargin;
  const int key_columns =
      std::clamp(static_cast<int>(content / (widest_answer + 12)), 1, kKeyColumns);
  const int per_key_page = key_rows * key_columns;
  const int key_pages = std::max(1, (n + per_key_page - 1) / per_key_page);
  const int pages = question_pages + key_pages;
  const double number_w = doc.measure({{std::to_string(n) + ".", kInk, true}}, kQuestionSize);
  const std::string how = "Write each form asked for.   " + std::to_string(n) +
                          (n == 1 ? " form" : " forms") + " · seed " + std::to_string(seed);
  // The blanks stand in one column, after the longest question that leaves them room.
  const double x = kMargin + number_w + 10;
  const std::vector<TextRun> blank = {{"______________________", kGrey, false}};
  const double blank_w = doc.measure(blank, kQuestionSize);
  double blank_x = 0;
  for (const AskedCell& c : cells) {
    const double w = doc.measure({{cell_prompt(c, names), kInk, false}}, kQuestionSize);
    if (x + w + 14 + blank_w <= doc.width() - kMargin) blank_x = std::max(blank_x, x + w + 14);
  }
  int page = 0;
  for (int i = 0; i < n; ++i) {
    if (i % per_page == 0) {
      if (page > 0) doc.next_page();
      ++page;
      heading(doc, title, how, true);
      footer(doc, title, page, pages);
    }
    const double y = body_top + (i % per_page) * kQuestionStep;
    const std::string number = std::to_string(i + 1) + ".";
    const double nw = doc.measure({{number, kInk, true}}, kQuestionSize);
    doc.text(kMargin + number_w - nw, y, {{number, kInk, true}}, kQuestionSize);
    const std::vector<TextRun> prompt = {{cell_prompt(cells[i], names), kInk, false}};
    // A question too long to leave its blank room is set smaller (autodeterminarse · pretérito
    // pluscuamperfecto de subjuntivo (-ra) · ellos/ellas/ustedes), never run off the page.
    const double room = doc.width() - kMargin - blank_w - 14 - x;
    const double full = doc.measure(prompt, kQuestionSize);
    const double pw =
        doc.text(x, y, prompt,
                 full > room ? std::max(kQuestionSize * room / full * 0.98, 7.0) : kQuestionSize);
    doc.text(std::max(blank_x, x + pw + 14), y, blank, kQuestionSize);
  }
  // The key: the answers by number, in columns down each page.
  const double column_w = content / key_columns;
  for (int i = 0; i < n || i == 0; ++i) {
    if (i % per_key_page == 0) {
      doc.next_page();
      ++page;
      heading(doc, "Answer key · " + title, how, false);
      footer(doc, title, page, pages);
    }
    if (i >= n) break;
    const int at = i % per_key_page;
    const double kx = kMargin + (at / key_rows) * column_w;
    const double y = body_top + (at % key_rows) * kKeyStep;
    doc.text(kx, y, key_runs(cells[i], i), kKeySize);
  }
  return question_pages;
}

int run_worksheet(const TeacherOptions& o, std::ostream& out, std::ostream& err) {
  bool missing = false;
  const std::vector<RECORD> verbs = chosen_verbs(o.verbs, o.common, err, missing);
  if (verbs.empty()) return 1;
  const std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
  const std::vector<AskedCell> cells =
      drawn_cells(verbs, o.rows.empty() ? default_drill_rows() : o.rows, o.persons, o.count, seed);
  if (cells.empty()) {
    err << "dalvi: no form to ask for these verbs and tenses\n";
    return 1;
  }
  const bool letter = o.paper == Paper::kLetter;
  const std::string title = o.title.empty() ? "Spanish verbs" : o.title;
  PdfDocument doc(letter ? kLetterWidth : kA4Width, letter ? kLetterHeight : kA4Height, title);
  // The heading sets a long title smaller, down to 9 points; past that it would run off the page.
  if (doc.measure({{"Answer key · " + title, kInk, true}}, 9) > doc.width() - 2 * kMargin) {
    err << "dalvi: the --title is too long for a line of the page (" << display_width(title)
        << " characters); shorten it\nTry 'dalvi --help'.\n";
    return 2;
  }
  const int question_pages = draw_worksheet(doc, title, seed, cells, o.naming);
  std::string why, bytes;
  if (!doc.finish(bytes, why) || !write_whole_file(o.output, bytes, why)) {
    err << "dalvi: cannot write " << printable(o.output_name) << ": " << why << "\n";
    return 1;
  }
  out << "dalvi worksheet: " << cells.size() << (cells.size() == 1 ? " form" : " forms")
      << (cells.size() < static_cast<std::size_t>(o.count) ? " (all these verbs and tenses have)"
                                                           : "")
      << " on " << question_pages << (question_pages == 1 ? " page" : " pages") << ", seed " << seed
      << ", written to " << printable(o.output_name) << "\n";
  return missing ? 1 : 0;
}
