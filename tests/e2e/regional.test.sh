#!/bin/bash
# dalvi as each class speaks: vos and vosotros on the page and in the drill (through standard
# input), Spanish tense names, and the settings file missing, damaged and overridden.
# UPDATE_GOLDEN=1 rewrites the golden files instead of comparing.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset NO_COLOR COLUMNS
export DALVI_DATA=$RUN_DIR
export XDG_STATE_HOME=$TM_TMP/state
export XDG_CONFIG_HOME=$TM_TMP/config
dalvi=$RUN_DIR/dalvi
golden=$SOURCE_DIR/tests/golden/dalvi
config=$XDG_CONFIG_HOME/dalvi/config

check() {
  if [ "${UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$TM_TMP/$1" "$golden/$1"
  else
    diff -u "$golden/$1" "$TM_TMP/$1" || fail "$1 differs from its golden file"
  fi
}

# 1. A page as a class in Buenos Aires reads it: vos in place of tú, no vosotros, Spanish names.
"$dalvi" --region rioplatense --names spanish sentarse >"$TM_TMP/sentarse-rioplatense.txt" ||
  fail "rioplatense page: status $?"
check sentarse-rioplatense.txt
# --voseo puts vos beside tú; --no-vosotros keeps ustedes.
"$dalvi" --voseo --no-vosotros -t pres,imperative tener >"$TM_TMP/out" || fail "--voseo: status $?"
grep -q '^tú  ' "$TM_TMP/out" || fail "--voseo: no tú row"
grep -q '^vos  *tenés$' "$TM_TMP/out" || fail "--voseo: vos present"
grep -q '^vos  *tené$' "$TM_TMP/out" || fail "--voseo: vos command"
grep -q 'vosotros' "$TM_TMP/out" && fail "--no-vosotros: vosotros shown"
grep -q '^ellos ' "$TM_TMP/out" || fail "--no-vosotros: ustedes gone"
# Both participles in the header, the irregular one marked.
"$dalvi" -t present imprimir | grep -q '^gerund: imprimiendo   past participles: imprimido (compound tenses), impr\[es\]o$' ||
  fail "imprimir: both participles not in the header"
# Tenses by their Spanish names and by prefix; an ambiguous prefix is refused with its tenses.
"$dalvi" -t indefinido,copretérito,pospreterito hablar | grep -q 'imperfect  *preterite' ||
  fail "-t with Spanish names"
"$dalvi" -t imp hablar 2>"$TM_TMP/err" >/dev/null
[ $? = 2 ] || fail "-t imp: status not 2"
grep -q '^dalvi: tense "imp" is ambiguous: imperfect, ' "$TM_TMP/err" || fail "-t imp: $(cat "$TM_TMP/err")"
# The same for the cards, the sheets and the worksheet.
"$dalvi" cards --tense subj --verbs tener -o "$TM_TMP/cards" 2>"$TM_TMP/err" >/dev/null
grep -q '^dalvi: tense "subj" is ambiguous: present-subjunctive, ' "$TM_TMP/err" ||
  fail "cards --tense subj: $(cat "$TM_TMP/err")"

# 2. The drill through standard input.
# --no-vosotros: never asked; the present of tener then has five forms.
printf 'x\nx\nx\nx\nx\nx\n' | "$dalvi" quiz --no-vosotros --verbs tener --tense present --count 6 \
  --seed 1 >"$TM_TMP/quiz" 2>&1 || fail "quiz --no-vosotros: status $?"
grep -q '^dalvi quiz: 5 forms' "$TM_TMP/quiz" || fail "--no-vosotros: $(head -1 "$TM_TMP/quiz")"
grep -q ' · vosotros$' "$TM_TMP/quiz" && fail "--no-vosotros: vosotros asked"
# --voseo: vos asked beside tú; its present is tenés, and its subjunctive takes either form. A
# wrong answer is typed again up to three times: the same line each time.
rm -rf "$XDG_STATE_HOME"
yes tenés | head -40 |
  "$dalvi" quiz --voseo --verbs tener --tense present --count 7 --seed 1 >"$TM_TMP/quiz" ||
  fail "quiz --voseo: status $?"
grep -A2 ' · present · vos$' "$TM_TMP/quiz" | grep -q '^right$' || fail "--voseo: tenés not right"
grep -q ' · tú$' "$TM_TMP/quiz" || fail "--voseo: tú not asked"
grep -q '^Score: 1 of 7' "$TM_TMP/quiz" || fail "--voseo: $(grep Score "$TM_TMP/quiz")"
rm -rf "$XDG_STATE_HOME"
for answer in tengas tengás; do
  yes "$answer" | head -40 |
    "$dalvi" quiz --region rioplatense --verbs tener --tense present-subjunctive --count 5 \
      --seed 2 >"$TM_TMP/quiz" || fail "quiz rioplatense: status $?"
  grep -A2 ' · vos$' "$TM_TMP/quiz" | grep -q '^right$' || fail "vos subjunctive: $answer not right"
  grep -q ' · tú$' "$TM_TMP/quiz" && fail "rioplatense: tú asked"
  rm -rf "$XDG_STATE_HOME"
done
# A miss that is another form of the verb is named as such, vos's own subjunctive (tengás) too.
yes tengás | head -40 | "$dalvi" quiz --region rioplatense --verbs tener --tense present --count 5 \
  --seed 2 >"$TM_TMP/quiz" || fail "quiz rioplatense present: status $?"
grep -q '^that is the present subjunctive, vos; the answer: tenés$' "$TM_TMP/quiz" ||
  fail "tengás for the present not named: $(grep -A2 ' · vos$' "$TM_TMP/quiz")"
rm -rf "$XDG_STATE_HOME"
# The future subjunctive is asked only when named.
printf '' | "$dalvi" quiz --verbs tener --count 50 --seed 4 | grep -q 'future' && fail "future asked unnamed"
printf 'tuviere\n' | "$dalvi" quiz --verbs tener -t future-subjunctive --count 1 --seed 4 \
  >"$TM_TMP/quiz" || fail "quiz future subjunctive: status $?"
grep -q '^1/1  tener (to have) · future subjunctive · ' "$TM_TMP/quiz" ||
  fail "future subjunctive not asked"
rm -rf "$XDG_STATE_HOME"

# 3. The settings file.
# Missing: the defaults (tú and vosotros, English names), nothing said.
"$dalvi" -t present hablar >"$TM_TMP/out" 2>"$TM_TMP/err" || fail "no settings: status $?"
[ -s "$TM_TMP/err" ] && fail "no settings: $(cat "$TM_TMP/err")"
grep -q '^vosotros  *habláis' "$TM_TMP/out" || fail "no settings: not the defaults"
# Damaged: each bad line reported with its number and skipped; the good lines still count.
mkdir -p "$(dirname "$config")"
printf 'region = latam\nregion: spain\nnames = klingon\nnames = spanish\ncolour = always\n' >"$config"
"$dalvi" -t present hablar >"$TM_TMP/out" 2>"$TM_TMP/err" || fail "damaged settings: status $?"
[ "$(cat "$TM_TMP/err")" = "dalvi: $config:2: not \"key = value\"; line skipped
dalvi: $config:3: names is english or spanish; line skipped" ] || fail "damaged settings: $(cat "$TM_TMP/err")"
grep -q 'presente' "$TM_TMP/out" || fail "settings: names = spanish not taken"
grep -q 'vosotros' "$TM_TMP/out" && fail "settings: region = latam not taken"
grep -q $'\e' "$TM_TMP/out" || fail "settings: colour = always not taken"
# Overridden: the command line wins over every line of the file.
"$dalvi" -t present --region spain --names english --color=never hablar >"$TM_TMP/out" 2>/dev/null ||
  fail "overridden settings: status $?"
grep -q '^vosotros  *habláis' "$TM_TMP/out" || fail "--region spain did not win"
grep -q 'presente' "$TM_TMP/out" && fail "--names english did not win"
grep -q $'\e' "$TM_TMP/out" && fail "--color=never did not win"
echo "regional: ok"
