#!/usr/bin/env bash
# Runs one study at each step given, each run in a folder of its own, and prints how far the
# run lowered the mean elevation, to see whether the study's step is small enough (README.md,
# "Choosing the step").
#   examples/solvers/step.sh <new folder> <answers> <step>...
# The answers' folder (its files, not its subfolders) is copied for each run. A step is a
# TimeStep (parameter 43), given to the run as the pair 43 <step> before the answers' last two
# lines (the 0 that ends the parameter edits and the start), as measure.sh gives its pairs;
# "asgiven" runs the answers as they are. The mean lowering is the fall of the run report's
# "Total Active Mass" from its first report to its last, divided by its "Total Active Area".
# LANDRIX names the model program (default: build/ of this checkout).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
landrix="${LANDRIX:-$here/../../build/model/run/driver/landrix}"
if [ $# -lt 3 ]; then
  echo "usage: $0 <new folder> <answers> <step>..." >&2
  exit 2
fi
out="$1"
answers="$2"
shift 2
if [ ! -x "$landrix" ]; then
  echo "step.sh: no model program at $landrix; build it (cmake --build build -j\"\$(nproc)\" --target landrix) or set LANDRIX" >&2
  exit 1
fi
if [ ! -f "$answers" ]; then
  echo "step.sh: no answers file $answers" >&2
  exit 1
fi
landrix="$(cd "$(dirname "$landrix")" && pwd)/$(basename "$landrix")"
from="$(cd "$(dirname "$answers")" && pwd)"
name="$(basename "$answers")"
if [ -e "$out" ]; then
  echo "step.sh: $out exists already; give a new folder" >&2
  exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for step in "$@"; do
  run="$out/$step"
  mkdir "$run"
  find "$from" -maxdepth 1 -type f -exec cp {} "$run/" \;
  if [ "$step" = asgiven ]; then
    cp "$answers" "$run/$name"
  else
    { head -n -2 "$answers"; printf '43\n%s\n' "$step"; tail -n 2 "$answers"; } >"$run/$name"
  fi
  status=0
  (cd "$run" && "$landrix" <"$name" >console.txt) || status=$?
  if [ "$status" -ne 0 ]; then
    grep -- "--- ERROR ---" "$run/console.txt" >&2 || true
    echo "step.sh: TimeStep $step: landrix ended with status $status; see $run/console.txt" >&2
    exit 1
  fi
  awk -v step="$step" '
    /Total Active Mass/ { if (first == "") first = $NF; last = $NF }
    /Total Active Area/ { area = $NF }
    / : iterations = / { subSteps = $(NF - 4) }
    END {
      if (area > 0) printf "TimeStep %s: %d sub-steps, mean lowered %.4f m\n", step, subSteps, (first - last) / area
      else print "TimeStep " step ": no report of the mass"
    }' "$run/console.txt"
done
