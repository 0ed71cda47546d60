#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each over its seed corpus for a bounded time.
# Fails on any crash, sanitizer report, leak, timeout or memory blow-up.
#   FUZZ_SECONDS  seconds per target (default 20)
#   FUZZ_TARGETS  targets to run (default: every one built), e.g. "restart_text control"
#   BUILD_DIR     build folder (default build-fuzz/)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$repo/build-fuzz}"
seconds="${FUZZ_SECONDS:-20}"
jobs="$(nproc)"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON -DSUITE_SANITIZE=ON \
  -DSUITE_BENCHMARKS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" --target fuzz_targets -j"$jobs"

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for exe in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$exe" _fuzz)"); done
fi
# The targets write every input to a file: a memory-backed folder keeps that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
work="$(mktemp -d "${TMPDIR:-/tmp}/landrix-fuzz-run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=()
for t in "${targets[@]}"; do
  seeds="$repo/fuzz/corpus/$t"
  mkdir -p "$work/$t" "$work/$t-findings"
  echo "== $t ($seconds s)"
  # New inputs go to a scratch corpus; the seeds in the repository are only read.
  if ! (cd "$work" && "$build/fuzz/${t}_fuzz" "$work/$t" "$seeds" -max_total_time="$seconds" \
          -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
          -artifact_prefix="$work/$t-findings/" 2>&1 | tail -n 25); then
    failed+=("$t")
  fi
  if compgen -G "$work/$t-findings/*" >/dev/null; then
    mkdir -p "$repo/build-fuzz-findings"
    cp "$work/$t-findings/"* "$repo/build-fuzz-findings/"
    [[ " ${failed[*]} " == *" $t "* ]] || failed+=("$t")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs kept in build-fuzz-findings/)" >&2
  exit 1
fi
echo "fuzz.sh: no findings"
