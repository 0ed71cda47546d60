#!/bin/sh
# Peak resident memory of a landrix run with and without outputs: a scratch surface of N x N
# nodes, two years at TimeStep 0.5, restart outputs at years 1 and 2 or none; further
# parameter edits as number/value pairs (8 7 for D-infinity), the same for both runs.
# Writes into the current folder.
#   bench/landrix_outputs.sh build-rel/model/run/driver/landrix 1000 8 7
set -e
program=$1
n=$2
shift 2
answers() {   # $1: output name, or empty for no outputs; then the edits
  name=$1
  shift
  printf '\n\n'
  if [ -n "$name" ]; then printf '2\n1\n2\n%s\n0\n' "$name"; else printf '0\n'; fi
  printf '\n\n1\n2\n2\n2\n3\n%s\n4\n%s\n43\n0.5\n' "$n" "$n"
  for edit in "$@"; do printf '%s\n' "$edit"; done
  printf '0\n1\n'
}
peak() {   # $1: output name or empty; the peak in KB
  name=$1
  shift
  answers "$name" "$@" > outputs_bench_answers.txt
  if ! /usr/bin/time -f %M -o outputs_bench_time.txt "$program" < outputs_bench_answers.txt > outputs_bench_console.txt; then
    if [ -n "$name" ]; then what="with outputs"; else what="without outputs"; fi
    echo "landrix_outputs.sh: the run $what failed; the end of its console:" >&2
    tail -5 outputs_bench_console.txt >&2
    exit 1
  fi
  cat outputs_bench_time.txt
}
with=$(peak outputs_bench "$@")
without=$(peak "" "$@")
rm -f outputs_bench-0000001.rst2 outputs_bench-0000002.rst2 outputs_bench_answers.txt outputs_bench_time.txt \
  outputs_bench_console.txt
echo "$n x $n, edits [$*]: peak $with KB with two outputs, $without KB without, ratio $(echo "scale=3; $with / $without" | bc)"
