#!/bin/bash
# dalvi from the shell: golden pages in plain mode for a verb of each family, the usage errors and
# exit statuses, the drill through standard input with a fixed seed and its box file (its faults:
# dalvi_box.test.sh), and in a real terminal the width, the colour and Ctrl-C in the drill.
# UPDATE_GOLDEN=1 rewrites the golden files instead of comparing.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset NO_COLOR COLUMNS
export DALVI_DATA=$RUN_DIR
# No settings file of the user's: the defaults.
export XDG_CONFIG_HOME=$TM_TMP/config
dalvi=$RUN_DIR/dalvi
golden=$SOURCE_DIR/tests/golden/dalvi

# check NAME: compare $TM_TMP/NAME with its golden file (or write it).
check() {
  if [ "${UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$TM_TMP/$1" "$golden/$1"
  else
    diff -u "$golden/$1" "$TM_TMP/$1" || fail "$1 differs from its golden file"
  fi
}

# 1. Whole pages, plain (not a terminal): regular, stem-changing, irregular, reflexive, defective.
for verb in hablar dormir tener acostarse atardecer; do
  "$dalvi" "$verb" >"$TM_TMP/$verb.txt" 2>"$TM_TMP/err" || fail "dalvi $verb: status $?"
  [ -s "$TM_TMP/err" ] && fail "dalvi $verb wrote to stderr: $(cat "$TM_TMP/err")"
  grep -q $'\e' "$TM_TMP/$verb.txt" && fail "dalvi $verb: colour in plain mode"
  check "$verb.txt"
done
# The same page at 120 and 160 columns: the tenses side by side as the width holds; --short.
for width in 120 160; do
  "$dalvi" --width $width tener >"$TM_TMP/tener-$width.txt" || fail "--width $width: status $?"
  check "tener-$width.txt"
done
"$dalvi" --short tener | grep -q '^compound tenses: haber + tenido (he tenido, había tenido' ||
  fail "--short: no line for the compound tenses"
# Chosen tenses, with colour forced, at 160 columns.
"$dalvi" --color=always --width 160 -t preterite,negative-imperative,present-subjunctive ir \
  >"$TM_TMP/ir-tenses.txt" || fail "dalvi --tense: status $?"
check ir-tenses.txt
"$dalvi" --list-tenses >"$TM_TMP/tenses.txt" || fail "--list-tenses: status $?"
check tenses.txt
# NO_COLOR beats auto, never beats always only when asked.
NO_COLOR=1 "$dalvi" --color=auto tener | grep -q $'\e' && fail "NO_COLOR ignored"
"$dalvi" --color=never tener | grep -qF 't[uve]' || fail "no marker without colour"

# 2. Exit statuses: 0 found, 1 not found, 2 usage.
"$dalvi" --help | grep -q '^Usage: dalvi' || fail "--help"
"$dalvi" --version | grep -q '^dalvi [0-9]' || fail "--version"
for args in "--tense nonsense hablar" "--color=sometimes hablar" "--bogus hablar" "" \
  "quiz hablar" "--common 5 hablar"; do
  # shellcheck disable=SC2086
  "$dalvi" $args >/dev/null 2>"$TM_TMP/err"
  status=$?
  [ $status = 2 ] || fail "dalvi $args: status $status, not 2"
  grep -q "Try 'dalvi --help'" "$TM_TMP/err" || fail "dalvi $args: no hint on stderr"
done
"$dalvi" xyzzy hablar >"$TM_TMP/out" 2>"$TM_TMP/err"
[ $? = 1 ] || fail "a word not found: status not 1"
grep -q '^dalvi: xyzzy: not found' "$TM_TMP/err" || fail "not-found message: $(cat "$TM_TMP/err")"
grep -q '^hablar ' "$TM_TMP/out" || fail "the word found is still shown"
# A form says what it is before its verb's page; a slip is refused with suggestions.
"$dalvi" fui >"$TM_TMP/out" || fail "dalvi fui: status $?"
[ "$(head -1 "$TM_TMP/out")" = "fui: ir and ser, preterite, yo" ] || fail "fui: $(head -1 "$TM_TMP/out")"
[ "$(grep -c '^gerund: ' "$TM_TMP/out")" = 2 ] || fail "fui: not both verbs' pages"
"$dalvi" -e speak | grep -q '^hablar  *to speak' || fail "-e speak does not list hablar"
"$dalvi" hablr 2>"$TM_TMP/err" >/dev/null
[ $? = 1 ] || fail "hablr: status not 1"
grep -q '^dalvi: hablr: not found; did you mean: .*hablar' "$TM_TMP/err" || fail "hablr: $(cat "$TM_TMP/err")"
# No data folder: one line naming the folders, status 2.
(cd "$TM_TMP" && DALVI_DATA=$TM_TMP/nowhere "$dalvi" hablar >/dev/null 2>"$TM_TMP/err")
[ $? = 2 ] || fail "no data folder: status not 2"
grep -q "nowhere" "$TM_TMP/err" || fail "no data folder: the folder is not named"

# 3. The drill, through standard input with a fixed seed; the box in a fresh state folder.
export XDG_STATE_HOME=$TM_TMP/state
quiz() { "$dalvi" quiz --verbs tener,hablar,acostarse --seed 7 --count 5; }
# A miss right but for its accents, retyped with apostrophe accents; a right one; another form
# of the verb, retyped wrong and then right; a reflexive command; a miss skipped with Enter.
printf "tendria\ntendri'a\nTenga\ntendréis\ntendriamos\ntendríamos\n acuéstate \nme acuesto\n\n" |
  quiz >"$TM_TMP/quiz.txt" 2>"$TM_TMP/err" || fail "quiz: status $?"
[ -s "$TM_TMP/err" ] && fail "quiz wrote to stderr: $(cat "$TM_TMP/err")"
check quiz.txt
box=$XDG_STATE_HOME/dalvi/box
[ -f "$box" ] || fail "the box was not written"
compgen -G "$XDG_STATE_HOME/dalvi/.dalvi.*" >/dev/null && fail "a temporary file was left behind"
cp "$box" "$TM_TMP/box.txt"
check box.txt
# A later run asks the forms of the box first, before any other, labelled as review.
printf '' | quiz >"$TM_TMP/again.txt"
grep -q '^1/5  review · tener (to have) · conditional · yo$' "$TM_TMP/again.txt" ||
  fail "the box is not asked first, as review: $(grep '^1/5' "$TM_TMP/again.txt")"
# End of input at once: the score so far, status 0.
grep -q '^Score: 0 of 0' "$TM_TMP/again.txt" || fail "end of input: no score"
# The input ending while the last miss is retyped: every form was asked, none stopped early.
printf 'x\n' | XDG_STATE_HOME=$TM_TMP/last "$dalvi" quiz --verbs tener --tense preterite --count 1 --seed 1 \
  >"$TM_TMP/last.txt"
grep -q '^Score: 0 of 1$' "$TM_TMP/last.txt" || fail "end in the last retype: $(grep Score "$TM_TMP/last.txt")"
# n typed for ñ and u for ü: a letter of its own, not an accent, and how to type it.
for case in "soñar present sueno ñ (n~" "averiguar present-subjunctive averigue ü (u:"; do
  read -r verb tense typed letter hint <<<"$case"
  said=$(printf '%s\n\n' "$typed" | XDG_STATE_HOME=$TM_TMP/letters "$dalvi" quiz --verbs "$verb" \
    --tense "$tense" --count 1 --seed 1 | grep 'the answer')
  [[ $said == "right but for the $letter $hint types it), so counted wrong; "* ]] ||
    fail "$typed for $verb: $said"
done
# The form said with its subject is right; a subject of another person is no help.
for case in "yo sueño|right (the form alone will do)" "tú sueño|the answer: s(ue)ño"; do
  said=$(printf '%s\n\n' "${case%%|*}" | XDG_STATE_HOME=$TM_TMP/subject "$dalvi" quiz --verbs soñar \
    --tense present --count 1 --seed 1 | sed -n 6p)
  [[ $said == "${case#*|}" ]] || fail "${case%%|*}: $said"
done
# What the box and the history hold.
"$dalvi" quiz --stats >"$TM_TMP/stats.txt" || fail "quiz --stats: status $?"
for line in '^Answers: 5, 2 right$' '^Learned: 2 forms' '^Due: 3 forms in the box (3 in compartment 1' \
  '^Weak tenses: conditional 2 wrong of 2; present 1 wrong of 1$' '^Weak verbs: tener 3 wrong of 4$'; do
  grep -q "$line" "$TM_TMP/stats.txt" || fail "quiz --stats lacks $line: $(cat "$TM_TMP/stats.txt")"
done
# An answer without the words in front of its form is told what it lacks: a "no", a "que" is no
# pronoun.
printf 'hables\n\n' | XDG_STATE_HOME=$TM_TMP/other "$dalvi" quiz --verbs hablar \
  --tense negative-imperative --count 1 --seed 1 >"$TM_TMP/out"
grep -q '^mind the "no" in front; the answer: no hables$' "$TM_TMP/out" ||
  fail "a negative command without its no: $(cat "$TM_TMP/out")"
printf 'no ocurra\n\n' | XDG_STATE_HOME=$TM_TMP/other "$dalvi" quiz --verbs ocurrir \
  --tense negative-imperative --count 1 --seed 1 >"$TM_TMP/out"
grep -q '^mind the "que" in front; the answer: que no ocurra$' "$TM_TMP/out" ||
  fail "a third-person command without its que: $(cat "$TM_TMP/out")"
# vos's present subjunctive has two right forms: after a miss both are shown and either retyped.
printf 'x\ntengás\n' | XDG_STATE_HOME=$TM_TMP/vos "$dalvi" quiz --region rioplatense --verbs tener \
  --tense present-subjunctive --count 1 --seed 6 >"$TM_TMP/out"
grep -q '^the answer: ten\[g\]as/tengás$' "$TM_TMP/out" || fail "vos's variant not shown: $(cat "$TM_TMP/out")"
grep -q 'good$' "$TM_TMP/out" || fail "vos's variant not taken when retyped: $(cat "$TM_TMP/out")"
# A verb with two participles takes either in its compound tenses (he impreso, he imprimido).
printf 'he impreso\n' | XDG_STATE_HOME=$TM_TMP/two "$dalvi" quiz --verbs imprimir \
  --tense present-perfect --count 1 --seed 1 >"$TM_TMP/out"
grep -qx 'right' "$TM_TMP/out" || fail "he impreso not taken: $(cat "$TM_TMP/out")"
# Verbs from a file: comments, blank lines and CRLF aside.
printf '# two verbs\ntener  # to have\n\nhablar\r\n' >"$TM_TMP/verbs"
printf 'x\n\nx\n\nx\n\n' | XDG_STATE_HOME=$TM_TMP/other "$dalvi" quiz --verbs-file "$TM_TMP/verbs" --count 3 \
  --seed 2 >"$TM_TMP/out" 2>"$TM_TMP/err" || fail "--verbs-file: status $?: $(cat "$TM_TMP/err")"
[ "$(grep -c '^[0-9]/3  \(tener\|hablar\) ' "$TM_TMP/out")" = 3 ] || fail "--verbs-file: $(cat "$TM_TMP/out")"
# The same file named from its own folder, saved with a byte-order mark as some editors write
# it: the name is the user's folder's, the mark no part of the first verb; the cards read it alike.
printf '\xef\xbb\xbftener\r\nhablar\r\n' >"$TM_TMP/verbs"
(cd "$TM_TMP" && printf 'x\n\nx\n\nx\n\n' | XDG_STATE_HOME=$TM_TMP/marked "$dalvi" quiz \
  --verbs-file verbs --count 3 --seed 2 >"$TM_TMP/out" 2>"$TM_TMP/err") ||
  fail "--verbs-file from its folder: status $?: $(cat "$TM_TMP/err")"
[ "$(grep -c '^[0-9]/3  \(tener\|hablar\) ' "$TM_TMP/out")" = 3 ] || fail "--verbs-file: $(cat "$TM_TMP/out")"
[ -s "$TM_TMP/err" ] && fail "--verbs-file with a byte-order mark: $(cat "$TM_TMP/err")"
(cd "$TM_TMP" && "$dalvi" cards --verbs-file verbs --tense preterite 2>"$TM_TMP/err" | grep -c '^tener ·' |
  grep -qx 6) || fail "cards --verbs-file with a byte-order mark: $(cat "$TM_TMP/err")"
"$dalvi" quiz --verbs-file "$TM_TMP/nowhere" </dev/null >/dev/null 2>"$TM_TMP/err"
[ $? = 1 ] || fail "--verbs-file missing: status not 1"
grep -q '^dalvi: cannot read .*nowhere' "$TM_TMP/err" || fail "--verbs-file missing: $(cat "$TM_TMP/err")"

# The box's faults: dalvi_box.test.sh.

# What typed words read as, as the shell shows it: the reading lines above each page (or the
# miss on stderr), for words of each kind the search reads.
for word in hable tenia teñía dímelo decírselo diciéndole hay escritas llueve "hubiese llovido" \
  río tenir; do
  { "$dalvi" "$word" 2>&1 || true; } | sed '/^$/q' | sed '/^$/d'
done >"$TM_TMP/readings.txt"
check readings.txt

# A damaged lookup index is said once a run, and the infinitives are still found.
damaged=$TM_TMP/damaged
mkdir -p "$damaged"
cp "$RUN_DIR"/*.dta "$damaged"/
head -c 5000 "$RUN_DIR/lookup.idx" >"$damaged/lookup.idx"
DALVI_DATA=$damaged "$dalvi" tuve hablr tener >"$TM_TMP/out" 2>"$TM_TMP/err" && fail "damaged index: status 0"
[ "$(grep -c 'form lookup unavailable: lookup.idx is damaged' "$TM_TMP/err")" = 1 ] ||
  fail "damaged index not said once: $(cat "$TM_TMP/err")"
grep -q '^tener ' "$TM_TMP/out" || fail "damaged index: tener not found"

# 4. In a real terminal: the width decides the columns, colour is on, Ctrl-C ends the drill.
tm_start --size 160x50 "$TM_TMP" "$dalvi" hablar
[ "$(tm_wait_exit)" = 0 ] || fail "dalvi in a terminal: status not 0"
tm_screen | grep -q 'present  *imperfect  *preterite' || fail "160 columns: tenses not side by side"
tm_screen_colour | grep -q $'\e\\[' || fail "no colour on a terminal"
tm_stop
tm_start "$TM_TMP" env TERM=xterm "$dalvi" quiz --verbs tener --seed 1
tm_wait_for "1/10"
tm_type "tuve"
tm_keys Enter
# A miss asks for the form once more; Enter skips.
for _ in $(seq 100); do
  tm_screen | grep -q '2/10' && break
  if tm_screen | grep -q 'type it'; then
    tm_keys Enter
    break
  fi
  sleep 0.1
done
tm_wait_for "2/10"
tm_keys C-c
[ "$(tm_wait_exit)" = 0 ] || fail "Ctrl-C in the drill: status not 0"
tm_screen | grep -q '^Score: [01] of 1' || fail "Ctrl-C: no score so far"

# 5. A page taller than the terminal goes through less (LESS=FRX) and its first screen at 80x25
# holds the header and every simple tense; q ends it.
tm_start "$TM_TMP" env -u DALVI_PAGER -u PAGER -u LESS TERM=xterm "$dalvi" tener
tm_wait_for "imperfect -se"
tm_screen >"$TM_TMP/screen"
[ "$(head -1 "$TM_TMP/screen")" = "tener  to have" ] || fail "pager: the header is not on top"
grep -q '^ellos  *tendrían  *tengan  *tuvieran  *tuviesen' "$TM_TMP/screen" ||
  fail "80x25: the simple tenses do not fit the first screen: $(cat "$TM_TMP/screen")"
tm_running || fail "the page did not stay in a pager"
tm_keys q
[ "$(tm_wait_exit)" = 0 ] || fail "pager: status not 0"
tm_stty_check
tm_stop
# DALVI_PAGER before PAGER, run by the shell with LESS=FRX, colours kept; --no-pager and a page
# that fits go straight to the terminal.
pager="echo \$LESS >$TM_TMP/less; cat >$TM_TMP/paged"
for args in "tener" "--no-pager tener" "-t preterite tener"; do
  rm -f "$TM_TMP/paged"
  # shellcheck disable=SC2086
  tm_start "$TM_TMP" env -u LESS DALVI_PAGER="$pager" PAGER=false "$dalvi" $args
  [ "$(tm_wait_exit)" = 0 ] || fail "dalvi $args with a pager: status not 0"
  tm_stop
  if [ "$args" = tener ]; then
    [ "$(cat "$TM_TMP/less")" = FRX ] || fail "the pager did not get LESS=FRX"
    grep -q $'\e\\[' "$TM_TMP/paged" || fail "the colours were lost through the pager"
  elif [ -e "$TM_TMP/paged" ]; then
    fail "dalvi $args went through the pager"
  fi
done
echo "dalvi: ok"
