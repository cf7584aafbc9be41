#!/usr/bin/env bash
# Checks the layout of the C and C++ files, then builds and runs every test twice: a Debug build with
# warnings as errors (preset ci), then a build under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset asan). Both run even when the first fails, so one run shows everything; the exit status is
# non-zero if anything failed.
# Each step prints one line when it ends; what it printed is kept in build/<preset>/test-<step>.log and
# shown only when the step fails (for tests: the failing tests' output and ctest's summary).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

# With the web tools: the browser build's test (web_page) runs in the ci preset, never skipped here.
bash scripts/setup.sh --web || exit 1

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
passed_total=0
failed_total=0
skipped_total=0

# run_step PRESET STEP LOG COMMAND...: runs the command with its output in LOG and says how it went.
run_step() {
    local preset=$1 step=$2 log=$3
    shift 3
    local began=$SECONDS
    mkdir -p "$(dirname "$log")"
    if "$@" > "$log" 2>&1; then
        echo "test: $preset: $step passed ($((SECONDS - began)) s)"
        return 0
    fi
    echo "test: $preset: $step FAILED ($((SECONDS - began)) s; whole log: $log)"
    failed+=("$preset: $step")
    return 1
}

# The build's errors without ninja's progress lines.
show_build_errors() {
    grep -Ev '^\[[0-9]+/[0-9]+\] ' "$1"
}

# ctest's log without the passing tests and the closing line (count_tests prints it), with the dots that
# align its columns squeezed out.
show_test_failures() {
    grep -Ev '^ +Start +[0-9]+: |Test +#[0-9]+: .* +Passed +[0-9.]+ sec$|^[0-9]+% tests passed' "$1" |
        sed -E 's/ \.{2,}(\*\*\*| +)/ \1/'
}

# Adds the counts of ctest's closing line ("100% tests passed, 0 tests failed out of N") and of its
# skipped tests to the totals, and prints that line.
count_tests() {
    local log=$1 summary total failed_here skipped_here
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$' "$log" | tail -n 1)
    [[ -n "$summary" ]] || return 0
    echo "$summary"
    total=${summary##* }
    failed_here=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    skipped_here=$(grep -cE '^[[:space:]]+[0-9]+ - .* \((Skipped|Disabled)\)$' "$log")
    passed_total=$((passed_total + total - failed_here - skipped_here))
    failed_total=$((failed_total + failed_here))
    skipped_total=$((skipped_total + skipped_here))
}

run_preset() {
    local preset=$1
    local began=$SECONDS logs=build/$preset
    run_step "$preset" configure "$logs/test-configure.log" cmake --preset "$preset" ||
        { cat "$logs/test-configure.log"; return; }
    run_step "$preset" build "$logs/test-build.log" cmake --build --preset "$preset" ||
        { show_build_errors "$logs/test-build.log"; return; }
    if ! run_step "$preset" tests "$logs/test-tests.log" ctest --preset "$preset" --output-on-failure -j "$jobs"; then
        show_test_failures "$logs/test-tests.log"
    fi
    count_tests "$logs/test-tests.log"
    echo "test: $preset: took $((SECONDS - began)) s"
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
fi
echo "test: $passed_total passed, $failed_total failed, $skipped_total skipped"
((${#failed[@]} == 0))
