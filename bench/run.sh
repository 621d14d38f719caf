#!/usr/bin/env bash
# Benchmarks cp850to1252 against dd bs=256, iconv, recode, tr and cat and
# prints the tables (Markdown) on standard output; progress goes to
# standard error. Builds the Release program first, in build-bench/.
# A measurement, not a test: nothing here passes or fails.
#
#   bench/run.sh [--rounds N] [--startup-rounds N] [--keep DIR]
#
# Needs: cmake, g++, python3, valgrind, hyperfine, recode, /usr/bin/time, iconv (libc-bin);
# on Debian: apt-get install cmake g++ python3 valgrind hyperfine recode time
# Python runs the rounds: it spawns each command with its redirections and
# times it without a shell in between, which a shell script cannot.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for tool in cmake python3 valgrind hyperfine recode iconv tr dd cat /usr/bin/time; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (Debian: apt-get install cmake g++ python3 valgrind hyperfine recode time)" >&2
  exit 1
fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target cp850to1252 >/dev/null
exec python3 bench/bench.py build-bench/cp850to1252 "$@"
