#!/bin/bash
# The consistency check of the verb database (tests/checks/verb_consistency.py) on a small
# database with one fault of each kind: it must name each fault, accept what is listed, report
# the listed exception that no finding needs, and fail; the same database mended must pass.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
check=$SOURCE_DIR/tests/checks/verb_consistency.py
top=$TM_TMP/top
run=$TM_TMP/run
mkdir -p "$top/data/verbs" "$top/tests/data" "$run"
cp "$RUN_DIR"/*.dta "$RUN_DIR/dalviexport" "$run/"
rm -f "$run"/verbs-*.dta

cat >"$top/tests/data/accent-models.tsv" <<'EOF'
# verb<TAB>model<TAB>note
enviar	enviar	-
EOF
verbs() {
  "$TOOLS_DIR/dalvidata" verbs --out "$run" "$top/data/verbs/verbs.txt" >"$TM_TMP/dalvidata.log" 2>&1 ||
    fail "dalvidata: $(cat "$TM_TMP/dalvidata.log")"
}

# One fault of each kind, one compound listed as right, and one stale exception.
cat >"$top/data/verbs/verbs.txt" <<'EOF'
sonar | ring, sound | rad 0007 s2=suen
malsonar | sound wrong | reg 0000
sentar | seat | rad 0007 s2=sient
presentar | present | reg 0000
lloviznar | drizzle | def 0015
molliznar | drizzle | reg 0000
chunguear | (colloq.) (se) kid, joke | reg 0000
estatuar | adorn with statues | reg 0000
enviar | send | reg 0000
cambiar | change | ort 0203 s2=cambí
averiguar | find out | ort 0201 s2=averigü
EOF
printf 'compound\tpresentar\tnot formed on sentar\ncompound\thablar\tnone needed\n' \
  >"$top/tests/data/consistency-exceptions.tsv"
verbs
if out=$(python3 "$check" --run "$run" --top "$top" 2>&1); then
  fail "the check passed a faulty database: $out"
fi
for want in 'compound: 2 findings, 1 listed as exceptions, 1 open' \
  'compound malsonar: conjugates unlike sonar: 0 1: malsono (as sonar: malsueno)' \
  'weather molliznar: every sense names the weather' 'pronominal chunguear: ' \
  'accent estatuar: estatue: its model is actuar' 'accent enviar: envie: its model is enviar' \
  'accent cambiar: cambíe: its model is anunciar' $'compound\thablar (line 2)'; do
  grep -qF -- "$want" <<<"$out" || fail "no '$want' in:"$'\n'"$out"
done
grep -q 'lloviznar\|averiguar\|presentar:' <<<"$out" && fail "a sound verb reported:"$'\n'"$out"

# Mended: the check passes.
cat >"$top/data/verbs/verbs.txt" <<'EOF'
sonar | ring, sound | rad 0007 s2=suen
malsonar | sound wrong | rad 0007 s2=malsuen
sentar | seat | rad 0007 s2=sient
presentar | present | reg 0000
lloviznar | drizzle | def 0015
molliznar | drizzle | def 0015
chunguear | (colloq.) (se) kid, joke | reg 0000
chunguearse | (colloq.) kid, joke | ref/reg 1000
estatuar | adorn with statues | ort 0203 s2=estatú
enviar | send | ort 0203 s2=enví
cambiar | change | reg 0000
averiguar | find out | ort 0201 s2=averigü
EOF
printf 'compound\tpresentar\tnot formed on sentar\n' >"$top/tests/data/consistency-exceptions.tsv"
verbs
out=$(python3 "$check" --run "$run" --top "$top" 2>&1) || fail "the mended database fails: $out"

# An exporter that fails stops the check.
printf '#!/bin/sh\nexit 3\n' >"$run/dalviexport"
if out=$(python3 "$check" --run "$run" --top "$top" 2>&1); then
  fail "the check passed with a failing exporter: $out"
fi
grep -q 'dalviexport --all failed (status 3)' <<<"$out" || fail "failing exporter: $out"
echo "consistency check fixture passed"
