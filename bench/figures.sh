#!/usr/bin/env bash
# The start-up, save and scale figures of the game, each printed as a ratio against its reference measured
# in the same run (a bare SDL2 program and a bare SQLite insert, both built from bench/). Instruction counts
# (callgrind) stand in for wall time wherever wall time is noisy.
# Usage: bench/figures.sh [build-dir]   (default build/release; needs Xvfb, valgrind, strace)
# PAIRLINK_BENCH_DISPLAY picks the Xvfb display number (default :87); RUNS the wall-time repeats (15: single
# starts vary by 15 % on a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
display=${PAIRLINK_BENCH_DISPLAY:-:87}
runs=${RUNS:-15}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLINK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pairlink bare_sdl first_frame_timer prefs_bench hall_bench line_level_bench \
  frame_bench >/dev/null
build=$(cd "$build" && pwd)
game="$build/app/pairlink"
bare="$build/bench/bare_sdl"
scratch=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
minimum() { sort -n | head -1; }
row() { printf '%-58s %14s %14s %8s\n' "$@"; }
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# Instructions per steady frame: two fixed-frame runs of different length, the difference over the extra.
per_frame() {
  local a b
  a=$(instructions "$@" --frames 100)
  b=$(instructions "$@" --frames 400)
  echo $(((b - a) / 300))
}

row "figure" "game" "reference" "ratio"

# 1. Wall time to the first presented frame, the game's window beside a bare SDL2 window of the same size.
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# first_frame AUDIO-DRIVER PROGRAM ARGS...: milliseconds to its first frame (an empty driver: SDL's default).
# The pause after each run lets the X server finish with the program just ended, which would otherwise
# slow the next one down (by some 20 ms here).
first_frame() {
  local audio=$1
  shift
  if [ -n "$audio" ]; then
    SDL_AUDIODRIVER=$audio DISPLAY=$display "$build/bench/first_frame_timer" "$@"
  else
    DISPLAY=$display "$build/bench/first_frame_timer" "$@"
  fi
  sleep 0.3
}
# The game and the bare program take turns, so that a change in the machine's load hits both alike. The
# game's first frame is its launch colour; its first scene frame has the splash's pictures and text.
for audio in "" dummy; do
  : >"$scratch/game.ms"
  : >"$scratch/scene.ms"
  : >"$scratch/bare.ms"
  for _ in $(seq "$runs"); do
    first_frame "$audio" "$game" --windowed --verbose --prefs "$scratch/window.sqlite" >>"$scratch/game.ms"
    first_frame "$audio" --mark "first scene frame" "$game" --windowed --verbose --prefs "$scratch/window.sqlite" \
      >>"$scratch/scene.ms"
    first_frame "$audio" "$bare" 450 800 >>"$scratch/bare.ms"
  done
  # Minimum and median: the minimum is the run least disturbed by the rest of the machine.
  bm=$(minimum <"$scratch/bare.ms")
  b=$(median <"$scratch/bare.ms")
  for series in game scene; do
    gm=$(minimum <"$scratch/$series.ms")
    g=$(median <"$scratch/$series.ms")
    what=$([ "$series" = game ] && echo "first frame" || echo "first scene frame")
    row "wall ms to the $what (min/median) / bare SDL2${audio:+ (audio $audio)}" "$gm/$g" "$bm/$b" \
      "$(ratio "$gm" "$bm")/$(ratio "$g" "$b")"
  done
done

# 2. Instructions to the first frame, headless, beside the bare program on SDL's dummy drivers.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
g=$(instructions "$game" --headless --frames 1 --prefs "$scratch/frames.sqlite")
b=$(instructions "$bare" 450 800)
row "instructions to the first frame, headless / bare SDL2" "$g" "$b" "$(ratio "$g" "$b")"
row "shared libraries loaded / bare SDL2" "$(ldd "$game" | wc -l)" "$(ldd "$bare" | wc -l)" \
  "$(ratio "$(ldd "$game" | wc -l)" "$(ldd "$bare" | wc -l)")"

