#!/bin/bash
# Every program's --help fits a terminal of 80 columns (display width, UTF-8).
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
export DALVI_DATA=$RUN_DIR
cd "$RUN_DIR" || fail "no run folder $RUN_DIR"
for cmd in "dalvi --help" "dalvi quiz --help" "dalviexport --help" "dalvimo --help" \
  "dalvishow --help"; do
  read -ra argv <<<"$cmd"
  out=$("./${argv[0]}" "${argv[@]:1}" </dev/null 2>&1) || fail "$cmd: status $?"
  [ -n "$out" ] || fail "$cmd printed nothing"
  width=$(wc -L <<<"$out")
  if [ "$width" -gt 80 ]; then
    while IFS= read -r line; do
      [ "$(wc -L <<<"$line")" -gt 80 ] && echo "  $line" >&2
    done <<<"$out"
    fail "$cmd: lines of $width columns"
  fi
done
echo "PASS"
