#!/usr/bin/env bash
# Runs one study at each step given, each run in a folder of its own, and prints how far the
# run lowered the mean elevation, to see whether the study's step is small enough (README.md,
# "Choosing the step").
#   examples/solvers/step.sh <new folder> <answers> <step>...
# The answers' folder (its files, not its subfolders) is copied for each run, but for the
# study's outputs: the files its output name gives (<name>-<time>.rst2, .rsu, .bin, .grid.xyz,
# ..., a ".raw" output and its grid.xyz), LandrixErrors.txt, echo.txt and console.txt, unless
# the answers read them; so a folder where the study has run already serves, and is left as it
# is. An input named in a subfolder of the answers' folder (data/dem.rst2) is copied to the same
# place in each run; one outside it is read where it lies (a relative name is given to the run
# as its absolute name). Each run writes its outputs in its own folder: where the answers put
# them when that is inside their folder (./st, out/st), else under the output's own name (the
# front end names it with its full folder). A blank model file name (-1 and an empty line, or
# the front end's line of blanks) reads nothing. A step is a TimeStep (parameter 43), given to the run as the pair 43 <step> just before
# the line that ends the answers' parameter edits (step-answers.awk finds it), so it is their
# last edit; "asgiven" runs the answers without it. An "@" command file as the first answer is
# followed when it lies in the answers' folder, and gets the pair. The mean lowering is the fall
# of the run report's "Total Active Mass" from its first report to its last, divided by its
# "Total Active Area". LANDRIX names the model program (default: build/ of this checkout).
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
for step in "$@"; do
  if [[ ! "$step" =~ ^([0-9.eE+-]+|asgiven)$ ]]; then
    echo "step.sh: $step is no step: give a TimeStep (0.1, -0.025) or asgiven" >&2
    exit 2
  fi
done
if [ "$(printf '%s\n' "$@" | sort | uniq -d)" != "" ]; then
  echo "step.sh: a step is given twice" >&2
  exit 2
fi
landrix="$(cd "$(dirname "$landrix")" && pwd)/$(basename "$landrix")"
from="$(cd "$(dirname "$answers")" && pwd)"
name="$(basename "$answers")"

