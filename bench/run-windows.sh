#!/usr/bin/env bash
# Benchmarks the two Windows programs under wine against a plain copy in
# 256-byte ReadFile/WriteFile calls, built here with the same compilers,
# and prints the figures (Markdown) on standard output; progress goes to
# standard error. Builds the Release programs first, in
# build-bench-windows-x86/ and build-bench-windows-x64/. A measurement, not
# a test: nothing here passes or fails.
#
#   bench/run-windows.sh [--rounds N] [--keep DIR]
#
# Needs: cmake, python3, wine (32- and 64-bit) with a prefix, and the
# mingw-w64 compilers; tests/run-windows.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for tool in cmake python3 wine wineserver i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (as root, tests/run-windows.sh installs them)" >&2
  exit 1
fi
export WINEDEBUG=-all

# The loader of each width: the wine command picks the 32-bit one.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine64" ] || { echo "missing: wine64" >&2; exit 1; }

programs=()
for target in x86:i686:wine x64:x86_64:$wine64; do
  IFS=: read -r name arch loader <<<"$target"
  prefix=$arch-w64-mingw32
  build=build-bench-windows-$name
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$prefix.cmake" >/dev/null
  cmake --build "$build" -j"$(nproc)" --target cp850to1252 >/dev/null
  # The copy as the filter is built: optimised, statically linked.
  "$prefix-g++-posix" -O2 -static -o "$build/copy256.exe" bench/windows/copy256.cpp
  programs+=("windows-$name" "$loader" "$build/cp850to1252.exe" "$build/copy256.exe")
done
exec python3 bench/windows.py "$@" -- "${programs[@]}"
