#!/usr/bin/env bash
# Makes the .deb and its -dbgsym package of a Linux build tree, as a
# release would, and checks what a user gets from them:
#
#   check_deb.sh BUILD_DIR freestanding|static|libc [ARCHITECTURE]
#
# the package labelled with the target's Debian architecture; the program
# stripped, with no dependency when it links nothing or links libc in, and
# libc6 when it links libc; the man page, changelog and copyright where Debian
# wants them; the lintian override in the package, and none under the prefix
# of cmake --install; a report of the installed program resolving with addr2line
# through the build id's debug file, to the routines the build tree's
# program names; the version and commit of the package in the program's
# note; and, where lintian is installed, no lintian error or warning. A cross build's program runs under $EMULATOR (words, as the
# build's emulator is given), its files are read with $READELF and its
# addresses resolve with $ADDR2LINE; ARCHITECTURE, where given, is the
# Debian architecture both packages must carry.
set -euo pipefail
build=$(cd "$1" && pwd)
linkage=$2
architecture=${3:-}
read -r -a emulator <<<"${EMULATOR:-}"
addr2line=${ADDR2LINE:-addr2line}

readelf=${READELF:-readelf}
for tool in file dpkg-deb objcopy "$readelf" "$addr2line"; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: making the packages needs $tool (tests/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/out/cp850to1252_*.deb)
ddeb=$(echo "$work"/out/cp850to1252-dbgsym_*.ddeb)
[ -f "$deb" ] && [ -f "$ddeb" ] || fail "cpack made: $(ls "$work/out")"

if [ -n "$architecture" ]; then
  for package in "$deb" "$ddeb"; do
    label=$(dpkg-deb --field "$package" Architecture)
    [ "$label" = "$architecture" ] || fail "$(basename "$package") is labelled $label, not $architecture"
  done
fi
depends=$(dpkg-deb --field "$deb" Depends)
case $linkage in
freestanding|static) [ -z "$depends" ] || fail "a program that links no shared library depends on: $depends" ;;
libc) [[ $depends == libc6* ]] || fail "a program that links libc depends on: '$depends'" ;;
*) fail "usage: check_deb.sh BUILD_DIR freestanding|static|libc [ARCHITECTURE]" ;;
esac
[ "$(dpkg-deb --field "$ddeb" Depends)" = "cp850to1252 (= $(dpkg-deb --field "$deb" Version))" ] ||
  fail "the dbgsym package does not depend on this very version"

root=$work/root
dpkg-deb --extract "$deb" "$root"
dpkg-deb --extract "$ddeb" "$root"
program=$root/usr/bin/cp850to1252
for path in usr/share/man/man1/cp850to1252.1.gz usr/share/doc/cp850to1252/changelog.gz \
            usr/share/doc/cp850to1252/copyright; do
  [ -f "$root/$path" ] || fail "the package lacks /$path"
done
# The lintian override of the static position-independent program is the
# package's, where lintian reads it; cmake --install puts none under its
# prefix.
override=usr/share/lintian/overrides/cp850to1252
if [ "$linkage" = freestanding ] && [ ! -f "$root/$override" ]; then
  fail "the package lacks /$override"
fi
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
[ ! -e "$work/prefix/share/lintian" ] || fail "cmake --install put $(cd "$work/prefix" && find share/lintian -type f)"
file "$program" | grep -q ', stripped' || fail "the packaged program is not stripped: $(file "$program")"

# The installed program names the version and the commit that the package
# names, in its ELF note (read as the README says): the same values, or a
# program outside its package would tell another story than the package.
version=$(dpkg-deb --field "$deb" Version)
commit=$(dpkg-deb --field "$deb" Description | sed -n 's/.*Built from commit \([0-9a-f]*\).*/\1/p')
expected="cp850to1252 $version${commit:+, commit $commit}"
for carrier in "$program" "$build/runtime-fault-demo"; do
  note=$("$readelf" -p .note.cp850to1252 "$carrier" | grep -o 'cp850to1252 .*' || true)
  [ "$note" = "$expected" ] || fail "$(basename "$carrier")'s note says '$note', the package '$expected'"
done
"$readelf" -n "$program" | grep -q '^ *cp850to1252 .*NT_VERSION' ||
  fail "readelf -n lists no version note of cp850to1252: $("$readelf" -n "$program")"
echo "the program's note names what the package does: $note"

build_id=$("$readelf" -n "$program" | sed -n 's/.*Build ID: //p')
debug_file=$root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$debug_file" ] || fail "no debug file for build id $build_id"

# With standard input closed the program ends with a report; its addresses
# are the ones a user would look up.
addresses() { "${emulator[@]}" "$1" <&- 2>/dev/null | tr -d '\r' | sed -n 's/^  \$\([0-9A-F]*\)$/0x\1/p' || true; }
mapfile -t installed < <(addresses "$program")
mapfile -t built < <(addresses "$build/cp850to1252")
[ ${#installed[@]} -gt 0 ] || fail "the installed program gave no report"
[ "${installed[*]}" = "${built[*]}" ] || fail "report addresses differ: ${installed[*]} / ${built[*]}"
names_installed=$("$addr2line" -f -C -e "$debug_file" "${installed[@]}" | sed -n 'p;n')
names_built=$("$addr2line" -f -C -e "$build/cp850to1252" "${built[@]}" | sed -n 'p;n')
if grep -q '^??' <<<"$names_installed" || [ "$names_installed" != "$names_built" ]; then
  fail "addr2line names: installed [$names_installed], build tree [$names_built]"
fi
echo "report of the installed program resolves: $(tr '\n' ' ' <<<"$names_installed")"

if command -v lintian >/dev/null; then
  status=0
  # lintian leaves a database file of its own in the temporary folder at
  # each run: it goes with the work folder.
  lint=$(TMPDIR=$work lintian --fail-on error,warning "$deb" "$ddeb" 2>&1) || status=$?
  grep -v 'running with root privileges' <<<"$lint" || true
  [ $status = 0 ] || fail "lintian"
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed: the packages were not linted"
fi
