#!/bin/bash
# Printing through DALVIMO_PRINTER: one tense, then the whole conjugation appended to the same
# file; a second run appends again; a printer command; a failing printer reported after exit.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

work=$TM_TMP/run
run_folder "$work" 'hablar | speak, talk | reg 0000'

# Prints the whole conjugation (menu 5) and leaves the program; echoes its exit status.
print_all_and_leave() {
  tm_keys 5
  tm_wait_for "Please enter your selection:"
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?"
  tm_keys y
  tm_wait_exit 20
}
lines() { wc -l <"$1" | tr -d ' '; }

# 1. One tense from the viewer, then the whole conjugation, into a file that already holds text.
printed=$TM_TMP/printed.txt
printf 'printed long ago\n' >"$printed"
tm_start "$work" env DALVIMO_PRINTER="$printed" ./dalvimo
select_verb hablar
tm_keys 4
tm_wait_for "or press ESCAPE to return to MENU"
tm_keys F
tm_wait_for "Type P to print to printer.."
tm_keys p
tm_wait_for "completed tenses"
# Present subjunctive of hablar; "é" in UTF-8, since the locale (C) names no other character set.
printf 'printed long ago\nVERB CONJUGATED: hablar\nVERB DEFINITION: speak, talk\nPRESENT SUBJUNCTIVE\nFirst person singular:  hable\nSecond person singular: hables\nThird person singular:  hable\nFirst person plural:    hablemos\nSecond person plural:   habl\xc3\xa9is\nThird person plural:    hablen\n\n' >"$TM_TMP/one-tense.txt"
cmp "$printed" "$TM_TMP/one-tense.txt" || fail "the printed tense is not byte for byte as expected"
tm_keys Escape
tm_wait_for "Please enter your selection:"
status=$(print_all_and_leave)
[ "$status" = 8 ] || fail "exit status $status, not 8"
tm_stty_check
[ "$(lines "$printed")" = 132 ] || fail "expected 1 + 10 + 121 lines, got $(lines "$printed")"
head -c "$(stat -c %s "$TM_TMP/one-tense.txt")" "$printed" | cmp -s - "$TM_TMP/one-tense.txt" ||
  fail "the whole conjugation did not append after the tense"
sed -n 12p "$printed" | grep -qx 'VERB CONJUGATED: hablar' || fail "line 12: $(sed -n 12p "$printed")"
sed -n 14p "$printed" | grep -qx 'PRESENT INDICATIVE' || fail "line 14: $(sed -n 14p "$printed")"
sed -n 126p "$printed" | grep -qx 'IMPERATIVE or COMMAND' || fail "line 126: $(sed -n 126p "$printed")"
tail -n 1 "$printed" | grep -qx 'Third person plural:    hablen' ||
  fail "last line: $(tail -n 1 "$printed")"
grep -q $'\r\|\f' "$printed" && fail "a carriage return or form feed was printed"
tm_screen | grep -q "printing failed" && fail "a working printer was reported as failed"

# 2. A second run appends and loses nothing.
cp "$printed" "$TM_TMP/after-first-run.txt"
tm_start "$work" env DALVIMO_PRINTER="$printed" ./dalvimo hablar
keep_verb
status=$(print_all_and_leave)
[ "$status" = 8 ] || fail "exit status $status, not 8"
[ "$(lines "$printed")" = 253 ] || fail "expected 132 + 121 lines, got $(lines "$printed")"
head -n 132 "$printed" | cmp -s - "$TM_TMP/after-first-run.txt" || fail "the second run changed earlier text"

# 3. A printer command receives the text on its standard input.
piped=$TM_TMP/piped.txt
tm_start "$work" env DALVIMO_PRINTER="|cat > '$piped'" ./dalvimo
select_verb hablar
status=$(print_all_and_leave)
[ "$status" = 8 ] || fail "exit status $status, not 8"
[ "$(lines "$piped")" = 121 ] || fail "the command received $(lines "$piped") lines, not 121"
tail -n 121 "$printed" | cmp -s - "$piped" || fail "the command received other text than the file"

# 4. DALVIMO_PRINTER_CHARSET=cp437 keeps the code page of the program for a printer that wants it.
cp437=$TM_TMP/cp437.txt
tm_start "$work" env DALVIMO_PRINTER="$cp437" DALVIMO_PRINTER_CHARSET=cp437 ./dalvimo
select_verb hablar
status=$(print_all_and_leave)
[ "$status" = 8 ] || fail "exit status $status, not 8"
grep -q $'^Second person plural:   habl\x82is$' "$cp437" || fail "no code-page-437 byte for é"
tail -n 121 "$printed" | iconv -f utf-8 -t cp437 | cmp -s - "$cp437" ||
  fail "the code-page-437 printout is not the UTF-8 one in another character set"

# 5. A printer that fails: the program goes on, ends with 8, and says so after the terminal is back.
tm_start "$work" env DALVIMO_PRINTER=/dev/full ./dalvimo
select_verb hablar
status=$(print_all_and_leave)
[ "$status" = 8 ] || fail "exit status $status, not 8"
tm_stty_check
tm_screen | grep -qF "dalvimo: printing failed: /dev/full: No space left on device" ||
  { tm_screen >&2; fail "no report of the failed printer after exit"; }
echo "ok"
