// The drill's choice of forms, shared by the flashcards and the worksheet: the verbs named (or
// the N most common), the tenses named (or the simple tenses and the commands), every person
// the verb has.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "dalvimo/verbs/record.h"
#include "tools/dalvi/tenses.h"

inline constexpr int kDefaultCommonVerbs = 100;
// The simple tenses of the indicative, the present subjunctive and the affirmative imperative.
const std::vector<int>& default_drill_rows();

// The verbs named, each through the shared search (its first verb), each verb once. A name
// that finds nothing is reported on `err` (see NotFound) and sets `missing`.
std::vector<RECORD> named_verbs(const std::vector<std::string>& named, std::ostream& err,
                                bool& missing);
// The verbs named (each through the shared search, its first verb, each verb once), or the
// `common` most common (kDefaultCommonVerbs when 0). A name that finds nothing is reported on
// `err` (see NotFound) and sets `missing`.
std::vector<RECORD> chosen_verbs(const std::vector<std::string>& named, int common,
                                 std::ostream& err, bool& missing);

// The names of a list that find no verb, told on `err`: each name once, the first few in full
// and then how many more (a list of verbs can hold 100,000 lines of anything).
class NotFound {
 public:
  explicit NotFound(std::ostream& err) : err_(err) {}
  ~NotFound();
  NotFound(const NotFound&) = delete;
  NotFound& operator=(const NotFound&) = delete;
  void tell(const std::string& name);

 private:
  std::ostream& err_;
  int told_ = 0;
};

// One form asked: the verb, its page row and person, the form itself (UTF-8) and whether it is
// marked irregular on the page.
struct AskedCell {
  RECORD verb;
  std::string infinitive;
  int row = 0;
  int person = 0;
  std::string form;
  bool irregular = false;
  std::string variant = "";  // another right form: vos's tengás beside tengas
};

// "tener · preterite · nosotros", as the drill asks it, the tense named in English or Spanish.
std::string cell_prompt(const AskedCell& c, TenseNames names = TenseNames::kEnglish);

// Every cell of the verbs in the rows (in page order) and the persons (in page order: vos after
// tú) that has a form.
std::vector<AskedCell> every_cell(const std::vector<RECORD>& verbs, const std::vector<int>& rows,
                                  const std::vector<int>& persons);

// `count` cells drawn at random from every_cell (never one twice), in the order drawn; the same
// seed draws the same cells.
std::vector<AskedCell> drawn_cells(const std::vector<RECORD>& verbs, const std::vector<int>& rows,
                                   const std::vector<int>& persons, int count, std::uint64_t seed);
