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
set -uo pipefail
cd "$(dirname "$0")/.."

linux_only=false
case "${1:-}" in
  '') ;;
  --linux-only) linux_only=true ;;
  *) echo "usage: tests/run-all.sh [--linux-only]" >&2; exit 2 ;;
esac

# Every suite writes what each of its tests did into one folder (ctest's
# JUnit file, with the reason of each skip), from which the last lines add
# up what ran. A suite whose build or tests fail does not stop the others;
# the summary then says which failed, and for one that could not run, the
# step that stopped it (tests/suite-steps.sh), and the status is 1.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export CP_TEST_RESULTS=$results
. tests/suite-steps.sh
status=0
suites=(default libc clang sanitize fuzz-streams)
if ! $linux_only; then
  suites+=($(tests/cross-targets.sh | cut -d' ' -f1) windows-x86 windows-x64)
fi

# Everything at once, so that the one message before it tells it all.
# Without the packages no suite can run: each is named with that reason.
install=(--linux)
$linux_only || install+=(--windows --cross)
if ! tests/install-deps.sh "${install[@]}"; then
  suite_not_run "$results" "tests/install-deps.sh ${install[*]} failed" "${suites[@]}"
  tests/summarize-suites.sh "$results" "${suites[@]}"
  exit 1
fi

# native SUITE BUILD_DIR [CTEST_OPTION...]: configure (with the cmake
# options and environment set before it), build and test one native build.
native() {
  local suite=$1 dir=$2
  shift 2
  suite_step "$results" "$suite" "the $suite suite's configure step" \
      cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "${configure[@]}" &&
    suite_step "$results" "$suite" "the $suite suite's build" cmake --build "$dir" -j"$jobs" &&
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" --output-junit "$results/$suite.xml"
}

jobs=$(nproc)
configure=()
native default build || status=1

# The same suites with the programs linked against libc, as a sanitizer
# build or another target links them.
configure=(-DCP_FREESTANDING=OFF)
native libc build-libc || status=1

# A plain clang build links libc, as every build but GCC's on x86-64 does.
configure=()
CC=clang CXX=clang++ native clang build-clang -LE long || status=1

# Linux on each processor folder's cross preset (tests/cross-targets.sh
# lists them): i386 natively, the others under qemu-user.
if ! $linux_only; then
  tests/run-linux-cross.sh || status=1
fi

# The Windows executables, cross-built and run under wine.
if ! $linux_only; then
  tests/run-windows.sh || status=1
fi

# Everything again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the streams against their model.
tests/run-sanitized.sh || status=1

# What did not run and why, what failed, and last the counts, on a line of
# their own.
tests/summarize-suites.sh "$results" "${suites[@]}" || status=1
exit $status
