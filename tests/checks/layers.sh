#!/usr/bin/env bash
# The layers: docs/layers.md shows the table the build enforces, and an include across the
# layers fails to compile with the name of the layer.
#   layers.sh doc TABLE DOC          the rows between the markers of DOC are TABLE's
#   layers.sh violation CXX VIEW     a file of the engine including the console does not compile
set -euo pipefail
case ${1:-} in
  doc)
    want=$2 doc=$3
    got=$(sed -n '/<!-- layers: begin -->/,/<!-- layers: end -->/p' "$doc" | grep '^|' || true)
    if [ "$got" != "$(cat "$want")" ]; then
      echo "the table of $doc differs from the layers the build enforces:"
      diff <(echo "$got") "$want" || true
      exit 1
    fi
    ;;
  violation)
    cxx=$2 view=$3
    if out=$(echo '#include "platform/console.h"' |
      "$cxx" -std=c++20 -fsyntax-only -I "$view" -x c++ - 2>&1); then
      echo "an include of the console compiled in the engine's view"
      exit 1
    fi
    grep -q "in the layer 'console', which the layer 'engine' may not use" <<<"$out" || {
      echo "the error does not name the layers:"
      echo "$out"
      exit 1
    }
    ;;
  *)
    echo "usage: $0 doc TABLE DOC | violation CXX VIEW" >&2
    exit 2
    ;;
esac
