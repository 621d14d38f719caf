#!/usr/bin/env bash
# Builds the release packages of the sources twice, as two strangers would
# who were given the same commit, and checks that the packages are the same
# bytes:
#
#   check_reproducible.sh SOURCE_DIR BUILD_DIR DEB|ZIP
#
# The two copies of the sources lie in folders of different names and
# depths, with different file times, built at different times into build
# folders of different names, the second under a stricter umask and, when
# the check runs as root, as another user; each is
# configured as a release build with the toolchain of BUILD_DIR. The copies
# are clones of the checkout with its working tree laid over them, so that
# what is checked is what is there, and both take the time of the last
# commit.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
generator=$3

for tool in git cmp cpack; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: the check needs $tool"
    exit 77
  fi
done
if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  echo "skipped: $source_dir is not a git checkout, whose last commit gives the time"
  exit 77
fi

work=$(mktemp -d)
[ -n "${CP_KEEP_WORK:-}" ] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")

# copy FOLDER: a clone of the checkout, with its working tree over it.
copy() {
  # A copy of its own (no links into the checkout), which the second
  # stranger may own.
  git clone --quiet --no-hardlinks "$source_dir" "$1"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
    while IFS= read -r -d '' file; do
      if [ -e "$source_dir/$file" ] || [ -L "$source_dir/$file" ]; then
        mkdir -p "$1/$(dirname "$file")"
        cp -P "$source_dir/$file" "$1/$file"
      else
        rm -f "$1/$file"
      fi
    done
}

# build FOLDER BUILD_NAME: configure, build and package; the packages go
# into FOLDER/out.
build() {
  local chain=()
  if [ -n "$toolchain" ]; then
    chain=(-DCMAKE_TOOLCHAIN_FILE="$1/${toolchain#"$source_dir"/}")
  fi
  cmake -S "$1" -B "$1/$2" -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF "${chain[@]}" \
    >"$1.log" 2>&1 || { cat "$1.log"; fail "configure in $1"; }
  cmake --build "$1/$2" -j4 >>"$1.log" 2>&1 || { cat "$1.log"; fail "build in $1"; }
  cpack --config "$1/$2/CPackConfig.cmake" -G "$generator" -B "$1/out" >>"$1.log" 2>&1 ||
    { cat "$1.log"; fail "cpack in $1"; }
}

first=$work/a
second=$work/second-stranger/with/a-longer-path
mkdir -p "$(dirname "$second")"
copy "$first"
build "$first" build
copy "$second"
find "$second" -path "$second/.git" -prune -o -exec touch -h -d '2001-02-03 04:05:06' {} +
sleep 2  # a later second, for any time that would still slip in
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  # As root, the second stranger is another user, whose files the packages
  # must not name.
  chmod 755 "$work"
  chown -R 65534:65534 "$work/second-stranger"
  export -f build fail
  export generator toolchain source_dir
  setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/second-stranger" \
    bash -c 'umask 077 && build "$1" build-elsewhere' sh "$second"
else
  (umask 077 && build "$second" build-elsewhere)
fi

mapfile -t packages < <(cd "$first/out" && ls -1 | grep -E '[.](deb|ddeb|zip)$')
[ ${#packages[@]} -gt 0 ] || fail "cpack made no package: $(ls "$first/out")"
[ "$(cd "$first/out" && ls -1 | grep -E '[.](deb|ddeb|zip)$')" = \
  "$(cd "$second/out" && ls -1 | grep -E '[.](deb|ddeb|zip)$')" ] || fail "the two builds made different packages"

status=0
for package in "${packages[@]}"; do
  if cmp -s "$first/out/$package" "$second/out/$package"; then
    echo "$package: the same bytes, $(sha256sum < "$first/out/$package" | cut -c1-64)"
    continue
  fi
  status=1
  echo "$package: the two builds differ" >&2
  case $package in
  *.zip) diff <(zipinfo -v "$first/out/$package" | sed 1,2d) <(zipinfo -v "$second/out/$package" | sed 1,2d) |
           head -40 >&2 || true ;;
  *) for part in "ar tv" "dpkg-deb --contents" "dpkg-deb --ctrl-tarfile"; do
       diff <($part "$first/out/$package" | tar tv 2>/dev/null || $part "$first/out/$package") \
            <($part "$second/out/$package" | tar tv 2>/dev/null || $part "$second/out/$package") >&2 || true
     done
     for root in "$first" "$second"; do dpkg-deb --raw-extract "$root/out/$package" "$root/unpacked-$package"; done
     diff -r --no-dereference "$first/unpacked-$package" "$second/unpacked-$package" >&2 || true ;;
  esac
done
exit $status
