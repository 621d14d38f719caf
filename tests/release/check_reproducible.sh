#!/usr/bin/env bash
# Makes the release packages of the sources as a builder would, then
# checks them as a stranger who holds a package and the sources would, by
# the commands of "Verifying a package" in README.md, as printed there:
#
#   check_reproducible.sh SOURCE_DIR BUILD_DIR DEB|ZIP
#
# The builder's copy is a clone of the checkout with its working tree laid
# over it (committed there, where it differs from the last commit, so that
# the package names a commit that holds what it was built from), its files
# given other times, and is configured as a release build with the
# toolchain of BUILD_DIR. The stranger then runs the README's commands for
# the package: reads the commit from it, clones the builder's copy as the
# sources, checks that commit out and builds it, in a folder of another
# name and depth, later, under a stricter umask and, when the check runs
# as root, as another user (or, where that user cannot reach the work
# folder, as the same one, and it says so). Every package of the two must
# be the same bytes.
#
# Wherever the checkout lies: in a folder that only its owner may enter
# (root's home), under a name with blanks, or through a symbolic link. The
# work folder is made under TMPDIR, and every step runs from there.
set -euo pipefail
source_dir=$(cd "$1" && pwd -P)
build_dir=$(cd "$2" && pwd -P)
generator=$3

for tool in git cmp cpack; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: the check needs $tool (tests/install-deps.sh installs it)"
    exit 77
  fi
done
if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  echo "skipped: $source_dir is not a git checkout, whose last commit the packages name"
  exit 77
fi

work=$(cd "$(mktemp -d)" && pwd -P)
[ -n "${CP_KEEP_WORK:-}" ] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# ctest starts this in the build tree, which the other user may not enter,
# and git (the other user's too) stats the folder it starts in.
cd "$work"

