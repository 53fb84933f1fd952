/*
 * Turns the chosen verbs and tenses into cells, renders them as one tab-separated text and sends
 * it to the output stream or a file. The text is complete in memory before any of it is written,
 * and an empty choice of verbs or cells ends the run with status 1 before that.
 */
#include "tools/dalvi/cards.h"

#include <ostream>

#include "platform/user_files.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/tenses.h"

namespace {

// A field never holds the separator or a line end; a tag never holds a blank (tags are
// separated by blanks).
std::string field(const std::string& text, char blank_as) {
  std::string out;
  // Replaced one for one, so a CRLF becomes two blanks.
  for (char c : text) out += (c == '\t' || c == '\n' || c == '\r') ? blank_as : c;
  return out;
}

std::string tag(const std::string& text) {
  std::string out;
  for (char c : text) out += (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? '_' : c;
  return out;
}

}  // namespace

std::string deck_text(const std::vector<AskedCell>& cells, TenseNames names) {
  std::string out =
      "#separator:tab\n"
      "#html:false\n"
      "#columns:Front\tBack\tTags\n"
      "#tags column:3\n";
  for (const AskedCell& c : cells) {
    out += field(cell_prompt(c, names), ' ');
    out += '\t';
    out += field(c.variant.empty() ? c.form : c.form + "/" + c.variant, ' ');
    out += '\t';
    // An infinitive "a b" becomes a_b, so the card still has three tags.
    out += tag(c.infinitive) + ' ' + tag(std::string(tense_name(c.row).key)) + ' ' +
           (c.irregular ? "irregular" : "regular");
    out += '\n';
  }
  return out;
}

int run_cards(const TeacherOptions& o, std::ostream& out, std::ostream& err) {
  bool missing = false;
  const std::vector<RECORD> verbs = chosen_verbs(o.verbs, o.common, err, missing);
  if (verbs.empty()) return 1;
  const std::vector<AskedCell> cells =
      every_cell(verbs, o.rows.empty() ? default_drill_rows() : o.rows, o.persons);
  if (cells.empty()) {
    err << "dalvi: no form to make a card of for these verbs and tenses\n";
    return 1;
  }
  const std::string text = deck_text(cells, o.naming);
  if (o.output.empty() || o.output == "-") {
    out << text;
  } else {
    std::string why;
    if (!write_whole_file(o.output, text, why)) {
      err << "dalvi: cannot write " << printable(o.output_name) << ": " << why << "\n";
      return 1;
    }
    // Said only when the deck went to a file: on the output stream it would land inside the deck.
    out << "dalvi cards: " << cells.size() << (cells.size() == 1 ? " card" : " cards")
        << " written to " << printable(o.output_name) << "\n";
  }
  // With missing set the deck is still written, but the status is 1.
  return missing ? 1 : 0;
}
