// dalvi's page of a verb over the shipped database: the classes in words, which forms are marked
// irregular (against the regular pattern the engine builds), the negative commands, and how many
// tenses stand side by side at a width.
#include <gtest/gtest.h>

#include <filesystem>

#include "dalvimo/engine/tables.h"
#include "platform/cp437.h"
#include "tests/support/memory_disk.h"
#include "tests/support/test_support.h"
#include "tools/dalvi/layout.h"
#include "tools/dalvi/page.h"
#include "tools/dalvi/reasons.h"
#include "tools/dalvi/words.h"

namespace {

namespace fs = std::filesystem;

// The text as it shows on a terminal: without its SGR sequences.
std::string as_shown(const std::string& text) {
  std::string seen;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\x1b')
      i = text.find('m', i);
    else
      seen += text[i];
  return seen;
}

class DalviPage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::directory_entry& e : fs::directory_iterator(DALVI_RUN_DIR))
      if (e.path().extension() == ".dta")
        disk_.files[e.path().filename().string()] = slurp(e.path().string());
  }
  VerbPage page(const char* verb) {
    RECORD r;
    std::string cp;
    EXPECT_TRUE(utf8_to_cp437(verb, cp) && record_of(cp, r)) << verb;
    VerbPage p;
    EXPECT_TRUE(build_page(r, p)) << verb;
    return p;
  }
  MemoryDisk disk_;
};

TEST_F(DalviPage, ClassesInWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"hablar", "regular"},
      {"acostarse", "reflexive; stem change o>ue"},
      {"sentir", "stem change e>ie, e>i"},
      {"buscar", "spelling change c>qu"},
      {"coger", "spelling change g>j"},
      {"conocer", "inceptive c>zc"},
      {"conducir", "inceptive c>zc; strong preterite c>j"},
      {"almorzar", "stem change o>ue; spelling change z>c"},
      {"corregir", "stem change e>i; spelling change g>j"},
      {"enviar", "written accent i>í"},
      {"construir", "-y- added (construyo)"},
      {"rehuir", "-y- added (rehúyo); written accent u>ú"},
      {"oír", "-ig- in the yo present (oigo); spelling change i>y"},
      {"asir", "-g- in the yo present (asgo)"},
      {"jugar", "stem change u>ue; spelling change g>gu"},
      {"adquirir", "stem change i>ie"},
      {"quebrar", "stem change e>ie"},
      {"teñir", "stem change e>i; no unstressed i after ll or ñ"},
      {"bullir", "no unstressed i after ll or ñ"},
      {"granizar", "spelling change z>c; defective: third person singular only"},
      {"garuar", "written accent u>ú; defective: third person singular only"},
      {"tronar", "stem change o>ue; defective: third person singular only"},
      // A reflexive verb's code of its own says the same as its plain verb's.
      {"acercarse", "reflexive; spelling change c>qu"},
      {"fiarse", "reflexive; written accent i>í"},
      {"caerse", "reflexive; -ig- in the yo present (caigo); spelling change i>y"},
      {"creerse", "reflexive; spelling change i>y"},
      {"tener", "irregular"},
      {"haber", "auxiliary; irregular"},
      {"abolir", "defective: only the forms whose ending begins with i"},
      {"concernir", "stem change e>ie; defective: third persons only"},
      {"antojarse", "reflexive; regular; third persons, with an indirect object (se me antoja)"},
      // A participle of its own is said where nothing else says irregular: the page marks it.
      {"abrir", "irregular past participle abierto"},
      {"abrirse", "reflexive; irregular past participle abierto"},
      {"volver", "stem change o>ue; irregular past participle vuelto"},
      {"proveer", "spelling change i>y; irregular past participle provisto"},
      {"imprimir", "irregular past participle impreso"},  // beside imprimido
      {"poner", "irregular"},
      {"podrir", "irregular stem pudr- in every form but podrir and podrido"},
      {"enraizar", "written accent i>í; spelling change z>c"},  // as enviar's, marked as such
      {"europeizarse", "reflexive; written accent i>í; spelling change z>c"},
  };
  for (const auto& [verb, words] : cases) EXPECT_EQ(page(verb).classes, words) << verb;
}

