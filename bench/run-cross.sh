#!/usr/bin/env bash
# Counts the instructions per byte of cp850to1252 on every Linux target
# under qemu-user (bench/cross.py says how) and prints a Markdown table on
# standard output; progress goes to standard error. Builds each preset's
# program first, in the preset's own build folder (Release). A measurement,
# not a test: nothing here passes or fails.
#
#   bench/run-cross.sh [PRESET...]     # default: every Linux preset
#   JOBS=4 bench/run-cross.sh          # builds with 4 jobs (default: all cores)
#
# Needs: cmake, python3, qemu-user and the cross compilers
# (tests/install-deps.sh --cross installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default linux-x86 $(tests/cross-targets.sh | cut -d' ' -f1 | grep -vx linux-x86))
for preset in "${presets[@]}"; do
  echo "building $preset" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"${JOBS:-$(nproc)}" --target cp850to1252 >/dev/null
done
exec python3 bench/cross.py "${presets[@]}"
