# Sourced by the scripts that build or run in parallel: the number of jobs they use, JOBS
# when set (a positive integer), else every core.
#   jobs="$(job_count <script name>)" || exit 2
job_count() {
  local jobs="${JOBS:-$(nproc)}"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "$1: JOBS must be a positive integer: $jobs" >&2
    return 2
  fi
  echo "$jobs"
}
