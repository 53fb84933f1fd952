#!/bin/bash
# The verb list browser in a real terminal: a refused key, two pages of a file of twenty verbs,
# the Y/N question, and only Enter returning to the menu.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

work=$TM_TMP/run
verbs=()
for v in hablar habitar hacinar halar hallar hartar heredar hermanar hidratar hilar hilvanar \
  hinchar hojear honrar hornear hospedar humear humillar hurtar husmear; do
  verbs+=("$v | meaning of $v | reg 0000")
done
run_folder "$work" "${verbs[@]}"
[ "$(stat -c %s "$work/verbs-h.dta")" = $((20 * 256)) ] || fail "verbs-h.dta does not hold 20 records"

row() { tm_screen | sed -n "$1p"; }
# Row ROW shows record NUMBER, VERB, in columns 6 to 71 (characters, not bytes: the frame comes
# out of the pane as UTF-8).
expect_line() {
  local want line
  want=$(printf '%4ld %-20s %-40s' "$2" "$3" "meaning of $3")
  line=$(row "$1")
  [ "${line:5:66}" = "$want" ] || { tm_screen >&2; fail "row $1: expected '$want'"; }
}

tm_start "$work" ./dalvimo
tm_wait_for "Please enter your selection:"
tm_keys 2
tm_wait_for "Type the letter of the database"
tm_wait_for "W: VERBS-LL.DTA"
tm_keys A
tm_wait_for "Enter a letter"
tm_keys h
tm_wait_for "List more verbs, Y/N ?"
expect_line 5 1 habitar
expect_line 6 2 hablar
expect_line 11 7 heredar
expect_line 20 16 hospedar
tm_keys x
tm_wait_for "Enter Y or N please."
tm_keys Y
tm_wait_for "Press ENTER to return to MENU....."
tm_wait_gone "Enter Y or N please."
expect_line 5 17 humear
expect_line 8 20 husmear
row 9 | grep -q '[a-z]' && fail "a ninth line on the last page"
row 22 | grep -q "List more" && fail "the question was asked after the last record"

# Only Enter returns.
tm_keys a Escape Space
sleep 0.3
tm_screen | grep -qF "Press ENTER to return to MENU....." || fail "a key other than Enter returned"
tm_keys Enter
tm_wait_for "Please enter your selection:"
tm_wait_gone "VERB LISTING"

tm_keys 6
tm_wait_for "Do you really want to EXIT: Y/N ?"
tm_keys y
status=$(tm_wait_exit 20)
[ "$status" = 8 ] || fail "exit status $status, not 8"
echo "ok"
