#!/usr/bin/env bash
# Says whether this machine runs 32-bit x86 programs, and writes the JUnit
# file of a suite that cannot run here, for tests/summarize-suites.sh:
#
#   tests/unrunnable-suite.sh --runs-i386
#       status 0 where the kernel runs 32-bit x86 programs; 1 where it was
#       built without IA32 emulation and refuses them ("Exec format error")
#   tests/unrunnable-suite.sh FILE SUITE REASON
#       writes FILE with one test, SUITE's tests as a whole, skipped for
#       REASON
#
# The i386 Linux programs run natively, and wine runs a 32-bit Windows
# program through its own 32-bit loader: neither can start on such a
# kernel. Their suites are still built (the programs must compile and
# link); their tests are counted as skipped, under that reason, never as
# passed. The i386 loader, a program of the i386 C library that both
# suites install, stands for every such program.
set -euo pipefail

if [ "${1:-}" = --runs-i386 ]; then
  if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then exit 0; fi
  exit 1
fi
[ $# = 3 ] || { echo "usage: tests/unrunnable-suite.sh --runs-i386 | FILE SUITE REASON" >&2; exit 2; }
suite=$2 reason=$3
file=$1
escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' <<<"$1"; }
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n'
  printf '<testsuite name="%s" tests="1" failures="0" disabled="0" skipped="1" time="0">\n' "$(escape "$suite")"
  printf '\t<testcase name="every test" classname="%s" time="0" status="notrun">\n' "$(escape "$suite")"
  printf '\t\t<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>\n'
  printf '\t\t<system-out>skipped: %s</system-out>\n' "$(escape "$reason")"
  printf '\t</testcase>\n</testsuite>\n'
} >"$file"
