# What the scripts of scripts/ share; sourced by them, not run.
#
# PLUMTODDLE_JOBS: how many compile (and test) jobs run at once, for every
# script; by default one per core.
plumtoddle_jobs="${PLUMTODDLE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
case "$plumtoddle_jobs" in
  '' | *[!0-9]* | 0)
    echo "$(basename "$0"): PLUMTODDLE_JOBS must be a whole number above 0, not '$plumtoddle_jobs'" >&2
    exit 2 ;;
esac

# Prints the calling script's header comment (its usage) and exits.
plumtoddle_usage() {
  awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
  exit 0
}
