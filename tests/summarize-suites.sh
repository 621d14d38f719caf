#!/usr/bin/env bash
# Adds up what the suites of one test run ran, from the JUnit files that
# ctest --output-junit wrote into one folder, one a suite (SUITE.xml):
#
#   tests/summarize-suites.sh FOLDER [SUITE...]
#
# Prints every test that did not run, once, under the reason it gave,
# then every test that failed, and last, alone on its line,
#
#   suites: N passed, N failed, N skipped
#
# A skipped test is no pass: a GoogleTest case that called GTEST_SKIP(),
# a script that ended with its skip status, a test disabled in the build.
# Its reason is the message GTEST_SKIP() was given, or the script's line
# that begins "skipped: ". A test ctest could not start (no such
# program) counts as failed, as ctest counts it. Each SUITE named on the
# command line that left no file counts as a failure of its own, under
# the reason that the step which stopped it left in SUITE.notrun
# (tests/suite-steps.sh), or else "its build or ctest ended before the
# tests ran". Ends with status 1 when anything failed.
set -euo pipefail
folder=$1
shift
missing=()
for suite in "$@"; do
  if [ ! -f "$folder/$suite.xml" ]; then
    reason="its build or ctest ended before the tests ran"
    [ -s "$folder/$suite.notrun" ] && reason=$(head -1 "$folder/$suite.notrun")
    missing+=("Suite $suite: no results: $reason")
  fi
done
files=()
for file in "$folder"/*.xml; do
  [ -f "$file" ] && files+=("$file")
done

# mawk (Debian's default awk) and gawk alike: no gawk extensions.
gone=$(printf '%s\n' ${missing[@]+"${missing[@]}"})
CP_GONE=$gone LC_ALL=C awk '
function unescape(text) {
  gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
  gsub(/&apos;/, "\047", text); gsub(/&amp;/, "\\&", text)
  return text
}
function attribute(line, name,    found) {
  if (!match(line, name "=\"[^\"]*\"")) return ""
  found = substr(line, RSTART + length(name) + 2, RLENGTH - length(name) - 3)
  return unescape(found)
}
function finish(    reason) {
  if (status == "run") {
    passed++
  } else if (status == "disabled" ||
             (status == "notrun" && (message ~ /^SKIP_/))) {
    skipped++
    reason = script != "" ? script : gtest != "" ? gtest : \
             status == "disabled" ? "disabled in the build (DISABLED)" : "no reason given"
    if (!(reason in count)) order[++reasons] = reason
    count[reason]++
    listed[reason] = listed[reason] "    " suite ": " name "\n"
  } else {
    failed++
    failures = failures "  " suite ": " name (message != "" ? " (" message ")" : "") "\n"
  }
  name = ""
}
FNR == 1 {
  suite = FILENAME
  sub(/.*\//, "", suite); sub(/[.]xml$/, "", suite)
}
/^\t<testcase name="/ {
  if (name != "") finish()
  name = attribute($0, "name")
  sub(/  # GetParam\(\) = .*/, "", name)
  status = attribute($0, "status")
  message = ""; script = ""; gtest = ""; inSkip = 0; inOutput = 0
  next
}
name != "" && /^\t\t<(skipped|failure) message="/ { message = attribute($0, "message"); next }
name != "" && /<system-out>/ { inOutput = 1; sub(/.*<system-out>/, "") }
name != "" && inOutput {
  ended = sub(/<\/system-out>.*/, "")
  line = unescape($0)
  if (inSkip && line ~ /^\[  SKIPPED \]/) inSkip = 0
  else if (inSkip) gtest = gtest (gtest != "" && line != "" ? " " : "") line
  else if (line ~ /: Skipped$/) inSkip = 1
  else if (script == "" && line ~ /^skipped: /) script = substr(line, 10)
  if (ended) { inOutput = 0; finish() }
  next
}
END {
  if (name != "") finish()
  if (skipped > 0) {
    print "Tests that did not run, by reason:"
    for (i = 1; i <= reasons; i++) {
      printf "  %s (%d):\n%s", order[i], count[order[i]], listed[order[i]]
    }
  }
  if (failed > 0) printf "Tests that failed:\n%s", failures
  n = ENVIRON["CP_GONE"] == "" ? 0 : split(ENVIRON["CP_GONE"], stopped, "\n")
  for (i = 1; i <= n; i++) print stopped[i]
  printf "suites: %d passed, %d failed, %d skipped\n", passed, failed + n, skipped
  exit (failed + n > 0)
}' ${files[@]+"${files[@]}"} /dev/null
