#!/usr/bin/env bash
# The browser build's test for ctest: builds the page with emscripten into the build tree, then plays it
# in headless Chromium, by the page's script driver (page_test.py), by real touches (touch_test.py) and as a
# screen reader meets it (access_test.py).
# Exits 77, which ctest counts as skipped, with a line saying what is missing where emscripten, chromium,
# chromedriver, python3, brotli, rsvg-convert or lame is not installed (bash scripts/setup.sh --web installs them); in CI (CI set)
# a missing tool fails instead: there the set-up has installed them.
#   run.sh BUILD_DIR PAIRLINK
set -uo pipefail
build=$1
pairlink=$2
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

missing=()
for tool in emcc chromium chromedriver python3 node npm brotli rsvg-convert lame; do
    command -v "$tool" > /dev/null || missing+=("$tool")
done
if ((${#missing[@]} > 0)); then
    if [[ -n "${CI:-}" ]]; then
        echo "web page test FAILED: ${missing[*]} not installed in CI (scripts/test.sh runs setup.sh --web)"
        exit 1
    fi
    echo "web page test skipped: ${missing[*]} not installed (bash scripts/setup.sh --web installs them)"
    exit 77
fi

began=$SECONDS
if ! bash "$source_dir/scripts/web.sh" --build --build-dir "$build/web" --out "$build/web-page" \
    --jobs "$(nproc)" > "$build/web-build.log" 2>&1; then
    tail -n 40 "$build/web-build.log"
    echo "web page test FAILED: the page did not build (whole log: $build/web-build.log)"
    exit 1
fi
echo "page built in $((SECONDS - began)) s"
grep -A3 "^web: built" "$build/web-build.log"
status=0
# The first failure is the outcome; every part runs, so one fault does not hide another.
record() { local rc=$1; ((rc != 0 && (status == 0 || status == 77))) && status=$rc; return 0; }
# The page as scripts/web.sh serves it: compressed answers, caching headers, the offline copy.
python3 "$source_dir/tests/web/delivery_test.py" --page "$build/web-page"
record $?
python3 "$source_dir/tests/web/page_test.py" --page "$build/web-page" --pairlink "$pairlink" \
    --shots "$build/web-shots"
record $?
python3 "$source_dir/tests/web/touch_test.py" --page "$build/web-page" --pairlink "$pairlink" \
    --shots "$build/web-shots"
record $?
# The page as a screen reader meets it: its layer of elements, the live region, one focus, reduced motion.
python3 "$source_dir/tests/web/access_test.py" --page "$build/web-page" --pairlink "$pairlink"
record $?
exit "$status"
