#!/usr/bin/env bash
# The engine and the verbs library keep no state of their own: every table a conjugation works on
# lives in an engine_state the caller holds. Fails, naming them, when a library given defines a
# global symbol in a writable section (.data, .bss or their thread-local kin). Read-only tables,
# and the compiler's own symbols (vtables and typeinfo after relocation, the personality
# pointer, the sanitizer's ODR markers), are not state.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 LIBRARY..." >&2; exit 2; }
status=0
for lib in "$@"; do
  found=$(objdump -t "$lib" |
    awk '$2 ~ /^[gwu]/ && $0 ~ / \.(data|bss|tdata|tbss)[. \t]/ && $0 !~ /\.data\.rel\.ro/ {print $NF}' |
    grep -v -e '^DW\.ref\.' -e '^__odr_asan\.' | c++filt | sort -u || true)
  if [ -n "$found" ]; then
    echo "$(basename "$lib") exports mutable globals:"
    while IFS= read -r name; do echo "  $name"; done <<<"$found"
    status=1
  fi
done
exit $status
