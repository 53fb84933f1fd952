#!/bin/bash
# The drill's box under attack and accident, one row a case: planted links, two runs at once, a
# run killed after some answers, a FIFO or /dev/zero as the box, CRLF line ends, damaged and
# oversized boxes, cards for verbs the data lacks, an endless answer, no usable HOME. Each row has
# a state folder of its own; ROWS=REGEX runs some rows only.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
unset NO_COLOR COLUMNS
export DALVI_DATA=$RUN_DIR
dalvi=$RUN_DIR/dalvi
# A memory cap shows a read without bound; a sanitized build reserves its shadow memory up front
# and cannot start under one.
if ldd "$dalvi" 2>/dev/null | grep -q libasan; then mem_cap=unlimited; else mem_cap=400000; fi

# quiz [VERBS]: three questions, answers from stdin; at most 20 s, so a hang fails the row.
quiz() { timeout 20 "$dalvi" quiz --verbs "${1:-tener,hablar}" --seed 3 --count 3; }
# cards: the number of cards in the box.
cards() { grep -vc '^#' "$box" || true; }
# nothing_left: no temporary file is left in the state folder.
nothing_left() {
  compgen -G "$dir/.dalvi.*" >/dev/null && fail "$row: a temporary file was left behind"
  return 0
}

row_planted_link() {
  mkdir -p "$dir"
  printf 'tener\tpresent\t1\t1\n' >"$TM_TMP/victim"
  ln -s "$TM_TMP/victim" "$box"
  printf 'x\nx\n' | quiz >"$out" 2>"$err" || fail "$row: status $?"
  grep -q 'box is not a regular file.*keeps nothing' "$err" || fail "$row: $(cat "$err")"
  grep -q '^Nothing was kept' "$out" || fail "$row: the drill claims to keep its answers"
  [ -L "$box" ] || fail "$row: the link was replaced"
  [ "$(cat "$TM_TMP/victim")" = $'tener\tpresent\t1\t1' ] || fail "$row: the victim was changed"
  # A link at the lock or the history is never followed either.
  rm "$box" "$dir/box.lock"
  ln -s "$TM_TMP/victim" "$dir/box.lock"
  ln -s "$TM_TMP/victim" "$dir/history"
  printf 'x\n' | quiz >"$out" 2>"$err" || fail "$row: status $?"
  grep -q 'cannot lock .*box.lock: not a regular file' "$err" || fail "$row: $(cat "$err")"
  [ "$(cat "$TM_TMP/victim")" = $'tener\tpresent\t1\t1' ] || fail "$row: the victim was changed"
}

row_two_at_once() {
  # Answers of two runs interleave; every wrong one must reach the box.
  slow() { for _ in 1 2 3; do sleep 0.3; printf 'x\n\n'; done; }
  slow | quiz tener >/dev/null 2>"$err.1" &
  local a=$!
  sleep 0.15
  slow | quiz hablar >/dev/null 2>"$err.2" &
  wait $a || fail "$row: first run status $?"
  wait $! || fail "$row: second run status $?"
  [ "$(cards)" = 6 ] || fail "$row: $(cards) cards kept of 6: $(cat "$box")"
  [ "$(grep -c $'^tener\t' "$box")" = 3 ] || fail "$row: the first run's answers were lost"
  [ "$(wc -l <"$dir/history")" = 6 ] || fail "$row: the history holds not 6 answers"
  nothing_left
}

row_sighup_after_answers() {
  mkfifo "$TM_TMP/in"
  "$dalvi" quiz --verbs tener --seed 3 --count 5 <"$TM_TMP/in" >"$out" 2>"$err" &
  local pid=$!
  exec 3>"$TM_TMP/in"
  printf 'x\n\nx\n\n' >&3
  for _ in $(seq 100); do [ -f "$box" ] && [ "$(cards)" = 2 ] && break; sleep 0.1; done
  if [ ! -f "$box" ] || [ "$(cards)" != 2 ]; then fail "$row: answers not saved as given"; fi
  kill -HUP $pid
  local status=0
  wait $pid || status=$?
  exec 3>&-
  [ $status = 129 ] || fail "$row: status $status after SIGHUP, not 129"
  [ "$(cards)" = 2 ] || fail "$row: the box lost answers: $(cat "$box")"
  grep -q '^Score: 0 of 2' "$out" || fail "$row: no score: $(cat "$out")"
  nothing_left
}

row_fifo() {
  mkdir -p "$dir"
  mkfifo "$box"
  printf 'x\n' | quiz >"$out" 2>"$err" || fail "$row: status $? (a hang ends at 20 s)"
  grep -q 'box is not a regular file' "$err" || fail "$row: $(cat "$err")"
  [ -p "$box" ] || fail "$row: the FIFO was replaced"
}

row_dev_zero() {
  mkdir -p "$dir"
  ln -s /dev/zero "$box"
  (ulimit -v "$mem_cap" && printf 'x\n' | quiz >"$out" 2>"$err") || fail "$row: status $?"
  grep -q 'box is not a regular file' "$err" || fail "$row: $(cat "$err")"
}

