// The title-screen launcher: shows the title, pauses, and starts the conjugator in its place.
#pragma once

#include <cstddef>

#include "dalvimo/screens/screenfile.h"

// The lines of "verbs2.scr" written over its picture, in drawing order.
extern const ScreenOverlay kTitleOverlays[];
extern const std::size_t kTitleOverlayCount;

// Loads "verbs2.scr", draws it with its overlays and holds it for the title pause.
void say_hello();

// Exit status when no verb file opens (started in the wrong folder), before the console starts.
inline constexpr int kLauncherWrongFolderStatus = 2;

// "--help" and "--version" print a usage line and return 0. A folder where no verb file opens is
// named on stderr, with kLauncherWrongFolderStatus. Otherwise `start_console` (if any) sets up
// the console, the title is shown and "dalvimo.exe" replaces this program; if it cannot be
// started, the console is restored, the reason written on stderr and 1 returned.
int dalvishow_main(int argc, char** argv, void (*start_console)() = nullptr);
