#!/usr/bin/env bash
# The include graph of the layers above the platform: filter/, streams/ and
# runtime/ include headers of their own layers, the headers at the top of
# platform/ (the operating-system interface and the seams to the processor
# folder: platform.h, frames.h, table_lookup.h, ...) and system headers,
# never a header of a processor folder or of one OS's layer, by its path
# or by its plain name. And a processor folder's headers are included by
# their plain names (the folder is on the include path) only in the seams
# that check what they define. Prints each include that breaks this.
#
#   tests/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' filter streams runtime |
   grep -vE '#[[:space:]]*include[[:space:]]*"((filter|streams|runtime)/[^"]+|platform/[a-z0-9_]+\.h)"'; then
  echo "these includes reach into platform/ below its top-level headers" >&2
  exit 1
fi

seams='^platform/(frames\.h|program_entry\.h|demo_faults\.h|processor_test_facts\.h|linux/linux_abi_required\.h|win32/context_registers\.h):'
processor_folders=$(ls -d platform/*/ | while read -r folder; do
  [ -f "$folder/processor.cmake" ] && echo "$folder"; done; echo platform/classic_frame/)
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z0-9_]+\.h"' filter streams runtime platform tests |
   grep -vE "$seams" | grep -vF "$processor_folders"; then
  echo "these include a processor folder's header by its plain name outside the seams" >&2
  exit 1
fi
