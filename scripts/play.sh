#!/usr/bin/env bash
# Builds the release game and plays it: in a window when there is a display, otherwise the
# headless demo that writes screenshots. Extra arguments go to pairlink.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target pairlink sounds

game=build/release/app/pairlink
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$game" "$@"
fi

echo "play: no display (\$DISPLAY and \$WAYLAND_DISPLAY unset): running the headless demo"
mkdir -p out/demo
# Without a script the demo plays assets/demo/demo.script on a fresh profile with a fixed seed.
# The game lists the screenshots it wrote (none for a --frames run).
"$game" --headless --shots out/demo "$@"
