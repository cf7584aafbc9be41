#!/usr/bin/env bash
# The browser build's figures side by side: bytes before the first frame and that frame's time on an
# emulated slow 4G line, the idle CPU share of level 1 and of the hall against a blank page, and the
# renderer's memory after ten reloads; one column per page folder (default: the page scripts/web.sh
# built, out/web). A measurement, not a test.
#   bash bench/web-figures.sh [--page DIR ...] [--idle SECONDS] [--reloads N]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
args=("$@")
if [[ " ${args[*]-} " != *" --page "* ]]; then
    [[ -f out/web/index.html ]] || { echo "web figures: no out/web; bash scripts/web.sh --build makes it" >&2; exit 1; }
    args+=(--page out/web)
fi
exec python3 bench/web_figures.py "${args[@]}"
