#!/bin/bash
# cmake --install into a private prefix, then every program started from a folder without data:
# dalvi and dalviexport find the data folder themselves; the dalvimo and dalvishow launchers
# change to it (and dalvishow's dalvimo.exe starts the installed conjugator); printing lands in
# the folder started from; the man pages and the completion are in place.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset DALVI_DATA DALVIMO_PRINTER
prefix=$TM_TMP/prefix
cmake --install "$RUN_DIR/.." --prefix "$prefix" >"$TM_TMP/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$TM_TMP/install.log")"
elsewhere=$TM_TMP/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere" || fail "cannot enter $elsewhere"

"$prefix/bin/dalvi" -t preterite tener | grep -qF 't[uve]' || fail "installed dalvi"
"$prefix/bin/dalviexport" hablar | grep -q $'^hablar\t0\t1\thablo$' || fail "installed dalviexport"
for page in dalvi dalvimo dalvishow dalviexport; do
  [ -f "$prefix/share/man/man1/$page.1" ] || fail "no man page $page.1"
  man -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null | grep -q . && fail "$page.1 has warnings"
done
[ -f "$prefix/share/doc/dalvimo/LICENSE" ] || fail "no LICENSE installed"

# Completion of verb names, through the installed dalvi.
completions=$(PATH=$prefix/bin:$PATH bash -c '
  . "$1/share/bash-completion/completions/dalvi"
  COMP_WORDS=(dalvi habl); COMP_CWORD=1; _dalvi; printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix")
echo "$completions" | grep -qx hablar || fail "completion of habl: $completions"

# The menu program through its launcher, with a printout of the whole conjugation.
tm_start "$elsewhere" "$prefix/bin/dalvimo" hablar
tm_wait_for "Choose different verb? Y/N:" 20
keep_verb
tm_keys 5
tm_wait_for "Please enter your selection:"
tm_keys 6
tm_wait_for "Do you really want to EXIT: Y/N ?"
tm_keys y
[ "$(tm_wait_exit 20)" = 8 ] || fail "installed dalvimo: status not 8"
grep -q 'hablo' "$elsewhere/dalvimo-print.txt" || fail "the printout is not in the folder started from"
tm_stop

# The title screen, then the conjugator it starts.
tm_start "$elsewhere" "$prefix/bin/dalvishow"
tm_wait_for "Please enter your selection:" 20
tm_keys 6
tm_wait_for "Do you really want to EXIT: Y/N ?"
tm_keys y
[ "$(tm_wait_exit 20)" = 8 ] || fail "installed dalvishow: status not 8"
echo "install: ok"
