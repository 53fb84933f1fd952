#!/bin/bash
# A smoke run of the authoring tool tools/dalvipropose against this build: it proposes the records
# its rules should give (a compound of a stem-changing verb, the two -iar stress models, a
# pronominal verb), measures its rules against the hand-written records, and stops with an error
# when hunspell or the exporter fails instead of trusting their silence.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
if ! command -v hunspell >/dev/null || ! [ -f /usr/share/hunspell/es_ES.dic ]; then
  echo "SKIP: hunspell or its es_ES dictionary is absent"
  exit 0
fi
tool=$SOURCE_DIR/tools/dalvipropose/dalvipropose
build=$(dirname "$TOOLS_DIR")
export TMPDIR=$TM_TMP

out=$("$tool" --build "$build" propose malsonar enviar cambiar chunguearse 2>&1) ||
  fail "propose failed: $out"
for want in 'malsonar +\|.*\| rad 0007 s2=malsuen$' 'enviar +\|.*\| ort 0203 s2=enví$' \
  'cambiar +\|.*\| reg 0000$' 'chunguearse +\|.*\| ref/reg 1000$'; do
  grep -Eq "^\* $want" <<<"$out" || fail "propose did not choose /$want/:"$'\n'"$out"
done
[ -z "$(find "$SOURCE_DIR/tools/dalvipropose" -name '*.pyc')" ] || fail "propose left .pyc files"
[ -z "$(ls -A "$TM_TMP")" ] || fail "propose left its scratch folders: $(ls "$TM_TMP")"

out=$("$tool" --build "$build" check 2>&1) || fail "check failed: $out"
grep -Eq '^[0-9]+ of [0-9]+ plain records proposed' <<<"$out" || fail "check: $out"

# A missing dictionary: hunspell lists no word and says so on stderr; the tool must stop.
if out=$("$tool" --build "$build" --dictionary no_SUCH propose hablar 2>&1); then
  fail "propose with a missing dictionary succeeded: $out"
fi
grep -q 'dalvipropose: hunspell .* failed' <<<"$out" || fail "missing dictionary: $out"

# An exporter that fails.
fake=$TM_TMP/build
mkdir -p "$fake/tools" "$fake/run"
ln -s "$TOOLS_DIR/dalvidata" "$fake/tools/dalvidata"
cp "$RUN_DIR"/*.dta "$fake/run/"
printf '#!/bin/sh\necho "cannot read the verb files" >&2\nexit 3\n' >"$fake/run/dalviexport"
chmod +x "$fake/run/dalviexport"
if out=$("$tool" --build "$fake" propose hablar 2>&1); then
  fail "propose with a failing exporter succeeded: $out"
fi
grep -q 'dalviexport --all failed with status 3: cannot read the verb files' <<<"$out" ||
  fail "failing exporter: $out"
echo "dalvipropose smoke run passed"
