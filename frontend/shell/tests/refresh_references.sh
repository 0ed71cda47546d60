#!/usr/bin/env bash
# Rewrites the committed reference images of the toolkit's GUI tests from what the
# virtual X server shows now. Run it on purpose, after a change to the drawing, and look
# at the new images before committing them.
#   frontend/shell/tests/refresh_references.sh [build folder, default build]
set -euo pipefail
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$repo/build}"
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" --target shell_gui_tests -j4
SHELL_REFRESH_REFERENCES=1 "$repo/frontend/shell/tests/gui/with_xvfb.sh" \
  "$build/frontend/shell/shell_gui_tests" --gtest_filter='*MatchesItsReference*'
ls -l "$repo/frontend/shell/tests/reference"
