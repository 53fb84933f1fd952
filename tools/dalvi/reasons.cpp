/*
 * Explains one page cell in words, working from its mark. reason_for chooses by the kind of mark:
 * a spelling mark is explained by the letters replaced and the letter after them, a stem mark by
 * comparing the persons of its row, an irregular mark by the cell of another tense that shows
 * where the form comes from. Commands are explained through a present tense cell, so
 * irregular_reason calls reason_for again; the present tenses never call back, which ends the
 * recursion. The page is only read, and no state is kept between calls.
 */
#include "tools/dalvi/reasons.h"

#include <vector>

#include "dalvimo/engine/tables.h"

namespace {

// The verb of a form, without pronouns or the "no" of a negative command (me acuesto > acuesto).
std::string bare(const std::string& form) {
  // The cut is at the last space, so "no me acuesto" also gives "acuesto"; a form without a space
  // comes back whole.
  const std::size_t space = form.rfind(' ');
  return space == std::string::npos ? form : form.substr(space + 1);
}

// Gives "" both when the ending is not there and when nothing would be left before it; callers
// take "" as "no stem to name". Lengths are bytes, so the two bytes of "é" go together.
std::string cut_end(const std::string& form, std::string_view ending) {
  const std::string verb = bare(form);
  return verb.ends_with(ending) && verb.size() > ending.size()
             ? verb.substr(0, verb.size() - ending.size())
             : "";
}

// The small letter of an accented one (UTF-8), for "before e" after "qué".
std::string plain_letter(const std::string& form, std::size_t at) {
  // A mark that reaches the end of the form has no letter after it.
  if (at >= form.size()) return "";
  static const std::pair<std::string_view, char> kAccented[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}};
  for (const auto& [accented, letter] : kAccented)
    if (form.compare(at, accented.size(), accented) == 0) return std::string(1, letter);
  // Any other character gives its first byte only, which unaccented relies on to copy ñ and ü.
  return std::string(1, form[at]);
}

std::string persons_words(const std::vector<int>& persons) {
  std::string out;
  for (std::size_t i = 0; i < persons.size(); ++i)
    out += (i == 0                    ? ""
            : i + 1 == persons.size() ? " and "
                                      : ", ") +
           std::string(person_label(persons[i]));
  return out;
}

// A result that differs from the byte at i means an accented vowel was replaced, so two bytes are
// skipped. The bytes of ñ and ü come back unchanged and are copied one at a time, which keeps
// those letters whole.
std::string unaccented(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();
       i += plain_letter(text, i) == std::string(1, text[i]) ? 1 : 2)
    out += plain_letter(text, i);
  return out;
}

std::string spelling_reason(const PageCell& c) {
  const Mark& m = c.mark;
  // m.end is the byte just after the changed letters: in busqué, with c>qu, it points at é, and
  // the text reads "before e".
  const std::string before = " before " + plain_letter(c.form, m.end);
  if (m.from == "i" && m.to == "y") return "i>y between vowels";
  if (m.from == "i" && m.to.empty()) return "no unstressed i after ll, ñ or ch";
  if (m.from.empty() && m.to == "u") return "g>gu" + before + ", to keep the sound of g";
  if (m.from == "u" && m.to.empty()) return "gu>g" + before + ", to keep the sound of g";
  if (m.from == "u" && m.to == "ü") return "gu>gü" + before + ": the u is sounded";
  // Equal once the accents are gone means only an accent was added: i>í is explained here and not
  // as a change of sound.
  if (unaccented(m.from) == unaccented(m.to)) return "written accent: the " + m.to + " is stressed";
  return m.from + ">" + m.to + before + ", to keep the sound";
}

// Sorts the persons into those with exactly the same change and those without it. Persons that
// have no form are left out, as is yo in the commands, so that they do not count as exceptions.
std::string stem_reason(const VerbPage& page, int row, const PageCell& c) {
  std::string out = "stem change " + c.mark.from + ">" + c.mark.to;
  std::vector<int> with, without;
  for (int p = 0; p < 6; ++p) {
    const PageCell& other = page.cells[row][p];
    if (other.form.empty() || (row >= kImperative && p == 0)) continue;
    const bool same = other.mark.kind == MarkKind::kStem && other.mark.from == c.mark.from &&
                      other.mark.to == c.mark.to;
    (same ? with : without).push_back(p);
  }
  if (without.empty()) return out;
  if (without == std::vector<int>{3, 4}) return out + ", but not in nosotros and vosotros";
  return out + ", only in " + persons_words(with);
}

