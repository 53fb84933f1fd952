#!/bin/bash
# The fault matrix: the real programs in a real terminal (tmux) with broken or missing data files,
# odd terminals, signals at the menu, at a prompt and during a pause, failing printers, missing
# program files and odd command lines. Every row checks what the user sees, that the terminal is
# back in its normal mode afterwards, and that no printed text was lost.
#
# The rows run in parallel, each in its own tmux server and its own copy of the run folder.
# FAULTS_ONLY=REGEX runs only the rows whose name matches.
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

: "${RUN_DIR:?}" "${TOOLS_DIR:?}"
ROOT=$TM_TMP/rows
LOGS=$TM_TMP/logs
BASE=$TM_TMP/base
mkdir -p "$ROOT" "$LOGS" "$BASE"

# The base folder: the shipped ending and screen files, a verb set of our own, the programs linked.
for f in "$RUN_DIR"/*.dta "$RUN_DIR"/verbs2.scr "$RUN_DIR"/verbs2.cfg; do cp "$f" "$BASE/"; done
rm -f "$BASE"/verbs-*.dta
printf '%s\n' 'hablar | speak, talk | reg 0000' 'lavarse | wash oneself | ref/reg 1000' \
  >"$TM_TMP/verbs.txt"
"$TOOLS_DIR/dalvidata" verbs --out "$BASE" "$TM_TMP/verbs.txt" >/dev/null ||
  fail "the test verbs did not compile"
for p in dalvimo dalvimo.exe dalvishow; do ln -s "$RUN_DIR/$p" "$BASE/$p"; done

# ---- helpers for the rows (each row runs in a subshell with $W, its own copy of the base) ----

skip() {
  echo "SKIP: $*"
  exit 3
}
# The command prefix under which chmod 000 stops reading. Root reads anything while it holds
# CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, so root runs the program without them; where they
# cannot be dropped the row is skipped.
unreadable() {
  chmod 000 "$1"
  NOREAD=()
  [ "$(id -u)" -ne 0 ] && return 0
  # shellcheck disable=SC2054  # the comma belongs to the option's value
  NOREAD=(setpriv --bounding-set=-dac_override,-dac_read_search)
  "${NOREAD[@]}" true 2>/dev/null ||
    skip "running as root without setpriv: chmod 000 does not stop root from reading"
  ! "${NOREAD[@]}" cat "$1" >/dev/null 2>&1 ||
    skip "running as root: chmod 000 does not stop reading here"
}
expect_eq() { [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"; }
# Starts a program in $W with its stderr in $W/err.txt:
#   start [--size CxR] [--term TERM] [NAME=VALUE...] PROGRAM ARG...
start() {
  local size=() vars=()
  while [ "$1" = --size ] || [ "$1" = --term ]; do
    size+=("$1" "$2")
    shift 2
  done
  while [[ $1 == *=* ]]; do
    vars+=("$1")
    shift
  done
  tm_start "${size[@]}" "$W" env "${vars[@]}" sh -c 'exec "$@" 2>err.txt' sh "$@"
}
menu() { tm_wait_for "Please enter your selection:" "${1:-10}"; }
# N at the selection screen: go on to the builder with the verb shown.
choose_it() {
  tm_wait_for "Choose different verb? Y/N:"
  tm_keys n
}
# After `dalvimo VERB`: the found verb, its build, back at the menu.
through_build() {
  choose_it
  tm_wait_for "*** CONJUGATION COMPLETE ***"
  tm_keys Enter
  tm_wait_for "Sample conjugation"
  tm_keys Enter
  menu
}
# After a verb that is not found: N, then the builder's guard, back at the menu.
through_not_found() {
  tm_wait_for "This verb not in list"
  tm_keys n
  tm_wait_for "You must first select a verb."
  tm_keys Enter
  menu
}
# After a verb that is not found, whatever the file left in the selected verb: N, the builder
# (its guard, or the build of that last record), back at the menu.
after_not_found() {
  tm_wait_for "This verb not in list"
  tm_keys n
  tm_wait_for "Press ENTER to continue"
  if tm_screen | grep -q "You must first select a verb."; then
    tm_keys Enter
  else
    tm_keys Enter
    tm_wait_for "Sample conjugation"
    tm_keys Enter
  fi
  menu
}
# The rest of a build whose completion is on screen, then the exit.
finish_build_and_leave() {
  tm_wait_for "*** CONJUGATION COMPLETE ***"
  tm_keys Enter
  tm_wait_for "Sample conjugation"
  tm_keys Enter
  menu
  leave
}
# Exit from the menu: Y, the goodbye screen, status 8, the terminal as it was.
leave() {
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?"
  tm_keys y
  expect_eq "$(tm_wait_exit 20)" 8 "exit status"
  tm_stty_check
}
lines() { if [ -e "$1" ]; then wc -l <"$1" | tr -d ' '; else echo 0; fi; }
# Waits until a file has N lines (a printer command may still be writing).
wait_lines() {
  for _ in $(seq 1 100); do
    [ "$(lines "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$1 has $(lines "$1") lines, not $2"
}
no_stderr() { [ ! -s "$W/err.txt" ] || fail "unexpected message: $(cat "$W/err.txt")"; }
stderr_has() { grep -qF -- "$1" "$W/err.txt" || fail "stderr lacks '$1': $(cat "$W/err.txt")"; }
# The row of the screen that shows TEXT, or nothing.
screen_row_of() { tm_screen | grep -nF -- "$1" | head -n 1 | cut -d: -f1; }

# ---- data files ----

verb_file_directory() {
  rm "$W/verbs-h.dta"
  mkdir "$W/verbs-h.dta"
  start ./dalvimo hablar
  through_not_found
  tm_keys 2
  tm_wait_for "you wish to browse."
  tm_keys h
  tm_wait_for "Press ENTER to return to MENU....."
  tm_keys Enter
  menu
  leave
  no_stderr
}

verb_file_unreadable() {
  unreadable "$W/verbs-h.dta"
  start "${NOREAD[@]}" ./dalvimo hablar
  through_not_found
  leave
}

verb_file_one_byte_short() {
  truncate -s -1 "$W/verbs-h.dta"
  start ./dalvimo hablar
  through_not_found
  leave
}

verb_file_not_whole_records() {
  # The record and 100 stray bytes: the record is found and listed, the stray bytes never.
  head -c 100 "$W/verbs2.scr" >>"$W/verbs-h.dta"
  start ./dalvimo hablar
  through_build
  tm_keys 2
  tm_wait_for "you wish to browse."
  tm_keys h
  tm_wait_for "Press ENTER to return to MENU....."
  tm_screen | grep -qE '^ +\S* +1 hablar +speak, talk' || fail "record 1 is not listed"
  tm_screen | grep -qE '^ +\S* +2 ' && fail "the stray bytes were listed as a record"
  tm_keys Enter
  menu
  leave
}

verb_file_empty() {
  : >"$W/verbs-h.dta"
  start ./dalvimo hablar
  through_not_found
  leave
}

ending_file_missing() {
  rm "$W/endar.dta"
  printf 'old line\n' >"$W/print.txt"
  start DALVIMO_PRINTER="$W/print.txt" ./dalvimo hablar
  choose_it
  tm_wait_for "FORMS NOT RELIABLE: missing data file endar.dta"
  tm_keys Enter
  tm_wait_for "Sample conjugation"
  tm_keys Enter
  menu
  tm_keys 5
  menu
  leave
  wait_lines "$W/print.txt" 122
}

ending_file_directory() {
  rm "$W/endar.dta"
  mkdir "$W/endar.dta"
  start ./dalvimo hablar
  choose_it
  tm_wait_for "FORMS NOT RELIABLE: missing data file endar.dta"
  finish_build_and_leave
}

ending_file_unreadable() {
  unreadable "$W/endar.dta"
  start "${NOREAD[@]}" ./dalvimo hablar
  choose_it
  tm_wait_for "FORMS NOT RELIABLE: missing data file endar.dta"
  finish_build_and_leave
}

ending_file_empty() {
  : >"$W/endar.dta"
  start ./dalvimo hablar
  choose_it
  tm_wait_for "FORMS NOT RELIABLE: short data file endar.dta"
  finish_build_and_leave
}

haber_file_one_byte_short() {
  truncate -s -1 "$W/haber.dta"
  start ./dalvimo hablar
  choose_it
  tm_wait_for "FORMS NOT RELIABLE: short data file haber.dta"
  finish_build_and_leave
}

imperative_file_longer() {
  # Only the first 210 bytes are read: no fault, the same forms.
  head -c 500 /dev/zero >>"$W/imperar.dta"
  start ./dalvimo hablar
  choose_it
  tm_wait_for "*** CONJUGATION COMPLETE ***"
  tm_screen | grep -q "FORMS NOT RELIABLE" && fail "a longer file was reported"
  tm_keys Enter
  tm_wait_for "Second Plural: habl"
  tm_keys Enter
  menu
  leave
}

pronoun_file_missing() {
  rm "$W/pronoun.dta"
  start ./dalvimo lavarse
  choose_it
  tm_wait_for "FORMS NOT RELIABLE: missing data file pronoun.dta"
  finish_build_and_leave
}

goodbye_file_directory() {
  rm "$W/verbs2.cfg"
  mkdir "$W/verbs2.cfg"
  start ./dalvimo
  menu
  leave
  no_stderr
}

goodbye_file_unreadable() {
  unreadable "$W/verbs2.cfg"
  start "${NOREAD[@]}" ./dalvimo
  menu
  leave
}

goodbye_file_empty() {
  : >"$W/verbs2.cfg"
  start ./dalvimo
  menu
  leave
}

goodbye_file_one_byte_short() {
  truncate -s -1 "$W/verbs2.cfg"
  start ./dalvimo
  menu
  leave
}

title_file_missing() {
  rm "$W/verbs2.scr"
  start ./dalvishow
  menu 15
  leave
}

title_file_directory() {
  rm "$W/verbs2.scr"
  mkdir "$W/verbs2.scr"
  start ./dalvishow
  menu 15
  leave
}

title_file_longer_than_50_lines() {
  cat "$W/verbs2.scr" "$W/verbs2.scr" "$W/verbs2.cfg" >"$W/long.scr"
  mv "$W/long.scr" "$W/verbs2.scr"
  start ./dalvishow
  menu 15
  leave
}

every_data_file_missing() {
  find "$W" -maxdepth 1 -type f ! -name 'dalvi*' -delete
  local program status
  # Each program names the folder before its screen starts, and ends with status 2.
  for program in dalvishow dalvimo; do
    start ./$program
    status=$(tm_wait_exit 10)
    expect_eq "$status" 2 "$program status"
    tm_stty_check
    expect_eq "$(wc -l <"$W/err.txt")" 1 "$program message lines"
    stderr_has "$program: no verb file opens in $W: expected verbs-a.dta to verbs-z.dta"
  done
}

# ---- keyboard ----

# Raw bytes from the keyboard, as hex: bytes 1b 5b 41.
bytes() { tm send-keys -t "$TM_SESSION" -H "$@"; }
# Nothing that came reached the menu: no error line, no program started, nothing printed.
menu_untouched() {
  sleep 0.5
  tm_running || fail "the program ended"
  tm_screen | grep -q "Enter a number from 1 to 6" && fail "a key of the sequence reached the menu"
  [ ! -e "$W/auxil.out" ] || fail "auxil.exe was started"
  [ ! -e "$W/print.txt" ] || fail "the conjugation was printed"
  tm_screen | grep -q "Please enter your selection:" || fail "the menu is gone"
}
with_auxil() {
  printf '#!/bin/sh\necho started >auxil.out\n' >"$W/auxil.exe"
  chmod 755 "$W/auxil.exe"
}

# Keys that the terminal description does not list, under the terminal types tmux users set.
keys_unknown_sequences() {
  with_auxil
  for t in xterm-256color screen; do
    start --term "$t" DALVIMO_PRINTER="$W/print.txt" ./dalvimo hablar
    through_build
    tm_keys C-Up C-Left S-Up C-S-Right Home End F5 C-F5 S-F3 M-x
    bytes 1b 5b 31 3b 35 41 1b 5b 31 35 3b 32 7e 1b 4f 32 50 1b 5b 3f 36 34 3b 31 63
    menu_untouched
    # At the verb prompt nothing is typed into the verb.
    tm_keys 3
    tm_wait_for "Enter verb to be conjugated:"
    tm_type hab
    tm_keys C-Left C-Right S-Home
    tm_type lar
    tm_keys Enter
    choose_it
    finish_build_and_leave
  done
}

# Bytes that are not UTF-8 cost only themselves: the verb typed after them is found.
keys_invalid_utf8() {
  start ./dalvimo
  menu
  bytes f1
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  bytes ff
  tm_type ha
  bytes c3
  tm_type b
  bytes 80 e2 82
  tm_type lar
  tm_keys Enter
  choose_it
  finish_build_and_leave
}

# An escape sequence split over a slow link: ESC, then the rest 100 ms later.
keys_split_sequence() {
  with_auxil
  start DALVIMO_PRINTER="$W/print.txt" ./dalvimo hablar
  through_build
  bytes 1b
  sleep 0.1
  tm_type "[15~"
  bytes 1b 5b 31
  sleep 0.1
  tm_type ";5A"
  menu_untouched
  # ESCAPE alone still leaves the viewer.
  tm_keys 4
  tm_wait_for "or press ESCAPE to return to MENU"
  tm_keys Escape
  menu
  leave
}

# Mouse reports that an earlier program left switched on: a click at column 22 (X10 byte "6"),
# at column 18 ("2"), SGR and URXVT reports, a wheel turn, and the 8-bit CSI raw and as U+009B.
# Under xterm curses takes "ESC [ <" as its mouse key; under screen and tmux "ESC [ M".
mouse_clicks() {
  bytes 1b 5b 4d 20 36 2a 1b 5b 4d 23 36 2a 1b 5b 4d 20 32 2a 1b 5b 4d 61 21 21
  bytes 1b 5b 3c 30 3b 32 32 3b 31 33 4d 1b 5b 3c 30 3b 32 32 3b 31 33 6d
  bytes 1b 5b 33 32 3b 32 32 3b 31 33 4d 9b 4d 20 36 2a c2 9b 3c 30 3b 32 32 3b 31 33 4d
}
# Clicks at the menu and halfway through the verb, then the build: back at the menu.
mouse_at_menu_and_prompt() {
  mouse_clicks
  menu_untouched
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  tm_type hab
  mouse_clicks
  tm_type lar
  tm_keys Enter
  through_build
}
keys_mouse_reports() {
  with_auxil
  for t in screen xterm xterm-256color; do
    start --term "$t" DALVIMO_PRINTER="$W/print.txt" ./dalvimo
    menu
    mouse_at_menu_and_prompt
    leave
  done
}
# The same inside GNU screen, which passes the reports of the terminal outside to the program.
keys_mouse_reports_in_gnu_screen() {
  command -v screen >/dev/null || skip "GNU screen is not installed (scripts/setup-debian)"
  with_auxil
  mkdir -m 700 "$TM_TMP/screens"
  start LC_ALL=C.UTF-8 SCREENDIR="$TM_TMP/screens" DALVIMO_PRINTER="$W/print.txt" \
    screen -U -c /dev/null -q \
    sh -c './dalvimo 2>err.txt; echo $? >status.txt'
  menu
  mouse_at_menu_and_prompt
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?"
  tm_keys y
  tm_wait_exit 20 >/dev/null
  expect_eq "$(cat "$W/status.txt")" 8 "exit status"
}

# A megabyte pasted into the verb field: the 24 letters that fit are kept, the rest dropped at
# once with one bell (the terminal's output is recorded to count them), and Enter after it works.
keys_paste_megabyte_at_verb_prompt() {
  start ./dalvimo
  menu
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  head -c 1000000 /dev/zero | tr '\0' 'a' >"$TM_TMP/paste"
  tm load-buffer "$TM_TMP/paste"
  tm pipe-pane -t "$TM_SESSION" -o "cat >$TM_TMP/output"
  tm paste-buffer
  tm_keys Enter
  tm_wait_for "This verb not in list" 3
  tm_screen | grep -q "$(printf 'a%.0s' $(seq 24))" || fail "the letters that fit are not shown"
  expect_eq "$(tr -cd '\007' <"$TM_TMP/output" | wc -c)" 1 "bells"
  tm_keys n
  tm_wait_for "You must first select a verb."
  tm_keys Enter
  menu
  leave
}

# ---- terminal ----

stdin_not_a_terminal() {
  local status=0
  (cd "$W" && timeout 10 ./dalvimo </dev/null >out.txt 2>err.txt) || status=$?
  expect_eq "$status" 2 "status"
  expect_eq "$(cat "$W/err.txt")" "dalvimo: standard input and output must be a terminal" "message"
  [ ! -s "$W/out.txt" ] || fail "wrote to stdout"
}

stdout_not_a_terminal() {
  tm_start "$W" sh -c 'exec ./dalvimo >out.txt 2>err.txt'
  expect_eq "$(tm_wait_exit)" 2 "status"
  tm_stty_check
  stderr_has "dalvimo: standard input and output must be a terminal"
  [ ! -s "$W/out.txt" ] || fail "wrote to stdout"
}

# A terminal type that curses does not know, or one that cannot place the cursor.
terminal_type_refused() {
  for t in no-such-terminal dumb; do
    tm_start "$W" sh -c "TERM=$t exec ./dalvimo 2>err.txt"
    expect_eq "$(tm_wait_exit)" 2 "status with TERM=$t"
    tm_stty_check
    expect_eq "$(cat "$W/err.txt")" "dalvimo: cannot use the terminal type \"$t\"" "message"
  done
}

terminal_79x24() {
  for prog in dalvimo dalvishow; do
    start --size 79x24 "./$prog"
    expect_eq "$(tm_wait_exit)" 3 "$prog status"
    tm_stty_check
    stderr_has "$prog: the terminal must be at least 80x25; it is 79x24"
  done
}

terminal_200x60() {
  start --size 200x60 ./dalvimo
  menu
  expect_eq "$(screen_row_of "WELCOME TO SPANISH")" 5 "menu title row"
  tm_screen | sed -n 5p | grep -qE '^ {20}║ {3}WELCOME' || fail "the menu is not at column 25"
  leave
}

terminal_shrinks_at_menu() {
  start ./dalvimo
  menu
  tm resize-window -t "$TM_SESSION" -x 60 -y 20
  sleep 0.3
  tm_running || fail "the program ended when the terminal shrank"
  tm resize-window -t "$TM_SESSION" -x 80 -y 25
  tm_wait_for "6.  EXIT"
  leave
}

# ---- signals at the menu, at a prompt and during a pause ----

# Sends SIG (INT as Ctrl-C from the keyboard); the program must end with STATUS and give the
# terminal back in its mode.
end_by_signal() {
  local sig=$1 status=$2
  if [ "$sig" = INT ]; then tm_keys C-c; else tm_signal "$sig"; fi
  expect_eq "$(tm_wait_exit)" "$status" "status after SIG$sig"
  tm_stty_check
}

# At the menu, after printing the whole conjugation: the program ends by the signal, the
# terminal comes back, and the printout is complete.
signal_at_menu() {
  local sig=$1 status=$2
  start DALVIMO_PRINTER="$W/print.txt" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  wait_lines "$W/print.txt" 121
  end_by_signal "$sig" "$status"
  wait_lines "$W/print.txt" 121
}
sigint_at_menu() { signal_at_menu INT 130; }
sigterm_at_menu() { signal_at_menu TERM 143; }
sighup_at_menu() { signal_at_menu HUP 129; }

sigquit_at_menu() { signal_at_menu QUIT 131; }

# A crash (here a SIGSEGV sent from outside) gives the terminal back too. Under the sanitizers
# the report ends the program with a status of its own, so any failure status will do.
crash_at_menu() {
  start ./dalvimo
  menu
  tm_signal SEGV
  local status
  status=$(tm_wait_exit)
  case $status in 0 | 8) fail "status $status after SIGSEGV" ;; esac
  tm_stty_check
}

sigwinch_at_menu() {
  start ./dalvimo
  menu
  tm resize-window -t "$TM_SESSION" -x 100 -y 30
  sleep 0.3
  tm_running || fail "SIGWINCH ended the program"
  tm_wait_for "6.  EXIT"
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  tm_type hablar
  tm_keys Enter
  through_build
  leave
}

# At the verb prompt, halfway through typing.
halfway_at_prompt() {
  start ./dalvimo
  menu
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  tm_type hab
  tm_wait_for "conjugated: hab"
}
signal_at_prompt() {
  local sig=$1 status=$2
  halfway_at_prompt
  end_by_signal "$sig" "$status"
}
sigint_at_prompt() { signal_at_prompt INT 130; }
sigterm_at_prompt() { signal_at_prompt TERM 143; }
sighup_at_prompt() { signal_at_prompt HUP 129; }

sigwinch_at_prompt() {
  halfway_at_prompt
  tm resize-window -t "$TM_SESSION" -x 100 -y 30
  sleep 0.3
  tm_wait_for "conjugated: hab"
  tm_type lar
  tm_keys Enter
  through_build
  leave
}

# During the goodbye pause (3 s) and the title pause (1.5 s).
in_goodbye_pause() {
  start ./dalvimo
  menu
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?"
  tm_keys y
  tm_wait_gone "Do you really want to EXIT: Y/N ?"
  sleep 0.3
  tm_running || fail "the goodbye pause is over too soon"
}
signal_in_pause() {
  local sig=$1 status=$2
  in_goodbye_pause
  end_by_signal "$sig" "$status"
}
sigint_in_pause() { signal_in_pause INT 130; }
sigterm_in_pause() { signal_in_pause TERM 143; }
sighup_in_pause() { signal_in_pause HUP 129; }

sigwinch_in_pause() {
  in_goodbye_pause
  tm resize-window -t "$TM_SESSION" -x 100 -y 30
  expect_eq "$(tm_wait_exit 10)" 8 "status after SIGWINCH"
  tm_stty_check
}

sigterm_in_title_pause() {
  start ./dalvishow
  sleep 0.5
  tm_signal TERM
  expect_eq "$(tm_wait_exit)" 143 "status"
  tm_stty_check
}

# ---- the printer setting ----

# Prints the whole conjugation and leaves; the program must carry on as if nothing happened.
print_and_leave() {
  start DALVIMO_PRINTER="$1" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_screen | grep -q "printing failed" && fail "the failure was shown on the screen"
  leave
}

printer_unwritable_path() {
  print_and_leave "$W/no/such/folder/print.txt"
  stderr_has "dalvimo: printing failed: $W/no/such/folder/print.txt: No such file or directory"
}

printer_directory() {
  print_and_leave "$W"
  stderr_has "dalvimo: printing failed: $W: Is a directory"
}

printer_dev_full() {
  [ -w /dev/full ] || skip "no /dev/full here"
  print_and_leave /dev/full
  stderr_has "dalvimo: printing failed: /dev/full: No space left on device"
}

printer_pipe_without_reader() {
  mkfifo "$W/printer.fifo"
  print_and_leave "$W/printer.fifo"
  stderr_has "dalvimo: printing failed: $W/printer.fifo: No such device or address"
}

printer_command_exits_at_once() {
  print_and_leave "|exit 3"
  stderr_has "dalvimo: printing failed: |exit 3: command exited with status 3"
}

printer_command_not_found() {
  print_and_leave "|no-such-printer-command"
  stderr_has "dalvimo: printing failed: |no-such-printer-command: command exited with status 127"
}

printer_command_reads_nothing() {
  # "true" never reads: the text may sit in the pipe or meet a closed pipe; either way the
  # program lives on (no SIGPIPE) and ends normally.
  print_and_leave "|true"
  [ ! -s "$W/err.txt" ] || stderr_has "dalvimo: printing failed: |true: Broken pipe"
}

printer_command_never_reads() {
  # Text is never dropped: once the pipe is full the program waits for the command, and Ctrl-C
  # still ends it with the terminal restored.
  start DALVIMO_PRINTER="|sleep 60" ./dalvimo hablar
  through_build
  for _ in $(seq 1 20); do
    tm_keys 5
    sleep 0.05
  done
  sleep 0.5
  tm_running || fail "the program ended"
  tm_keys C-c
  expect_eq "$(tm_wait_exit)" 130 "status after Ctrl-C"
  tm_stty_check
}

# A command that floods its stderr and never reads: nothing of it is kept on disk, and it does not
# outlive the end of the run by more than the wait (its next write to the closed log ends it).
printer_command_floods_stderr() {
  mkdir "$W/tmp"
  local marker=dalvi-flood-$$
  start TMPDIR="$W/tmp" DALVIMO_PRINTER="|exec yes $marker >&2" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  leave
  stderr_has "dalvimo: the printer command |exec yes $marker >&2 is still running"
  sleep 1
  local left
  left=$(pgrep -f "^yes $marker" | tr '\n' ' ')
  if [ -n "$left" ]; then
    # shellcheck disable=SC2086  # the process ids
    kill $left
    fail "the printer command outlived the program"
  fi
  [ -z "$(ls -A "$W/tmp")" ] || fail "files left in TMPDIR: $(ls -A "$W/tmp")"
}

# A named pipe whose reader never reads: once it is full, one print waits a moment and fails
# ("printer not ready"); the 25 prints leave the menu working.
printer_fifo_never_read() {
  mkfifo "$W/fifo"
  sleep 60 <>"$W/fifo" &
  local reader=$!
  start DALVIMO_PRINTER="$W/fifo" ./dalvimo hablar
  through_build
  for _ in $(seq 1 25); do
    tm_keys 5
    sleep 0.05
  done
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?" 8
  tm_keys y
  expect_eq "$(tm_wait_exit 20)" 8 "exit status"
  kill "$reader"
  stderr_has "dalvimo: printing failed: $W/fifo: printer not ready"
}

# UTF-16 begins with a byte-order mark: once at the start of the file, not once a print, nor
# again when a later run appends.
printer_utf16_mark_once() {
  start DALVIMO_PRINTER_CHARSET=UTF-16 DALVIMO_PRINTER="$W/p16.txt" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_keys 5
  menu
  leave
  start DALVIMO_PRINTER_CHARSET=UTF-16 DALVIMO_PRINTER="$W/p16.txt" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  leave
  case $(head -c 2 "$W/p16.txt" | od -An -tx1 | tr -d ' ') in
    fffe | feff) ;;
    *) fail "the file does not begin with a byte-order mark" ;;
  esac
  expect_eq "$(iconv -f UTF-16 -t UTF-8 "$W/p16.txt" | grep -c $'\xef\xbb\xbf')" 0 "marks inside"
  expect_eq "$(iconv -f UTF-16 -t UTF-8 "$W/p16.txt" | wc -l)" 363 "lines"
}

printer_default_file_appends() {
  printf 'printed long ago\n' >"$W/dalvimo-print.txt"
  start ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_keys 5
  menu
  leave
  no_stderr
  expect_eq "$(lines "$W/dalvimo-print.txt")" 243 "lines printed"
  expect_eq "$(head -n 1 "$W/dalvimo-print.txt")" "printed long ago" "earlier text"
}

printer_command_then_sighup() {
  start DALVIMO_PRINTER="|cat >>'$W/print.txt'" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_signal HUP
  expect_eq "$(tm_wait_exit)" 129 "status"
  tm_stty_check
  wait_lines "$W/print.txt" 121
}

# A failure is told on every way out, once the terminal is back: signals and the start of
# auxil.exe too.
printer_failure_told_on_signals() {
  [ -w /dev/full ] || skip "no /dev/full here"
  for sig in INT:130 TERM:143 HUP:129; do
    start DALVIMO_PRINTER=/dev/full ./dalvimo hablar
    through_build
    tm_keys 5
    menu
    end_by_signal "${sig%:*}" "${sig#*:}"
    stderr_has "dalvimo: printing failed: /dev/full: No space left on device"
  done
}

printer_failure_told_before_auxil() {
  [ -w /dev/full ] || skip "no /dev/full here"
  printf '#!/bin/sh\nexit 0\n' >"$W/auxil.exe"
  chmod 755 "$W/auxil.exe"
  start DALVIMO_PRINTER=/dev/full ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_keys 1
  expect_eq "$(tm_wait_exit)" 0 "status of auxil.exe"
  tm_stty_check
  stderr_has "dalvimo: printing failed: /dev/full: No space left on device"
}

# Ctrl-C reaches the whole foreground process group, and closing the terminal hangs up the whole
# session: the printer command is in neither, and prints every line it was given.
printer_command_outlives_ctrl_c() {
  start DALVIMO_PRINTER="|sleep 1; cat >>'$W/print.txt'" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_keys C-c
  expect_eq "$(tm_wait_exit)" 130 "status after Ctrl-C"
  tm_stty_check
  wait_lines "$W/print.txt" 121
  start DALVIMO_PRINTER="|sleep 1; cat >>'$W/print2.txt'" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm kill-session -t "$TM_SESSION"
  wait_lines "$W/print2.txt" 121
}

printer_file_removed_or_renamed() {
  start DALVIMO_PRINTER="$W/print.txt" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  wait_lines "$W/print.txt" 121
  rm "$W/print.txt"
  tm_keys 5
  menu
  wait_lines "$W/print.txt" 121
  mv "$W/print.txt" "$W/moved.txt"
  tm_keys 5
  menu
  leave
  no_stderr
  expect_eq "$(lines "$W/print.txt")" 121 "lines in the new file"
  expect_eq "$(lines "$W/moved.txt")" 121 "lines in the moved file"
}

# The terminal itself as the printer: refused, nothing written over the screen.
printer_is_the_terminal() {
  for target in /dev/tty /dev/stdout; do
    start DALVIMO_PRINTER="$target" ./dalvimo hablar
    through_build
    tm_keys 5
    menu
    sleep 0.3
    tm_screen | grep -q "VERB CONJUGATED" && fail "$target: the printout was written on the screen"
    tm_screen | grep -q "6.  EXIT" || fail "$target: the menu is not whole"
    leave
    stderr_has "dalvimo: printing failed: $target: this is the terminal the program runs on"
  done
}

# A command still running at exit is waited for a few seconds only, then named on stderr.
printer_command_still_running_at_exit() {
  start DALVIMO_PRINTER="|cat >/dev/null; sleep 15" ./dalvimo hablar
  through_build
  tm_keys 5
  menu
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?"
  tm_keys y
  # The goodbye pause (3 s), then at most 3 s for the command.
  expect_eq "$(tm_wait_exit 9)" 8 "exit status"
  tm_stty_check
  stderr_has 'dalvimo: waiting for the printer command |cat >/dev/null; sleep 15 to finish'
  stderr_has 'dalvimo: the printer command |cat >/dev/null; sleep 15 is still running'
}

# Keys typed during the goodbye pause never reach the shell after the exit.
keys_in_goodbye_pause_flushed() {
  # What the shell would read next, in the raw mode of a line editor (the program's Enter is a CR).
  # shellcheck disable=SC2016 # the inner shell expands $? and $line, not this one
  start bash -c './dalvimo; s=$?; IFS= read -r -s -t 1 -n 100 -d $'"'\\r'"' line
    printf "%s" "$line" >leftover.txt; exit $s'
  menu
  tm_keys 6
  tm_wait_for "Do you really want to EXIT: Y/N ?"
  tm_keys y
  tm_wait_gone "Do you really want to EXIT: Y/N ?"
  tm_type "touch pwned"
  tm_keys Enter
  expect_eq "$(tm_wait_exit 10)" 8 "exit status"
  tm_stty_check
  [ ! -s "$W/leftover.txt" ] || fail "the shell got the keys: $(cat "$W/leftover.txt")"
}

# ---- program files ----

auxil_missing() {
  start ./dalvimo
  menu
  tm_keys 1
  sleep 0.3
  tm_running || fail "the program ended"
  tm_screen | grep -q "Please enter your selection: 1" || fail "the menu did not stay"
  leave
  no_stderr
}

auxil_not_executable() {
  printf '#!/bin/sh\necho started >auxil.out\n' >"$W/auxil.exe"
  chmod 644 "$W/auxil.exe"
  auxil_missing
  [ ! -e "$W/auxil.out" ] || fail "auxil.exe ran"
}

auxil_replaces_dalvimo() {
  printf '#!/bin/sh\necho "$*" >auxil.out\nexit 0\n' >"$W/auxil.exe"
  chmod 755 "$W/auxil.exe"
  start ./dalvimo
  menu
  tm_keys 1
  expect_eq "$(tm_wait_exit)" 0 "status of auxil.exe"
  tm_stty_check
  expect_eq "$(cat "$W/auxil.out")" "auxil.exe two" "arguments after the program name"
}

# A program started in our place that records what it finds: whether the terminal shows its
# alternate screen, the picture, and the terminal's modes.
recording_program() {
  rm -f "$W/$1"
  printf '#!/bin/bash\ntmux display -p "#{alternate_on}" >%s.alt\ntmux capture-pane -p >%s.screen\nstty -g >%s.stty\n' \
    "$1" "$1" "$1" >"$W/$1"
  chmod 755 "$W/$1"
}

# From the title to the menu the title stays on the (alternate) screen, in the normal modes; an
# outside program gets the normal screen.
title_stays_until_the_menu() {
  recording_program dalvimo.exe
  start ./dalvishow
  expect_eq "$(tm_wait_exit 10)" 0 "status of the stand-in for dalvimo.exe"
  expect_eq "$(cat "$W/dalvimo.exe.alt")" 1 "alternate screen when dalvimo.exe starts"
  grep -q "Conjugador de verbos" "$W/dalvimo.exe.screen" ||
    fail "the title was not on the screen when dalvimo.exe started: $(cat "$W/dalvimo.exe.screen")"
  cmp -s "$W/dalvimo.exe.stty" "$TM_TMP/stty.before" || fail "dalvimo.exe got the terminal in raw mode"
  recording_program auxil.exe
  start ./dalvimo
  menu
  tm_keys 1
  expect_eq "$(tm_wait_exit 10)" 0 "status of the stand-in for auxil.exe"
  expect_eq "$(cat "$W/auxil.exe.alt")" 0 "alternate screen when auxil.exe starts"
  cmp -s "$W/auxil.exe.stty" "$TM_TMP/stty.before" || fail "auxil.exe got the terminal in raw mode"
}

dalvimo_exe_missing() {
  rm "$W/dalvimo.exe"
  start ./dalvishow
  local status
  status=$(tm_wait_exit 10)
  [ "$status" != 0 ] || fail "dalvishow succeeded"
  tm_stty_check
  expect_eq "$(cat "$W/err.txt")" "dalvishow: cannot start ./dalvimo.exe: No such file or directory" "message"
}

dalvimo_exe_not_executable() {
  rm "$W/dalvimo.exe"
  cp "$RUN_DIR/dalvimo.exe" "$W/dalvimo.exe"
  chmod 644 "$W/dalvimo.exe"
  start ./dalvishow
  local status
  status=$(tm_wait_exit 10)
  [ "$status" != 0 ] || fail "dalvishow succeeded"
  tm_stty_check
  expect_eq "$(cat "$W/err.txt")" "dalvishow: cannot start ./dalvimo.exe: Permission denied" "message"
}

dalvimo_exe_not_a_program() {
  rm "$W/dalvimo.exe"
  printf 'not a program\n' >"$W/dalvimo.exe"
  chmod 755 "$W/dalvimo.exe"
  start ./dalvishow
  local status
  status=$(tm_wait_exit 10)
  [ "$status" != 0 ] || fail "dalvishow succeeded"
  tm_stty_check
  expect_eq "$(cat "$W/err.txt")" "dalvishow: cannot start ./dalvimo.exe: Exec format error" "message"
}

# ---- the command line ----

cmdline_accepted() {
  start ./dalvimo "$1"
  after_not_found
  leave
  no_stderr
}
cmdline_refused() {
  local status=0
  (cd "$W" && timeout 10 ./dalvimo "$1" </dev/null >out.txt 2>err.txt) || status=$?
  expect_eq "$status" 64 "status"
  expect_eq "$(wc -l <"$W/err.txt")" 1 "lines on stderr"
  stderr_has "is longer than 24 characters"
}
verb_1_char() { cmdline_accepted x; }
verb_24_chars() { cmdline_accepted "$(printf 'x%.0s' $(seq 24))"; }
verb_25_chars() { cmdline_refused "$(printf 'x%.0s' $(seq 25))"; }
verb_500_chars() { cmdline_refused "$(printf 'x%.0s' $(seq 500))"; }
verb_utf8_24_chars() { cmdline_accepted "$(printf 'ñ%.0s' $(seq 24))"; }
verb_utf8_25_chars() { cmdline_refused "$(printf 'ñ%.0s' $(seq 25))"; }
verb_invalid_utf8() { cmdline_accepted "$(printf 'hab\377\376')"; }
verb_invalid_utf8_25_bytes() { cmdline_refused "$(printf '\377%.0s' $(seq 25))"; }
verb_found_in_capitals() {
  start ./dalvimo HABLAR
  through_build
  leave
}

# ---- the data compiler ----

# Runs dalvidata in $W with its messages in $W/err.txt; prints its status.
dalvidata() { (cd "$W" && "$TOOLS_DIR/dalvidata" "$@" >out.txt 2>err.txt) && echo 0 || echo $?; }
verb_sums() { (cd "$W" && md5sum verbs-*.dta); }
good_source() { printf '%s\n' 'hablar | speak, talk | reg 0000' >"$W/good.txt"; }
# A refused command: status 1, the reason on stderr, every verb file as it was.
refused_keeps_verbs() {
  local before status
  before=$(verb_sums)
  status=$(dalvidata "${@:2}")
  expect_eq "$status" 1 "status of dalvidata ${*:2}"
  stderr_has "$1"
  expect_eq "$(verb_sums)" "$before" "the verb files"
}

compiler_source_set_empty_or_unreadable() {
  mkdir "$W/folder"
  refused_keeps_verbs "no verb source given" verbs --out .
  refused_keeps_verbs "cannot read folder: Is a directory" verbs --out . folder
  refused_keeps_verbs "cannot read missing.txt: No such file or directory" verbs --out . missing.txt
  # The other commands alike.
  cp "$W/verbs2.cfg" "$W/before.cfg"
  expect_eq "$(dalvidata screen --out verbs2.cfg folder)" 1 "status of screen"
  cmp -s "$W/verbs2.cfg" "$W/before.cfg" || fail "the screen file was replaced"
  expect_eq "$(dalvidata dump folder)" 1 "status of dump"
  stderr_has "cannot read folder: Is a directory"
}

compiler_cr_line_ends() {
  printf 'hablar | speak, talk | reg 0000\rlavar | wash | reg 0000\r' >"$W/mac.txt"
  refused_keeps_verbs "mac.txt:1: a carriage return without a line feed" verbs --out . mac.txt
  # CR LF is fine.
  printf 'hablar | speak, talk | reg 0000\r\n' >"$W/dos.txt"
  expect_eq "$(dalvidata verbs --out . dos.txt)" 0 "status with CR LF"
}

compiler_no_verbs() {
  printf '# nothing but a comment\n\n' >"$W/empty.txt"
  : >"$W/zero.txt"
  refused_keeps_verbs "the sources hold no verbs" verbs --out . empty.txt zero.txt
}

# One output that cannot be replaced: none is.
compiler_output_in_the_way() {
  good_source
  rm "$W/verbs-z.dta"
  mkdir "$W/verbs-z.dta"
  refused_keeps_verbs "cannot replace ./verbs-z.dta: Is a directory" verbs --out . good.txt
  [ -z "$(find "$W" -maxdepth 1 -name '.verbs-*')" ] || fail "temporaries were left behind"
}

# Something planted where a temporary might go is never followed.
compiler_symlink_at_temporary() {
  good_source
  printf 'outside\n' >"$TM_TMP/outside.txt"
  for f in verbs-a.dta verbs-h.dta verbs2.cfg; do ln -s "$TM_TMP/outside.txt" "$W/$f.tmp"; done
  expect_eq "$(dalvidata verbs --out . good.txt)" 0 "status"
  expect_eq "$(dalvidata screen --out verbs2.cfg good.txt)" 0 "status of screen"
  expect_eq "$(cat "$TM_TMP/outside.txt")" "outside" "the file the link points to"
  expect_eq "$(dalvidata dump verbs-h.dta)" 0 "status of dump"
  expect_eq "$(sed -n 2p "$W/out.txt" | cut -d' ' -f1)" hablar "the new verb file"
  [ -z "$(find "$W" -maxdepth 1 -name '.verbs*')" ] || fail "temporaries were left behind"
}

# Runs on one folder are serialised: while another holds the folder's lock a run changes nothing,
# and goes on once it is let go.
compiler_runs_serialised() {
  good_source
  verb_sums >"$TM_TMP/before"
  (cd "$W" && exec flock . sleep 1.5) &
  local holder=$!
  sleep 0.3
  (cd "$W" && "$TOOLS_DIR/dalvidata" verbs --out . good.txt >out.txt 2>err.txt; echo $? >status) &
  local run=$!
  sleep 0.7
  [ ! -e "$W/status" ] || fail "the run did not wait for the lock"
  verb_sums | cmp -s - "$TM_TMP/before" || fail "verb files changed while another run held the lock"
  wait "$holder" "$run"
  expect_eq "$(cat "$W/status")" 0 "status after the lock"
  expect_eq "$(dalvidata dump verbs-l.dta)" 0 "status of dump"
  expect_eq "$(head -n 1 "$W/out.txt")" "# verbs-l.dta: 0 verbs" "the new verbs-l.dta (lavarse gone)"
}

# A run killed halfway through its renames left its marker and temporaries: the programs say the
# set is mixed; the next run removes the temporaries and completes the set.
compiler_killed_halfway() {
  good_source
  printf '%s\n' verbs-a.dta verbs-b.dta >"$W/.dalvidata-replacing"
  : >"$W/.verbs-c.dta.Ab12Cd"
  : >"$W/.verbs-d.dta.old.Xy34Zw"
  local status=0
  (cd "$W" && ./dalvimo hablar </dev/null >/dev/null 2>err.txt) || status=$?
  expect_eq "$status" 2 "status of dalvimo"
  stderr_has "dalvimo: the data files in $W are a mixed set, part old, part new"
  status=0
  (cd "$W" && DALVI_DATA=. "$RUN_DIR/dalvi" hablar >/dev/null 2>err.txt) || status=$?
  expect_eq "$status" 1 "status of dalvi"
  stderr_has "dalvi: the data files in $W are a mixed set"
  expect_eq "$(dalvidata verbs --out . good.txt)" 0 "status of the next run"
  [ -z "$(find "$W" -maxdepth 1 -name '.verbs*' -o -maxdepth 1 -name '.dalvidata-replacing')" ] ||
    fail "left behind: $(find "$W" -maxdepth 1 -name '.*')"
  (cd "$W" && DALVI_DATA=. "$RUN_DIR/dalvi" hablar >/dev/null 2>err.txt) || fail "dalvi after it"
  no_stderr
}

# ---- the exporter ----

export_verb_file_missing() {
  rm "$W/verbs-h.dta"
  local status=0
  (cd "$W" && DALVI_DATA=. "$RUN_DIR/dalviexport" hablar lavarse >out.txt 2>err.txt) || status=$?
  expect_eq "$status" 1 "status"
  expect_eq "$(cat "$W/err.txt")" "dalviexport: hablar: missing verb file verbs-h.dta" "message"
  grep -q "^lavarse" "$W/out.txt" || fail "the other verb was not exported"
}

# ---- standard output of the shell programs ----

# Each way to write: a full device and a closed stream are told on stderr with status 1 and the
# reason; a pipe whose reader has gone (SIGPIPE ignored, so the write fails with EPIPE) stays
# quiet.
output_errors() {
  local cmds=("dalvi hablar" "dalvi -e speak" "dalvi --list-verbs" "dalvi --help"
    "dalvi quiz --verbs hablar --count 2" "dalviexport hablar" "dalvidata dump verbs-h.dta")
  local c status
  for c in "${cmds[@]}"; do
    read -ra argv <<<"$c"
    local prog=${argv[0]} dir=$RUN_DIR
    [ "$prog" = dalvidata ] && dir=$TOOLS_DIR
    for how in full closed; do
      status=0
      if [ $how = full ]; then
        (cd "$W" && "$dir/$prog" "${argv[@]:1}" </dev/null >/dev/full 2>err.txt) || status=$?
      else
        (cd "$W" && "$dir/$prog" "${argv[@]:1}" </dev/null >&- 2>err.txt) || status=$?
      fi
      expect_eq "$status" 1 "status of '$c' to a $how output"
      grep -q "^$prog: cannot write the output" "$W/err.txt" ||
        fail "'$c' to a $how output said: $(cat "$W/err.txt")"
      # The reason of the write that failed, though the stream by the end knows only that.
      [ $how = full ] && [ "$prog" != dalvidata ] &&
        ! grep -q ": No space left on device$" "$W/err.txt" &&
        fail "'$c' to a full device: no reason: $(cat "$W/err.txt")"
    done
    status=$(cd "$W" && trap '' PIPE && { "$dir/$prog" "${argv[@]:1}" </dev/null 2>err.txt |
      (exec 0<&-); } && echo "${PIPESTATUS[0]}")
    expect_eq "$status" 0 "status of '$c' to a closed pipe"
    grep -q "cannot write" "$W/err.txt" && fail "'$c' to a closed pipe: $(cat "$W/err.txt")"
  done
  # --list-verbs is long enough to meet the closed pipe; the status is that of the program.
  status=$(cd "$W" && trap '' PIPE && { "$RUN_DIR/dalvi" --list-verbs 2>err.txt | head -c 1 \
    >/dev/null; } && echo "${PIPESTATUS[0]}")
  expect_eq "$status" 0 "status of --list-verbs to a closed pipe"
  no_stderr
}

# ---- command lines of the shell programs ----

# Empty lists are usage errors; a width too narrow for the page is refused; a prefix without a
# letter lists nothing; a message quotes at most 80 characters of what was typed.
shell_command_line_edges() {
  local status args long
  for args in "--tense , hablar" "--tense= hablar" "quiz --verbs ,,," "--width 30 hablar"; do
    status=0
    # shellcheck disable=SC2086  # the words of the case
    DALVI_DATA=$RUN_DIR "$RUN_DIR/dalvi" $args </dev/null >"$W/out.txt" 2>"$W/err.txt" ||
      status=$?
    expect_eq "$status" 2 "status of dalvi $args"
    stderr_has "Try 'dalvi --help'."
  done
  stderr_has "dalvi: --width 30 is too narrow: the page of hablar needs"
  [ "$(DALVI_DATA=$RUN_DIR "$RUN_DIR/dalvi" --width 60 hablar | tail -n +2 | wc -L)" -le 60 ] ||
    fail "--width 60: lines past 60 columns"
  expect_eq "$(DALVI_DATA=$RUN_DIR "$RUN_DIR/dalvi" --list-verbs € | wc -l)" 0 "verbs listed for €"
  long=$(printf 'x%.0s' $(seq 500))
  for args in "dalvi $long" "dalvi --tense $long hablar" "dalvi --width $long hablar" \
    "dalviexport $long" "dalviexport --format $long hablar" "dalvimo $long"; do
    read -ra argv <<<"$args"
    (cd "$W" && DALVI_DATA=$RUN_DIR "$RUN_DIR/${argv[0]}" "${argv[@]:1}" </dev/null >/dev/null \
      2>err.txt) || true
    [ -s "$W/err.txt" ] || fail "$args: no message"
    grep -q "x\{81\}" "$W/err.txt" && fail "${argv[0]} quoted more than 80 characters"
    grep -q "x\{80\}\.\.\." "$W/err.txt" || fail "${argv[0]}: $(cat "$W/err.txt")"
  done
}

# ---- the data folder and the start folder ----

# A verb file planted in the current folder never replaces the program's own data; a folder with
# one stray verb file is not a data folder (the next candidate, here the current folder, is).
data_folder_planted_or_partial() {
  unset DALVI_DATA
  mkdir "$W/planted"
  printf '%s\n' 'abrir | PLANTED MEANING | reg 0000' >"$TM_TMP/planted.txt"
  "$TOOLS_DIR/dalvidata" verbs --out "$W/planted" "$TM_TMP/planted.txt" >/dev/null
  (cd "$W/planted" && "$RUN_DIR/dalvi" abrir >"$W/out.txt" 2>"$W/err.txt") ||
    fail "dalvi abrir: $(cat "$W/err.txt")"
  grep -q PLANTED "$W/out.txt" && fail "the planted verb file was read"
  grep -q '^abrir ' "$W/out.txt" || fail "abrir not shown: $(head -3 "$W/out.txt")"
  mkdir -p "$W/bin" "$W/share/dalvimo"
  cp "$RUN_DIR/dalvi" "$RUN_DIR/dalviexport" "$W/bin/"
  cp "$W/planted/verbs-a.dta" "$W/share/dalvimo/"
  (cd "$W" && ./bin/dalvi hablar >out.txt 2>err.txt) || fail "dalvi hablar: $(cat "$W/err.txt")"
  (cd "$W" && ./bin/dalviexport hablar >out.txt 2>err.txt) ||
    fail "dalviexport hablar: $(cat "$W/err.txt")"
}

# The launcher: a relative DALVIMO_PRINTER is a file of the folder started in; a start folder
# that is gone, or whose name ends in a line feed, is refused before anything is printed.
launcher_start_folder() {
  unset DALVI_DATA DALVIMO_PRINTER
  local prefix=$TM_TMP/prefix status
  cmake --install "$RUN_DIR/.." --prefix "$prefix" >"$TM_TMP/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$TM_TMP/install.log")"
  mkdir "$W/start"
  tm_start "$W/start" env DALVIMO_PRINTER=rel.txt "$prefix/bin/dalvimo" hablar
  through_build
  tm_keys 5
  menu
  leave
  wait_lines "$W/start/rel.txt" 121
  [ ! -e "$prefix/share/dalvimo/rel.txt" ] || fail "printed into the data folder"
  tm_stop
  mkdir "$W/gone" "$W/nl
"
  status=0
  (cd "$W/gone" && rmdir "$W/gone" && "$prefix/bin/dalvimo" hablar </dev/null >/dev/null \
    2>"$W/err.txt") || status=$?
  expect_eq "$status" 2 "status in a removed folder"
  stderr_has "dalvimo: the folder it was started in no longer exists"
  status=0
  (cd "$W/nl
" && "$prefix/bin/dalvishow" </dev/null >/dev/null 2>"$W/err.txt") || status=$?
  expect_eq "$status" 2 "status in a folder whose name ends in a line feed"
  stderr_has "dalvishow: the name of the folder it was started in ends in a line feed"
  [ ! -e /dalvimo-print.txt ] || fail "printed to /"
}

# ---- hostile data for the shell programs ----

# Files far larger than their format (sparse: they cost no disk) are refused at once with a
# message; records of zeros are no verbs; control bytes of a record never reach the terminal.
dalvi_in_w() { (cd "$W" && DALVI_DATA=. timeout 10 "$RUN_DIR/dalvi" "$@" 2>err.txt); }
hostile_data_files() {
  local status
  cp "$W/verbs-h.dta" "$TM_TMP/verbs-h.dta"
  truncate -s 2G "$W/verbs-h.dta"
  status=0
  dalvi_in_w hablr >/dev/null || status=$?
  expect_eq "$status" 1 "status of a miss with a 2 GB verb file"
  stderr_has "dalvi: verbs-h.dta is refused: 2147483648 bytes, more than a data file can hold"
  expect_eq "$(dalvi_in_w --list-verbs)" lavarse "--list-verbs with a 2 GB verb file"
  cp "$TM_TMP/verbs-h.dta" "$W/verbs-h.dta"
  truncate -s 4G "$W/endar.dta"
  status=0
  dalvi_in_w lavarse >/dev/null || status=$?
  expect_eq "$status" 1 "status with a 4 GB ending file"
  stderr_has "dalvi: endar.dta is refused: larger than a data file can hold"
  cp "$RUN_DIR/endar.dta" "$W/endar.dta"
  # Three records of zeros after hablar, and one before it.
  { head -c 256 /dev/zero; cat "$TM_TMP/verbs-h.dta"; head -c 768 /dev/zero; } >"$W/verbs-h.dta"
  status=0
  dalvi_in_w '' >/dev/null || status=$?
  expect_eq "$status" 1 "status of the empty word"
  expect_eq "$(cat "$W/err.txt")" "dalvi: : not found" "the empty word"
  expect_eq "$(dalvi_in_w --list-verbs | tr '\n' ' ')" "hablar lavarse " "--list-verbs"
  expect_eq "$(cd "$W" && DALVI_DATA=. "$RUN_DIR/dalviexport" --all | wc -l)" 204 "lines exported"
  # The meaning of hablar: a title sequence, a bell, a backspace and a carriage return.
  cp "$TM_TMP/verbs-h.dta" "$W/verbs-h.dta"
  printf '\033]0;PWNED\007\010\rX' | dd of="$W/verbs-h.dta" bs=1 seek=23 conv=notrunc 2>/dev/null
  for color in never always; do
    dalvi_in_w --color=$color hablar hablr >"$W/out.txt" || true
    grep -q $'\033]' "$W/out.txt" && fail "a title sequence reached the terminal"
    grep -q $'[\007\010\r]' "$W/out.txt" "$W/err.txt" && fail "a control byte reached the terminal"
    grep -q '?\]0;PWNED???X' "$W/out.txt" || fail "the meaning: $(head -n 1 "$W/out.txt")"
  done
  [ "$(dalvi_in_w --color=never hablar | tr -d '\033' | wc -c)" = \
    "$(dalvi_in_w --color=never hablar | wc -c)" ] || fail "an ESC reached the terminal"
}

# ---- files the user names to dalvi ----

# dalvi in $W with its own settings and state folders, stopped after 10 s (a hang is a failure).
dalvi_user() {
  (cd "$W" && XDG_CONFIG_HOME=$W/cfg XDG_STATE_HOME=$W/state DALVI_DATA=. timeout 10 \
    "$RUN_DIR/dalvi" "$@" </dev/null 2>err.txt)
}
# Plants one kind of hostile file at $1: huge (sparse), fifo, zero (a link to /dev/zero), folder.
plant() {
  rm -rf "$1"
  case $2 in
    huge) truncate -s 3G "$1" ;;
    fifo) mkfifo "$1" ;;
    zero) ln -s /dev/zero "$1" ;;
    folder) mkdir "$1" ;;
  esac
}

# A settings file that is no settings file is said and ignored, without waiting on it or reading
# it whole; the page is still written.
settings_file_hostile() {
  local kind status why
  mkdir -p "$W/cfg/dalvi"
  for kind in huge fifo zero folder; do
    plant "$W/cfg/dalvi/config" $kind
    status=0
    dalvi_user hablar >"$W/out.txt" || status=$?
    expect_eq "$status" 0 "status with a settings file that is a $kind"
    grep -q '^hablar' "$W/out.txt" || fail "no page with a settings file that is a $kind"
    case $kind in
      huge) why="larger than 64 KiB" ;;
      folder) why="Is a directory" ;;
      *) why="not a regular file" ;;
    esac
    expect_eq "$(cat "$W/err.txt")" "dalvi: $W/cfg/dalvi/config: $why; settings ignored" "$kind"
  done
}

# A list of verbs that is no list is refused by name with the reason, never waited on or read
# whole, by the drill and by the teacher's commands alike.
verbs_file_hostile() {
  local kind cmd status
  for cmd in "quiz --count 1" cards "worksheet -o ws.pdf"; do
    for kind in huge fifo zero folder; do
      plant "$W/list" $kind
      status=0
      # shellcheck disable=SC2086  # the words of the command
      dalvi_user $cmd --verbs-file list >/dev/null || status=$?
      [ "$status" = 1 ] || [ "$status" = 2 ] ||
        fail "status of $cmd with a verbs file that is a $kind: $status"
      grep -q "^dalvi: cannot read .*$W/list.*: " "$W/err.txt" ||
        fail "$cmd with a verbs file that is a $kind: $(head -c 300 "$W/err.txt")"
    done
  done
  [ ! -e "$W/ws.pdf" ] || fail "a worksheet was written"
}

# The text to read: endless input stops at the limit with a message; a folder or a missing file
# is named with the reason.
read_input_hostile() {
  local status
  status=0
  dalvi_user read /dev/zero >/dev/null || status=$?
  expect_eq "$status" 1 "status of dalvi read /dev/zero"
  stderr_has "dalvi: /dev/zero is too long: 32 MiB at most"
  status=0
  (cd "$W" && DALVI_DATA=. timeout 10 "$RUN_DIR/dalvi" read </dev/zero >/dev/null 2>err.txt) ||
    status=$?
  expect_eq "$status" 1 "status of dalvi read from /dev/zero"
  stderr_has "dalvi: the input is too long"
  mkdir "$W/folder"
  status=0
  dalvi_user read folder >/dev/null || status=$?
  expect_eq "$status" 1 "status of dalvi read FOLDER"
  expect_eq "$(cat "$W/err.txt")" "dalvi: cannot read folder: Is a directory" "a folder"
  dalvi_user read gone >/dev/null || true
  expect_eq "$(cat "$W/err.txt")" "dalvi: cannot read gone: No such file or directory" "missing"
}

# What -o names: a device is written, never replaced by a file (as root, renaming over /dev/full
# took the device away); a FIFO nobody reads is refused at once; a link at the name is replaced,
# not followed; a failed write leaves nothing beside the output.
teacher_output_paths() {
  mknod "$W/full" c 1 7 2>/dev/null || skip "mknod is not allowed here"
  mkfifo "$W/fifo"
  local cmd target status
  for cmd in "sheet hablar" worksheet cards; do
    for target in full fifo; do
      status=0
      # shellcheck disable=SC2086  # the words of the command
      dalvi_user $cmd -o $target >/dev/null || status=$?
      expect_eq "$status" 1 "status of $cmd -o $target"
      grep -q "^dalvi: cannot write $target: " "$W/err.txt" ||
        fail "$cmd -o $target: $(cat "$W/err.txt")"
    done
    [ -c "$W/full" ] || fail "$cmd replaced the device"
    echo keep >"$W/victim"
    ln -sfn victim "$W/out.link"
    # shellcheck disable=SC2086
    dalvi_user $cmd -o out.link >/dev/null || fail "$cmd -o out.link: $(cat "$W/err.txt")"
    expect_eq "$(cat "$W/victim")" keep "the file a link at the output names, after $cmd"
    { [ -f "$W/out.link" ] && [ ! -L "$W/out.link" ]; } || fail "$cmd: the output is not a file"
    expect_eq "$(find "$W" -maxdepth 1 -name '*.??????' | wc -l)" 0 "temporaries after $cmd"
  done
}

# The teacher's commands: a value of any option is quoted to 80 characters; a title that would
# show control characters as boxes on the page is refused; an empty list of tenses is refused.
teacher_command_line_edges() {
  local long args status
  long=$(printf 'x%.0s' $(seq 500))
  for args in "worksheet -o w.pdf --count $long" "worksheet -o w.pdf --seed $long" \
    "worksheet -o w.pdf --paper $long" "cards --common $long" "cards --region $long" \
    "cards --names $long" "read --format $long" "read --color=$long" "cards --$long" \
    "cards --verbs-file $long"; do
    read -ra argv <<<"$args"
    status=0
    dalvi_user "${argv[@]}" >/dev/null || status=$?
    expect_eq "$status" 2 "status of dalvi ${argv[0]} ${argv[-2]:0:20}"
    grep -q "x\{81\}" "$W/err.txt" && fail "dalvi ${argv[*]:0:3} quoted more than 80 characters"
    grep -q 'x\.\.\.' "$W/err.txt" || fail "dalvi ${argv[*]:0:3}: $(cat "$W/err.txt")"
  done
  for args in $'a\e]0;X\ab' $'a\xffb' $'a\xc2\x9b31mb'; do
    status=0
    dalvi_user worksheet -o w.pdf --title "$args" >/dev/null || status=$?
    expect_eq "$status" 2 "status of a title with control characters"
    stderr_has "dalvi: --title holds a control character or malformed UTF-8"
  done
  for args in "cards --tense ," "cards --tense=" "worksheet -o w.pdf -t ,"; do
    status=0
    # shellcheck disable=SC2086  # the words of the case
    dalvi_user $args >/dev/null || status=$?
    expect_eq "$status" 2 "status of dalvi $args"
    stderr_has "needs a tense (see dalvi --list-tenses)"
  done
  [ ! -e "$W/w.pdf" ] || fail "a worksheet was written"
  dalvi_user worksheet -o w.pdf --title "Práctica: ñandú — 3º" >/dev/null ||
    fail "a title of plain text: $(cat "$W/err.txt")"
}

# A list of 100,000 lines: a name is looked up and told once, the misses after the tenth
# counted in one line; a verb named on every line makes its cards once.
verbs_file_many_lines() {
  local cmd
  for cmd in "quiz --count 1" cards "worksheet -o ws.pdf"; do
    { seq 1 20 | sed 's/^/nada/' && yes zzz | head -n 99000; } >"$W/list"
    # shellcheck disable=SC2086  # the words of the command
    dalvi_user $cmd --verbs-file list >/dev/null && fail "$cmd: status 0 with no verb found"
    expect_eq "$(grep -c ': not found$' "$W/err.txt")" 10 "names told by $cmd"
    stderr_has "dalvi: 11 more names not found"
  done
  yes hablar | head -n 100000 >"$W/list"
  echo hablo >>"$W/list"
  dalvi_user cards --verbs-file list >"$W/out.txt" || fail "cards: $(cat "$W/err.txt")"
  expect_eq "$(grep -c '^hablar · present · yo	' "$W/out.txt")" 1 "cards of hablar yo"
}

# A name given to dalvi never lands in the data folder: "-o -" for a PDF is refused, and in a
# start folder that was removed a relative name is one in that folder (so nothing is written).
teacher_output_not_in_data_folder() {
  local cmd status
  for cmd in "sheet hablar" worksheet; do
    status=0
    # shellcheck disable=SC2086  # the words of the command
    dalvi_user $cmd -o - >/dev/null || status=$?
    expect_eq "$status" 2 "status of $cmd -o -"
    stderr_has "a PDF is written to a file, not to standard output"
  done
  mkdir "$W/gone"
  for cmd in "sheet hablar" worksheet "cards --verbs hablar"; do
    status=0
    # shellcheck disable=SC2086
    (cd "$W/gone" && rmdir "$W/gone" && DALVI_DATA=$W timeout 10 "$RUN_DIR/dalvi" $cmd -o x.pdf \
      </dev/null >/dev/null 2>"$W/err.txt") || status=$?
    mkdir "$W/gone"
    expect_eq "$status" 1 "status of $cmd in a removed folder"
    expect_eq "$(cat "$W/err.txt")" "dalvi: cannot write x.pdf: No such file or directory" "$cmd"
  done
  [ -z "$(find "$W" -maxdepth 1 -name - -o -maxdepth 1 -name x.pdf)" ] ||
    fail "written into the data folder: $(ls "$W")"
}

# ---- the runner ----

ROWS=(
  # data files
  verb_file_directory verb_file_unreadable verb_file_empty verb_file_one_byte_short
  verb_file_not_whole_records every_data_file_missing
  ending_file_missing ending_file_directory ending_file_unreadable ending_file_empty
  haber_file_one_byte_short imperative_file_longer pronoun_file_missing
  goodbye_file_directory goodbye_file_unreadable goodbye_file_empty goodbye_file_one_byte_short
  title_file_missing title_file_directory title_file_longer_than_50_lines
  # keyboard
  keys_unknown_sequences keys_invalid_utf8 keys_split_sequence keys_in_goodbye_pause_flushed
  keys_mouse_reports keys_mouse_reports_in_gnu_screen keys_paste_megabyte_at_verb_prompt
  # terminal
  stdin_not_a_terminal stdout_not_a_terminal terminal_type_refused terminal_79x24 terminal_200x60
  terminal_shrinks_at_menu
  # signals
  sigint_at_menu sigterm_at_menu sighup_at_menu sigquit_at_menu crash_at_menu sigwinch_at_menu
  sigint_at_prompt sigterm_at_prompt sighup_at_prompt sigwinch_at_prompt
  sigint_in_pause sigterm_in_pause sighup_in_pause sigwinch_in_pause sigterm_in_title_pause
  # printer
  printer_unwritable_path printer_directory printer_dev_full printer_pipe_without_reader
  printer_command_exits_at_once
  printer_command_not_found printer_command_reads_nothing printer_command_never_reads
  printer_default_file_appends
  printer_command_then_sighup printer_failure_told_on_signals printer_failure_told_before_auxil
  printer_command_outlives_ctrl_c printer_file_removed_or_renamed printer_is_the_terminal
  printer_command_still_running_at_exit printer_command_floods_stderr printer_fifo_never_read
  printer_utf16_mark_once
  # program files
  auxil_missing auxil_not_executable auxil_replaces_dalvimo title_stays_until_the_menu
  dalvimo_exe_missing dalvimo_exe_not_executable dalvimo_exe_not_a_program
  # data compiler
  compiler_source_set_empty_or_unreadable compiler_cr_line_ends compiler_no_verbs
  compiler_output_in_the_way compiler_symlink_at_temporary compiler_runs_serialised
  compiler_killed_halfway
  # exporter
  export_verb_file_missing
  # standard output and command lines
  output_errors shell_command_line_edges
  # data and start folders
  data_folder_planted_or_partial launcher_start_folder
  # hostile data
  hostile_data_files
  # files named to dalvi
  settings_file_hostile verbs_file_hostile read_input_hostile teacher_output_paths
  teacher_command_line_edges verbs_file_many_lines teacher_output_not_in_data_folder
  # command line
  verb_1_char verb_24_chars verb_25_chars verb_500_chars verb_utf8_24_chars verb_utf8_25_chars
  verb_invalid_utf8 verb_invalid_utf8_25_bytes verb_found_in_capitals
)

run_row() {
  local name=$1
  (
    # A tmux server and a folder of its own, removed when the row ends.
    TM_TMP=$ROOT/$name
    TM_SOCKET_BASE="dalvi-faults-$$-$name"
    mkdir -p "$TM_TMP"
    trap tm_stop EXIT
    W=$TM_TMP/w
    cp -r "$BASE" "$W"
    "$name"
    # A row that ended without leaving the program stops it here.
    exit 0
  ) >"$LOGS/$name.log" 2>&1
  echo $? >"$LOGS/$name.status"
}

jobs_max=${FAULTS_JOBS:-8}
for name in "${ROWS[@]}"; do
  [[ $name =~ ${FAULTS_ONLY:-.} ]] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_row "$name" &
done
wait

failed=0
for name in "${ROWS[@]}"; do
  [ -e "$LOGS/$name.status" ] || continue
  case $(cat "$LOGS/$name.status") in
    0) echo "pass  $name" ;;
    3) echo "skip  $name: $(sed -n 's/^SKIP: //p' "$LOGS/$name.log")" ;;
    *)
      echo "FAIL  $name"
      sed 's/^/      /' "$LOGS/$name.log"
      failed=1
      ;;
  esac
done
[ "$failed" -eq 0 ] || fail "some rows of the fault matrix failed"
echo PASS
