#!/usr/bin/env bash
# Sets up, builds and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer. JOBS limits the compile and test jobs
# (default: one per core), e.g. JOBS=2 ./scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs="$(job_count test.sh)" || exit 2
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --no-tests=error --output-on-failure -j"$jobs"