row_crlf() {
  mkdir -p "$dir"
  printf '# a box edited elsewhere\r\ntener\tpreterite\t1\t2\r\n' >"$box"
  printf 'tuve\n' | quiz >"$out" 2>"$err" || fail "$row: status $?"
  [ -s "$err" ] && fail "$row: CRLF reported: $(cat "$err")"
  grep -q '^1/3  review · tener (to have) · preterite · yo' "$out" || fail "$row: the card was not asked first"
  grep -q $'^tener\tpreterite\t1\t3$' "$box" || fail "$row: the card did not move up: $(cat "$box")"
}

row_bad_line() {
  mkdir -p "$dir"
  printf 'tener\tpreterite\t1\t1\nnonsense\nhablar\tpresent\t2\t1\n' >"$box"
  cp "$box" "$TM_TMP/was"
  printf '' | quiz >"$out" 2>"$err" || fail "$row: status $?"
  grep -q 'box: 1 damaged line skipped (the first: line 2); the file as it was is kept as .*box.damaged.1' \
    "$err" || fail "$row: $(cat "$err")"
  cmp -s "$TM_TMP/was" "$box.damaged.1" || fail "$row: the damaged file was not kept as it was"
  [ "$(cards)" = 2 ] || fail "$row: the good lines were not kept: $(cat "$box")"
}

row_second_damaged() {
  mkdir -p "$dir"
  printf 'first\n' >"$box"
  printf '' | quiz >/dev/null 2>"$err" || fail "$row: status $?"
  printf 'second\n' >"$box"
  printf '' | quiz >/dev/null 2>"$err" || fail "$row: status $?"
  [ "$(cat "$box.damaged.1")" = first ] || fail "$row: the first damaged box was lost"
  [ "$(cat "$box.damaged.2")" = second ] || fail "$row: the second damaged box was not kept"
}

row_too_large() {
  mkdir -p "$dir"
  yes $'tener\tpresent\t1\t1' | head -c 3000000 >"$box"
  printf 'x\n' | quiz >"$out" 2>"$err" || fail "$row: status $?"
  grep -q 'box is larger than 1024 KiB; set aside as .*box.damaged.1' "$err" || fail "$row: $(cat "$err")"
  [ "$(cards)" = 1 ] || fail "$row: the new answer was not kept"
}

row_unknown_verbs() {
  mkdir -p "$dir"
  printf 'zzzar\tpresent\t1\t1\nqqqer\tpresent\t2\t1\ntener\tpresent\t1\t1\n' >"$box"
  printf '' | quiz >/dev/null 2>"$err" || fail "$row: status $?"
  grep -q 'box: 2 cards for verbs not in the data dropped' "$err" || fail "$row: $(cat "$err")"
  [ "$(cards)" = 1 ] || fail "$row: the box still holds them: $(cat "$box")"
}

row_endless_answer() {
  # One answer far too long, then a line with no end at all: memory stays small, the drill ends.
  (ulimit -v "$mem_cap" && { head -c 5000 /dev/zero | tr '\0' a; echo; head -c 50000000 /dev/zero; } |
    quiz tener >"$out" 2>"$err") || fail "$row: status $?"
  grep -q 'that answer is longer than 200 characters' "$out" || fail "$row: $(cat "$out")"
  grep -q '^Score: 0 of 1' "$out" || fail "$row: no score: $(cat "$out")"
}

row_unwritable() {
  touch "$TM_TMP/a-file"
  printf 'x\n' | XDG_STATE_HOME=$TM_TMP/a-file quiz >"$out" 2>"$err" || fail "$row: status $?"
  grep -q '^dalvi: cannot make the folder' "$err" || fail "$row: not reported: $(cat "$err")"
  grep -q '^Score: ' "$out" || fail "$row: no score"
  # The answer missed is in no box: the drill must not say it will be asked next time.
  grep -q 'in the box, asked first' "$out" && fail "$row: claims a box it could not save: $(cat "$out")"
  grep -q '^The box could not be saved' "$out" || fail "$row: the lost answers not told: $(cat "$out")"
}

row_missing_home() {
  mkdir -p "$TM_TMP/cwd"
  (cd "$TM_TMP/cwd" && printf 'x\n' | env -u HOME -u XDG_STATE_HOME "$dalvi" quiz --verbs tener \
    --count 1 >"$out" 2>"$err") || fail "$row: status $?"
  grep -q '^dalvi: HOME is not set and XDG_STATE_HOME is not an absolute path: this drill keeps nothing$' \
    "$err" || fail "$row: $(cat "$err")"
  grep -q '^Nothing was kept' "$out" || fail "$row: the drill claims to keep its answers"
  # Relative ones would land in the data folder (dalvi runs there): refused alike.
  (cd "$TM_TMP/cwd" && printf 'x\n' | HOME=rel XDG_STATE_HOME=rel "$dalvi" quiz --verbs tener \
    --count 1 >"$out" 2>"$err") || fail "$row: status $?"
  grep -q '^dalvi: HOME is not an absolute path' "$err" || fail "$row: $(cat "$err")"
  [ -e "$RUN_DIR/rel" ] || [ -n "$(ls -A "$TM_TMP/cwd")" ] && fail "$row: a box was kept somewhere"
  return 0
}

for row in $(declare -F | sed -n 's/^declare -f row_//p'); do
  [[ $row =~ ${ROWS:-.} ]] || continue
  export XDG_STATE_HOME=$TM_TMP/$row
  dir=$XDG_STATE_HOME/dalvi
  box=$dir/box
  out=$TM_TMP/$row.out
  err=$TM_TMP/$row.err
  "row_$row"
done
echo "dalvi box: ok"