TEST_F(DalviPage, IrregularFormsDifferFromTheRegularPattern) {
  // A regular verb has no mark at all.
  const VerbPage hablar = page("hablar");
  for (const auto& row : hablar.cells)
    for (const PageCell& c : row) EXPECT_FALSE(c.irregular) << c.form;
  // A spelling change marks exactly the cells it changes: busqué, busque ..., not buscó.
  const VerbPage buscar = page("buscar");
  EXPECT_TRUE(buscar.cells[kPreterite][0].irregular);
  EXPECT_FALSE(buscar.cells[kPreterite][2].irregular);
  EXPECT_TRUE(buscar.cells[kNegativeImperative][1].irregular);
  EXPECT_EQ(buscar.cells[kNegativeImperative][1].form, "no busques");
  // A reflexive verb is compared with the regular reflexive: acostaos is regular, acuéstate not.
  const VerbPage acostarse = page("acostarse");
  EXPECT_EQ(acostarse.cells[kImperative][4].form, "acostaos");
  EXPECT_FALSE(acostarse.cells[kImperative][4].irregular);
  EXPECT_EQ(acostarse.cells[kImperative][1].form, "acuéstate");
  EXPECT_TRUE(acostarse.cells[kImperative][1].irregular);
  EXPECT_EQ(acostarse.cells[kNegativeImperative][1].form, "no te acuestes");
  EXPECT_EQ(page("irse").cells[kNegativeImperative][4].form, "no os vayáis");
  // A participle of its own marks every compound form.
  EXPECT_TRUE(page("abrir").cells[kFirstCompound][0].irregular);
  // Forms a defective verb lacks are empty, never marked, and have no negative either.
  const VerbPage abolir = page("abolir");
  EXPECT_EQ(abolir.cells[kPresentIndicative][0].form, "");
  EXPECT_FALSE(abolir.cells[kPresentIndicative][0].irregular);
  EXPECT_EQ(abolir.cells[kImperative][4].form, "abolid");
  EXPECT_EQ(abolir.cells[kNegativeImperative][4].form, "");
  EXPECT_EQ(page("llover").cells[kNegativeImperative][2].form, "que no llueva");
}

