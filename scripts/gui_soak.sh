#!/usr/bin/env bash
# Runs the GUI tests again and again while the CPU is loaded beside them, to show that they
# hold on a busy machine. Not part of CI.
#   scripts/gui_soak.sh [runs, default 20] [build folder, default build]
# An empty or missing build folder is configured here; any build folder (one of another
# checkout too) has the GUI tests and quendo built in it first, so that a folder holding only
# some targets is completed. LOAD (default: twice the core count) CPU workers of stress-ng run
# throughout; builds and ctest run at -j<core count> (JOBS sets another count, and the default
# LOAD follows it), and a run that finds no test fails. Prints each
# run's result and a closing line "N passed, N failed".
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-20}"
build="${2:-$repo/build}"
source "$repo/scripts/jobs.sh"
cores="$(job_count gui_soak.sh)" || exit 2
load="${LOAD:-$((2 * cores))}"
if ! command -v stress-ng >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq stress-ng
fi
"$repo/scripts/setup.sh"
if [ -z "$(ls -A "$build" 2>/dev/null)" ]; then
  cmake -S "$repo" -B "$build" >/dev/null
fi
cmake --build "$build" --target shell_gui_tests quendo -j"$cores"

stress-ng --cpu "$load" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null' EXIT
passed=0
failed=0
for ((k = 1; k <= runs; k++)); do
  if ctest --test-dir "$build" -L gui --no-tests=error -j"$cores" --output-on-failure >"$build/gui_soak_$k.log" 2>&1; then
    passed=$((passed + 1))
    echo "run $k: passed ($(grep -o 'Total Test time (real) = *[0-9.]* sec' "$build/gui_soak_$k.log"))"
  else
    failed=$((failed + 1))
    echo "run $k: FAILED (log: $build/gui_soak_$k.log)"
  fi
done
echo "load: $load stress-ng CPU workers on $cores cores; ctest -L gui -j$cores, $runs runs"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
