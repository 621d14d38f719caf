#!/usr/bin/env bash
# Builds the project and runs every test suite. On a fresh Debian machine,
# run it as root the first time: it installs what the suites need.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The same suites with the programs linked against libc, as a sanitizer
# build or another target links them.
cmake -S . -B build-libc -DCMAKE_BUILD_TYPE=Release -DCP_FREESTANDING=OFF
cmake --build build-libc -j"$jobs"
ctest --test-dir build-libc --output-on-failure -j"$jobs"

# The Windows executables, cross-built and run under wine.
tests/run-windows.sh

# Everything again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the streams against their model.
tests/run-sanitized.sh
