#!/usr/bin/env bash
# Checks the layout of the C and C++ files, then builds and runs every test twice: a Debug build with
# warnings as errors (preset ci), then a build under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset asan), which is built beside the ci tests. Both run even when the first fails, so one run shows
# everything; the exit status is non-zero if anything failed.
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

# configure_and_build PRESET [BUILD OPTION...]: the preset's first two steps; fails if either did.
configure_and_build() {
    local preset=$1 logs=build/$1
    shift
    run_step "$preset" configure "$logs/test-configure.log" cmake --preset "$preset" ||
        { cat "$logs/test-configure.log"; return 1; }
    run_step "$preset" build "$logs/test-build.log" cmake --build --preset "$preset" "$@" ||
        { show_build_errors "$logs/test-build.log"; return 1; }
}

run_tests() {
    local preset=$1 logs=build/$1
    if ! run_step "$preset" tests "$logs/test-tests.log" ctest --preset "$preset" --output-on-failure -j "$jobs"; then
        show_test_failures "$logs/test-tests.log"
    fi
    count_tests "$logs/test-tests.log"
}

# The ci preset's tests leave cores idle while the browser plays the page, so the asan preset is
# configured and built beside them, at the lowest priority and with one job a core (two compilers a core
# would need more memory than a small CI machine has): it takes only what the tests leave. Its lines are
# printed after the ci preset's.
run_presets() {
    local began=$SECONDS asan_lines=build/asan/test-steps.txt asan_built=0 asan_began
    mkdir -p build/asan
    if configure_and_build ci; then
        asan_began=$SECONDS
        (renice -n 19 -p "$BASHPID" > /dev/null 2>&1; configure_and_build asan -j "$jobs") > "$asan_lines" 2>&1 &
        local asan_job=$!
        run_tests ci
        echo "test: ci: took $((SECONDS - began)) s"
        wait "$asan_job" && asan_built=1
    else
        echo "test: ci: took $((SECONDS - began)) s"
        asan_began=$SECONDS
        (configure_and_build asan) > "$asan_lines" 2>&1 && asan_built=1
    fi
    cat "$asan_lines"
    # The steps ran in a subshell: what failed there is read back from their lines.
    while read -r failed_step; do
        failed+=("asan: $failed_step")
    done < <(sed -nE 's/^test: asan: ([a-z]+) FAILED.*/\1/p' "$asan_lines")
    if ((asan_built)); then
        run_tests asan
    fi
    echo "test: asan: took $((SECONDS - asan_began)) s (its build beside the ci tests)"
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

run_presets
echo "test: finished in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s on $jobs cores"

if ((${#failed[@]} > 0)); then
    printf 'test: FAILED: %s\n' "${failed[@]}"
fi
echo "test: $passed_total passed, $failed_total failed, $skipped_total skipped"
((${#failed[@]} == 0))
