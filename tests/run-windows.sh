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

jobs=$(nproc)
for target in windows-x86 windows-x64; do
  cmake --preset "$target"
  cmake --build --preset "$target" -j"$jobs"
  ctest --preset "$target" -j"$jobs"
done
