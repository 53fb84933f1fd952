/*
 * Turns a choice of verbs, rows and persons into the forms to ask. chosen_verbs gets the records
 * from names or from the frequency ranks, every_cell expands them into one entry for each form
 * that exists, and drawn_cells takes a seeded random part of that pool. The flag `missing` is set
 * here but never cleared, so the caller must start it at false.
 */
#include "tools/dalvi/selection.h"

#include <cstring>
#include <ostream>
#include <random>
#include <unordered_set>

#include "platform/cp437.h"
#include "tools/dalvi/frequency.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/tenses.h"
#include "tools/dalvi/words.h"

const std::vector<int>& default_drill_rows() {
  static const std::vector<int> rows = {0, 1, 2, 3, 4, 5, 16};
  return rows;
}

namespace {
constexpr int kMostNotFoundTold = 10;
}  // namespace

// The rest can be counted only when the list is done: 13 unknown names give ten lines and then "3
// more". The stream must outlive this object.
NotFound::~NotFound() {
  if (told_ > kMostNotFoundTold)
    err_ << "dalvi: " << told_ - kMostNotFoundTold << " more names not found\n";
}

void NotFound::tell(const std::string& name) {
  if (++told_ <= kMostNotFoundTold) err_ << "dalvi: " << printable(name) << ": not found\n";
}

std::vector<RECORD> named_verbs(const std::vector<std::string>& named, std::ostream& err,
                                bool& missing) {
  std::vector<RECORD> out;
  // A list that names a verb twice (or by two of its forms) has it once.
  std::unordered_set<std::string> names, verbs;
  NotFound not_found(err);
  for (const std::string& v : named) {
    // Tested before the search, so a repeated name is neither looked up nor reported twice.
    if (!names.insert(v).second) continue;
    const WordMatch m = match_word(v);
    if (m.verbs.empty()) {
      not_found.tell(v);
      missing = true;
      continue;
    }
    // Different names can lead to one verb: tengo after tener adds nothing.
    if (verbs.insert(m.verbs.front().verb).second) out.push_back(m.verbs.front());
  }
  return out;
}

std::vector<RECORD> chosen_verbs(const std::vector<std::string>& named, int common,
                                 std::ostream& err, bool& missing) {
  if (!named.empty()) return named_verbs(named, err, missing);
  std::vector<RECORD> out;
  const int n = common > 0 ? common : kDefaultCommonVerbs;
  for (const std::string& inf : common_infinitives(static_cast<std::size_t>(n))) {
    RECORD r;
    // A ranked infinitive without a record is passed over, so fewer than n verbs may come back.
    if (record_of(inf, r)) out.push_back(r);
  }
  if (out.empty()) err << "dalvi: no verb ranks in the data folder (frequency.dta)\n";
  return out;
}

std::string cell_prompt(const AskedCell& c, TenseNames names) {
  return c.infinitive + " · " + std::string(tense_full(c.row, names)) + " · " +
         std::string(person_label(c.person));
}

// Rows and persons index the page directly and must lie within it. A verb whose page cannot be
// built adds no cells.
std::vector<AskedCell> every_cell(const std::vector<RECORD>& verbs, const std::vector<int>& rows,
                                  const std::vector<int>& persons) {
  std::vector<AskedCell> out;
  for (const RECORD& v : verbs) {
    VerbPage page;
    if (!build_page(v, page)) continue;
    for (int row : rows)
      for (int p : persons) {
        const PageCell& cell = page.cells[row][p];
        if (cell.form.empty()) continue;
        out.push_back({v, page.infinitive, row, p, cell.form, cell.irregular, cell.variant});
      }
  }
  return out;
}

std::vector<AskedCell> drawn_cells(const std::vector<RECORD>& verbs, const std::vector<int>& rows,
                                   const std::vector<int>& persons, int count, std::uint64_t seed) {
  std::vector<AskedCell> pool = every_cell(verbs, rows, persons);
  // A partial Fisher-Yates shuffle with our own index draw: std::shuffle's use of the engine is
  // not fixed by the standard, and a class must get the same sheet from every build.
  std::mt19937_64 rng(seed);
  std::vector<AskedCell> out;
  for (std::size_t i = 0; i < pool.size() && out.size() < static_cast<std::size_t>(count); ++i) {
    // Draws from the cells not yet taken: with 5 cells and i = 2, the remainder is 0 to 2 and j is
    // 2 to 4. The swap moves the drawn cell out of later reach, so none comes twice. A count above
    // the pool's size gives the whole pool, shuffled.
    const std::size_t j = i + static_cast<std::size_t>(rng() % (pool.size() - i));
    std::swap(pool[i], pool[j]);
    out.push_back(pool[i]);
  }
  return out;
}