TEST_F(DalviPage, MarksShowTheLettersThatChangeAndTheirKind) {
  // The form with its marked letters ({} spelling change, () stem change, [] irregular).
  struct Case {
    const char* verb;
    int row, person;
    const char* marked;
  };
  const Case cases[] = {
      {"tener", kPresentIndicative, 0, "ten[g]o"},
      {"tener", kPresentIndicative, 1, "t(ie)nes"},
      {"tener", kPreterite, 3, "t[uv]imos"},
      {"tener", kImperative, 1, "[ten]"},
      {"venir", kPreterite, 1, "v[i]niste"},  // a strong preterite is irregular throughout
      {"pensar", kPresentIndicative, 0, "p(ie)nso"},
      {"pensar", kPresentIndicative, 3, "pensamos"},
      {"dormir", kPresentIndicative, 0, "d(ue)rmo"},
      {"dormir", kPreterite, 2, "d(u)rmió"},
      {"jugar", kPresentIndicative, 0, "j(ue)go"},
      {"almorzar", kPresentSubjunctive, 0, "alm(uerc)e"},  // stem and spelling: the stronger
      {"oler", kPresentIndicative, 0, "(hue)lo"},
      {"acostarse", kImperative, 1, "ac(ué)state"},
      {"acostarse", kPresentIndicative, 0, "me ac(ue)sto"},
      {"buscar", kPreterite, 0, "bus{qu}é"},
      {"buscar", kNegativeImperative, 1, "no bus{qu}es"},
      {"fingir", kPresentIndicative, 0, "fin{j}o"},
      {"pagar", kPreterite, 0, "pag{u}é"},
      {"distinguir", kPresentIndicative, 0, "distin{g}o"},
      {"vencer", kPresentIndicative, 0, "ven{z}o"},
      {"averiguar", kPreterite, 0, "averig{ü}é"},
      {"creer", kPreterite, 2, "cre{y}ó"},
      {"enviar", kPresentIndicative, 0, "env{í}o"},
      {"conocer", kPresentIndicative, 0, "cono[z]co"},
      {"ir", kPresentSubjunctive, 4, "[vay]áis"},
      {"abrir", kFirstCompound, 0, "he ab[iert]o"},
      {"hablar", kPreterite, 0, "hablé"},
      {"ceñir", kPresentIndicative, 0, "c(i)ño"},     // e>i whatever the class is called
      {"llover", kImperative, 2, "que ll(ue)va"},     // the "que" of a third-person command
      {"jugar", kPresentSubjunctive, 0, "j(uegu)e"},  // the whole diphthong, at its place
      {"querer", kPresentSubjunctive, 0, "qu(ie)ra"},
      // Only a vowel of the stem changes: the y of the ending is irregular (huyes, oyes).
      {"construir", kPresentIndicative, 1, "constru[y]es"},
      {"construir", kImperative, 1, "constru[y]e"},
      {"oír", kPresentIndicative, 5, "o[y]en"},
      {"rehuir", kPresentIndicative, 1, "rehú[y]es"},
      {"salir", kImperative, 1, "[sal]"},
      // A vowel lost before the r of a future stem, and a short command with its pronoun.
      {"caber", kFuture, 0, "cab[r]é"},
      {"hacer", kConditional, 3, "ha[r]íamos"},
      {"decir", kFuture, 0, "[diré]"},
      {"haber", kPresentIndicative, 1, "[has]"},
      {"ponerse", kImperative, 1, "[pon]te"},
  };
  for (const Case& c : cases) {
    const VerbPage p = page(c.verb);
    const PageCell& cell = p.cells[c.row][c.person];
    EXPECT_EQ(marked_form(cell.form, cell.mark, false), c.marked) << c.verb;
  }
  // The participles of the header are marked the same way.
  // The y between vowels is a spelling change (yendo as leyendo); the i dropped after ll and ñ is
  // not marked, as in bulló and tañera.
  const std::pair<const char*, const char*> header[] = {
      {"venir", "v(i)niendo"}, {"poder", "p(u)diendo"},  {"dormir", "d(u)rmiendo"},
      {"leer", "le{y}endo"},   {"oír", "o{y}endo"},      {"huir", "hu{y}endo"},
      {"ir", "{y}endo"},       {"reír", "r(i)endo"},     {"bullir", "bullendo"},
      {"tañer", "tañendo"},    {"caerse", "ca{y}éndose"}};
  for (const auto& [verb, marked] : header) {
    const VerbPage p = page(verb);
    EXPECT_EQ(marked_form(p.gerund, p.gerund_mark, false), marked) << verb;
  }
  for (const auto& [verb, marked] :
       {std::pair{"volver", "v[uelt]o"}, {"satisfacer", "satisf[ech]o"}}) {
    const VerbPage p = page(verb);
    EXPECT_EQ(marked_form(p.participle, p.participle_mark, false), marked);
    EXPECT_EQ(p.participle_mark.kind, MarkKind::kIrregular);
  }
  // In colour, each kind has its own.
  const PageCell tuve = page("tener").cells[kPreterite][0];
  EXPECT_EQ(marked_form(tuve.form, tuve.mark, true), "t\x1b[1;31muve\x1b[0m");
  const PageCell pienso = page("pensar").cells[kPresentIndicative][0];
  EXPECT_EQ(marked_form(pienso.form, pienso.mark, true), "p\x1b[1;35mie\x1b[0mnso");
}

// The header's meaning reads as English: a label before the "to", a modal without it.
TEST_F(DalviPage, HeaderReadsTheMeaningWithTo) {
  const auto header = [&](const char* verb) {
    const std::string text = layout_page(page(verb), LayoutOptions{});
    return text.substr(0, text.find('\n'));
  };
  EXPECT_EQ(header("hablar"), "hablar  to speak, talk");
  EXPECT_EQ(header("currar"), "currar  (colloq.) to work, graft");
  EXPECT_EQ(header("poder"), "poder  can, be able to; may");
}

