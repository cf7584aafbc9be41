#!/usr/bin/env bash
# Seeded random play over every screen (the script command "monkey"), one game per seed, with the ad
# network's behaviour rotated by seed. Stops at the first crash, sanitizer report or stuck game and
# prints the command that replays it from its record. See docs/reliability.md.
#
#   soak.sh --binary PATH [--events N] [--seeds "1 2 3"] [--out DIR] [--jobs J]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

binary="" events=2000 seeds="1 2 3" out="" jobs=1 temporary=0
while (($#)); do
    case $1 in
        --binary) binary=$2; shift 2 ;;
        --events) events=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        *) echo "soak: unknown argument $1" >&2; exit 2 ;;
    esac
done
[[ -x $binary ]] || { echo "soak: --binary must name the built pairlink" >&2; exit 2; }
binary=$(realpath "$binary")
if [[ -z $out ]]; then
    # Memory-backed when there is such a folder: the profile commits every write, and syncs to a disk
    # would take most of the time.
    base=${TMPDIR:-/tmp}
    [[ -d /dev/shm && -w /dev/shm ]] && base=/dev/shm
    out=$(mktemp -d "$base/pairlink-soak.XXXXXX")
    temporary=1
fi
mkdir -p "$out"
behaviours=("$here"/behaviours/*.json)

# A sanitizer report ends the run (halt_on_error) and is also looked for in the output.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Plays one seed in a folder of its own; prints one summary line; the exit status says how it went.
play() {
    local seed=$1
    local dir="$out/seed-$seed"
    local behaviour=${behaviours[$((seed % ${#behaviours[@]}))]}
    rm -rf "$dir"
    mkdir -p "$dir"
    printf 'monkey %d %d record.script\nprefs prefs.json\n' "$events" "$seed" > "$dir/soak.script"
    local began=$SECONDS
    (cd "$dir" && "$binary" --headless --seed "$seed" --prefs prefs.sqlite --events events.jsonl \
        --ad-network "$behaviour" --shots shots --script soak.script > output.txt 2>&1)
    local status=$?
    local verdict=ok
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$dir/output.txt"; then
        verdict="sanitizer report"
    elif ((status == 3)); then
        verdict="stuck"
    elif ((status != 0)); then
        verdict="exit $status"
    fi
    echo "soak: seed $seed, $events events, $(basename "$behaviour"): $verdict ($((SECONDS - began)) s)"
    if [[ $verdict != ok ]]; then
        echo "soak:   replay: cd $dir && $binary --headless --seed $seed --prefs fresh.sqlite" \
             "--ad-network $behaviour --script record.script"
        grep -m 5 -E 'ERROR|runtime error|script .*:[0-9]+:' "$dir/output.txt" | sed 's/^/soak:   /'
        return 1
    fi
    return 0
}

failed=0 played=0
set -- $seeds
while (($#)); do
    batch=()
    for ((j = 0; j < jobs && $# > 0; j++)); do batch+=("$1"); shift; done
    pids=()
    for seed in "${batch[@]}"; do play "$seed" & pids+=($!); done
    for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
    played=$((played + ${#batch[@]}))
    ((failed > 0)) && break
done
if ((failed == 0 && temporary)); then
    rm -rf "$out"
    echo "soak: $((played * events)) events over $played seeds, $failed failed"
else
    echo "soak: $((played * events)) events over $played seeds, $failed failed; records in $out"
fi
echo "$((played - failed)) passed, $failed failed"
((failed == 0))
