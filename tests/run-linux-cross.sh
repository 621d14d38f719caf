#!/usr/bin/env bash
# Builds the Linux targets of other processors and runs their suites:
# linux-x86 (i386) natively, linux-arm64 and linux-riscv64 under qemu-user.
# On a fresh Debian machine, run it as root the first time: it installs the
# cross compilers, qemu-user and the i386 C library.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/install-deps.sh --cross

jobs=$(nproc)
for target in linux-x86 linux-arm64 linux-riscv64; do
  cmake --preset "$target"
  cmake --build --preset "$target" -j"$jobs"
  ctest --preset "$target" -j"$jobs"
done
