#!/bin/bash
# dalvi cards: the deck read back as a flashcard program reads a text import: "#key:value"
# header lines first (the separator, HTML off, the tags column), then one note a line split by
# that separator, the tags column split by blanks.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
export DALVI_DATA=$RUN_DIR
dalvi=$RUN_DIR/dalvi
deck=$TM_TMP/deck.txt

"$dalvi" cards --verbs tener,hablar --tense preterite,present -o "$deck" >"$TM_TMP/out" ||
  fail "dalvi cards: status $?"
grep -q '^dalvi cards: 24 cards written to ' "$TM_TMP/out" || fail "report: $(cat "$TM_TMP/out")"

# parse_deck FILE: prints "front|back|tags" a note, or fails naming the first fault.
parse_deck() {
  local sep="" html="" tags_col="" line n=0 in_header=1
  while IFS= read -r line; do
    n=$((n + 1))
    if [ $in_header = 1 ] && [ "${line:0:1}" = "#" ]; then
      local key=${line%%:*} value=${line#*:}
      case $key in
        "#separator") [ "$value" = tab ] && sep=$'\t' ;;
        "#html") html=$value ;;
        "#tags column") tags_col=$value ;;
        "#columns" | "#deck" | "#notetype") ;;
        *) echo "line $n: unknown header $key" && return 1 ;;
      esac
      continue
    fi
    in_header=0
    [ -n "$sep" ] || { echo "no tab separator declared" && return 1; }
    [ "$html" = false ] || { echo "HTML not off" && return 1; }
    [ -n "$tags_col" ] || { echo "no tags column" && return 1; }
    local fields
    IFS="$sep" read -ra fields <<<"$line"
    [ ${#fields[@]} -eq "$tags_col" ] || { echo "line $n: ${#fields[@]} fields" && return 1; }
    printf '%s|%s|%s\n' "${fields[0]}" "${fields[1]}" "${fields[$((tags_col - 1))]}"
  done <"$1"
}
notes=$(parse_deck "$deck") || fail "the deck does not parse: $notes"
[ "$(echo "$notes" | wc -l)" = 24 ] || fail "24 notes expected: $notes"
for want in "tener · preterite · nosotros|tuvimos|tener preterite irregular" \
  "hablar · present · yo|hablo|hablar present regular" \
  "tener · present · yo|tengo|tener present irregular" \
  "hablar · preterite · él/ella/usted|habló|hablar preterite regular"; do
  echo "$notes" | grep -qxF "$want" || fail "no card \"$want\""
done

# The region's persons and the Spanish names of the tenses.
"$dalvi" cards --verbs tener --tense preterite --no-vosotros --names spanish >"$TM_TMP/es" ||
  fail "cards --names spanish: status $?"
grep -q $'^tener · pretérito perfecto simple · nosotros\ttuvimos\t' "$TM_TMP/es" ||
  fail "no card in Spanish names: $(cat "$TM_TMP/es")"
grep -q "vosotros" "$TM_TMP/es" && fail "vosotros asked with --no-vosotros"
# vos's present subjunctive has two right forms, both on the back as on the page.
"$dalvi" cards --verbs tener --tense present-subjunctive --region rioplatense >"$TM_TMP/vos" ||
  fail "cards --region rioplatense: status $?"
grep -q $'^tener · present subjunctive · vos\ttengas/tengás\t' "$TM_TMP/vos" ||
  fail "the vos card lacks its variant: $(cat "$TM_TMP/vos")"

# Defaults: the drill's tenses over its 100 most common verbs, on standard output; a verb that
# is not found is reported and counts in the status.
"$dalvi" cards --common 3 | grep -vc "^#" | grep -qx 123 || fail "3 verbs, 7 tenses: not 123 cards"
"$dalvi" cards --verbs tener,xyzzy >/dev/null 2>"$TM_TMP/err" && fail "a missing verb gives status 0"
grep -q 'xyzzy: not found' "$TM_TMP/err" || fail "missing verb not reported"
"$dalvi" cards tener 2>/dev/null
[ $? = 2 ] || fail "words after cards: status not 2"
# No form of these verbs in these tenses (abolir has no present subjunctive): said, as the drill
# and the worksheet say it, and no empty deck to import.
"$dalvi" cards --verbs abolir --tense present-subjunctive -o "$TM_TMP/none.txt" 2>"$TM_TMP/err" &&
  fail "a deck of no card: status 0"
grep -q 'no form' "$TM_TMP/err" || fail "a deck of no card not reported: $(cat "$TM_TMP/err")"
[ -e "$TM_TMP/none.txt" ] && fail "an empty deck written"
echo "cards: ok"
