#!/usr/bin/env bash
# Instructions per steady frame of a line level while a line is drawn (the game's main scene on level 1,
# the pointer held and moving). Usage: scripts/bench-line-level.sh [build-dir]
exec "$(dirname "$0")/bench-instructions.sh" "${1:-build/release}" line_level_bench
