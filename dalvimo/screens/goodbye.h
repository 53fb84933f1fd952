// The goodbye screen shown after the learner confirms the exit.
#pragma once

#include <cstddef>

#include "dalvimo/screens/screenfile.h"

// The lines of "verbs2.cfg" written over its picture, in drawing order.
extern const ScreenOverlay kGoodbyeOverlays[];
extern const std::size_t kGoodbyeOverlayCount;

// Loads "verbs2.cfg", draws it with its overlays and holds it for the goodbye pause.
void say_goodbye();
