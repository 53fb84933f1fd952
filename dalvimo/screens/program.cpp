#include "dalvimo/screens/program.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dalvimo/engine/printout.h"
#include "dalvimo/screens/browse.h"
#include "dalvimo/screens/builder.h"
#include "dalvimo/screens/goodbye.h"
#include "dalvimo/screens/menu.h"
#include "dalvimo/screens/select.h"
#include "dalvimo/screens/toolkit.h"
#include "dalvimo/screens/viewer.h"
#include "dalvimo/verbs/search.h"
#include "dalvimo/verbs/text.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/data_dir.h"
#include "platform/standard_output.h"

namespace {

const char kUsage[] =
    "Usage: dalvimo [INFINITIVE]\n"
    "A Spanish verb conjugator for the terminal: it finds a verb in its verb files,\n"
    "shows its meaning, participles and class, builds its seventeen tenses and shows\n"
    "or prints them.\n"
    "\n"
    "  INFINITIVE          a Spanish infinitive (at most 24 characters) to look up\n"
    "                      and conjugate at once, before the menu comes up\n"
    "  --help, --version   print this text and exit\n"
    "\n"
    "Keys at the menu: 1 previews, usage file, rules and dictionaries (starts\n"
    "auxil.exe), 2 browse the verb lists, 3 select a verb and conjugate it, 4 show a\n"
    "tense on the screen, 5 print the whole conjugation, 6 exit (answer Y or N). A\n"
    "verb is typed and ended with Enter; the tense viewer takes the letters A to Q.\n"
    "\n"
    "The verb, ending and screen data files are read from the current directory.\n"
    "DALVIMO_PRINTER: where printed text goes: a file path (appended to) or\n"
    "|command; default dalvimo-print.txt in the current directory\n"
    "DALVIMO_PRINTER_CHARSET: the character set of printed text; default the\n"
    "locale's (UTF-8 where it names only ASCII); cp437 keeps code page 437 for a\n"
    "printer that wants it\n";

// The verb as the program's code-page-437 text, blanks trimmed. The command line of a UTF-8
// terminal spells "reír" in two bytes for the "í", and "REÍRSE" with a capital the code page
// lacks (taken as its small letter); anything that is not UTF-8 is taken byte for byte.
std::string command_line_verb(const char* arg) {
  std::string verb;
  if (!typed_utf8_to_cp437(arg, verb)) verb = arg;
  return std::string(trim_blanks(verb));
}

void invalid_key() {
  con_bell();
  con_textcolor(kMenuWindow.text);
  con_background(kMenuWindow.body);
  put_at(23, 19, "Enter a number from 1 to 6 please.");
}

// Asks "Do you really want to EXIT: Y/N ?" until Y or N; Y ends the program with status 8.
void confirm_exit() {
  // White on the menu screen's cyan, below the window; a refusal wipes the question.
  constexpr YesNoQuestion kExit = {true, 22, 24, "Do you really want to EXIT: Y/N ?", false, 35, 30,
                                   24,   -1, -1};
  con_textcolor(kWhite);
  con_background(kMenuWindow.screen);
  if (!ask_yes_no(kExit)) {
    menu_one();
    return;
  }
  say_goodbye();
  con_restore();
  // The console is back in its start-up mode: clear in its default colours.
  con_textcolor(kLightGrey);
  con_background(kBlack);
  con_clear();
  con_exit(kExitStatus);
}

}  // namespace

int dalvimo_main(int argc, char** argv, void (*start_console)(), engine_state* session) {
  char string[kMaxVerbChars + 1] = {};
  const std::vector<std::string> args = {"auxil.exe", "auxil.exe", "two"};

  const bool have_verb = argc > 1;
  if (have_verb) {
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0) {
      std::printf("dalvimo %s\n%s", DALVI_VERSION, kUsage);
      return 0;
    }
    const std::string verb = command_line_verb(argv[1]);
    if (verb.size() > kMaxVerbChars) {
      std::fprintf(stderr, "dalvimo: the verb \"%s\" is longer than %zu characters\n",
                   quoted_input(argv[1]).c_str(), kMaxVerbChars);
      return kBadArgumentStatus;
    }
    field_copy(string, verb.c_str());
  }

  // Started in a folder without the verb files, every search would fail: say so instead.
  if (const std::string wrong = wrong_folder_message(); !wrong.empty()) {
    std::fprintf(stderr, "dalvimo: %s\n", wrong.c_str());
    return kWrongFolderStatus;
  }
  // Forms built from a set part old, part new would be wrong in ways nobody could see.
  if (const std::string mixed = mixed_set_message(); !mixed.empty()) {
    std::fprintf(stderr, "dalvimo: %s\n", mixed.c_str());
    return kWrongFolderStatus;
  }

  // The verb the learner selected and its tables, kept from screen to screen for the whole run.
  engine_state own;
  engine_state& st = session ? *session : own;

  if (start_console) start_console();
  if (!have_verb) menu_one();

  bool first_pass = true;
  for (;;) {
    // The command-line verb is selected at once, before the menu is ever drawn.
    const int ch = (first_pass && have_verb) ? 'a' : con_getche();
    first_pass = false;
    switch (ch) {
      case '1':
        // Returns only when the start failed: then the next key is read, nothing redrawn.
        con_replace_program("auxil.exe", args);
        break;
      case '2':
        browse_list();
        menu_one();
        break;
      case '3':
        load_verb(st.conjugate, 2, "");
        build_tenses(st);
        menu_one();
        break;
      case '4':
        print_to_screen(st);
        menu_one();
        break;
      case '5':
        print_printer(st, kWholeConjugation);
        menu_one();
        break;
      case '6':
        confirm_exit();
        break;
      case 'a':
        load_verb(st.conjugate, 3, string);
        string[0] = '\0';
        build_tenses(st);
        menu_one();
        break;
      default:
        invalid_key();
    }
  }
}
