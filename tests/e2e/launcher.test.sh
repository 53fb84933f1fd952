#!/bin/bash
# The title-screen launcher in a real 80x25 terminal: the title, its pause, then the menu of
# dalvimo.exe; and a quiet failure when dalvimo.exe is missing.
. "$(dirname "$0")/lib.sh"

W=$TM_TMP/run
run_folder "$W"

# A title screen of our own: 38 lines of 83 bytes, line k reading "TITLE-k".
: >"$W/verbs2.scr"
for k in $(seq 0 37); do
  line="TITLE-$k"
  printf '%s' "$line" >>"$W/verbs2.scr"
  head -c $((83 - ${#line})) /dev/zero >>"$W/verbs2.scr"
done

start=$(date +%s%N)
tm_start "$W" ./dalvishow
tm_wait_for "TITLE-37"
screen=$(tm_screen)
for k in 0 23 24 26 30 33 36; do
  grep -qE "TITLE-$k( |$)" <<<"$screen" || fail "title lacks line $k"
done
grep -qE "TITLE-(27|28|29)( |$)" <<<"$screen" && fail "title shows a line it never places"
[ "$(sed -n 7p <<<"$screen" | cut -c22-29)" = "TITLE-33" ] || fail "line 33 is not at (22, 7)"

# The menu of dalvimo.exe, started without a verb, after the pause.
tm_wait_for "Please enter your selection:" 15
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed" -ge 1200 ] || fail "the title was held only ${elapsed} ms"
tm_keys 6
tm_type y
status=$(tm_wait_exit 20)
[ "$status" = 8 ] || fail "dalvimo.exe ended with $status, not 8"
tm_stty_check

# Without dalvimo.exe: a non-zero status, the reason after the terminal is restored.
rm "$W/dalvimo.exe"
tm_start "$W" sh -c './dalvishow 2>err.txt'
status=$(tm_wait_exit 20)
[ "$status" != 0 ] || fail "dalvishow succeeded without dalvimo.exe"
[ "$(cat "$W/err.txt")" = "dalvishow: cannot start ./dalvimo.exe: No such file or directory" ] ||
  fail "dalvishow gave no reason: $(cat "$W/err.txt")"
tm_stty_check

"$W/dalvishow" --help >/dev/null || fail "dalvishow --help failed"

echo PASS