# The toolchain file, as a path inside the sources, whichever of their
# paths (through a link or not) the build tree was configured with.
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
if [ -n "$toolchain" ]; then
  toolchain=$(realpath --relative-to="$source_dir" "$toolchain")
  case $toolchain in ../*) fail "the toolchain file $toolchain lies outside the sources" ;; esac
fi

# copy FOLDER: a clone of the checkout, with its working tree over it.
copy() {
  # A copy of its own (no links into the checkout), which the stranger
  # can read.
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
# configure FOLDER BUILD_NAME [OPTION...]: a release build of FOLDER.
configure() {
  local chain=()
  if [ -n "$toolchain" ]; then
    chain=(-DCMAKE_TOOLCHAIN_FILE="$1/$toolchain")
  fi
  cmake -S "$1" -B "$1/$2" -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF "${chain[@]}" "${@:3}" \
    >"$1.log" 2>&1 || { cat "$1.log"; fail "configure in $1"; }
}
build() {
  configure "$1" "$2"
  cmake --build "$1/$2" -j4 >>"$1.log" 2>&1 || { cat "$1.log"; fail "build in $1"; }
  cpack --config "$1/$2/CPackConfig.cmake" -G "$generator" -B "$1/out" >>"$1.log" 2>&1 ||
    { cat "$1.log"; fail "cpack in $1"; }
}

# recipe N: the Nth block of commands under "Verifying a package" in the
# README, without its first line, which names the package and the sources.
recipe() {
  awk -v n="$1" '/^### Verifying a package/ { on = 1; next }
                 on && /^##/ { exit }
                 on && /^```sh$/ { inside = (++block == n); first = 1; next }
                 /^```$/ { inside = 0; next }
                 inside && first { first = 0; next }
                 inside' "$first/README.md"
}

first=$work/a
second=$work/second-stranger/with/a-longer-path
copy "$first"
if [ -n "$(git -C "$first" status --porcelain)" ]; then
  git -C "$first" add --all
  git -C "$first" -c user.name=builder -c user.email=builder@localhost commit --quiet --no-verify \
    -m "the working tree that the check packages"
fi
find "$first" -path "$first/.git" -prune -o -exec touch -h -d '2001-02-03 04:05:06' {} +
build "$first" build-first
mapfile -t packages < <(cd "$first/out" && ls -1 | grep -E '[.](deb|ddeb|zip)$')
[ ${#packages[@]} -gt 0 ] || fail "cpack made no package: $(ls "$first/out")"
commit=$(git -C "$first" rev-parse HEAD)

# The stranger's commands, with the package they hold, by a path relative
# to the folder they start in, and the sources.
case $generator in
DEB) held=$(printf '%s\n' "${packages[@]}" | grep -E '[.]deb$') ;;
ZIP) held=${packages[0]} ;;
esac
mkdir -p "$second"
relative=$(realpath --relative-to="$second" "$first/out/$held")
case $generator in
DEB) commands="package=$(printf %q "$relative") sources=$(printf %q "$first")"$'\n'"$(recipe 1)" ;;
ZIP) case $held in *-win32.zip) preset=windows-x86 ;; *) preset=windows-x64 ;; esac
     commands="package=$(printf %q "$relative") preset=$preset sources=$(printf %q "$first")"$'\n'"$(recipe 2)" ;;
esac
[ -n "$(recipe 1)" ] && [ -n "$(recipe 2)" ] || fail "README.md has no commands under Verifying a package"

# A package made where git is not installed says so, and the README's
# commands stop at once on it, with a message, before they clone or build
# anything. The sources configured as such a machine would (no .git, git
# not found) give what the package would say; a package with just that is
# made from it.
bare=$work/bare
mkdir -p "$bare/stranger"
git -C "$first" archive HEAD | tar -x -C "$bare"
configure "$bare" build -DCMAKE_DISABLE_FIND_PACKAGE_Git=ON
case $generator in
DEB) said=$(sed -n '/^set(CPACK_PACKAGE_DESCRIPTION "/,/")$/p' "$bare/build/CPackConfig.cmake" |
              sed '1s/^set(CPACK_PACKAGE_DESCRIPTION "//; $s/")$//')
     mkdir -p "$bare/deb/DEBIAN"
     printf 'Package: cp850to1252\nVersion: 1.0.0\nArchitecture: all\nMaintainer: builder <builder@localhost>\n' \
       >"$bare/deb/DEBIAN/control"
     { echo "Description: built without git"; sed 's/^/ /' <<<"$said"; } >>"$bare/deb/DEBIAN/control"
     dpkg-deb --root-owner-group --build "$bare/deb" "$bare/no-commit.deb" >/dev/null
     unnamed="package=../no-commit.deb sources=$(printf %q "$first")"$'\n'"$(recipe 1)" ;;
ZIP) said=$(tr -d '\r' <"$bare/build/packaging/README.txt")
     mkdir -p "$bare/zip/${held%.zip}"
     cp "$bare/build/packaging/README.txt" "$bare/zip/${held%.zip}/"
     (cd "$bare/zip" && cmake -E tar cf ../no-commit.zip --format=zip "${held%.zip}")
     unnamed="package=../no-commit.zip preset=$preset sources=$(printf %q "$first")"$'\n'"$(recipe 2)" ;;
esac
grep -qxF "Built where git was not installed, so it names" <<<"$said" &&
  grep -qxF "no commit, and no rebuild can be compared with it." <<<"$said" ||
  fail "a package built without git does not say so: $said"
unnamed_status=0
(cd "$bare/stranger" && bash -c "umask 077 && set -eo pipefail
$unnamed") >"$bare/stranger.log" 2>&1 || unnamed_status=$?
if [ $unnamed_status = 0 ] || ! grep -q "names no commit" "$bare/stranger.log" || [ -e "$bare/stranger/rebuild" ]; then
  cat "$bare/stranger.log"
  fail "the README's commands went on with a package that names no commit (status $unnamed_status)"
fi
echo "a package built without git: $(tail -n 1 "$bare/stranger.log")"
sleep 2  # a later second, for any time that would still slip in
stranger=(bash)
as="as this user, under umask 077"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  # As root, the stranger is another user, whose files the packages must
  # not name, and who trusts the builder's repository to clone it. A
  # TMPDIR inside a folder of root's own keeps that user out: then the
  # stranger is root, as an ordinary user's check has its own user.
  chmod 755 "$work"
  chmod -R a+rX "$first"
  chown -R 65534:65534 "$work/second-stranger"
  other=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/second-stranger")
  if "${other[@]}" test -r "$first/README.md" -a -w "$second"; then
    "${other[@]}" git config --global --add safe.directory '*'
    stranger=("${other[@]}" bash)
    as="as user 65534, under umask 077"
  else
    as="as root, under umask 077: user 65534 cannot reach $work"
  fi
fi
echo "the stranger's build: $as"
status=0
(cd "$second" && CMAKE_BUILD_PARALLEL_LEVEL=4 "${stranger[@]}" -c "umask 077 && set -eo pipefail
$commands") >"$second.log" 2>&1 || status=$?
if [ $status != 0 ] || [ "$(tail -n 1 "$second.log")" != same ]; then
  cat "$second.log"
  echo "FAIL: the README's commands for $held ended with status $status, not with same" >&2
  status=1
fi
# Read as a file: this script's git would not trust a checkout that
# another user owns.
checked_out=$(cat "$second/rebuild/.git/HEAD" 2>/dev/null || true)
[ "$checked_out" = "$commit" ] ||
  fail "$held names commit '$checked_out', not the one it was built from, $commit"
[ $status != 0 ] || echo "$held: names commit $commit, and the README's commands say same"

# Every package the builder made, also the stranger's, and where they
# differ, how.
rebuilt=$second/rebuild/build
[ "$generator" = ZIP ] && rebuilt=$second/rebuild/build-$preset
[ "$(cd "$first/out" && ls -1 | grep -E '[.](deb|ddeb|zip)$')" = \
  "$(cd "$rebuilt" && ls -1 | grep -E '[.](deb|ddeb|zip)$')" ] || fail "the two builds made different packages"
for package in "${packages[@]}"; do
  if cmp -s "$first/out/$package" "$rebuilt/$package"; then
    echo "$package: the same bytes, $(sha256sum < "$first/out/$package" | cut -c1-64)"
    continue
  fi
  status=1
  echo "$package: the two builds differ" >&2
  case $package in
  *.zip) diff <(zipinfo -v "$first/out/$package" | sed 1,2d) <(zipinfo -v "$rebuilt/$package" | sed 1,2d) |
           head -40 >&2 || true ;;
  *) for part in "ar tv" "dpkg-deb --contents" "dpkg-deb --ctrl-tarfile"; do
       diff <($part "$first/out/$package" | tar tv 2>/dev/null || $part "$first/out/$package") \
            <($part "$rebuilt/$package" | tar tv 2>/dev/null || $part "$rebuilt/$package") >&2 || true
     done
     dpkg-deb --raw-extract "$first/out/$package" "$first/unpacked-$package"
     dpkg-deb --raw-extract "$rebuilt/$package" "$second/unpacked-$package"
     diff -r --no-dereference "$first/unpacked-$package" "$second/unpacked-$package" >&2 || true ;;
  esac
done
exit $status
