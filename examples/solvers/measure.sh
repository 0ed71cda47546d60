#!/usr/bin/env bash
# Runs the closed basin of this folder once, in a new folder, and prints the share of the eroded
# volume that the run lost (from the restart files at 0 and 50 years that the run wrote).
#   examples/solvers/measure.sh <new folder> [parameter number, value]...
# The pairs change the answers' parameters: 7 8 is ModeSolver 8, 43 0.1 TimeStep 0.1 (see
# README.md). LANDRIX names the model program (default: build/ of this checkout).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
landrix="${LANDRIX:-$here/../../build/model/run/driver/landrix}"
if [ $# -lt 1 ] || [ $(($# % 2)) -ne 1 ]; then
  echo "usage: $0 <new folder> [parameter number, value]..." >&2
  exit 2
fi
out="$1"
shift
if [ ! -x "$landrix" ]; then
  echo "measure.sh: no model program at $landrix; build it (cmake --build build -j\"\$(nproc)\" --target landrix) or set LANDRIX" >&2
  exit 1
fi
landrix="$(cd "$(dirname "$landrix")" && pwd)/$(basename "$landrix")"
if [ -e "$out" ]; then
  echo "measure.sh: $out exists already; give a new folder" >&2
  exit 1
fi
mkdir -p "$out"
cp "$here/closed-basin.bnd" "$here/landrix.setup" "$out/"
# The pairs go before the last two answers: the 0 that ends the parameter edits and the start.
{ head -n -2 "$here/closed-basin.input"; [ $# -eq 0 ] || printf '%s\n' "$@"; tail -n 2 "$here/closed-basin.input"; } \
  >"$out/closed-basin.input"
cd "$out"
status=0
"$landrix" <closed-basin.input >console.txt || status=$?
if [ "$status" -ne 0 ]; then
  grep -- "--- ERROR ---" console.txt >&2 || true
  echo "measure.sh: landrix ended with status $status; see $PWD/console.txt" >&2
  exit 1
fi
if [ -e LandrixErrors.txt ]; then
  echo "measure.sh: the run reported warnings or errors (in $PWD/LandrixErrors.txt):" >&2
  grep -- "---" LandrixErrors.txt | grep -v -- "-----" >&2 || true
fi
awk -f "$here/loss.awk" basin-0000000.rst2 basin-0000050.rst2
