#!/usr/bin/env bash
# Instructions per steady frame of a benchmark scene, counted by callgrind (repeatable, unlike seconds):
# two fixed-frame runs of different length, the difference divided by the extra frames.
# Usage: scripts/bench-instructions.sh [build-dir] [benchmark]
#   build-dir defaults to build/release (configured if missing); benchmark to frame_bench (the
#   100-object UI scene); line_level_bench is a line level while a line is drawn.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLINK_BUILD_TESTS=OFF >/dev/null
fi
target=${2:-frame_bench}
cmake --build "$build" --target "$target" >/dev/null
bench="$build/bench/$target"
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
