#!/usr/bin/env bash
# The share of a core the desktop window takes while nobody touches it: the game in a window under Xvfb,
# left alone on a level, its CPU time (and the X server's, which shows every presented frame) read from
# /proc over a span of seconds after it has settled. The median of several runs per level.
# Usage: bench/idle_cpu.sh [build-dir]   (default build/release; needs Xvfb and python3)
# RUNS (default 5), SPAN (seconds measured, default 10), SETTLE (default 4) and LEVELS (default "3 1") adjust it;
# PAIRLINK_BENCH_DISPLAY picks the Xvfb display number (default :88).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
display=${PAIRLINK_BENCH_DISPLAY:-:88}
runs=${RUNS:-5}
span=${SPAN:-10}
settle=${SETTLE:-4}
levels=${LEVELS:-"3 1"}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLINK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pairlink >/dev/null
game="$(cd "$build" && pwd)/app/pairlink"
scratch=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
tick=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# A profile that opens on the given level: a first run writes the defaults, then the level is set.
profile_at() {
  local prefs=$scratch/level$1.sqlite
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --frames 120 --prefs "$prefs" >/dev/null 2>&1
  python3 - "$prefs" "$1" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
changed = db.execute("UPDATE prefs SET value = ? WHERE key = 'LevelNum'", (int(sys.argv[2]),)).rowcount
db.commit()
sys.exit(0 if changed == 1 else "no LevelNum in the profile " + sys.argv[1])
EOF
  echo "$prefs"
}

printf '%-34s %12s %12s %12s\n' "left alone in the window" "game % core" "X % core" "sum % core"
for level in $levels; do
  prefs=$(profile_at "$level")
  : >"$scratch/game"
  : >"$scratch/x"
  : >"$scratch/sum"
  for _ in $(seq "$runs"); do
    cp "$prefs" "$scratch/run.sqlite"
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --windowed --seed 1 --prefs "$scratch/run.sqlite" \
      --events "$scratch/events.jsonl" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    g0=$(cpu_ticks "$pid")
    x0=$(cpu_ticks "$xvfb")
    sleep "$span"
    g1=$(cpu_ticks "$pid")
    x1=$(cpu_ticks "$xvfb")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t="$tick" -v s="$span" -v g=$((g1 - g0)) 'BEGIN { printf "%.2f\n", 100 * g / t / s }' >>"$scratch/game"
    awk -v t="$tick" -v s="$span" -v x=$((x1 - x0)) 'BEGIN { printf "%.2f\n", 100 * x / t / s }' >>"$scratch/x"
    awk -v t="$tick" -v s="$span" -v n=$((g1 - g0 + x1 - x0)) 'BEGIN { printf "%.2f\n", 100 * n / t / s }' \
      >>"$scratch/sum"
    sleep 0.5
  done
  printf '%-34s %12s %12s %12s\n' "level $level (median of $runs)" "$(median <"$scratch/game")" \
    "$(median <"$scratch/x")" "$(median <"$scratch/sum")"
done
