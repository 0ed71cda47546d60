#!/usr/bin/env bash
# Installs what the model needs, builds landrix and runs the built-in default run
# (examples/default) in a fresh folder: the folder given as the first argument (it must not
# exist yet), else a new temporary one. Prints where the results are. BUILD_DIR chooses the
# build folder (default build/), JOBS the compile jobs (default: one per core).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source "$repo/scripts/jobs.sh"
jobs="$(job_count run_model.sh)" || exit 2
"$repo/scripts/setup.sh"
build="${BUILD_DIR:-$repo/build}"
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" --target landrix -j "$jobs"

if [ $# -ge 1 ]; then
  out="$1"
  if [ -e "$out" ]; then
    echo "run_model.sh: $out exists already; give a new folder" >&2
    exit 1
  fi
  mkdir -p "$out"
else
  out="$(mktemp -d "${TMPDIR:-/tmp}/landrix-default.XXXXXX")"
fi
out="$(cd "$out" && pwd)"
cp "$repo/examples/default/landrix.setup" "$out/"
cd "$out"
status=0
"$build/model/run/driver/landrix" < "$repo/examples/default/landrix.input" > console.txt || status=$?
echo "landrix ended with status $status; console output in $out/console.txt"
echo "Results are in $out:"
ls "$out"
exit "$status"