# 3. Peak resident memory of the headless demo (it draws nine 720 x 1280 screenshots), and of a headless run
#    to its first frame (which draws nothing, like the bare program).
b=$(/usr/bin/time -f %M "$bare" 450 800 2>&1 >/dev/null | tail -1)
g=$(cd "$scratch" && /usr/bin/time -f %M "$game" --headless 2>&1 >/dev/null | tail -1)
row "peak RSS KB, headless demo / bare SDL2" "$g" "$b" "$(ratio "$g" "$b")"
g=$(/usr/bin/time -f %M "$game" --headless --frames 1 --prefs "$scratch/rss.sqlite" 2>&1 >/dev/null | tail -1)
row "peak RSS KB, headless first frame / bare SDL2" "$g" "$b" "$(ratio "$g" "$b")"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

# 4. One preferences set beside a bare SQLite insert (write-ahead log, NORMAL sync), and its syncs.
line=$("$build/bench/prefs_bench" 4000)
store=$(echo "$line" | sed -n 's/.*store_set_us=\([0-9.]*\).*/\1/p')
insert=$(echo "$line" | sed -n 's/.*bare_insert_us=\([0-9.]*\).*/\1/p')
row "microseconds per preferences set / bare SQLite insert" "$store" "$insert" "$(ratio "$store" "$insert")"
syncs=$(strace -f -c -e trace=fsync,fdatasync "$build/bench/prefs_bench" 1000 2>&1 >/dev/null |
  awk '$NF == "fsync" || $NF == "fdatasync" { n += $4 } END { print n + 0 }')
row "fsync + fdatasync calls, 1,000 bare inserts + 1,000 sets" "$syncs" "" ""

# 5. Steady frames with a table of 4,000 entries beside one of 40 (hall dragged) and the shipped one (play).
g=$(per_frame "$build/bench/hall_bench" --entries 4000)
b=$(per_frame "$build/bench/hall_bench" --entries 40)
row "instructions per hall frame, 4,000 entries / 40" "$g" "$b" "$(ratio "$g" "$b")"
g=$(per_frame "$build/bench/line_level_bench" --entries 4000)
b=$(per_frame "$build/bench/line_level_bench")
row "instructions per play frame, 4,000 entries / shipped" "$g" "$b" "$(ratio "$g" "$b")"
g=$(per_frame "$build/bench/frame_bench" --inactive 10000)
b=$(per_frame "$build/bench/frame_bench")
row "instructions per UI frame, 100 objects + 10,000 inactive / 100" "$g" "$b" "$(ratio "$g" "$b")"
for bench in hall_bench line_level_bench; do
  row "allocations in 400 steady frames ($bench, 4,000 entries)" \
    "$("$build/bench/$bench" --entries 4000 --frames 400 | sed -n 's/.*allocations=\([0-9]*\).*/\1/p')" "" ""
done

# 6. The share of a steady play frame spent placing rectangles (cached world rectangles): instructions in
#    RectTransform's own functions over all instructions, per extra frame of a longer run.
rect_and_total() {
  valgrind --tool=callgrind --callgrind-out-file="$scratch/play.out" "$build/bench/line_level_bench" --frames "$1" \
    >/dev/null 2>&1
  callgrind_annotate --threshold=100 "$scratch/play.out" 2>/dev/null |
    awk '/PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 } /RectTransform::/ { gsub(",", "", $1); rect += $1 }
         END { print rect + 0, total + 0 }'
}
read -r rect_a total_a < <(rect_and_total 100)
read -r rect_b total_b < <(rect_and_total 400)
row "% of a steady play frame in RectTransform" \
  "$(awk -v r=$((rect_b - rect_a)) -v t=$((total_b - total_a)) 'BEGIN { printf "%.1f", 100 * r / t }')" "" ""
