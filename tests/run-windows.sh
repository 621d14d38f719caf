#!/usr/bin/env bash
# Builds both Windows targets with mingw-w64 and runs their suites under
# wine. On a fresh Debian machine, run it as root the first time: it
# installs the cross compilers and wine (32- and 64-bit) and makes the wine
# prefix, which takes about a minute once.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/install-deps.sh --windows

export WINEDEBUG=-all
prefix="${WINEPREFIX:-$HOME/.wine}"
if [ ! -f "$prefix/system.reg" ]; then
  wineboot -i
  wineserver -w
fi

# Each suite's JUnit file goes where tests/run-all.sh collects them; run
# alone, the summary of both comes at the end.
results=${CP_TEST_RESULTS:-}
if [ -z "$results" ]; then
  results=$(mktemp -d)
  trap 'rm -rf "$results"' EXIT
fi

jobs=$(nproc)
status=0
for target in windows-x86 windows-x64; do
  cmake --preset "$target"
  cmake --build --preset "$target" -j"$jobs"
  ctest --preset "$target" -j"$jobs" --output-junit "$results/$target.xml" || status=1
done
[ -n "${CP_TEST_RESULTS:-}" ] || tests/summarize-suites.sh "$results" windows-x86 windows-x64 || true
exit $status
