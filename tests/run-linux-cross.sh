#!/usr/bin/env bash
# Builds the Linux targets of other processors and runs their suites:
# linux-x86 (i386) natively; linux-arm64 and linux-riscv64 are built, and
# their suites, under qemu-user, run with --emulated: some of their cases
# still fail there (reading the program's own memory through the emulator,
# and on RISC-V the unit tests that enter startProgram under the fake). On a
# fresh Debian machine, run it as root the first time: it installs the
# cross compilers, qemu-user and the i386 C library.
set -euo pipefail
cd "$(dirname "$0")/.."

tests/install-deps.sh g++-i686-linux-gnu g++-aarch64-linux-gnu g++-riscv64-linux-gnu qemu-user \
  libc6:i386 libc6-dbg:i386

jobs=$(nproc)
for target in linux-x86 linux-arm64 linux-riscv64; do
  cmake --preset "$target"
  cmake --build --preset "$target" -j"$jobs"
done
ctest --preset linux-x86 -j"$jobs"
if [ "${1:-}" = --emulated ]; then
  ctest --preset linux-arm64 -j"$jobs"
  ctest --preset linux-riscv64 -j"$jobs"
fi
