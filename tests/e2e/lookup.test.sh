#!/bin/bash
# The forgiving search in a real terminal: a verb typed without its accent is found in its own
# spelling, a form offers its verb under a key, and a word that finds nothing conjugates nothing.
. "$(dirname "$0")/lib.sh"

W=$TM_TMP/run
run_folder "$W"

# Menu choice 3 and a typed word, up to the answer of the selection screen.
ask_verb() {
  tm_wait_for "Please enter your selection:"
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  tm_type "$1"
  tm_keys Enter
}

tm_start "$W" ./dalvimo
ask_verb oir
tm_wait_for "VERB: oír"
tm_wait_for "Choose different verb? Y/N:"

# A conjugated form: not in the list, its verb offered under key 1, which takes it.
tm_type y
tm_wait_for "Enter verb to be conjugated:"
tm_type tengo
tm_keys Enter
tm_wait_for "This verb not in list"
tm_wait_for "Please check your spelling carefully."
tm_wait_for "1 tener"
tm_type 1
tm_wait_for "VERB: tener"
tm_wait_gone "This verb not in list"
tm_type n
tm_wait_for "*** CONJUGATION COMPLETE ***"
tm_keys Enter
tm_wait_for "PRESENT SUBJUNCTIVE"
tm_wait_for "tenga"
tm_keys Enter
tm_wait_for "Please enter your selection:"
tm_keys 6
tm_type y
[ "$(tm_wait_exit 20)" = 8 ] || fail "dalvimo did not end with 8"

# Capitals the code page lacks, typed at the screen and given on the command line, are kept.
tm_start "$W" ./dalvimo
ask_verb "REÍRSE"
tm_wait_for "VERB: reírse"
tm_stop
tm_start "$W" ./dalvimo " OÍR "
tm_wait_for "VERB: oír"
tm_wait_for "Choose different verb? Y/N:"
tm_stop
# A form on the command line: the not-found screen at once, with its suggestion.
tm_start "$W" ./dalvimo tengo
tm_wait_for "This verb not in list"
tm_wait_for "1 tener"
tm_stop

# Nothing selected, a word that finds nothing, N: no verb is built.
tm_start "$W" ./dalvimo
ask_verb xyzzy
tm_wait_for "This verb not in list"
tm_wait_for "Choose different verb? Y/N:"
tm_type N
tm_wait_for "You must first select a verb."
grep -qF "COMPLETE" <<<"$(tm_screen)" && fail "a verb was conjugated: $(tm_screen)"
tm_stop

echo PASS
