#!/bin/bash
# The Debian package: `cpack -G DEB` from the build folder, its declared dependencies and
# contents, then its files unpacked into a scratch root (dpkg-deb -x, as any user may) and the
# programs run from another folder: they find the packaged data by themselves. Skipped (status
# 77) where dpkg-deb is not installed.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset DALVI_DATA DALVIMO_PRINTER
if ! command -v dpkg-deb >/dev/null || ! command -v cpack >/dev/null; then
  echo "package: skipped (no dpkg-deb or cpack)"
  exit 77
fi
build=$(cd "$RUN_DIR/.." && pwd)
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$TM_TMP/pkg" >"$TM_TMP/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed: $(tail -5 "$TM_TMP/cpack.log")"
debs=("$TM_TMP"/pkg/dalvimo_*.deb)
{ [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ]; } || fail "no single dalvimo_*.deb: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for want in fonts-dejavu-core libc6 libstdc++6 libncursesw6 libcairo2 libpango-1.0-0; do
  [[ ", $depends," == *", $want"[\ ,]* ]] || fail "Depends lacks $want: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = dalvimo ] || fail "package name"
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for want in ./usr/bin/dalvi ./usr/bin/dalviexport ./usr/bin/dalvimo ./usr/bin/dalvishow \
  ./usr/libexec/dalvimo/dalvimo ./usr/libexec/dalvimo/dalvishow ./usr/share/dalvimo/verbs-a.dta \
  ./usr/share/dalvimo/verbs-ll.dta ./usr/share/dalvimo/lookup.idx \
  ./usr/share/dalvimo/frequency.dta ./usr/share/dalvimo/dalvimo.exe \
  ./usr/share/man/man1/dalvi.1 ./usr/share/man/man1/dalvimo.1 ./usr/share/man/man1/dalvishow.1 \
  ./usr/share/man/man1/dalviexport.1 ./usr/share/bash-completion/completions/dalvi \
  ./usr/share/doc/dalvimo/LICENSE; do
  echo "$contents" | grep -qxF "$want" || fail "the package lacks $want"
done

root=$TM_TMP/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
elsewhere=$TM_TMP/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere" || fail "cannot enter $elsewhere"
"$root/usr/bin/dalvi" hablar >page.txt 2>err || fail "packaged dalvi hablar: status $? $(cat err)"
grep -q "^hablar  to speak" page.txt || fail "packaged dalvi: no header: $(head -3 page.txt)"
grep -q "hablamos" page.txt || fail "packaged dalvi: no forms"
"$root/usr/bin/dalviexport" tener | grep -q $'^tener\t2\t1\ttuve$' || fail "packaged dalviexport"
"$root/usr/bin/dalvi" sheet tener -o tener.pdf >/dev/null 2>err || fail "packaged sheet: $(cat err)"
[ -s tener.pdf ] || fail "packaged dalvi sheet wrote nothing"
"$root/usr/bin/dalvimo" --help | grep -qi usage || fail "packaged dalvimo launcher"
echo "package: ok"
