#!/usr/bin/env bash
# Builds Touchline and runs every test (installing what is missing). With CI=true warnings are errors,
# and an address + undefined sanitizer build runs the tests again, plays several monkey seeds and
# runs each fuzzer for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOUCHLINE_WERROR=$werror >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/test-install.sh build

if [ "${CI:-}" = "true" ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOUCHLINE_WERROR=ON \
          -DTOUCHLINE_SANITIZE=ON -DTOUCHLINE_BENCHMARKS=OFF >/dev/null
    cmake --build build-sanitize -j "$jobs"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

    # The monkey plays the real screens with random input and checks the state after every action.
    for seed in 1 2 3 4; do
        ASAN_OPTIONS=detect_leaks=0 build-sanitize/touchline --headless --disk "$(mktemp -d)" \
            --monkey "$seed" --inputs 20000
    done

    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTOUCHLINE_FUZZ=ON -DTOUCHLINE_SANITIZE=ON -DTOUCHLINE_TESTS=OFF -DTOUCHLINE_BENCHMARKS=OFF \
          -DTOUCHLINE_WERROR=ON >/dev/null
    cmake --build build-fuzz -j "$jobs"
    for target in pp20 replay save; do
        corpus=$(mktemp -d)
        cp fuzz/corpus/$target/* "$corpus"/
        log=$(mktemp)
        if ! ASAN_OPTIONS=detect_leaks=0 build-fuzz/${target}_fuzz -max_total_time=${FUZZ_SECONDS:-60} \
                -max_len=81000 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" >"$log" 2>&1; then
            tail -n 60 "$log"
            echo "fuzz: $target: FAILED"
            exit 1
        fi
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz: $target: $runs executions in ${FUZZ_SECONDS:-60} s, no crash"
    done
    scripts/test-web.sh build  # the page in headless Chromium against the headless host
fi
