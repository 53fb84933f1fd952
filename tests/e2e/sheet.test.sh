#!/bin/bash
# dalvi sheet and dalvi worksheet, read back as a reader would: the text of each page
# (pdftotext), the page count and size (pdfinfo), the embedded font (pdffonts) and the marked
# letters' colour in the rendered page (pdftoppm); a seeded worksheet against the forms the
# deck gives for the same cells; the same seed gives the same file.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
export DALVI_DATA=$RUN_DIR
dalvi=$RUN_DIR/dalvi
for tool in pdftotext pdftoppm pdfinfo pdffonts; do
  command -v $tool >/dev/null || fail "$tool is missing (scripts/setup-debian installs poppler-utils)"
done
cd "$TM_TMP" || fail "no temporary folder"

# page_text FILE N: the text of page N.
page_text() { pdftotext -layout -f "$2" -l "$2" "$1" -; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# red_pixels FILE N: how many pixels of page N are the red of an irregular mark.
red_pixels() {
  pdftoppm -r 40 -f "$2" -l "$2" "$1" page
  od -An -tu1 -v -j "$(head -c 20 page-*"$2".ppm | head -3 | wc -c)" page-*"$2".ppm |
    tr -s ' ' '\n' | awk 'NF { v[n++ % 3] = $1; if (n % 3 == 0 && v[0] > 150 && v[1] < 90 && v[2] < 90) red++ }
                          END { print red + 0 }'
  rm -f page-*.ppm
}

"$dalvi" sheet tener hablar -o verbs.pdf >out || fail "dalvi sheet: status $?"
grep -qx "dalvi sheet: 2 pages written to verbs.pdf" out || fail "report: $(cat out)"
[ "$(pages verbs.pdf)" = 2 ] || fail "one page a verb: $(pages verbs.pdf) pages"
pdfinfo verbs.pdf | grep -q "Page size: *595.28 x 841.89 pts (A4)" || fail "not A4"
pdffonts verbs.pdf | grep DejaVuSans | grep -qv " no " || fail "the font is not embedded"
tener=$(page_text verbs.pdf 1)
for want in "tener *to have" "gerund: teniendo *past participle: tenido" "INDICATIVE" \
  "SUBJUNCTIVE" "IMPERATIVE" "present perfect" "imperfect -ra" "ellos/ellas/ustedes" \
  "tuvimos" "hubiéramos tenido" "no tengáis" "irregular: the letters that differ"; do
  echo "$tener" | grep -q "$want" || fail "tener's page lacks /$want/"
done
hablar=$(page_text verbs.pdf 2)
for want in "hablar *to speak" "hablamos" "hablaríais" "no habléis"; do
  echo "$hablar" | grep -q "$want" || fail "hablar's page lacks /$want/"
done
echo "$hablar" | grep -q "the letters that differ" && fail "a regular verb with a legend of marks"
[ "$(red_pixels verbs.pdf 1)" -gt 50 ] || fail "tener's irregular letters are not red"
[ "$(red_pixels verbs.pdf 2)" = 0 ] || fail "red on the page of a regular verb"

# The region and the names of the tenses as on the page: vos in place of tú (with the voseo
# variant of the subjunctive after a slash), no vosotros.
"$dalvi" sheet --region rioplatense --names spanish tener -o vos.pdf >/dev/null ||
  fail "a sheet for rioplatense: status $?"
vos=$(page_text vos.pdf 1)
for want in "INDICATIVO" "pretérito perfecto simple" "^vos  *tenés" "vos  *tengas/tengás" \
  "vos  *tené  *no tengas/no tengás" "futuro de subjuntivo: uso literario"; do
  echo "$vos" | grep -q "$want" || fail "the rioplatense sheet lacks /$want/"
done
echo "$vos" | grep -Eq "vosotros|^tú " && fail "the rioplatense sheet shows tú or vosotros"
# A tense's title shrinks to its column, never into the next one's: the long forms of
# sobreimprimir with vos, in Spanish names, keep the two titles apart as words.
"$dalvi" sheet --voseo --names spanish sobreimprimir -o longverb.pdf >/dev/null ||
  fail "a sheet of a long verb: status $?"
page_text longverb.pdf 1 | grep -q "imperfectopluscuamperfecto" && fail "two tense titles run together"

# The type small enough for the longest cell (vos's "no interrelaciones/no interrelacionés"):
# nothing past the right margin (42 points in from letter's 612, a few points for the measure).
"$dalvi" sheet --paper letter --voseo --names spanish interrelacionarse -o wide.pdf >/dev/null ||
  fail "a sheet of long vos forms: status $?"
right=$(pdftotext -bbox wide.pdf - | sed -n 's/.*xMax="\([0-9.]*\)".*/\1/p' | sort -n | tail -1)
awk -v r="$right" 'BEGIN { exit !(r <= 574) }' || fail "the sheet runs past the margin, to $right"

"$dalvi" sheet --paper letter ir -o ir.pdf >/dev/null || fail "--paper letter: status $?"
pdfinfo ir.pdf | grep -q "Page size: *612 x 792 pts (letter)" || fail "not letter"
"$dalvi" sheet ir -o again.pdf >/dev/null && "$dalvi" sheet ir -o again2.pdf >/dev/null
cmp -s again.pdf again2.pdf || fail "the same sheet twice differs"

# A worksheet of 30 forms: the questions on two pages, the key on the third; each answer is the
# form of its question, as the deck of the same verbs and tenses gives it.
"$dalvi" worksheet --verbs tener,ir,hacer --tense preterite,present --count 30 --seed 7 \
  --title "Clase 3B" -o ws.pdf >out || fail "dalvi worksheet: status $?"
grep -q "^dalvi worksheet: 30 forms on 2 pages, seed 7, written to ws.pdf$" out ||
  fail "report: $(cat out)"
[ "$(pages ws.pdf)" = 3 ] || fail "30 questions and the key: $(pages ws.pdf) pages, not 3"
page_text ws.pdf 1 | grep -q "^Clase 3B .*Name _" || fail "no title line with the name"
"$dalvi" cards --verbs tener,ir,hacer --tense preterite,present | grep -v '^#' | cut -f1,2 >deck
questions=$( (page_text ws.pdf 1; page_text ws.pdf 2) |
  sed -n 's/^ *\([0-9][0-9]*\)\. *\(.* · .* · [^ ]*\) *_*$/\1\t\2/p')
[ "$(echo "$questions" | wc -l)" = 30 ] || fail "30 numbered blanks expected: $questions"
key=$(page_text ws.pdf 3)
echo "$key" | grep -q "^Answer key · Clase 3B" || fail "no answer key heading"
while IFS=$'\t' read -r n prompt; do
  answer=$(awk -F'\t' -v p="$prompt" '$1 == p { print $2 }' deck)
  [ -n "$answer" ] || fail "question $n \"$prompt\" is no cell of the deck"
  echo "$key" | grep -qE "(^| )$n\. $answer( |$)" || fail "the key lacks \"$n. $answer\""
done <<<"$questions"
"$dalvi" worksheet --verbs tener,ir,hacer --tense preterite,present --count 30 --seed 7 \
  --title "Clase 3B" -o ws2.pdf >/dev/null
cmp -s ws.pdf ws2.pdf || fail "the same seed gives another worksheet"
"$dalvi" worksheet --verbs tener,ir,hacer --tense preterite,present --count 30 --seed 8 \
  --title "Clase 3B" -o ws3.pdf >/dev/null
cmp -s ws.pdf ws3.pdf && fail "another seed gives the same worksheet"

# Long questions (a long reflexive verb, the academy's longest tense names) keep their blanks on
# the page: no word ends past the right margin (42 points in from the edge of A4's 595, with a
# few points for the type's measure).
"$dalvi" worksheet --verbs autodeterminarse --tense pluperfect-subjunctive-ra --names spanish \
  --count 6 --seed 2 -o longq.pdf >/dev/null || fail "a worksheet of long questions: status $?"
right=$(pdftotext -bbox -f 1 -l 1 longq.pdf - | sed -n 's/.*xMax="\([0-9.]*\)".*/\1/p' | sort -n | tail -1)
awk -v r="$right" 'BEGIN { exit !(r <= 560) }' || fail "a blank runs past the margin, to $right"

# Long answers: the key's columns never run into each other (no word starts inside another on
# its line).
"$dalvi" worksheet --verbs autodeterminarse,desinteresarse,interrelacionar \
  --tense pluperfect-subjunctive-ra,future-perfect-subjunctive,conditional-perfect --count 54 \
  --seed 3 -o longkey.pdf >/dev/null || fail "a worksheet of long answers: status $?"
overlaps=$(pdftotext -bbox -f "$(pages longkey.pdf)" -l "$(pages longkey.pdf)" longkey.pdf - |
  awk -F'"' '/<word/ { y = sprintf("%.0f", $4); n[y]++; x0[y, n[y]] = $2; x1[y, n[y]] = $6 }
    END { bad = 0; for (y in n) for (i = 1; i <= n[y]; i++) for (j = 1; j <= n[y]; j++)
            if (i != j && x0[y, j] > x0[y, i] && x0[y, j] < x1[y, i] - 0.5) bad++
          print bad }')
[ "$overlaps" = 0 ] || fail "the answer key's columns overlap ($overlaps words)"

# A title too long for a line of the page even when set small is refused, never cut off.
long=$(printf 'Ejercicio de conjugación para la clase de los jueves %.0s' 1 2 3 4)
"$dalvi" worksheet --verbs tener --count 3 --seed 1 --title "$long" -o long.pdf 2>err
[ $? = 2 ] || fail "a title wider than the page: status not 2"
grep -q "title is too long" err || fail "the long title not reported: $(cat err)"
[ -e long.pdf ] && fail "a worksheet written with its title cut off"

# Errors: no output file, a verb not found, a folder that cannot be written.
"$dalvi" sheet tener 2>err
[ $? = 2 ] || fail "sheet without -o: status not 2"
"$dalvi" sheet xyzzyq -o none.pdf 2>err && fail "a missing verb: status 0"
[ -e none.pdf ] && fail "a PDF written for no verb"
"$dalvi" sheet tener -o /nonexistent/dir/x.pdf 2>err && fail "an unwritable file: status 0"
grep -q "cannot write /nonexistent/dir/x.pdf" err || fail "unwritable file not reported: $(cat err)"
echo "sheet: ok"
