#!/usr/bin/env bash
# Side-by-side comparison of this tree's build against another commit's, on one core, alternated:
#   bench/compare.sh [BASE_COMMIT] [PAIRS] [CORE]
# BASE_COMMIT (default main) is exported with `git archive` into $COMPARE_DIR (default
# build-compare/<commit> in this tree) and built there in Release; this tree is built in $BUILD (default
# build). Then, PAIRS times (default 5), each build in turn (the order swapped every pair) runs pinned
# to CORE (default 2):
#   - the README's scripted run (seed 3, assets/input/loop_with_continues.txt, a fresh data folder) for
#     10 s and for 180 s: simulated frames per second = 10,200 frames / (time of 180 s - time of 10 s),
#     so the start-up is left out, the time being the process's CPU time (perf's task-clock) where perf
#     is there, else the clock's. Each build plays the feed of its own tree (a feed is timed for its
#     game); when both trees hold the same feed and play is unchanged, both print the same
#     "State hash:", and the medians say whether they did.
#   - bench_stress_bench's stress run: simulated frames per second, p50 / p99 frame time, allocations
#     per frame, peak memory and the live load at the end.
#   - bench_physics_bench's step at 400 and 4,000 bodies (the same density): time per step and the ratio.
# Prints one line per run and the medians of both builds. Builds use at most -j4 and ccache when it is
# there.
set -euo pipefail

base=${1:-main}
pairs=${2:-5}
core=${3:-2}
if ! [[ $pairs =~ ^[1-9][0-9]*$ && $core =~ ^[0-9]+$ ]]; then
  echo "usage: bench/compare.sh [BASE_COMMIT] [PAIRS >= 1] [CORE]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
sha=$(git -C "$here" rev-parse --verify --short "$base^{commit}") || {
  echo "bench/compare.sh: $base is no commit" >&2
  exit 2
}
dir=${COMPARE_DIR:-$here/build-compare/$sha}
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
targets=(--target shamble --target bench_stress_bench --target bench_physics_bench)

if [[ ! -d $dir/src ]]; then
  mkdir -p "$dir/src"
  git -C "$here" archive "$sha" | tar -x -C "$dir/src"
fi
echo "== building $base ($sha) in $dir" >&2
cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > "$dir/configure.log"
cmake --build "$dir/build" -j4 "${targets[@]}" > "$dir/build.log"
echo "== building this tree in $build" >&2
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
cmake --build "$build" -j4 "${targets[@]}" > /dev/null

names=(base this)
bins=("$dir/build" "$build")
srcs=("$dir/src" "$here")
results=$(mktemp)
trap 'rm -f "$results" "$results.json" "$results.clock"' EXIT

now() { date +%s.%N; }
clock=()
command -v perf > /dev/null && perf stat -x, -e task-clock -o /dev/null true 2> /dev/null &&
  clock=(perf stat -x, -e task-clock -o "$results.clock")

# Seconds of one scripted run (with the feed of the build's own tree) and its hash.
scripted() {
  local bin=$1 src=$2 seconds=$3 data t0 t1 out
  data=$(mktemp -d)
  t0=$(now)
  out=$(cd "$src" && "${clock[@]}" taskset -c "$core" "$bin/app/shamble" --headless --play --seconds "$seconds" \
    --seed 3 --input assets/input/loop_with_continues.txt --data-dir "$data" 2>&1)
  t1=$(now)
  rm -rf "$data"
  # The process's own CPU time where perf can tell it (a busy machine's waits left out), else the clock's.
  local cpu
  cpu=$(awk -F, '$3 == "task-clock" { printf "%.6f", $1 / 1000 }' "$results.clock" 2> /dev/null || true)
  [[ -n $cpu ]] || cpu=$(echo "$t1 - $t0" | bc -l)
  rm -f "$results.clock"
  echo "$cpu $(grep -o 'State hash: [0-9a-f]*' <<< "$out" | tail -1)"
}

run_one() {
  local name=$1 bin=$2 src=$3 t10 t180 hash fps stress physics
  t10=$(scripted "$bin" "$src" 10 | cut -d' ' -f1)
  read -r t180 hash < <(scripted "$bin" "$src" 180)
  fps=$(echo "10200 / ($t180 - $t10)" | bc -l)
  stress=$(taskset -c "$core" "$bin/bench/bench_stress_bench" --benchmark_filter=StressRun \
    --benchmark_out="$results.json" --benchmark_out_format=json > /dev/null 2>&1 || true
  python3 -c '
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
keys = ["sim_fps", "p50_us", "p99_us", "allocs_per_frame", "peak_rss_mb", "humans", "enemy_zombies", "pairs_per_step"]
print(" ".join("%s=%.4g" % (k, b.get(k, float("nan"))) for k in keys), "error=%s" % bool(b.get("error_occurred")))' "$results.json")
  physics=$(taskset -c "$core" "$bin/bench/bench_physics_bench" --benchmark_filter='BM_PhysicsStep/' \
    --benchmark_color=false 2> /dev/null | python3 -c '
import re, sys
text = re.sub(r"\x1b\[[0-9;]*m", "", sys.stdin.read())
t = dict(re.findall(r"^BM_PhysicsStep/(\d+)\s+([0-9.]+) us", text, re.M))
small, large = float(t["400"]), float(t["4000"])
print("step400_us=%.4g step4000_us=%.4g ratio=%.3g" % (small, large, large / small))')
  echo "$name scripted_fps=$(printf %.0f "$fps") [$hash] $stress $physics" | tee -a "$results"
}

for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then order=(0 1); else order=(1 0); fi
  for k in "${order[@]}"; do run_one "${names[$k]}" "${bins[$k]}" "${srcs[$k]}"; done
done

echo "== medians over $pairs runs each (core $core)"
python3 - "$results" << 'EOF'
import re, statistics, sys
rows = {}
hashes = {}
for line in open(sys.argv[1]):
    name = line.split()[0]
    hashes.setdefault(name, set()).update(re.findall(r"State hash: [0-9a-f]+", line))
    for k, v in re.findall(r"(\w+)=([-0-9.e+]+|nan)", line):
        rows.setdefault(name, {}).setdefault(k, []).append(float(v))
for name, cols in rows.items():
    print(name, " ".join("%s=%.4g (%.4g-%.4g)" % (k, statistics.median(v), min(v), max(v)) for k, v in cols.items()))
same = len({h for s in hashes.values() for h in s}) == 1
print("State hash:", "the same on both builds" if same else "DIFFERS: %s" % hashes)
EOF