TEST_F(DalviPage, ReasonsComeFromTheClassAndTheTense) {
  struct Case {
    const char* verb;
    int row, person;
    const char* reason;
  };
  const Case cases[] = {
      {"contar", kPresentIndicative, 0, "stem change o>ue, but not in nosotros and vosotros"},
      {"pedir", kPreterite, 2, "stem change e>i, only in él/ella/usted and ellos/ellas/ustedes"},
      {"sentir", kPresentSubjunctive, 3, "stem change e>i, only in nosotros and vosotros"},
      {"tener", kPreterite, 0, "preterite stem tuv-"},
      {"tener", kImperfectSubjunctiveRa, 3, "built on the preterite tuvieron (drop -ron)"},
      {"tener", kFuture, 4, "future stem tendr- (not the infinitive)"},
      {"tener", kPresentIndicative, 0, "irregular yo form: -g- added"},
      {"tener", kPresentSubjunctive, 1, "built on the yo present tengo"},
      {"tener", kImperative, 1, "short tú command"},
      {"buscar", kPreterite, 0, "spelling change c>qu before e, to keep the sound"},
      {"pagar", kPresentSubjunctive, 0, "spelling change g>gu before e, to keep the sound of g"},
      {"coger", kPresentIndicative, 0, "spelling change g>j before o, to keep the sound"},
      {"enviar", kPresentIndicative, 0, "spelling change written accent: the í is stressed"},
      {"leer", kPreterite, 5, "spelling change i>y between vowels"},
      {"abrir", kFirstCompound, 0, "irregular past participle abierto"},
      {"hablar", kPresentIndicative, 0, "regular"},
      {"construir", kPresentIndicative, 0, "-y- added, but not in nosotros and vosotros"},
      {"oír", kPresentIndicative, 1,
       "-y- added, only in tú, él/ella/usted and ellos/ellas/ustedes"},
      {"oír", kPresentIndicative, 0, "irregular yo form: -ig- added"},
      {"construir", kImperative, 1,
       "the tú command is the él/ella/usted present: -y- added, but not in nosotros and vosotros"},
      {"pensar", kImperative, 1, "stem change e>ie, but not in nosotros and vosotros"},
      {"caber", kConditional, 0, "conditional stem cabr- (not the infinitive)"},
      // vos's command of ir is andar's, not built on the present subjunctive (vayas)
      {"ir", kImperative, kVos, "vos takes the command of andar: andá"},
      {"irse", kImperative, kVos, "vos takes the command of andar: andate"},
      // podrir: every form on pudr-, which no tense's own rule explains.
      {"podrir", kPreterite, 3, "stem pudr- in every form but podrir and podrido"},
      {"podrir", kPresentIndicative, 0, "stem pudr- in every form but podrir and podrido"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reason_for(page(c.verb), c.row, c.person), c.reason) << c.verb;
}

TEST_F(DalviPage, TensesSideBySideAsTheWidthHolds) {
  const VerbPage hablar = page("hablar");
  // The first title line of the simple tenses: how many share it.
  auto titles_at = [&](int width) {
    LayoutOptions o;
    o.width = width;
    const std::string text = layout_page(hablar, o);
    const std::size_t at = text.find('\n', text.find("INDICATIVE")) + 1;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    int n = 0;
    for (const char* t : {"present", "imperfect", "preterite", "future", "conditional"})
      n += line.find(std::string("  ") + t) != std::string::npos;
    return n;
  };
  EXPECT_EQ(titles_at(40), 2);
  EXPECT_EQ(titles_at(80), 4);
  EXPECT_EQ(titles_at(160), 5);
  // A reflexive verb has its pronouns in the label column, and the commands keep theirs.
  const std::string acostarse = layout_page(page("acostarse"), LayoutOptions{});
  EXPECT_NE(acostarse.find("\nyo me         ac(ue)sto"), std::string::npos);
  EXPECT_NE(acostarse.find("\ntú        ac(ué)state       no te ac(ue)stes"), std::string::npos);
  // --short: the compound tenses as one line.
  LayoutOptions brief;
  brief.short_page = true;
  const std::string text = layout_page(hablar, brief);
  EXPECT_NE(text.find("\ncompound tenses: haber + hablado (he hablado, había hablado"),
            std::string::npos);
  EXPECT_EQ(text.find("pluperfect"), std::string::npos);
  // Colour marks irregular forms with SGR sequences and drops the star.
  LayoutOptions colour;
  colour.color = true;
  const std::string tener = layout_page(page("tener"), colour);
  EXPECT_NE(tener.find("t\x1b[1;31muve\x1b[0m"), std::string::npos);
  EXPECT_EQ(tener.find("t[uve]"), std::string::npos);
  // The colour takes no column: the forms stand under their titles.
  const std::string seen = as_shown(tener);
  const std::size_t titles = seen.rfind('\n', seen.find("  imperfect ")) + 1;
  const std::size_t tu = seen.find("\ntú ", titles) + 1;
  auto column = [&](std::size_t line, const char* word) {
    return display_width(seen.substr(line, seen.find(word, line) - line));
  };
  EXPECT_EQ(column(titles, "imperfect"), column(tu, "tenías"));
  EXPECT_EQ(column(titles, "preterite"), column(tu, "tuviste"));
}

// Forms too long for four even columns at 80 (comercializaríamos, 18 letters) still keep the
// header and the simple tenses on the first screen of an 80x25 terminal: each column as wide as
// its own tense, one blank apart, the forms under their titles.
TEST_F(DalviPage, LongFormsKeepTheSimpleTensesOnTheFirstScreen) {
  // The verb, in colour or not (without it the brackets of the marks take columns too), and
  // which word of its yo line (the label's words counted) stands under the subjunctive's present.
  const struct {
    const char* verb;
    bool colour;
    int under_present;
  } cases[] = {{"comercializar", true, 2},
               {"desaprovechar", true, 2},
               {"reconstruir", false, 2},
               {"desatornillar", false, 2},
               {"arrepentirse", false, 3}};
  for (const auto& [verb, colour, under_present] : cases) {
    LayoutOptions o;
    o.color = colour;
    o.rows = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::string seen = as_shown(layout_page(page(verb), o));
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < seen.size(); at = end + 1) {
      end = seen.find('\n', at);
      lines.push_back(seen.substr(at, end - at));
      EXPECT_LE(display_width(lines.back()), 80) << verb << ": " << lines.back();
    }
    EXPECT_LE(lines.size(), 24u) << verb << (colour ? " in colour" : "") << ":\n" << seen;
    // The forms stand under their titles, though the columns differ in width.
    const auto titles = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("  conditional") != std::string::npos;
    });
    ASSERT_TRUE(titles + 1 < lines.end()) << verb << ":\n" << seen;
    const std::string& yo = titles[1];
    std::size_t word = yo.find_first_not_of(' ');
    for (int i = 0; i < under_present; ++i) word = yo.find_first_not_of(' ', yo.find(' ', word));
    EXPECT_EQ(display_width(titles->substr(0, titles->find("present"))),
              display_width(yo.substr(0, word)))
        << verb << ":\n"
        << *titles << "\n"
        << yo;
  }
}

// The header's lines fit 80 columns too: two participles, or all three kinds in the legend
// without colour, take a line more rather than a wider one.
TEST_F(DalviPage, HeaderLinesFitEightyColumns) {
  for (const char* verb : {"circunscribirse", "sobreimprimir", "desproveer", "freír", "morir"})
    for (const bool colour : {false, true}) {
      LayoutOptions o;
      o.color = colour;
      const std::string seen = as_shown(layout_page(page(verb), o));
      for (std::size_t at = 0, end; at < seen.size(); at = end + 1) {
        end = seen.find('\n', at);
        const std::string line = seen.substr(at, end - at);
        EXPECT_LE(display_width(line), 80) << verb << (colour ? " in colour: " : ": ") << line;
      }
      // Nothing is lost on the way: both participles, every kind named.
      EXPECT_NE(seen.find("past participle"), std::string::npos) << verb;
    }
}

}  // namespace
