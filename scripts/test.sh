#!/usr/bin/env bash
# Checks the layout of the C and C++ files, then builds and runs every test twice: a Debug build with
# warnings as errors (preset ci), then a build under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset asan). Both run even when the first fails, so one run shows everything; the exit status is
# non-zero if anything failed.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

bash scripts/setup.sh || exit 1

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
run_preset() {
    local preset=$1
    local began=$SECONDS
    echo "test: === preset $preset ==="
    build_and_test "$preset"
    echo "test: preset $preset took $((SECONDS - began)) s"
}
build_and_test() {
    local preset=$1
    if ! cmake --preset "$preset"; then
        failed+=("$preset: configure")
        return
    fi
    if ! cmake --build --preset "$preset"; then
        failed+=("$preset: build")
        return
    fi
    if ! ctest --preset "$preset" --output-on-failure -j "$jobs"; then
        failed+=("$preset: tests")
    fi
}

start=$SECONDS

# Layout: every tracked C and C++ file (the browser build's extensionless compat headers too) as
# .clang-format says, in one clang-format run; a failure names the files.
check_format() {
    local files unformatted
    if ! files=$(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' 'backends/web/compat/*' 2>/dev/null); then
        echo "test: not a git checkout: formatting not checked"
        return
    fi
    unformatted=$(xargs clang-format --dry-run <<<"$files" 2>&1 | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' |
        cut -d: -f1 | sort -u | paste -sd ' ')
    if [[ -n "$unformatted" ]]; then
        echo "test: clang-format would change: $unformatted"
        failed+=("format: $unformatted")
    else
        echo "test: formatting checked"
    fi
}
check_format

run_preset ci
run_preset asan
echo "test: finished in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s on $jobs cores"

if ((${#failed[@]} > 0)); then
    printf 'test: FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "test: all passed"
