#!/bin/bash
# The tense viewer in a real terminal: select hablar, show the present indicative, print it, and
# leave the viewer with ESCAPE from a tense screen and then from the letter menu.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

work=$TM_TMP/run
run_folder "$work" 'hablar | speak, talk | reg 0000'
printed=$TM_TMP/printed.txt

# The text of pane row ROW from column COL (both from 1) for LEN characters (not bytes: the frame
# comes out of the pane as UTF-8).
cells() {
  local line
  line=$(tm_screen | sed -n "$2p")
  printf '%s' "${line:$(($1 - 1)):$3}"
}
expect_at() {
  local got
  got=$(cells "$1" "$2" "${#3}")
  [ "$got" = "$3" ] || { tm_screen >&2; fail "($1, $2): expected '$3', got '$got'"; }
}

tm_start "$work" env DALVIMO_PRINTER="$printed" ./dalvimo
select_verb hablar

tm_keys 4
tm_wait_for "or press ESCAPE to return to MENU"
expect_at 29 3 "CONJUGATED VERB TENSES"
expect_at 8 8 "A.  PRESENT INDICATIVE"
expect_at 42 19 "Q.  IMPERATIVE or COMMAND"

tm_keys A
tm_wait_for "Type P to print to printer.."
expect_at 20 6 "The PRESENT INDICATIVE is of the form:"
expect_at 22 10 "First Singular: hablo"
expect_at 21 11 "Second Singular: hablas"
expect_at 22 12 "Third Singular: habla"
expect_at 24 14 "First Plural: hablamos"
expect_at 23 15 "Second Plural: habláis"
expect_at 24 16 "Third Plural: hablan"

tm_keys P
tm_wait_for "completed tenses"
tm_wait_gone "Type P to print"
[ "$(wc -l <"$printed")" -eq 10 ] || fail "P printed $(wc -l <"$printed") lines, not 10"
head -n 3 "$printed" | cmp -s - <(printf 'VERB CONJUGATED: hablar\nVERB DEFINITION: speak, talk\nPRESENT INDICATIVE\n') ||
  fail "the printed header is wrong: $(head -n 3 "$printed")"

# ESCAPE on a tense screen goes back to the letter menu; a second one leaves the viewer.
tm_keys A
tm_wait_for "Type P to print to printer.."
tm_keys Escape
tm_wait_for "completed tenses"
tm_wait_gone "Type P to print"
tm_running || fail "the program ended"
tm_keys Escape
tm_wait_for "Please enter your selection:"
tm_wait_gone "CONJUGATED VERB TENSES"
[ "$(wc -l <"$printed")" -eq 10 ] || fail "ESCAPE printed something"

tm_keys 6
tm_wait_for "Do you really want to EXIT: Y/N ?"
tm_keys y
status=$(tm_wait_exit 20)
[ "$status" = 8 ] || fail "exit status $status, not 8"
tm_stty_check
echo "ok"
