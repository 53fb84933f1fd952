#include "dalvishow/launcher.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dalvimo/verbs/search.h"
#include "platform/console.h"
#include "platform/data_dir.h"

const ScreenOverlay kTitleOverlays[] = {
    {33, 22, 7},  {34, 22, 8},  {35, 22, 9},  {24, 28, 11}, {25, 28, 12}, {26, 28, 13},
    {30, 22, 15}, {31, 22, 16}, {32, 22, 17}, {36, 25, 19}, {37, 17, 25},
};
const std::size_t kTitleOverlayCount = std::size(kTitleOverlays);

void say_hello() {
  load_screen_file("verbs2.scr");
  draw_screen_file(kTitleOverlays, kTitleOverlayCount);
  con_pause_ms(kTitlePauseMs);
}

int dalvishow_main(int argc, char** argv, void (*start_console)()) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    std::printf(
        "dalvishow %s: shows the title screen (verbs2.scr in the current directory),\n"
        "then starts the conjugator ./dalvimo.exe; it takes no arguments.\n",
        DALVI_VERSION);
    return 0;
  }
  // In a folder without the verb files the conjugator could find no verb: say so instead.
  if (const std::string wrong = wrong_folder_message(); !wrong.empty()) {
    std::fprintf(stderr, "dalvishow: %s\n", wrong.c_str());
    return kLauncherWrongFolderStatus;
  }
  // Forms built from a set part old, part new would be wrong in ways nobody could see.
  if (const std::string mixed = mixed_set_message(); !mixed.empty()) {
    std::fprintf(stderr, "dalvishow: %s\n", mixed.c_str());
    return kLauncherWrongFolderStatus;
  }
  const std::vector<std::string> args = {"dalvimo.exe"};
  if (start_console) start_console();
  say_hello();
  // Returns only when the start failed: the terminal given back first, then the reason.
  con_hand_over_program("dalvimo.exe", args);
  con_restore();
  std::fprintf(stderr, "dalvishow: cannot start ./dalvimo.exe: %s\n", con_start_failure().c_str());
  return 1;
}