// Each case looks for the form this one is built on. A case that finds none breaks out to the
// plain "irregular" and the tense name at the end.
std::string irregular_reason(const VerbPage& page, int row, int person, const PageCell& c) {
  const auto& cells = page.cells;
  switch (row) {
    case kPreterite:
    case kImperfectSubjunctiveRa:
    case kImperfectSubjunctiveSe: {
      if (row != kPreterite)
        if (const std::string& they = cells[kPreterite][5].form; !they.empty())
          return "built on the preterite " + bare(they) + " (drop -ron)";
      // The longer ending must be tried first: tuvimos gives tuv-, where "mos" alone would leave
      // tuvi-.
      std::string stem = cut_end(cells[kPreterite][3].form, "imos");
      if (stem.empty()) stem = cut_end(cells[kPreterite][3].form, "mos");
      if (!stem.empty()) return "preterite stem " + stem + "-";
      break;
    }
    case kFuture:
    case kConditional: {
      // Both tenses take their stem from the future yo: tendré without é gives tendr-, which also
      // serves tendría.
      const std::string stem = cut_end(cells[kFuture][0].form, "é");
      if (!stem.empty())
        return std::string(tense_name(row).full) + " stem " + stem + "- (not the infinitive)";
      break;
    }
    case kPresentIndicative: {
      // The persons that change alike (the -y- of huyo, huyes ... but not of huimos).
      std::vector<int> alike, with_form;
      // with_form holds the persons the verb has, so a verb lacking some of them can still count
      // as changing throughout.
      for (int p = 0; p < 6; ++p) {
        const Mark& m = cells[row][p].mark;
        if (!cells[row][p].form.empty()) with_form.push_back(p);
        if (m.kind == MarkKind::kIrregular && m.from == c.mark.from && m.to == c.mark.to)
          alike.push_back(p);
      }
      // Only yo changes: tengo, with g put in where nothing stood, reads "irregular yo form: -g-
      // added".
      if (alike == std::vector<int>{0})
        return c.mark.from.empty() ? "irregular yo form: -" + c.mark.to + "- added"
                                   : "irregular yo form";
      if (c.mark.from.empty() && !c.mark.to.empty()) {
        const std::string added = "-" + c.mark.to + "- added";
        if (alike == with_form) return added;
        if (alike == std::vector<int>{0, 1, 2, 5})
          return added + ", but not in nosotros and vosotros";
        return added + ", only in " + persons_words(alike);
      }
      break;
    }
    case kPresentSubjunctive: {
      // tengo gives teng, and tenga begins with it, so the yo present is named as the source. A yo
      // form not ending in -o, such as soy, gives "" and fails the test.
      const std::string yo = cut_end(cells[kPresentIndicative][0].form, "o");
      const std::string own = bare(cells[row][0].form);
      if (!yo.empty() && own.rfind(yo, 0) == 0)
        return "built on the yo present " + bare(cells[kPresentIndicative][0].form);
      if (own.size() > 1) return "present subjunctive stem " + own.substr(0, own.size() - 1) + "-";
      break;
    }
    case kImperative:
      // vos's command is the infinitive's stem but for ir, which takes andar's (andá, andate),
      // and the odd stem of a verb such as podrir (pudrí).
      if (person == kVos)
        return bare(c.form).starts_with("and") ? "vos takes the command of andar: " + bare(c.form)
                                               : "irregular vos command";
      // Most tú commands are the él/ella/usted present (construye, oye); ten, pon, sal are not.
      if (person == 1 && bare(c.form) == bare(cells[kPresentIndicative][2].form))
        return "the tú command is the él/ella/usted present: " +
               reason_for(page, kPresentIndicative, 2);
      if (person == 1) return "short tú command";
      return "the command is the present subjunctive: " +
             reason_for(page, kPresentSubjunctive, person);
    case kNegativeImperative:
      // The same person of the subjunctive is explained in turn: "no tengas" can end in "built on
      // the yo present tengo".
      return "no + the present subjunctive: " + reason_for(page, kPresentSubjunctive, person);
    default:
      // In the compound tenses the participle is what gets named, since haber is the same for
      // every verb.
      if (row >= kFirstCompound && row < kImperative)
        return "irregular past participle " + page.participle;
      break;
  }
  return "irregular " + std::string(tense_name(row).full);
}

}  // namespace

std::string reason_for(const VerbPage& page, int row, int person) {
  if (row < 0 || row >= kPageRows || person < 0 || person >= kPagePersons) return "";
  const PageCell& c = page.cells[row][person];
  switch (c.mark.kind) {
    case MarkKind::kNone:
      return "regular";
    case MarkKind::kSpelling:
      return "spelling change " + spelling_reason(c);
    case MarkKind::kStem:
      // The mark is the command's, but the persons are compared in the subjunctive row, which has
      // a yo.
      if (row == kNegativeImperative)
        return "no + the present subjunctive: " + stem_reason(page, kPresentSubjunctive, c);
      return stem_reason(page, row, c);
    case MarkKind::kIrregular: {
      // A stem of its own in every form, the gerund's and the imperfect's too (podrir: pudro,
      // pudría, pudriendo): the verb's, not the tense's.
      auto same = [&c](const Mark& m) {
        return m.kind == MarkKind::kIrregular && m.from == c.mark.from && m.to == c.mark.to;
      };
      if (same(page.gerund_mark) && same(page.cells[kImperfectIndicative][0].mark)) {
        // pudriendo gives pudr-. The participle is named as an exception only when it carries no
        // mark, as podrido beside podrir; a gerund without -iendo leaves the answer to
        // irregular_reason.
        const std::string stem = cut_end(page.gerund, "iendo");
        if (!stem.empty())
          return "stem " + stem + "- in every form but " + page.infinitive +
                 (page.participle_mark.kind == MarkKind::kNone ? " and " + page.participle : "");
      }
      return irregular_reason(page, row, person, c);
    }
  }
  return "";
}
