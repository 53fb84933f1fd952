// dalvi cards: a deck for a flashcard program, one card a form chosen as the drill chooses
// (verbs, tenses; every person), in the plain-text import format such programs read: UTF-8,
// tab-separated, header lines naming the separator, HTML off and the tags column.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/dalvi/selection.h"
#include "tools/dalvi/teacher_args.h"

// The deck's text: the header lines, then "front<TAB>back<TAB>tags" a card.
std::string deck_text(const std::vector<AskedCell>& cells, TenseNames names);

int run_cards(const TeacherOptions& o, std::ostream& out, std::ostream& err);
