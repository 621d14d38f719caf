# Sourced by the scripts that run the suites (tests/run-all.sh and the
# run-*.sh it calls). A suite's steps run one after another; when one
# fails, what follows it cannot run, and the summary
# (tests/summarize-suites.sh) must say so and why, as a failure: each
# step that fails leaves that reason in the results folder, SUITE.notrun,
# for the suite that it stopped.
#
#   suite_step RESULTS SUITE WHAT COMMAND...
#
# runs COMMAND (WHAT says what it is, "its build", say) and returns its
# status; when that is not 0, RESULTS/SUITE.notrun reads
# "WHAT failed (status N)".
suite_step() {
  local results=$1 suite=$2 what=$3 status=0
  shift 3
  "$@" || status=$?
  [ "$status" = 0 ] || echo "$what failed (status $status)" >"$results/$suite.notrun"
  return "$status"
}

# suite_not_run RESULTS REASON SUITE...: those suites did not start, for
# that reason.
suite_not_run() {
  local results=$1 reason=$2 suite
  shift 2
  for suite in "$@"; do
    [ -f "$results/$suite.notrun" ] || echo "$reason" >"$results/$suite.notrun"
  done
}
