#!/usr/bin/env bash
# Builds the project and runs every test suite. On a fresh Debian machine,
# run it as root the first time: it installs what the suites need.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/install-deps.sh

# Every suite's output also goes to a log, from which the last line adds
# up what all of them ran.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
logged() { "$@" 2>&1 | tee -a "$log"; }

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
logged ctest --test-dir build --output-on-failure -j"$jobs"

# The same suites with the programs linked against libc, as a sanitizer
# build or another target links them.
cmake -S . -B build-libc -DCMAKE_BUILD_TYPE=Release -DCP_FREESTANDING=OFF
cmake --build build-libc -j"$jobs"
logged ctest --test-dir build-libc --output-on-failure -j"$jobs"

# A plain clang build links libc, as every build but GCC's on x86-64 does.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release
cmake --build build-clang -j"$jobs"
logged ctest --test-dir build-clang --output-on-failure -j"$jobs" -LE long

# Linux on i386, AArch64 and RISC-V, the last two under qemu-user.
logged tests/run-linux-cross.sh

# The Windows executables, cross-built and run under wine.
logged tests/run-windows.sh

# Everything again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the streams against their model.
logged tests/run-sanitized.sh

awk '/tests passed, [0-9]+ tests failed out of [0-9]+/ { failed += $4; total += $NF }
     END { printf "suites: %d passed, %d failed\n", total - failed, failed }' "$log"
