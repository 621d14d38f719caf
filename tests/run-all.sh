#!/usr/bin/env bash
# Builds the project and runs every test suite. On a fresh Debian machine,
# run it as root the first time: it installs what the suites need, and
# says what it will install before it does.
#
#   tests/run-all.sh               every suite
#   tests/run-all.sh --linux-only  the Linux suites only: no wine, no cross
#                                  compilers, no i386 architecture
#
# It ends with what did not run and why, what failed, and last, alone on
# its line, "suites: N passed, N failed, N skipped" (tests/summarize-suites.sh).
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

# Every suite writes what each of its tests did into one folder (ctest's
# JUnit file, with the reason of each skip), from which the last lines add
# up what ran. A suite whose tests fail does not stop the others; the
# summary then says which failed, and the status is 1.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export CP_TEST_RESULTS=$results
status=0
suites=(default libc clang sanitize)

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --output-junit "$results/default.xml" || status=1

# The same suites with the programs linked against libc, as a sanitizer
# build or another target links them.
cmake -S . -B build-libc -DCMAKE_BUILD_TYPE=Release -DCP_FREESTANDING=OFF
cmake --build build-libc -j"$jobs"
ctest --test-dir build-libc --output-on-failure -j"$jobs" --output-junit "$results/libc.xml" || status=1

# A plain clang build links libc, as every build but GCC's on x86-64 does.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release
cmake --build build-clang -j"$jobs"
ctest --test-dir build-clang --output-on-failure -j"$jobs" -LE long --output-junit "$results/clang.xml" ||
  status=1

# Linux on each processor folder's cross preset (tests/cross-targets.sh
# lists them): i386 natively, the others under qemu-user.
if ! $linux_only; then
  suites+=($(tests/cross-targets.sh | cut -d' ' -f1))
  tests/run-linux-cross.sh || status=1
fi

# The Windows executables, cross-built and run under wine.
if ! $linux_only; then
  suites+=(windows-x86 windows-x64)
  tests/run-windows.sh || status=1
fi

# Everything again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the streams against their model.
tests/run-sanitized.sh || status=1

# What did not run and why, what failed, and last the counts, on a line of
# their own.
tests/summarize-suites.sh "$results" "${suites[@]}" || status=1
exit $status
