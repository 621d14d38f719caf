#!/usr/bin/env bash
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# then one minute of fuzz-streams. Needs clang and libclang-rt-14-dev
# (tests/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset sanitize
cmake --build --preset sanitize
# The JUnit file goes where tests/run-all.sh collects them; run alone, the
# summary comes after the suite.
if [ -n "${CP_TEST_RESULTS:-}" ]; then
  ctest --preset sanitize --output-junit "$CP_TEST_RESULTS/sanitize.xml"
else
  results=$(mktemp -d)
  status=0
  ctest --preset sanitize --output-junit "$results/sanitize.xml" || status=1
  tests/summarize-suites.sh "$results" sanitize || true
  rm -rf "$results"
  [ "$status" = 0 ]
fi

# New inputs go to a scratch directory in the build tree; the corpus in the
# repository only supplies the starting inputs. A finding ends the run with
# a crash-* file in build-sanitize.
mkdir -p build-sanitize/fuzz-corpus
cd build-sanitize
tests/fuzz/fuzz-streams -max_total_time="${FUZZ_SECONDS:-60}" fuzz-corpus ../tests/fuzz/corpus
