#!/usr/bin/env bash
# Builds the Linux targets of other processors and runs their suites: each
# processor folder that names a cross preset in its processor.cmake
# (tests/cross-targets.sh lists them), under its emulator where it names
# one (linux-x86 runs natively, linux-arm64 and linux-riscv64 under
# qemu-user). On a fresh Debian machine, run it as root the first time: it
# installs the cross compilers, the emulators and the libraries they need.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/install-deps.sh --cross

jobs=$(nproc)
for target in $(tests/cross-targets.sh | cut -d' ' -f1); do
  cmake --preset "$target"
  cmake --build --preset "$target" -j"$jobs"
  ctest --preset "$target" -j"$jobs"
done
