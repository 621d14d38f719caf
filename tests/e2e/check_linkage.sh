#!/usr/bin/env bash
# A program of this project links nothing but libc: no C++ run-time library,
# no exception machinery, no allocation routines of its own. (__cxa_finalize
# is libc's own, called by the start-up files of every program.)
set -euo pipefail
program=$1

needed=$(objdump -p "$program" | awk '/NEEDED/ {print $2}' | tr '\n' ' ')
if [ "$needed" != "libc.so.6 " ]; then
  echo "$program needs: $needed" >&2
  exit 1
fi

forbidden=$(nm -D --undefined-only "$program" |
  grep -v '__cxa_finalize@GLIBC' | grep -E '__cxa_|__gxx_personality|_Unwind_|_Znw|_Zna|_Zdl|_Zda|\bmalloc\b|\bcalloc\b|\brealloc\b' || true)
if [ -n "$forbidden" ]; then
  echo "$program imports:" >&2
  echo "$forbidden" >&2
  exit 1
fi
echo "$program links only libc"
