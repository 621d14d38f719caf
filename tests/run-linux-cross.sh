#!/usr/bin/env bash
# Builds the Linux targets of other processors and runs their suites: each
# processor folder that names a cross preset in its processor.cmake
# (tests/cross-targets.sh lists them), under its emulator where it names
# one (linux-x86 runs natively, the others under qemu-user; on a kernel
# that runs no 32-bit x86 program, linux-x86 is built, not run). On a fresh
# Debian machine, run it as root the first time: it installs the cross
# compilers, the emulators and the libraries they need.
#
# Under an emulator most of a suite's time goes to one test (the long
# stream), on one core, while the others wait; so the targets are built
# and tested side by side, each given its share of the cores. Each
# target's output is printed whole once all have finished, in the order
# they were started.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/suite-steps.sh

cores=$(nproc)
side_by_side=$((cores / 4 > 2 ? cores / 4 : 2))
share=$((cores / side_by_side > 1 ? cores / side_by_side : 1))

logs=$(mktemp -d)
# Each suite's JUnit file goes where tests/run-all.sh collects them, or,
# run alone, next to the logs, and the summary comes at the end.
results=${CP_TEST_RESULTS:-$logs/results}
mkdir -p "$results"
trap 'rm -rf "$logs"' EXIT

# The targets under an emulator take several times as long as the one that
# runs natively (no qemu-user among its packages): they start first, so
# that the run does not end on a slow one alone while the other cores wait.
targets=($(tests/cross-targets.sh | awk '/qemu-user/ { print $1 }')
         $(tests/cross-targets.sh | awk '!/qemu-user/ { print $1 }'))

if ! tests/install-deps.sh --cross; then
  suite_not_run "$results" "tests/install-deps.sh --cross failed" "${targets[@]}"
  [ -n "${CP_TEST_RESULTS:-}" ] || tests/summarize-suites.sh "$results" "${targets[@]}" || true
  exit 1
fi

# A target that runs natively on 32-bit x86 (no emulator among its
# packages, the i386 C library among them) cannot start on a kernel built
# without IA32 emulation: there it is built, and its tests are counted as
# skipped, under that reason.
unrunnable=" "
if ! tests/unrunnable-suite.sh --runs-i386; then
  unrunnable=" $(tests/cross-targets.sh | awk '!/qemu-user/ && /:i386/ { printf "%s ", $1 }')"
fi

suite() {
  local target=$1 status=0
  { suite_step "$results" "$target" "the $target preset's configure step" cmake --preset "$target" &&
    suite_step "$results" "$target" "the $target preset's build" cmake --build --preset "$target" -j"$share" &&
    if [[ $unrunnable == *" $target "* ]]; then
      tests/unrunnable-suite.sh "$results/$target.xml" "$target" \
        "this kernel runs no 32-bit x86 program (built without IA32 emulation): built, not run"
    else
      ctest --preset "$target" -j"$share" --output-junit "$results/$target.xml"
    fi; } >"$logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$logs/$target.status"
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$side_by_side" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  suite "$target" &
  running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
  echo "==== $target"
  cat "$logs/$target.log"
  [ "$(cat "$logs/$target.status")" = 0 ] || failed+=("$target")
done
[ -n "${CP_TEST_RESULTS:-}" ] || tests/summarize-suites.sh "$results" "${targets[@]}" || true
if [ ${#failed[@]} -gt 0 ]; then
  echo "cross targets that failed: ${failed[*]}" >&2
  exit 1
fi
