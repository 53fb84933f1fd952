# shellcheck shell=bash
# Helpers for end-to-end tests that drive a program in a real terminal (a private tmux server).
#
# Use:   . "$SOURCE_DIR/tests/e2e/lib.sh"     (or: . "$(dirname "$0")/lib.sh")
#
# Every test script gets its own tmux sockets, so tests run in parallel; the server and the
# temporary folder are removed when the script ends (trap on EXIT). One session at a time, each
# on a socket of its own: a server told to exit goes on accepting clients for a moment, and a new
# session sent to it in that moment fails with "server exited unexpectedly".
#
#   fail MESSAGE...            print "FAIL: MESSAGE" on stderr and end the test with status 1
#   tm_start [--size CxR] [--term TERM] DIR CMD [ARG...]
#                              start CMD in DIR in a detached tmux session of exactly 80x25 (or
#                              CxR), no status line; TERM inside is "screen" (8 colours, 64
#                              pairs) unless --term says otherwise. The terminal mode (stty -g)
#                              is recorded before CMD starts and after it ends; the pane stays
#                              open after CMD ends so it can still be captured.
#   tm_keys KEY...             tmux send-keys with key names: Enter Escape C-c Up BSpace "3" ...
#   tm_type TEXT               send TEXT literally (UTF-8 allowed: "árbol", "¿", "ñ")
#   tm_screen                  print the pane, plain text, one line per row
#   tm_screen_colour           print the pane with its colour escapes (capture-pane -e)
#   tm_wait_for TEXT [SECS]    wait until the pane shows TEXT (fixed string; default 10 s);
#                              on timeout fail, dumping the pane
#   tm_wait_gone TEXT [SECS]   wait until the pane no longer shows TEXT
#   tm_wait_exit [SECS]        wait until CMD has ended and print its exit status (128+N when it
#                              died of signal N); on timeout fail, dumping the pane
#   tm_running                 status 0 while CMD is still running
#   tm_pid                     print the process id of CMD (it is exec'd, so signals reach it)
#   tm_signal SIG              send signal SIG (TERM, HUP, INT, ...) to CMD
#   tm_stty_check              after tm_wait_exit: fail unless the terminal mode after CMD equals
#                              the mode before it
#   tm_stop                    kill the tmux server now (also done at exit)
#   TM_TMP                     the test's private temporary folder (removed at exit)
#
# For dalvimo's own screens:
#   run_folder DIR [VERB_LINE...]
#                              copy the run folder ($RUN_DIR) to DIR; with lines of a verb source
#                              ("hablar | speak, talk | reg 0000"), also compile them into DIR
#                              with dalvidata ($TOOLS_DIR); fail if either step fails
#   select_verb VERB           at dalvimo's main menu: choose 3, type VERB, then keep_verb
#   keep_verb                  at the selection screen of a verb found: keep it (N), pass the
#                              builder's completion and its sample, and wait for the menu again

set -u

TM_TMP=$(mktemp -d "${TMPDIR:-/tmp}/dalvi-e2e.XXXXXX")
TM_SOCKET_BASE="dalvi-$(basename "$0" .sh)-$$"
TM_STARTS=0
TM_SOCKET=$TM_SOCKET_BASE-0
TM_SESSION=e2e

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tm() { tmux -u -L "$TM_SOCKET" "$@"; }

tm_stop() { tm kill-server >/dev/null 2>&1 || true; }

_tm_cleanup() {
  tm_stop
  # Sessions started in subshells have sockets of their own: stop those servers too.
  local s
  for s in "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TM_SOCKET_BASE"-*; do
    if [ -S "$s" ]; then tmux -S "$s" kill-server >/dev/null 2>&1 || true; fi
  done
  # A pane may still be writing its last file into the folder: try again once.
  rm -rf "$TM_TMP" 2>/dev/null || { sleep 0.2; rm -rf "$TM_TMP"; }
}
trap _tm_cleanup EXIT

