#!/usr/bin/env bash
# The stress run's frame-time tail with the machine's noise taken out: every run of one build plays the
# same frames (both generators seeded, the clock fixed), so the least time a frame took over several
# runs is its own cost, and the percentiles of those least times say what the frames cost, apart
# from the interruptions a shared machine adds to any one run.
#   bench/frame_tail.sh FILE...
# Each FILE is one run's STRESS_FRAME_TIMES or STRESS_PHASES output (frame number, then its time in
# microseconds, first on each line; a header line is skipped), all from one build. Prints, for each
# file and for the least time per frame over all of them: p50, p90, p99, p99.5, p99.9 and the max.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: bench/frame_tail.sh FILE..." >&2
  exit 2
fi
for f in "$@"; do
  if [[ ! -f $f || ! -r $f ]]; then
    echo "bench/frame_tail.sh: $f is no readable file" >&2
    exit 2
  fi
done

# Reads "frame us" lines on stdin, prints the percentiles of the times under the given label.
percentiles() {
  sort -g | awk -v label="$1" '
    { v[n++] = $1 }
    END {
      if (n == 0) { printf "%s: no frames\n", label; exit }
      split("0.5 0.9 0.99 0.995 0.999", q, " ")
      printf "%s: %d frames;", label, n
      for (i = 1; i <= 5; ++i) printf " p%s %.1f", q[i] * 100, v[int(q[i] * (n - 1))]
      printf " max %.1f us\n", v[n - 1]
    }'
}

for f in "$@"; do
  awk '$1 ~ /^[0-9]+$/ { print $2 }' "$f" | percentiles "$f"
done
if [[ $# -gt 1 ]]; then
  awk '$1 ~ /^[0-9]+$/ { if (!($1 in least) || $2 < least[$1]) least[$1] = $2 }
       END { for (k in least) print least[k] }' "$@" | percentiles "least per frame over $# runs"
fi
