# A study's answers with the pair "43 <step>" as their last parameter edit, for step.sh.
#   awk -v step=<step> -v names=<file> -v renames=<file> -v file=<name> -f step-answers.awk <answers>
# The answers are walked in the order the model reads them (docs/parameters.md, "The order of
# landrix's answers") to find the line that ends the last round of edits (a 0, a blank line, or
# the end of the answers); the pair goes just before it, so that it wins over an earlier 43 and
# no line shifts. An empty step writes the answers as they are. A "File exists. Replace" reply
# after a ".raw" output name is left out (with the name a reply "n" refused): each step runs
# where that output is not. `names` receives "output <line> <name>" and "input <line> <name>"
# for each file the answers name (a blank model file name names none); `renames` holds lines
# "<line><tab><text>" that take the place of those lines; `file` names the answers in messages.
# Lines end at LF, CR or CRLF.
{
  line = $0
  sub(/\r$/, "", line)
  k = split(line, part, "\r")
  if (k == 0) L[++n] = ""
  for (i = 1; i <= k; ++i) L[++n] = part[i]
}

function blanks(s) { gsub(/\t/, " ", s); return s }
# A whole-line answer whose first ten characters are blank takes the default.
function blank_answer(s) { return substr(blanks(s), 1, 10) ~ /^ *$/ }
function count_items(s,   a) { s = blanks(s); gsub(/,/, " ", s); return split(s, a, " ") }
function first_item(s,   a) { s = blanks(s); gsub(/,/, " ", s); return split(s, a, " ") ? a[1] : "" }
function whole(s) { return s ~ /^[+-]?[0-9]+$/ }
function number_of(s) { s = first_item(s); return whole(s) ? s + 0 : "" }
function name_of(s) { sub(/ +$/, "", s); return s }
# Line q names a file, unless it is blank.
function named(kind, q,   s) {
  s = name_of(L[q])
  if (s != "") print kind " " q " " s > names
}
function fail(what) {
  printf "step.sh: %s ends before its answer to %s\n", file, what > "/dev/stderr"
  exit 3
}
function next_line(what) {
  if (p > n) fail(what)
  return L[p++]
}
# Numbers read free-form: across lines, blank lines skipped.
function skip_values(count, what,   got) {
  for (got = 0; got < count; got += count_items(L[p++]))
    if (p > n) fail(what)
}

END {
  if (renames != "")
    while ((getline r < renames) > 0) {
      k = index(r, "\t")
      R[substr(r, 1, k - 1) + 0] = substr(r, k + 1)
    }
  p = 1
  s = next_line("the restart file")
  restart = !blank_answer(s)
  if (restart) named("input", p - 1)
  s = next_line("the boundary file")
  boundary = !blank_answer(s)
  if (boundary) named("input", p - 1)
  s = next_line("the number of output times")
  count = blank_answer(s) ? 0 : number_of(s) + 0
  if (count != 0) {
    for (t = 1; t <= (count < 0 ? 10000 : count); ++t)
      if (blank_answer(next_line("the output times"))) break
    for (;;) {
      output = next_line("the output name")
      outputLine = p - 1
      if (name_of(output) !~ /\.raw$/ || p > n || L[p] !~ /^[yYnN]/) break
      drop[p] = 1
      if (L[p++] ~ /^[yY]/) break
      drop[p - 2] = 1
    }
    named("output", outputLine)
    skip_values(1, "the start time")
  }
  if (!restart) {
    next_line("the random number")
    if (!boundary) {
      s = next_line("the number of outlets")
      outlets = blank_answer(s) ? 0 : number_of(s) + 0
      for (k = 1; k <= outlets; ++k) skip_values(2, "the outlet positions")
    }
  }
  for (;;) {
    for (;;) {
      stop = p
      if (p > n) break
      s = L[p++]
      if (blank_answer(s)) break
      number = number_of(s)
      if (number == "") continue   # refused by the model
      if (number == 0) break
      if (number == 73) { exited = 1; break }   # the program ends here
      if (number >= 1 && number <= 70) skip_values(1, "parameter " number)
      else if (number >= -10 && number <= -1) {
        next_line("parameter " number)
        named("input", p - 1)
      }
    }
    # The start answer: 0 asks for another round of edits.
    if (exited || p > n) break
    s = L[p++]
    if (blank_answer(s) || number_of(s) != 0) break
  }
  for (i = 1; i <= n; ++i) {
    if (i == stop && step != "") print "43\n" step
    if (!(i in drop)) print ((i in R) ? R[i] : L[i])
  }
  if (stop > n && step != "") print "43\n" step
}
