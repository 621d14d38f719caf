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
    suite_step "$results" "$target" "the $target preset's build" cmake --build --preset "$target" -j"$jobs" &&
    ctest --preset "$target" -j"$jobs" --output-junit "$results/$target.xml" || status=1
done
summary
exit $status
