#include "tools/dalvi/teacher.h"

#include <ostream>

#include "dalvimo/engine/data_files.h"
#include "platform/caching_disk.h"
#include "tools/dalvi/cards.h"
#include "tools/dalvi/read.h"
#include "tools/dalvi/sheet.h"
#include "tools/dalvi/teacher_args.h"

std::string teacher_help() {
  return "dalvi sheet VERB... -o FILE.pdf [--paper a4|letter]\n"
         "  writes one page a verb: the whole conjugation in two columns, the letters\n"
         "  that differ from the regular pattern in colour.\n"
         "dalvi worksheet -o FILE.pdf [--verbs LIST | --verbs-file FILE | --common N]\n"
         "                [--tense T,...] [--count N] [--seed N] [--title TEXT]\n"
         "                [--paper P]\n"
         "  writes N numbered blanks (default 20) chosen as the drill chooses, and the\n"
         "  answer key on the last page; the same seed gives the same sheet.\n"
         "The region and naming options of the page (--region, --voseo, --no-vosotros,\n"
         "--names) apply to sheets, worksheets and cards.\n"
         "dalvi cards [--tense T,...] [--verbs LIST | --verbs-file FILE | --common N]\n"
         "            [-o FILE]\n"
         "  writes a flashcard deck (front \"tener · preterite · nosotros\", back\n"
         "  \"tuvimos\"; tags: the verb, the tense, regular or irregular), one card a form\n"
         "  of the chosen verbs and tenses, as tab-separated UTF-8 text with the header\n"
         "  lines a flashcard program reads when it imports a text file.\n"
         "dalvi read [--format text|tsv] [--summary [--common N]] [--color[=WHEN]] [FILE]\n"
         "  marks every verb form of a Spanish text (standard input without FILE) with\n"
         "  its infinitive, tense and person; tsv: token, offset, infinitive, tense,\n"
         "  person, pronouns, what else the word is; --summary: the verbs, the tenses by\n"
         "  count, the irregular forms, the verbs outside the N most common (default\n"
         "  1000).\n";
}

int teacher_main(const std::vector<std::string>& args, const Environment& env, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  TeacherOptions o = parse_teacher_args(args, env.start_dir);
  if (!o.error.empty()) {
    err << "dalvi: " << o.error << "\nTry 'dalvi --help'.\n";
    return 2;
  }
  // The region and the names of the tenses as for the page: the option, else the settings file.
  const Settings settings = read_settings(env.config_path, err);
  o.naming = o.names.value_or(settings.names.value_or(TenseNames::kEnglish));
  if (!o.color_given && settings.color) o.color = *settings.color;  // dalvi read's colour
  o.persons =
      persons_of(o.region.value_or(settings.region.value_or(Region::kSpain)), o.voseo, o.vosotros);
  // The engine's data files are read once, however many verbs are built.
  CachingDisk cache([](const std::string& name) { return find_data_file(name) != nullptr; });
  int status = 0;
  switch (o.command) {
    case TeacherCommand::kCards:
      status = run_cards(o, out, err);
      break;
    case TeacherCommand::kSheet:
      status = run_sheet(o, out, err);
      break;
    case TeacherCommand::kWorksheet:
      status = run_worksheet(o, out, err);
      break;
    case TeacherCommand::kRead:
      status = run_read(o, env, in, out, err);
      break;
  }
  out.flush();
  return status;
}
