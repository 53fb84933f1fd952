#!/bin/bash
# dalvi read: a table of short sentences, each with the readings its forms must get in the TSV
# (a plain form, forms of two verbs, enclitic commands, one spelt without its written accent, a
# gerund with a pronoun, compound tenses, a reflexive pronoun before its verb, nouns that are
# also forms, words that are no form); the marked text; the summary of a fixed text; standard
# input and the errors.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
export DALVI_DATA=$RUN_DIR
dalvi=$RUN_DIR/dalvi

# "sentence|expected TSV lines without the header, joined by ';'" (token, offset in the
# sentence, infinitive, tense, person, pronouns, also; empty fields as they are). The sentences
# are read in one run, one a line (each ends in a stop, so no form runs on into the next), and
# the readings are put back to their lines by their offsets.
cat >"$TM_TMP/table" <<'EOF_TABLE'
Tuve miedo.|Tuve	0	tener	preterite	yo		
Fui.|Fui	0	ser	preterite	yo		;Fui	0	ir	preterite	yo		
Dímelo.|Dímelo	0	decir	imperative	tú	me lo	
Estaba diciéndole.|Estaba	0	estar	imperfect	yo		;Estaba	0	estar	imperfect	él/ella/usted		;diciéndole	7	decir	gerund		le	
Ya he comido.|he comido	3	comer	present perfect	yo		
Lo he frito.|he frito	3	freír	present perfect	yo		
Démoselo.|Démoselo	0	dar	imperative	nosotros	se lo	
Decime la verdad.|Decime	0	decir	imperative	vos	me	
Deme eso.|Deme	0	dar	imperative	él/ella/usted	me	
Dimelo.|
Quería haberlo hecho.|Quería	0	querer	imperfect	yo		;Quería	0	querer	imperfect	él/ella/usted		;haberlo hecho	8	hacer	perfect infinitive		lo	
Habían salido.|Habían salido	0	salir	pluperfect	ellos/ellas/ustedes		
Me voy.|Me voy	0	irse	present	yo		
Vos tenés.|tenés	4	tener	present	vos		
Si hubiere.|hubiere	3	haber	future subjunctive	yo		;hubiere	3	haber	future subjunctive	él/ella/usted		
Se ha ido.|Se ha ido	0	irse	present perfect	él/ella/usted		
El vino.|vino	3	venir	preterite	él/ella/usted		noun (wine)
Para ti.|Para	0	parar	present	él/ella/usted		preposition (for, to);Para	0	parar	imperative	tú		preposition (for, to);Para	0	parir	present subjunctive	yo		preposition (for, to);Para	0	parir	present subjunctive	él/ella/usted		preposition (for, to);Para	0	parir	imperative	él/ella/usted		preposition (for, to)
Esta la de él, con ella y sin ti.|
Fueron escritas.|Fueron	0	ser	preterite	ellos/ellas/ustedes		;Fueron	0	ir	preterite	ellos/ellas/ustedes		;escritas	7	escribir	past participle	feminine plural		
He comidas.|He	0	haber	present	yo		;He	0	haber	imperative	tú		;comidas	3	comer	past participle	feminine plural		noun (meals);comidas	3	comedir	present subjunctive	tú		noun (meals)
Tengo frío.|Tengo	0	tener	present	yo		;frío	6	freír	present	yo		noun, adjective (cold)
Es una cosa así.|Es	0	ser	present	él/ella/usted		;una	3	unir	present subjunctive	yo		article, pronoun (a, one);una	3	unir	present subjunctive	él/ella/usted		article, pronoun (a, one);una	3	unir	imperative	él/ella/usted		article, pronoun (a, one);cosa	7	coser	present subjunctive	yo		noun (thing);cosa	7	coser	present subjunctive	él/ella/usted		noun (thing);cosa	7	coser	imperative	él/ella/usted		noun (thing);así	12	asir	preterite	yo		adverb (so, like this);así	12	asir	imperative	vos		adverb (so, like this)
Me pongo el abrigo.|Me pongo	0	ponerse	present	yo		;abrigo	12	abrigar	present	yo		noun (coat, shelter)
Sos re lindo.|Sos	0	ser	present	vos		;lindo	7	lindar	present	yo		adjective (pretty, lovely)
EOF_TABLE
cut -d'|' -f1 "$TM_TMP/table" >"$TM_TMP/sentences"
"$dalvi" read --format tsv "$TM_TMP/sentences" | tail -n +2 >"$TM_TMP/readings"
LC_ALL=C awk -F'\t' -v OFS='\t' '
  NR == FNR { start[NR] = at; at += length($0) + 1; n = NR; next }
  { for (i = n; i > 1 && $2 < start[i]; i--) {}
    $2 -= start[i]; got[i] = got[i] (got[i] == "" ? "" : ";") $0 }
  END { for (i = 1; i <= n; i++) print got[i] }' "$TM_TMP/sentences" "$TM_TMP/readings" \
  >"$TM_TMP/got"
