#!/usr/bin/env bash
# No 32- or 64-byte register goes to or from the stack by an aligned move.
# The Windows stack keeps only 16-byte alignment, and GCC for x64 Windows
# does not realign it for a wider spill: such a move would fault on the
# processors that run the AVX-512 permutes. (Other instructions with a
# memory operand, and the 16-byte registers, need no more than that.)
#
#   vector_stack_test.sh OBJDUMP EXE...
set -euo pipefail

objdump=$1
shift
failed=0
for exe in "$@"; do
  listing=$("$objdump" -d --no-show-raw-insn "$exe")
  # The scan must see the vector code at all: the look-ups have ymm and
  # zmm registers in them.
  if ! grep -qE '%[yz]mm' <<<"$listing"; then
    echo "FAIL: $exe: no 32- or 64-byte register in the disassembly" >&2
    failed=1
  fi
  moves=$(grep -E '\s(vmovdqa(32|64)?|vmovap[sd]|vmovnt(dqa?|p[sd]))\s' <<<"$listing" |
    grep -E '%[yz]mm' | grep -E '\(%[er](sp|bp)' || true)
  if [ -n "$moves" ]; then
    echo "FAIL: $exe: aligned moves of 32- or 64-byte registers on the stack:" >&2
    echo "$moves" >&2
    failed=1
  fi
done
exit $failed
