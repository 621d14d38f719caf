#!/usr/bin/env bash
# What a program of this project links.
#
#   check_linkage.sh PROGRAM libc          nothing but libc: no C++ run-time
#                                          library, no exception machinery,
#                                          no allocation routines of its own
#   check_linkage.sh PROGRAM freestanding  nothing at all: no shared library,
#                                          no loader, and no allocator
#                                          anywhere in the image; a stack
#                                          protector whose guard is random,
#                                          and RELRO made read-only (needs
#                                          gdb and strace)
#   check_linkage.sh PROGRAM static        libc linked in: no shared library,
#                                          no loader, no C++ run-time library
#                                          and no exception machinery
#
# (__cxa_finalize is libc's own, called by the start-up files of every
# program linked with libc.) LIBC_FILE names the C library's file where
# the processor's is not libc.so.6 (its processor.cmake's cp_libc_file).
set -euo pipefail
program=$1
kind=${2:-libc}

needed=$("${OBJDUMP:-objdump}" -p "$program" | awk '/NEEDED/ {print $2}' | tr '\n' ' ')
cxx_runtime='__cxa_|__gxx_personality|_Unwind_|_Znw|_Zna|_Zdl|_Zda'
allocator='\b(malloc|calloc|realloc|free|aligned_alloc|posix_memalign|memalign|valloc|pvalloc|reallocarray)\b'

case $kind in
libc)
  if [ "$needed" != "${LIBC_FILE:-libc.so.6} " ]; then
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
  echo "$program links only libc (${LIBC_FILE:-libc.so.6})"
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
  # Hardening that no loader brings here: the entry must do it.
  # The stack protector: routines check a guard and call its failure
  # routine when it has changed ...
  checks=$(objdump -d "$program" | grep -cE 'call.*<__stack_chk_fail>' || true)
  if ! grep -qE ' [DB] __stack_chk_guard$' <<<"$symbols" || [ "$checks" -eq 0 ]; then
    echo "$program has no stack protector" >&2
    exit 1
  fi
  # ... which holds the kernel's random bytes once the entry has run: two
  # runs, two values, neither the one in the file.
  # guard_of PROGRAM [gdb commands before reading it]
  guard_of() {
    gdb -batch -nx "${@:2}" -ex 'printf "guard %lx\n", *(unsigned long *) &__stack_chk_guard' \
      "$1" 2>/dev/null | awk '/^guard / {print $2}' || true
  }
  stored=$(guard_of "$program")
  first=$(guard_of "$program" -ex 'break main' -ex 'run </dev/null >/dev/null')
  second=$(guard_of "$program" -ex 'break main' -ex 'run </dev/null >/dev/null')
  if [ -z "$first" ] || [ "$first" = "$stored" ] || [ "$first" = "$second" ]; then
    echo "$program does not set its stack guard from random bytes ($stored, $first, $second)" >&2
    exit 1
  fi
  # The RELRO segment, read-only once relocated.
  segments=$(readelf -lW "$program")
  protected=$(strace -e trace=mprotect "$program" </dev/null 2>&1 >/dev/null || true)
  if ! grep -q 'GNU_RELRO' <<<"$segments" ||
     ! grep -qE '^mprotect\(0x[0-9a-f]+, [0-9]+, PROT_READ\) = 0' <<<"$protected"; then
    echo "$program leaves its RELRO segment writable" >&2
    exit 1
  fi
  echo "$program links nothing: no library, no loader, no allocator; stack guard and RELRO set up"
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
