#!/bin/bash
# The console on a real terminal: start-up refusals, drawing, key input, program replacement and
# every way out, checked with console_probe (TEST_BIN_DIR) and the built dalvimo (RUN_DIR).
. "$(dirname "$0")/lib.sh"

PROBE=${TEST_BIN_DIR:?}/console_probe
DALVIMO=${RUN_DIR:?}/dalvimo
KEYS=$TM_TMP/keys

expect_eq() { [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"; }

# The probe takes the file for its key codes; dalvimo is started without arguments.
arg_for() { [ "$1" = "$PROBE" ] && echo "$KEYS"; }

# Refusal without a terminal: one line on stderr, a status of its own (not 0, not 8).
for prog in "$PROBE" "$DALVIMO"; do
  status=0
  # shellcheck disable=SC2046
  timeout 10 "$prog" $(arg_for "$prog") </dev/null >/dev/null 2>"$TM_TMP/err" || status=$?
  [ "$status" -ne 124 ] || fail "$prog without a terminal did not end"
  case $status in 0 | 8) fail "$prog without a terminal: status $status" ;; esac
  expect_eq "$(wc -l <"$TM_TMP/err")" 1 "$prog without a terminal: lines on stderr"
  grep -q "^$(basename "$prog"): " "$TM_TMP/err" || fail "$prog: message $(cat "$TM_TMP/err")"
done

# A terminal smaller than 80x25: refused with the sizes, the terminal mode untouched.
for prog in "$PROBE" "$DALVIMO"; do
  tm_start --size 79x24 "$RUN_DIR" bash -c "exec '$prog' $(arg_for "$prog") 2>'$TM_TMP/err'"
  status=$(tm_wait_exit)
  tm_stty_check
  case $status in 0 | 8) fail "$prog in 79x24: status $status" ;; esac
  expect_eq "$(wc -l <"$TM_TMP/err")" 1 "$prog in 79x24: lines on stderr"
  grep -q "80x25.*79x24" "$TM_TMP/err" || fail "$prog in 79x24: message $(cat "$TM_TMP/err")"
done

# Drawing: code-page-437 frame, accented letters, the full block and the very last cell.
for term in screen tmux-256color; do
  tm_start --term "$term" "$TM_TMP" "$PROBE" "$KEYS"
  tm_wait_for READY
  expect_eq "$(tm_screen | sed -n 1p)" "╔══╗ áéíóúüñ¿¡ÑÉ █" "$term: row 1"
  expect_eq "$(tm_screen | sed -n 25p)" "$(printf '%79sZ' '')" "$term: row 25"
  row2=$(tm_screen_colour | sed -n 2p)
  case "$row2" in
    *'[31mRED'*) ;;
    *) fail "$term: red text: $row2" ;;
  esac
  case "$row2" in
    *'[34m'*'[47m BLUE-ON-GREY'* | *'[47m'*'[34m BLUE-ON-GREY'*) ;;
    *) fail "$term: blue on grey: $row2" ;;
  esac
  if [ "$term" = screen ]; then
    yellow='*\[1m*\[33m*\[44mYELLOW-ON-BLUE*'
  else
    yellow='*\[93m*\[44mYELLOW-ON-BLUE*'
  fi
  # shellcheck disable=SC2254
  case "$row2" in
    $yellow) ;;
    *) fail "$term: yellow on blue: $row2" ;;
  esac
  tm_keys q
  expect_eq "$(tm_wait_exit)" 5 "$term: status after q"
  tm_stty_check
done

# A "C" locale still gets UTF-8 output and input.
tm_start "$TM_TMP" env LC_ALL=C LANG=C "$PROBE" "$KEYS"
tm_wait_for READY
expect_eq "$(tm_screen | sed -n 1p)" "╔══╗ áéíóúüñ¿¡ÑÉ █" "C locale: row 1"
rm -f "$KEYS"
tm_type 'é'
tm_wait_for "KEYS 1"
expect_eq "$(cat "$KEYS")" 130 "C locale: key code"
tm_keys q
tm_wait_exit >/dev/null

# Keys: UTF-8 letters arrive as code-page-437 bytes; cursor and function keys are swallowed;
# ESCAPE, Enter and Backspace have their codes; characters without a byte are dropped.
tm_start "$TM_TMP" "$PROBE" "$KEYS"
tm_wait_for READY
rm -f "$KEYS"
tm_type 'á'
tm_type 'ñ'
tm_type '¿'
tm_type 'Ñ'
tm_keys Up
tm_keys F5
tm_keys Escape
tm_wait_for "KEYS 5"
tm_keys Enter
tm_keys BSpace
tm_type '€'
tm_type '♥'
tm_type 'x'
tm_wait_for "KEYS 8"
expect_eq "$(tr '\n' ' ' <"$KEYS")" "160 164 168 165 27 13 8 120 " "key codes"

# Line input: echo, backspace, the code-page-437 bytes kept.
tm_keys g
tm_type 'añox'
tm_keys BSpace Enter
tm_wait_for "GOT LINE"
expect_eq "$(tail -n 1 "$KEYS")" "$(printf 'LINE:a\244o')" "line input"
tm_screen | sed -n 7p | grep -q '^año *$' || fail "line input echo: $(tm_screen | sed -n 7p)"

# A program that cannot start leaves the screen as it was and the keys working.
before=$(tm_screen | sed -n 1,3p)
tm_keys r
tm_wait_for BACK
expect_eq "$(tm_screen | sed -n 1,3p)" "$before" "screen after a failed start"

# A resize repaints; back at 80x25 everything is there again.
tm resize-window -t "$TM_SESSION" -x 60 -y 20
sleep 0.3
tm resize-window -t "$TM_SESSION" -x 80 -y 25
tm_wait_for "╔══╗ áéíóúüñ¿¡ÑÉ █"
tm_wait_for "$(printf '%79sZ' '')"
tm_keys q
expect_eq "$(tm_wait_exit)" 5 "status after q"
tm_stty_check

# Replacement: ./child.sh of the current directory gets the arguments and the terminal in its
# normal mode.
cat >"$TM_TMP/child.sh" <<'EOF'
#!/bin/sh
echo "$@" > child.args
stty -g > child.stty
EOF
chmod +x "$TM_TMP/child.sh"
tm_start "$TM_TMP" "$PROBE" "$KEYS"
tm_wait_for READY
tm_keys s
expect_eq "$(tm_wait_exit)" 0 "status of the started program"
expect_eq "$(cat "$TM_TMP/child.args")" "first second" "arguments of the started program"
cmp -s "$TM_TMP/child.stty" "$TM_TMP/stty.before" || fail "the started program got a raw terminal"

# Every way out by signal restores the terminal and ends by that signal.
for way in C-c TERM HUP; do
  tm_start "$TM_TMP" "$PROBE" "$KEYS"
  tm_wait_for READY
  if [ "$way" = C-c ]; then
    tm_keys C-c
    want=130
  else
    tm_signal "$way"
    want=$((128 + $(kill -l "$way")))
  fi
  expect_eq "$(tm_wait_exit)" "$want" "status after $way"
  tm_stty_check
done

# dalvimo itself starts the console first: Ctrl-C at its first screen restores the terminal.
tm_start "$RUN_DIR" "$DALVIMO"
tm_wait_for "Please enter your selection"
tm_keys C-c
expect_eq "$(tm_wait_exit)" 130 "dalvimo status after Ctrl-C"
tm_stty_check

echo "terminal: all checks passed"
