#!/usr/bin/env bash
# The programs start on the oldest Windows that their PE header names: every
# function they import exists there, and the header's operating system and
# subsystem versions are that Windows.
#
#   import_table_test.sh OBJDUMP OLDEST EXE...
#     OLDEST: 5.1 (Windows XP) for the 32-bit target, 5.2 (64-bit Windows
#     XP and Server 2003) for the 64-bit one.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; failed=1; }

# Every function the programs may import and the oldest Windows that has
# it. For kernel32, the minimum supported client in Microsoft's
# documentation of the function (5.0 Windows 2000, 5.1 XP, 6.0 Vista; a
# function documented from XP is in 64-bit XP, 5.2, as well). Microsoft
# documents the C run-time's functions by library, not by Windows version:
# for msvcrt, the version is that of the first Windows whose msvcrt.dll
# exports the name, the msvcrt.dll that mingw-w64 links against (XP's for
# the 32-bit target; the 64-bit msvcrt.dll came with 64-bit XP).
allowed() {
  cat <<'LIST'
KERNEL32.dll CloseHandle                 5.0
KERNEL32.dll DeleteCriticalSection       5.1
KERNEL32.dll EnterCriticalSection        5.1
KERNEL32.dll ExitProcess                 5.1
KERNEL32.dll FreeLibrary                 5.1
KERNEL32.dll GetCurrentProcess           5.1
KERNEL32.dll GetFileInformationByHandle  5.1
KERNEL32.dll GetFileType                 5.1
KERNEL32.dll GetLastError                5.1
KERNEL32.dll GetModuleHandleA            5.1
KERNEL32.dll GetProcAddress              5.1
KERNEL32.dll GetStartupInfoA             5.1
KERNEL32.dll GetStdHandle                5.0
KERNEL32.dll InitializeCriticalSection   5.1
KERNEL32.dll LeaveCriticalSection        5.1
KERNEL32.dll LoadLibraryA                5.1
KERNEL32.dll ReadFile                    5.1
KERNEL32.dll ReadProcessMemory           5.1
KERNEL32.dll RtlLookupFunctionEntry      5.2  (64-bit only)
KERNEL32.dll RtlVirtualUnwind            5.2  (64-bit only)
KERNEL32.dll SetErrorMode                5.1
KERNEL32.dll SetFilePointerEx            5.1
KERNEL32.dll SetLastError                5.0
KERNEL32.dll SetUnhandledExceptionFilter 5.1
KERNEL32.dll Sleep                       5.1
KERNEL32.dll TlsGetValue                 5.1
KERNEL32.dll VirtualProtect              5.1
KERNEL32.dll VirtualQuery                5.1
KERNEL32.dll WriteFile                   5.1
KERNEL32.dll SetThreadStackGuarantee     6.0
msvcrt.dll   __C_specific_handler        5.2  (64-bit only)
msvcrt.dll   __getmainargs               5.1
msvcrt.dll   __initenv                   5.1
msvcrt.dll   __iob_func                  5.2  (the 32-bit programs take _iob)
msvcrt.dll   __p__acmdln                 5.1
msvcrt.dll   __p__commode                5.1
msvcrt.dll   __p__fmode                  5.1
msvcrt.dll   __set_app_type              5.1
msvcrt.dll   __setusermatherr            5.1
msvcrt.dll   _acmdln                     5.1
msvcrt.dll   _amsg_exit                  5.1
msvcrt.dll   _cexit                      5.1
msvcrt.dll   _commode                    5.1
msvcrt.dll   _fmode                      5.1
msvcrt.dll   _initterm                   5.1
msvcrt.dll   _iob                        5.1
msvcrt.dll   _onexit                     5.1
msvcrt.dll   abort                       5.1
msvcrt.dll   calloc                      5.1
msvcrt.dll   exit                        5.1
msvcrt.dll   fprintf                     5.1
msvcrt.dll   free                        5.1
msvcrt.dll   fwrite                      5.1
msvcrt.dll   malloc                      5.1
msvcrt.dll   memchr                      5.1
msvcrt.dll   memcpy                      5.1
msvcrt.dll   memmove                     5.1
msvcrt.dll   memset                      5.1
msvcrt.dll   signal                      5.1
msvcrt.dll   strlen                      5.1
msvcrt.dll   strncmp                     5.1
msvcrt.dll   vfprintf                    5.1
LIST
}
# SetThreadStackGuarantee stands there so that importing it fails: also
# present in 64-bit Server 2003 SP1, it is still looked up at run time on
# both targets (platform/win32/prepare_process.cpp).

objdump=$1 oldest=$2
shift 2
failed=0
newer() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, "."); split(b, y, "."); exit !(x[1] > y[1] || (x[1] == y[1] && x[2] > y[2])) }'; }

for exe in "$@"; do
  name=$(basename "$exe")
  dump=$("$objdump" -p "$exe")
  for field in OSystem Subsystem; do
    major=$(awk -v f="Major${field}Version" '$1 == f { print $2 }' <<<"$dump")
    minor=$(awk -v f="Minor${field}Version" '$1 == f { print $2 }' <<<"$dump")
    [ "$major.$minor" = "$oldest" ] || fail "$name: header $field version $major.$minor, not $oldest"
  done
  # "DLL Name: X" opens each DLL's list; its rows are "address hint name"
  # up to a blank line.
  imports=$(awk '/DLL Name:/ { dll = $3; inlist = 1; next }
                 /^[[:space:]]*$/ { inlist = 0 }
                 inlist && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll, $3 }
                 inlist && $1 ~ /^[0-9a-f]+$/ && NF == 2 { print dll, "ordinal-" $2 }' <<<"$dump")
  [ -n "$imports" ] || fail "$name: no imports read from $objdump -p"
  while read -r dll function; do
    version=$(allowed | awk -v d="$dll" -v f="$function" 'tolower($1) == tolower(d) && $2 == f { print $3 }')
    if [ -z "$version" ]; then
      fail "$name imports $dll $function, which the list does not have"
    elif newer "$version" "$oldest"; then
      fail "$name imports $dll $function, which Windows has from $version on, not $oldest"
    fi
  done <<<"$imports"
done
[ "$failed" = 0 ] && echo "imports and header versions fit Windows $oldest: $*"
exit "$failed"