line=0
while IFS='|' read -r sentence expected; do
  line=$((line + 1))
  got=$(sed -n "${line}p" "$TM_TMP/got")
  [ "$got" = "$expected" ] || fail "\"$sentence\": got \"$got\", want \"$expected\""
done <"$TM_TMP/table"

# The marked text: each line, then its forms' readings; colour only when asked for.
printf 'Como pan.\nNo hay.\n' | "$dalvi" read >"$TM_TMP/text"
cat >"$TM_TMP/want" <<'EOF_TEXT'
Como pan.
    Como: comer, present, yo; also: conjunction, adverb (as, like, how)
No hay.
    hay: haber, present, él/ella/usted
EOF_TEXT
diff -u "$TM_TMP/want" "$TM_TMP/text" || fail "the marked text differs"
printf 'Tuve.\n' | "$dalvi" read --color=always | grep -q $'\e\[1;32mTuve\e\[0m' ||
  fail "no colour with --color=always"
# The settings file's colour, as for the page; the command line wins.
mkdir -p "$TM_TMP/config/dalvi" && echo "color = always" >"$TM_TMP/config/dalvi/config"
printf 'Tuve.\n' | XDG_CONFIG_HOME=$TM_TMP/config "$dalvi" read | grep -q $'\e\[1;32mTuve' ||
  fail "the settings file's colour not taken"
printf 'Tuve.\n' | XDG_CONFIG_HOME=$TM_TMP/config "$dalvi" read --color=never | grep -q $'\e' &&
  fail "--color=never did not win over the settings file"

# The summary of a fixed text.
cat >"$TM_TMP/story.txt" <<'EOF_STORY'
Ayer tuve que salir temprano. Había llovido y las calles estaban mojadas.
Cuando llegué, mi hermana ya se había ido. Tuve que esperar; luego vino con pan.
Me arrepiento de no haber traído el paraguas.
EOF_STORY
"$dalvi" read --summary --common 50 "$TM_TMP/story.txt" >"$TM_TMP/summary"
for want in "^Words: 35; verb forms: 14 (3 ambiguous)$" "^Verbs used (" "^  tener  2$" "^Tenses by count:" \
  "^  preterite  " "^  pluperfect  2$" "^  perfect infinitive  1$" "^Irregular forms (" \
  "^  tuve: tener, preterite, yo (irregular)  (2 times)$" "^Verbs outside the 50 most common (" \
  "^  arrepentirse  1$" "^  vino: noun (wine)  1$" "^  me arrepiento: arrepentirse, present, yo (stem change)$"; do
  grep -q "$want" "$TM_TMP/summary" || fail "summary lacks /$want/: $(cat "$TM_TMP/summary")"
done
grep -q "^  llover" "$TM_TMP/summary" || fail "llover (había llovido) not among the verbs"
grep -q "^  mojar  1$" "$TM_TMP/summary" || fail "mojar (las calles estaban mojadas) not among the verbs"
# A participle or a gerund of its own is an irregular form too, alone or after haber.
printf 'Está escrito. Vienen leyendo; habiéndolo visto, fue impreso.\n' |
  "$dalvi" read --summary >"$TM_TMP/summary"
for want in "^  escrito: escribir, past participle (irregular)$" \
  "^  leyendo: leer, gerund (spelling change)$" "^  impreso: imprimir, past participle (irregular)$" \
  "^  habiéndolo visto: ver, perfect gerund + lo (irregular)$"; do
  grep -q "$want" "$TM_TMP/summary" || fail "summary lacks /$want/: $(cat "$TM_TMP/summary")"
done

"$dalvi" read "$TM_TMP/nothing-here" 2>"$TM_TMP/err" && fail "a missing file gives status 0"
grep -q "cannot read" "$TM_TMP/err" || fail "a missing file is not reported"
"$dalvi" read a b 2>/dev/null
[ $? = 2 ] || fail "two files: status not 2"
"$dalvi" read --format xml </dev/null 2>/dev/null
[ $? = 2 ] || fail "--format xml: status not 2"
echo "read: ok"
