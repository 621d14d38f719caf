#!/usr/bin/env bash
# Prints one line for each processor folder whose processor.cmake names a
# cross preset: the preset, then the Debian packages that building and
# testing it needs, as the folder sets cp_cross_preset and
# cp_cross_packages (each on one line of its own). tests/run-linux-cross.sh
# and tests/install-deps.sh --cross read these instead of a list of their
# own. Read with sed, not cmake: install-deps runs before cmake is there.
set -euo pipefail
cd "$(dirname "$0")/.."

for file in platform/*/processor.cmake; do
  # A folder that serves two ABIs (MIPS: n64 and o32; 32-bit ARM: armhf
  # and armel) names two presets, which share its packages.
  presets=$(sed -n 's/^set(cp_cross_preset \([^)]*\))$/\1/p' "$file")
  [ -n "$presets" ] || continue
  packages=$(sed -n 's/^set(cp_cross_packages \(.*\))$/\1/p' "$file")
  for preset in $presets; do echo "$preset $packages"; done
done
