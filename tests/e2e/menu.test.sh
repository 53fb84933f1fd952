#!/bin/bash
# The conjugator in a real 80x25 terminal: the menu, a selection, the exit with status 8, the
# command-line verb, the start of auxil.exe and the command-line checks before the screen.
. "$(dirname "$0")/lib.sh"

W=$TM_TMP/run
run_folder "$W"
cd "$W" || fail "cannot enter $W"

# The database may not hold hablar yet: then the h file comes from a verb source of our own.
if ! grep -qs '^hablar ' "$SOURCE_DIR"/data/verbs/*.txt; then
  mkdir "$TM_TMP/verbs"
  echo 'hablar | speak, talk | reg 0000' >"$TM_TMP/hablar.txt"
  "$TOOLS_DIR/dalvidata" verbs --out "$TM_TMP/verbs" "$TM_TMP/hablar.txt" ||
    fail "dalvidata could not compile the test verb"
  cp "$TM_TMP/verbs/verbs-h.dta" "$W/" || fail "no verbs-h.dta compiled"
fi

wait_menu() { tm_wait_for "Please enter your selection:"; }

# --- the command line, before any terminal set-up -------------------------------------------
for opt in --help --version; do
  out=$(./dalvimo "$opt" </dev/null 2>"$TM_TMP/err") || fail "dalvimo $opt: status $?"
  grep -qF 'DALVIMO_PRINTER: where printed text goes: a file path (appended to) or' <<<"$out" ||
    fail "dalvimo $opt: no printer line in: $out"
  grep -qF '|command; default dalvimo-print.txt in the current directory' <<<"$out" ||
    fail "dalvimo $opt: no printer line in: $out"
  [ -s "$TM_TMP/err" ] && fail "dalvimo $opt wrote to stderr"
done
./dalvimo abcdefghijklmnopqrstuvwxy </dev/null >"$TM_TMP/out" 2>"$TM_TMP/err"
status=$?
case $status in 0 | 8) fail "over-long verb: status $status" ;; esac
[ "$(wc -l <"$TM_TMP/err")" -eq 1 ] || fail "over-long verb: stderr is not one line"
[ -s "$TM_TMP/out" ] && fail "over-long verb: wrote to stdout"

# --- menu, selection, builder, exit --------------------------------------------------------
tm_start "$W" ./dalvimo
wait_menu
screen=$(tm_screen)
for text in "WELCOME TO SPANISH QUORVANDELI" "1.  PREVIEW VERB FORMS" "    or  DICTIONARIES" \
  "3.  SELECT VERB AND CONJUGATE" "6.  EXIT QUORVANDELI" \
  "╔$(printf '═%.0s' $(seq 36))╗" "╠══════" "╚══════" "═╝██" "║██"; do
  grep -qF -- "$text" <<<"$screen" || fail "menu lacks: $text"
done
# The bottom shadow: row 21, columns 23 to 60.
row21=$(sed -n 21p <<<"$screen" | sed 's/ *$//')
[ "$row21" = "$(printf '%22s' '')$(printf '█%.0s' $(seq 38))" ] || fail "bottom shadow: '$row21'"

tm_keys 7
tm_wait_for "Enter a number from 1 to 6 please."
tm_keys 3
tm_wait_for "Enter verb to be conjugated:"
tm_type hablar
tm_keys Enter
tm_wait_for "VERB: hablar"
tm_wait_for "Choose different verb? Y/N:"
tm_type N
tm_wait_for "Press ENTER to continue..."
tm_keys Enter
tm_wait_for "PRESENT SUBJUNCTIVE"
tm_keys Enter
wait_menu
tm_keys 6
tm_wait_for "Do you really want to EXIT: Y/N ?"
tm_type x
tm_wait_for "Enter Y or N please."
tm_type Y
status=$(tm_wait_exit 20)
[ "$status" = 8 ] || fail "exit status $status, not 8"
tm_stty_check

# --- the command-line verb goes straight to the selection -----------------------------------
tm_start "$W" ./dalvimo hablar
tm_wait_for "VERB: hablar"
tm_screen | grep -qF "Enter verb to be conjugated" && fail "the command-line verb was prompted for"
tm_screen | grep -qF "WELCOME" && fail "the menu came before the selection"
tm_type n
tm_wait_for "Press ENTER to continue..."
tm_keys Enter
tm_wait_for "Press ENTER to continue."
tm_keys Enter
wait_menu
tm_keys 6
tm_type y
status=$(tm_wait_exit 20)
[ "$status" = 8 ] || fail "exit status $status after the command-line verb"

# --- key 1: no auxil.exe, the menu goes on; then a fake one records its arguments ----------
tm_start "$W" ./dalvimo
wait_menu
tm_keys 1
sleep 0.5
tm_running || fail "dalvimo ended when auxil.exe could not be started"
tm_keys 9
tm_wait_for "Enter a number from 1 to 6 please."
tm_keys 6
tm_type y
status=$(tm_wait_exit 20)
[ "$status" = 8 ] || fail "exit status $status after a failed start of auxil.exe"

cat >"$W/auxil.exe" <<'SCRIPT'
#!/bin/sh
echo "$(basename "$0") $*" >auxil-args.txt
SCRIPT
chmod +x "$W/auxil.exe"
tm_start "$W" ./dalvimo
wait_menu
tm_keys 1
status=$(tm_wait_exit 20)
[ "$status" = 0 ] || fail "auxil.exe ended with $status"
[ "$(cat "$W/auxil-args.txt" 2>/dev/null)" = "auxil.exe auxil.exe two" ] ||
  fail "auxil.exe got: $(cat "$W/auxil-args.txt" 2>/dev/null)"
tm_stty_check

echo PASS
