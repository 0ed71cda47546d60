#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each over its seed corpus for a bounded time.
# Fails on any crash, sanitizer report, leak, timeout or memory blow-up.
#
#   ./scripts/fuzz.sh [SECONDS [CORES]]
#
#   SECONDS       seconds per target (default $FUZZ_SECONDS, else 20)
#   CORES         cores to use (default $FUZZ_CORES, else $JOBS, else all of them); it also
#                 limits the compile jobs of the fuzz build. Targets run side by
#                 side; when there are more cores than targets, each target gets several
#                 (libFuzzer's fork mode).
#   FUZZ_KEEP_GOING  1: a target goes on past a finding and keeps every one (libFuzzer's fork
#                 mode); 0: it stops at its first. Default 1 from 300 seconds a target, else 0
#   FUZZ_TARGETS  targets to run (default: every one built), e.g. "restart_text kimbo"
#   FUZZ_CORPUS   folder that keeps the corpus each target grows, <folder>/<target>, for a
#                 later run to go on from (default: a scratch folder, removed at the end)
#   BUILD_DIR     build folder (default build-fuzz/)
#
# A short run (CI): FUZZ_SECONDS=20 ./scripts/fuzz.sh. A long campaign: ./scripts/fuzz.sh 3600.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$repo/build-fuzz}"
seconds="${1:-${FUZZ_SECONDS:-20}}"
source "$repo/scripts/jobs.sh"
cores="${2:-${FUZZ_CORES:-$(job_count fuzz.sh)}}" || exit 2
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: seconds per target must be a positive integer: $seconds" >&2; exit 2; }
[[ "$cores" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: cores must be a positive integer: $cores" >&2; exit 2; }
keep_going="${FUZZ_KEEP_GOING:-$((seconds >= 300 ? 1 : 0))}"

# Every input opens files: small read and write buffers keep the sanitizers' cost per file low.
# The coverage ignore list is read by the compiler, unseen by make and compiler caches: its
# checksum among the flags rebuilds everything when it changes.
ignore="$repo/fuzz/coverage_ignore.txt"
ignore_sum="$(cksum <"$ignore" | cut -d' ' -f1)"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON -DSUITE_SANITIZE=ON \
  -DSUITE_BENCHMARKS=OFF -DSUITE_READ_BUFFER=4096 -DSUITE_WRITE_BUFFER=4096 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$ignore -DFUZZ_COVERAGE_IGNORE=$ignore_sum" >/dev/null
cmake --build "$build" --target fuzz_targets -j"$cores"

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for exe in "$build"/fuzz/*_fuzz; do [ -x "$exe" ] && targets+=("$(basename "$exe" _fuzz)"); done
fi
# A run that fuzzes nothing is no pass.
((${#targets[@]})) || { echo "fuzz.sh: no fuzz target to run in $build/fuzz" >&2; exit 1; }
# The targets write every input to a file: a memory-backed folder keeps that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# No fill of new blocks: touching fresh pages for it cost more than most inputs themselves.
# A freed block stays poisoned through the next 16 MiB of frees, far more than one input
# frees; a larger quarantine only walks fresh memory.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:max_malloc_fill_size=0:quarantine_size_mb=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
work="$(mktemp -d "${TMPDIR:-/tmp}/landrix-fuzz-run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
corpora="${FUZZ_CORPUS:-$work/corpus}"

# Cores per target, and how many targets run at once.
per=$((cores / ${#targets[@]}))
((per >= 1)) || per=1
side=$((cores / per))

run_target() {
  local t="$1" corpus="$corpora/$1" findings="$work/$1-findings"
  mkdir -p "$corpus" "$findings"
  local mode=()
  # Fork mode can go on after a crash, timeout or memory blow-up; each one still leaves its input.
  if ((per > 1)) || [ "$keep_going" = 1 ]; then
    mode=(-fork="$per" -ignore_crashes="$keep_going" -ignore_timeouts="$keep_going" -ignore_ooms="$keep_going")
  fi
  # New inputs go to the corpus folder; the seeds in the repository are only read.
  local status=0
  (cd "$work" && "$build/fuzz/${t}_fuzz" "$corpus" "$repo/fuzz/corpus/$t" "${mode[@]}" \
     -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
     -artifact_prefix="$findings/") >"$work/$t.log" 2>&1 || status=$?
  echo "$status" >"$work/$t.status"
}

echo "fuzz.sh: ${#targets[@]} targets, $seconds s each, $side at a time on $per core(s) each"
running=0
for t in "${targets[@]}"; do
  if ((running >= side)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait || true

failed=()
for t in "${targets[@]}"; do
  echo "== $t"
  tail -n 25 "$work/$t.log"
  # The last status line gives the executions and their rate.
  summary="$(grep -E '^#[0-9]+' "$work/$t.log" | tail -n 1 | sed -E 's/^#([0-9]+).*exec\/s:? ([0-9]+).*/\1 executions, \2 exec\/s/')" || true
  echo "-- $t: ${summary:-no status line}"
  if [ "$(cat "$work/$t.status" 2>/dev/null)" != 0 ]; then failed+=("$t"); fi
  if compgen -G "$work/$t-findings/*" >/dev/null; then
    mkdir -p "$repo/build-fuzz-findings/$t"
    cp "$work/$t-findings/"* "$repo/build-fuzz-findings/$t/"
    [[ " ${failed[*]} " == *" $t "* ]] || failed+=("$t")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs kept in build-fuzz-findings/<target>/)" >&2
  exit 1
fi
echo "fuzz.sh: no findings"