# The file that holds the edits: the answers, or the command file an "@" first answer leads to
# (the model reads it from the folder it runs in, the run's copy of the answers' folder).
edits="$name"
declare -A inputs=(["${name,,}"]=1)
while :; do
  first="$(awk 'NR == 1 { sub(/\r.*/, ""); print; exit }' "$from/$edits")"
  case "$first" in
    '####'*)
      echo "step.sh: $edits asks the model for its limits only; it runs no study" >&2
      exit 1 ;;
    @*) ;;
    *) break ;;
  esac
  command="${first#@}"
  command="${command%"${command##*[! ]}"}"
  command="${command#"${command%%[! ]*}"}"
  if [[ -z "$command" || "$command" == */* ]]; then
    echo "step.sh: $edits reads its answers from \"$command\"; step.sh follows a command file only in the answers' folder: put it there and name it without a folder" >&2
    exit 1
  fi
  if [ ! -f "$from/$command" ]; then
    # The model matches a name that is not there case-insensitively, when one file matches.
    match="$(find "$from" -maxdepth 1 -type f -iname "$command" -printf '%f\n')"
    if [ -z "$match" ] || [ "$(printf '%s\n' "$match" | wc -l)" -ne 1 ]; then
      echo "step.sh: $edits reads its answers from $command, which is not in $from" >&2
      exit 1
    fi
    command="$match"
  fi
  if [ -n "${inputs[${command,,}]:-}" ]; then
    echo "step.sh: the command files of $name lead back to $command" >&2
    exit 1
  fi
  inputs[${command,,}]=1
  edits="$command"
done

if [ -e "$out" ]; then
  echo "step.sh: $out exists already; give a new folder" >&2
  exit 1
fi
# The walk of the answers names the output and the files they read (kept when named like an
# output), each with its line.
names="$(mktemp)"
renames="$(mktemp)"
trap 'rm -f "$names" "$renames"' EXIT
awk -v names="$names" -v file="$edits" -f "$here/step-answers.awk" "$from/$edits" >/dev/null || exit 1
# A name as the answers' folder sees it: relative to it, "./" and ".." resolved; "../..." when
# it lies outside.
from_answers() {
  local name="$1"
  [[ "$name" == /* ]] || name="$from/$name"
  realpath -m --relative-to="$from" "$name"
}
inside() { [[ "$1" != .. && "$1" != ../* ]]; }
# Line $1 of the answers reads $2 in each run instead; the model takes names of 80 characters.
answer_instead() {
  if [ ${#2} -gt 80 ]; then
    echo "step.sh: $edits names ${3:-$2} on line $1; its run would read it as $2, past the 80 characters of a name: move it nearer" >&2
    exit 1
  fi
  printf '%s\t%s\n' "$1" "$2" >>"$renames"
}
# Inputs: a plain name is copied with the answers' folder, one in a folder of it is copied to
# the same place in each run, and one outside it (an absolute name stays as it is) is read where
# it lies.
subfolder_inputs=()
while read -r line input; do
  where="$(from_answers "$input")"
  if ! inside "$where"; then
    [[ "$input" == /* ]] || answer_instead "$line" "$(realpath -m -s "$from/$input")" "$input"
  elif [[ "$input" == /* ]]; then
    :
  elif [[ "$where" == */* ]]; then
    subfolder_inputs+=("$where")
  else
    inputs[${where,,}]=1
  fi
done < <(sed -n 's/^input //p' "$names")
# The output: each run writes it in its own folder, where the answers put it when that is in
# their folder, else under its own name.
output=""
if read -r line written < <(sed -n 's/^output //p' "$names"); then
  output="$(from_answers "$written")"
  inside "$output" || output="${output##*/}"
  [ "$output" == "$written" ] || answer_instead "$line" "$output"
fi

# True when the study writes the file $1 of its folder: its run would not replace it.
study_output() {
  local base="$1" rest
  case "$base" in LandrixErrors.txt | echo.txt | console.txt) return 0 ;; esac
  [[ -n "$output" && "$output" != */* ]] || return 1
  if [[ "$base" == "$output"* ]]; then
    rest="${base:${#output}}"
    [[ "$rest" =~ ^-(mc[0-9]+-)?-?[0-9]+(\..*)?$ ]] && return 0
    [[ "$output" == *.raw && ("$rest" == "" || "$rest" =~ ^-mc[0-9]+$) ]] && return 0
  fi
  if [[ "$output" == *.raw && "$base" == "${output%.raw}"* ]]; then
    rest="${base:${#output}-4}"
    [[ "$rest" =~ ^(-mc[0-9]+)?\.grid\.xyz$ ]] && return 0
  fi
  return 1
}

mkdir -p "$out"
out="$(cd "$out" && pwd)"
copied=()
while IFS= read -r -d '' file; do
  base="${file##*/}"
  [[ -z "${inputs[${base,,}]:-}" ]] && study_output "$base" || copied+=("$file")
done < <(find "$from" -maxdepth 1 -type f -print0)

for step in "$@"; do
  run="$out/$step"
  mkdir "$run"
  [[ "$output" != */* ]] || mkdir -p "$run/${output%/*}"
  [ ${#copied[@]} -eq 0 ] || cp "${copied[@]}" "$run/"
  for input in "${subfolder_inputs[@]}"; do
    mkdir -p "$run/${input%/*}"
    [ ! -f "$from/$input" ] || cp "$from/$input" "$run/$input"
  done
  awk -v step="${step/asgiven/}" -v names=/dev/null -v renames="$renames" -v file="$edits" -f "$here/step-answers.awk" \
    "$from/$edits" >"$run/$edits"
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
