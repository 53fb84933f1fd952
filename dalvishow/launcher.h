// The title-screen launcher: shows the title, pauses, and starts the conjugator in its place.
#pragma once

#include <cstddef>

#include "dalvimo/screens/screenfile.h"

// The lines of "verbs2.scr" written over its picture, in drawing order.
extern const ScreenOverlay kTitleOverlays[];
extern const std::size_t kTitleOverlayCount;

// Loads "verbs2.scr", draws it with its overlays and holds it for the title pause.
void say_hello();

// "--help" and "--version" print a usage line and return 0. Otherwise `start_console` (if any)
// sets up the console, the title is shown and "dalvimo.exe" replaces this program; if it cannot
// be started, the console is restored and 1 is returned, with no message.
int dalvishow_main(int argc, char** argv, void (*start_console)() = nullptr);
