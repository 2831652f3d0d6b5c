#!/usr/bin/env bash
# Builds Touchline and runs every test (installing what is missing). With CI=true warnings are
# errors, the sources are checked against .clang-format, and an address + undefined sanitizer build
# runs the tests again, then plays several monkey seeds and runs each fuzzer, all side by side.
#
# Nothing is left behind: every temporary file goes into one scratch folder (TMPDIR for the tests
# too) that is removed however the script ends. What a failure needs to be repeated, a fuzzer's
# crash input or a monkey's replay script, is kept in build-sanitize/findings/ and named.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
fuzz_seconds=${FUZZ_SECONDS:-60}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/touchline-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp"
export TMPDIR="$scratch/tmp"

# Suites that run side by side: `suite NAME COMMAND...` starts one in the background, its output in
# a log of its own; `finish_suites` waits for them all, prints each one's last line (or, when it
# failed, its log's end) and its time, and fails when any failed.
suite_names=()
suite_pids=()
suite() {
    local name=$1
    shift
    (
        start=$(date +%s)
        status=0
        "$@" || status=$?
        echo "[$name: $(($(date +%s) - start)) s]"
        exit $status
    ) >"$scratch/$name.log" 2>&1 &
    suite_names+=("$name")
    suite_pids+=($!)
}
finish_suites() {
    local failed=0 i
    for i in "${!suite_pids[@]}"; do
        local log="$scratch/${suite_names[$i]}.log"
        if wait "${suite_pids[$i]}"; then
            echo "ok     ${suite_names[$i]}: $(tail -n 2 "$log" | tr '\n' ' ')"
        else
            tail -n 60 "$log"
            echo "FAILED ${suite_names[$i]}"
            failed=1
        fi
    done
    suite_names=()
    suite_pids=()
    return $failed
}
# Prints how long a step took, so a slow one shows.
timed() {
    local start
    start=$(date +%s)
    "$@"
    echo "[${*:1:4}: $(($(date +%s) - start)) s]"
}

# Lists the sources that .clang-format would change, and fails the run when there are any
# (FORMAT_CHECK=report only lists them, for a moment when several people write at once).
check_format() {
    local unformatted
    unformatted=$(git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run 2>&1 |
                  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*clang-format-violations.*/\1/p' | sort -u)
    [ -z "$unformatted" ] && return 0
    echo "Not formatted as .clang-format asks ($(echo "$unformatted" | wc -l) files;" \
         "clang-format -i FILE):"
    echo "$unformatted" | tr '\n' ' '
    echo
    [ "${FORMAT_CHECK:-}" = "report" ]
}

monkey() {
    # The monkey plays in a fresh folder of its own (with a second argument, a copy of that saved
    # game under tests/data/saves, so that loading is played too) and writes its replay script, on
    # a finding, into the findings folder.
    local disk=()
    if [ $# -gt 1 ]; then
        mkdir -p "$scratch/disk-$1"
        cp "tests/data/saves/$2"/* "$scratch/disk-$1"/
        disk=(--disk "$scratch/disk-$1")
    fi
    ASAN_OPTIONS=detect_leaks=0 build-sanitize/touchline --headless "${disk[@]}" --monkey "$1" \
        --inputs 20000 --findings build-sanitize/findings
}

fuzz() {
    local target=$1 corpus="$scratch/corpus-$1" log="$scratch/fuzz-$1.out"
    mkdir -p "$corpus"
    cp fuzz/corpus/"$target"/* "$corpus"/
    if ! ASAN_OPTIONS=detect_leaks=0 build-fuzz/"${target}"_fuzz -max_total_time="$fuzz_seconds" \
            -max_len=81000 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$PWD/build-sanitize/findings/$target-" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        return 1
    fi
    echo "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log") executions, no crash"
}

if [ "${CI:-}" = "true" ]; then
    timed check_format
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOUCHLINE_WERROR=$werror >/dev/null
timed cmake --build build -j "$jobs"
timed ctest --test-dir build --output-on-failure -j "$jobs"
timed scripts/test-install.sh build

if [ "${CI:-}" = "true" ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOUCHLINE_WERROR=ON \
          -DTOUCHLINE_SANITIZE=ON -DTOUCHLINE_BENCHMARKS=OFF >/dev/null
    # The fuzzers' build is clang's: warnings are errors there too, so clang's own warnings count.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTOUCHLINE_FUZZ=ON -DTOUCHLINE_SANITIZE=ON -DTOUCHLINE_TESTS=OFF \
          -DTOUCHLINE_BENCHMARKS=OFF -DTOUCHLINE_WERROR=ON >/dev/null
    timed cmake --build build-sanitize -j "$jobs"
    timed cmake --build build-fuzz -j "$jobs"
    rm -rf build-sanitize/findings
    mkdir -p build-sanitize/findings
    timed env ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

    # The monkey plays the real screens with random input and checks the state after every action;
    # the fuzzers feed the picture decoder, the replay parser and the save loader. One line each.
    start=$(date +%s)
    suite monkey-1 monkey 1
    suite monkey-2 monkey 2
    suite monkey-3 monkey 3 mid_season
    suite monkey-4 monkey 4 mid_season
    suite fuzz-pp20 fuzz pp20
    suite fuzz-replay fuzz replay
    suite fuzz-save fuzz save
    if ! finish_suites; then
        echo "Findings to repeat the failures: $PWD/build-sanitize/findings"
        ls -l build-sanitize/findings
        exit 1
    fi
    echo "[monkeys and fuzzers side by side: $(($(date +%s) - start)) s]"

    # Suites that need the machine to themselves, one after another.
    timed scripts/test-web.sh build  # the page in headless Chromium against the headless host
fi
