#!/usr/bin/env bash
# Instructions per steady frame of a line level while a line is drawn (the game's main scene on level 1,
# the pointer held and moving), counted by callgrind: two fixed-frame runs of different length, the
# difference divided by the extra frames. Usage: scripts/bench-line-level.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLINK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target line_level_bench >/dev/null
bench="$build/bench/line_level_bench"
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --frames "$1" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
short=100
long=600
a=$(count $short)
b=$(count $long)
echo "instructions per frame: $(((b - a) / (long - short)))"
"$bench" --frames $long
