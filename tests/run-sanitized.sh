#!/usr/bin/env bash
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# then one minute of fuzz-streams. Needs clang and libclang-rt-14-dev
# (tests/install-deps.sh installs them).
#
# Both steps run whatever the first gives: failed tests do not keep the
# fuzzer from its minute. Each leaves its results where tests/run-all.sh
# collects them (the fuzzing as suite fuzz-streams, one test); a step that
# could not run is named in the summary with the reason.
set -uo pipefail
cd "$(dirname "$0")/.."
. tests/suite-steps.sh

results=${CP_TEST_RESULTS:-}
if [ -z "$results" ]; then
  results=$(mktemp -d)
  trap 'rm -rf "$results"' EXIT
fi
status=0

built=false
if suite_step "$results" sanitize "the sanitize preset's configure step" cmake --preset sanitize &&
   suite_step "$results" sanitize "the sanitize preset's build" cmake --build --preset sanitize; then
  built=true
  ctest --preset sanitize --output-junit "$results/sanitize.xml" || status=1
else
  status=1
  suite_not_run "$results" "not built: $(cat "$results/sanitize.notrun")" fuzz-streams
fi

# New inputs go to a scratch directory in the build tree; the corpus in the
# repository only supplies the starting inputs. A finding ends the run with
# a crash-* file in build-sanitize. The run is one test of its own in the
# results, written as ctest writes its JUnit file.
if $built; then
  seconds=${FUZZ_SECONDS:-60}
  mkdir -p build-sanitize/fuzz-corpus
  fuzz_status=0
  (cd build-sanitize &&
   tests/fuzz/fuzz-streams -max_total_time="$seconds" fuzz-corpus ../tests/fuzz/corpus) || fuzz_status=$?
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<testsuite name="fuzz-streams" tests="1">'
    if [ "$fuzz_status" = 0 ]; then
      printf '\t<testcase name="fuzz-streams for %s seconds" status="run">\n' "$seconds"
    else
      status=1
      printf '\t<testcase name="fuzz-streams for %s seconds" status="fail">\n' "$seconds"
      printf '\t\t<failure message="ended with status %s; its input is the newest crash-* or timeout-* in build-sanitize"/>\n' \
        "$fuzz_status"
    fi
    printf '\t</testcase>\n</testsuite>\n'
  } >"$results/fuzz-streams.xml"
fi

# Run alone, the summary comes last.
if [ -z "${CP_TEST_RESULTS:-}" ]; then
  tests/summarize-suites.sh "$results" sanitize fuzz-streams || status=1
fi
exit $status
