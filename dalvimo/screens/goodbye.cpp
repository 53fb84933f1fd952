#include "dalvimo/screens/goodbye.h"

#include <iterator>

#include "platform/console.h"

const ScreenOverlay kGoodbyeOverlays[] = {
    {38, 16, 7},  {47, 18, 8},  {39, 16, 9},  {40, 16, 11}, {48, 19, 12}, {41, 16, 13},
    {42, 16, 15}, {49, 18, 16}, {43, 16, 17}, {44, 16, 19}, {45, 16, 25},
};
const std::size_t kGoodbyeOverlayCount = std::size(kGoodbyeOverlays);

void say_goodbye() {
  load_screen_file("verbs2.cfg");
  draw_screen_file(kGoodbyeOverlays, kGoodbyeOverlayCount);
  con_pause_ms(kGoodbyePauseMs);
}
