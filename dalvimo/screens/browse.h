// The verb list browser: a letter picks one of the 25 verb files, which is listed sixteen records
// to a page, each line the record's number, its verb and its English meaning.
#pragma once

// Returns after the learner pressed Enter at "Press ENTER to return to MENU.....", with the screen
// cleared. Changes nothing that outlives the call.
void browse_list();
