#!/usr/bin/env bash
# Builds the project and runs every test suite. On a fresh Debian machine,
# run it as root the first time: it installs what the suites need, and
# says what it will install before it does.
#
#   tests/run-all.sh               every suite
#   tests/run-all.sh --linux-only  the Linux suites only: no wine, no cross
#                                  compilers, no i386 architecture
set -euo pipefail
cd "$(dirname "$0")/.."

linux_only=false
case "${1:-}" in
  '') ;;
  --linux-only) linux_only=true ;;
  *) echo "usage: tests/run-all.sh [--linux-only]" >&2; exit 2 ;;
esac

# Everything at once, so that the one message before it tells it all.
if $linux_only; then
  tests/install-deps.sh --linux
else
  tests/install-deps.sh --linux --windows --cross
fi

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

# Linux on each processor folder's cross preset (tests/cross-targets.sh
# lists them): i386 natively, the others under qemu-user.
$linux_only || logged tests/run-linux-cross.sh

# The Windows executables, cross-built and run under wine.
$linux_only || logged tests/run-windows.sh

# Everything again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the streams against their model.
logged tests/run-sanitized.sh

awk '/tests passed, [0-9]+ tests failed out of [0-9]+/ { failed += $4; total += $NF }
     END { printf "suites: %d passed, %d failed\n", total - failed, failed }' "$log"