tm_start() {
  local cols=80 rows=25 term=screen
  while [ $# -gt 0 ]; do
    case "$1" in
      --size)
        cols=${2%x*}
        rows=${2#*x}
        shift 2
        ;;
      --term)
        term=$2
        shift 2
        ;;
      *) break ;;
    esac
  done
  [ $# -ge 2 ] || fail "tm_start: need DIR and CMD"
  local dir=$1
  shift
  tm_stop
  # The subshell's own pid as well: rows of a test may run sessions in parallel subshells.
  TM_STARTS=$((TM_STARTS + 1))
  TM_SOCKET=$TM_SOCKET_BASE-$BASHPID-$TM_STARTS
  rm -f "$TM_TMP/exit" "$TM_TMP/pid" "$TM_TMP/stty.before" "$TM_TMP/stty.after"
  printf '%s\n' 'set -g status off' "set -g default-terminal $term" 'set -g escape-time 0' \
    'set -g history-limit 0' >"$TM_TMP/tmux.conf"
  # The runner keeps Ctrl-C for itself as a trap (a caught signal is reset to the default in the
  # child), records the mode, runs CMD under its own pid, then keeps the pane alive.
  cat >"$TM_TMP/run.sh" <<'EOF'
trap : INT TERM HUP QUIT
t=$1; dir=$2; shift 2
cd "$dir" || { echo 126 > "$t/exit"; while [ -d "$t" ] && kill -0 "$PPID" 2>/dev/null; do sleep 1; done; exit; }
stty -g > "$t/stty.before"
bash -c 'echo $$ > "$0/pid.tmp" && mv "$0/pid.tmp" "$0/pid" && exec "$@"' "$t" "$@"
status=$?
stty -g > "$t/stty.after"
echo "$status" > "$t/exit.tmp" && mv "$t/exit.tmp" "$t/exit"
# The pane stays until the server is killed (its parent gone), and never outlives the test's folder.
while [ -d "$t" ] && kill -0 "$PPID" 2>/dev/null; do sleep 1; done
EOF
  tm -f "$TM_TMP/tmux.conf" new-session -d -s "$TM_SESSION" -x "$cols" -y "$rows" \
    bash "$TM_TMP/run.sh" "$TM_TMP" "$dir" "$@" || fail "tm_start: tmux did not start"

  # Generous on a loaded machine: the pane's shell may wait a while for its first time slice.
  for _ in $(seq 1 600); do
    [ -s "$TM_TMP/pid" ] && return 0
    sleep 0.05
  done
  fail "tm_start: the command did not start"
}

tm_keys() { tm send-keys -t "$TM_SESSION" "$@"; }
tm_type() { tm send-keys -t "$TM_SESSION" -l -- "$1"; }
tm_screen() { tm capture-pane -p -t "$TM_SESSION"; }
tm_screen_colour() { tm capture-pane -p -e -t "$TM_SESSION"; }

_tm_dump() {
  echo "----- pane -----" >&2
  tm_screen >&2 || true
  echo "----------------" >&2
}

tm_wait_for() {
  local text=$1 secs=${2:-10}
  for _ in $(seq 1 $((secs * 20))); do
    tm_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  _tm_dump
  fail "timed out after ${secs}s waiting for: $text"
}

tm_wait_gone() {
  local text=$1 secs=${2:-10}
  for _ in $(seq 1 $((secs * 20))); do
    tm_screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  _tm_dump
  fail "timed out after ${secs}s, still showing: $text"
}

tm_running() { [ ! -e "$TM_TMP/exit" ]; }

tm_wait_exit() {
  local secs=${1:-10}
  for _ in $(seq 1 $((secs * 20))); do
    if [ -s "$TM_TMP/exit" ]; then
      cat "$TM_TMP/exit"
      return 0
    fi
    sleep 0.05
  done
  _tm_dump
  fail "timed out after ${secs}s waiting for the program to end"
}

tm_pid() { cat "$TM_TMP/pid"; }
tm_signal() { kill -s "$1" "$(tm_pid)"; }

tm_stty_check() {
  [ -s "$TM_TMP/stty.after" ] || fail "tm_stty_check: the program has not ended"
  if ! cmp -s "$TM_TMP/stty.before" "$TM_TMP/stty.after"; then
    echo "before: $(cat "$TM_TMP/stty.before")" >&2
    echo "after:  $(cat "$TM_TMP/stty.after")" >&2
    fail "the terminal mode was not restored"
  fi
}

run_folder() {
  local dir=$1
  shift
  cp -r "$RUN_DIR" "$dir" || fail "cannot copy $RUN_DIR"
  [ $# -gt 0 ] || return 0
  printf '%s\n' "$@" >"$TM_TMP/verbs.txt"
  "$TOOLS_DIR/dalvidata" verbs --out "$dir" "$TM_TMP/verbs.txt" >/dev/null ||
    fail "the test verbs did not compile"
}

select_verb() {
  tm_wait_for "Please enter your selection:"
  tm_keys 3
  tm_wait_for "Enter verb to be conjugated:"
  tm_type "$1"
  tm_keys Enter
  keep_verb
}

keep_verb() {
  tm_wait_for "Choose different verb? Y/N:"
  tm_keys N
  tm_wait_for "*** CONJUGATION COMPLETE ***"
  tm_keys Enter
  tm_wait_for "Press ENTER to continue."
  tm_keys Enter
  tm_wait_for "Please enter your selection:"
}
