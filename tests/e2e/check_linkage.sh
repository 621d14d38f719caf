#!/usr/bin/env bash
# What a program of this project links.
#
#   check_linkage.sh PROGRAM libc          nothing but libc: no C++ run-time
#                                          library, no exception machinery,
#                                          no allocation routines of its own
#   check_linkage.sh PROGRAM freestanding  nothing at all: no shared library,
#                                          no loader, and no allocator
#                                          anywhere in the image
#   check_linkage.sh PROGRAM static        libc linked in: no shared library,
#                                          no loader, no C++ run-time library
#                                          and no exception machinery
#
# (__cxa_finalize is libc's own, called by the start-up files of every
# program linked with libc.)
set -euo pipefail
program=$1
kind=${2:-libc}

needed=$("${OBJDUMP:-objdump}" -p "$program" | awk '/NEEDED/ {print $2}' | tr '\n' ' ')
cxx_runtime='__cxa_|__gxx_personality|_Unwind_|_Znw|_Zna|_Zdl|_Zda'
allocator='\b(malloc|calloc|realloc|free|aligned_alloc|posix_memalign|memalign|valloc|pvalloc|reallocarray)\b'

case $kind in
libc)
  if [ "$needed" != "libc.so.6 " ]; then
    echo "$program needs: $needed" >&2
    exit 1
  fi
  forbidden=$("${NM:-nm}" -D --undefined-only "$program" |
    grep -v '__cxa_finalize@GLIBC' | grep -E "$cxx_runtime|$allocator" || true)
  if [ -n "$forbidden" ]; then
    echo "$program imports:" >&2
    echo "$forbidden" >&2
    exit 1
  fi
  echo "$program links only libc"
  ;;
freestanding)
  if [ -n "$needed" ]; then
    echo "$program needs: $needed" >&2
    exit 1
  fi
  if "${READELF:-readelf}" -lW "$program" | grep -q 'INTERP'; then
    echo "$program asks for a program interpreter" >&2
    exit 1
  fi
  # Every symbol, defined or not; the image must have its symbol table,
  # or the search below would find nothing for want of names.
  symbols=$("${NM:-nm}" -a "$program")
  if ! grep -qE ' T _start$' <<<"$symbols"; then
    echo "$program has no symbol table to check" >&2
    exit 1
  fi
  forbidden=$(grep -E "$cxx_runtime|$allocator" <<<"$symbols" || true)
  if [ -n "$forbidden" ]; then
    echo "$program holds:" >&2
    echo "$forbidden" >&2
    exit 1
  fi
  echo "$program links nothing: no library, no loader, no allocator"
  ;;
static)
  if [ -n "$needed" ] || "${READELF:-readelf}" -lW "$program" | grep -q 'INTERP'; then
    echo "$program is not linked statically: $needed" >&2
    exit 1
  fi
  # A static libc brings its own allocator and unwinder (for its
  # backtraces) along; the check is that nothing of the C++ run-time is in.
  symbols=$("${NM:-nm}" -a "$program")
  forbidden=$(grep -E '__gxx_personality|_Znw|_Zna|_Zdl|_Zda|__cxa_(throw|begin_catch|allocate_exception)' <<<"$symbols" || true)
  if [ -n "$forbidden" ]; then
    echo "$program holds:" >&2
    echo "$forbidden" >&2
    exit 1
  fi
  echo "$program links only libc, statically"
  ;;
*)
  echo "usage: check_linkage.sh PROGRAM libc|freestanding|static" >&2
  exit 2
  ;;
esac
