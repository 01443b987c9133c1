#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#   1. the suite in an ordinary build;
#   2. the core tests and one whole game through the window under valgrind memcheck;
#   3. the suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. short runs of the two fuzz targets (data file, whole games) with the release's clang and libFuzzer;
#   5. the Debian packages, built and checked as Debian checks its own: lintian, blhc,
#      hardening-check, reprotest, autopkgtest and piuparts (package-check.sh).
# Any failure, sanitizer report or memcheck error fails the run.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
export QT_QPA_PLATFORM=offscreen

install_build_deps
install_missing "${TEST_PACKAGES[@]}"
build_tree "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$ROOT/build" --output-on-failure -j2

echo "== valgrind memcheck"
memcheck=(valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite
          --show-leak-kinds=definite)
"${memcheck[@]}" "$ROOT/build/tests/core_tests" --gtest_brief=1 --gtest_filter=-DataFile.FilesOnDisk
"${memcheck[@]}" "$ROOT/build/tests/ui_tests" --gtest_brief=1 --gtest_filter=Game.Transcripts

echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
build_tree "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTTT_SANITIZE=ON
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$ROOT/build-asan" --output-on-failure -j2

echo "== Fuzzers: the data file reader, and whole games under fuzzed tables and actions"
# The release's own clang and libFuzzer; its llvm brings the symbolizer, so that a crash found
# here shows functions and lines, not addresses.
ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer) ||
    { echo "llvm-symbolizer is not on the PATH: a crash report would show addresses only" >&2; exit 1; }
export ASAN_SYMBOLIZER_PATH
CC=clang CXX=clang++ build_tree "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTTT_FUZZ=ON
for target in datafile:corpus game:game-corpus; do
    name=${target%%:*} work="$ROOT/build-fuzz/${target#*:}" crashes="$ROOT/build-fuzz/crashes-${target%%:*}"
    rm -rf "$work" "$crashes" && mkdir -p "$work" "$crashes" && cp "$ROOT/tests/fuzz/${target#*:}"/* "$work"/
    # The seed corpus is replayed first; any crash or broken rule fails this step, with the whole
    # report and the input that caused it kept.
    if ! (cd "$ROOT/build-fuzz" && QT_QPA_PLATFORM=offscreen "./fuzz_$name" -max_total_time="${FUZZ_SECONDS:-45}" \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$work" >"$crashes.log" 2>&1); then
        cat "$crashes.log"
        echo "fuzz_$name failed; the input that caused it: $(ls -d "$crashes"/* 2>/dev/null || echo none written)"
        exit 1
    fi
    grep -E '^(stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|Done)' "$crashes.log"
    echo "fuzz_$name: corpus grown to $(ls "$work" | wc -l) inputs"
done

echo "== Debian package"
bash "$ROOT/scripts/package-check.sh"
