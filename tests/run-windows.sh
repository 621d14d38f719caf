#!/usr/bin/env bash
# Builds both Windows targets with mingw-w64 and runs their suites under
# wine. On a fresh Debian machine, run it as root the first time: it
# installs the cross compilers and wine (32- and 64-bit) and makes the wine
# prefix, which takes about a minute once.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/suite-steps.sh
targets=(windows-x86 windows-x64)

# Each suite's JUnit file goes where tests/run-all.sh collects them; run
# alone, the summary of both comes at the end.
results=${CP_TEST_RESULTS:-}
if [ -z "$results" ]; then
  results=$(mktemp -d)
  trap 'rm -rf "$results"' EXIT
fi
summary() {
  [ -n "${CP_TEST_RESULTS:-}" ] || tests/summarize-suites.sh "$results" "${targets[@]}" || true
}

if ! tests/install-deps.sh --windows; then
  suite_not_run "$results" "tests/install-deps.sh --windows failed" "${targets[@]}"
  summary
  exit 1
fi

export WINEDEBUG=-all
# wine's own launcher takes the 32-bit loader wherever wine32 is installed,
# for 64-bit programs too, and a kernel built without IA32 emulation
# refuses that loader. There the 64-bit suite runs through the 64-bit
# loader, as the launcher does where wine32 is missing; the 32-bit suite is
# built, and its tests are counted as skipped.
runs_i386=true
tests/unrunnable-suite.sh --runs-i386 || runs_i386=false
if ! $runs_i386; then
  shim=$PWD/build-wine64-only
  mkdir -p "$shim"
  for name in wine wine-stable; do
    printf '#!/bin/sh\nWINELOADER=/usr/lib/wine/wine64 exec /usr/lib/wine/wine64 "$@"\n' >"$shim/$name"
    chmod +x "$shim/$name"
  done
  export PATH=$shim:$PATH
fi
prefix="${WINEPREFIX:-$HOME/.wine}"
if [ ! -f "$prefix/system.reg" ]; then
  if ! { wineboot -i && wineserver -w; }; then
    suite_not_run "$results" "wine could not make its prefix $prefix (wineboot -i)" "${targets[@]}"
    summary
    exit 1
  fi
fi

# One wine server for both suites, kept between the tests. Started by each
# test's wine, it ends a moment after its last program has, and a test whose
# wine connects just then is cut off ("wine client error: recvmsg:
# Connection reset by peer", seen on a loaded two-core machine). Ended
# here at the end if started here (or ten minutes after its last program,
# if this script is killed); a server already running is left alone.
own_server=false
if wineserver -p600 </dev/null >/dev/null 2>&1; then
  own_server=true
fi
# wine's services (services.exe, rpcss and the rest) start with the first
# program and live as long as the server, holding that program's output
# open: started here, they hold /dev/null and not a test's pipe, which
# ctest would wait on to the end.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

cleanup() {
  if $own_server; then wineserver -k || true; fi
  if [ -z "${CP_TEST_RESULTS:-}" ]; then rm -rf "$results"; fi
}
trap cleanup EXIT

# A target whose build fails does not keep the other from its tests.
jobs=$(nproc)
status=0
for target in "${targets[@]}"; do
  suite_step "$results" "$target" "the $target preset's configure step" cmake --preset "$target" &&
    suite_step "$results" "$target" "the $target preset's build" cmake --build --preset "$target" -j"$jobs" || {
    status=1
    continue
  }
  if [ "$target" = windows-x86 ] && ! $runs_i386; then
    # Not even the tests that only read the programs: ctest lists the unit
    # tests by running their program, and stops when it cannot.
    tests/unrunnable-suite.sh "$results/$target.xml" "$target" \
      "this kernel runs no 32-bit x86 program (built without IA32 emulation), so wine cannot start the 32-bit Windows programs: built, not run"
    continue
  fi
  ctest --preset "$target" -j"$jobs" --output-junit "$results/$target.xml" || status=1
done
summary
exit $status
