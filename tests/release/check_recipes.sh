#!/bin/bash
# The README's recipes for a folder of DOS files, run as printed there, on
# a folder such as DOS leaves: upper- and lower-case names, a name that no
# `*.txt` matches, and one input that fails (a directory named DIR.TXT,
# which fails to read whoever runs the recipe, root included). The blocks
# are read from README.md itself, so that the recipes a user copies are
# the ones tested.
#
#   check_recipes.sh SOURCE_DIR PROGRAM [EMULATOR...]
set -u
source_dir=$1
program=$2
shift 2
readme=$source_dir/README.md
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The recipes call cp850to1252 by name, as a user's PATH gives it.
mkdir "$work/bin"
{
  echo '#!/bin/sh'
  printf 'exec'
  printf ' %q' "$@" "$program"
  echo ' "$@"'
} >"$work/bin/cp850to1252"
chmod +x "$work/bin/cp850to1252"
export PATH=$work/bin:$PATH

# block SECTION N: the Nth ```sh block under the heading "## SECTION".
block() {
  awk -v section="## $1" -v n="$2" '
    $0 == section { on = 1; next }
    on && /^## / { exit }
    on && /^```sh$/ { inside = (++count == n); next }
    /^```$/ { inside = 0; next }
    on && inside' "$readme"
}

# A DOS folder: accented text in code page 850, in names of either case.
fixture() {
  rm -rf "$work/run" && mkdir -p "$work/run/dos/DIR.TXT"
  cd "$work/run" || exit 1
  printf 'Caf\x82 M\x81ller\r\n\xc9\xcd\xbb\r\n' >dos/README.TXT
  printf 'se\xa4or, caf\x82\r\n' >dos/notes.txt
  printf '\x85 la ligne\r\n' >dos/Mixed.Txt
  printf 'Gr\x94\xe1e\r\n\x1a' >dos/REPORT.DOC
  chmod 640 dos/README.TXT dos/REPORT.DOC
  touch -d '1994-03-01 12:00:00' dos/*
}

# expect_converted FOLDER NAME...: each FOLDER/NAME holds what the program
# makes of dos/NAME as it was.
expect_converted() {
  local folder=$1 name
  shift
  for name in "$@"; do
    if ! cp850to1252 <"$work/original/$name" 2>/dev/null | cmp -s - "$folder/$name"; then
      fail "$recipe: $folder/$name is not the conversion of dos/$name"
    fi
  done
}
expect_absent() {
  local path
  for path in "$@"; do
    [ ! -e "$path" ] || fail "$recipe: $path is left"
  done
}
expect_named() {
  grep -q "^dos/DIR.TXT: not converted" "$work/stderr" ||
    fail "$recipe: standard error does not name dos/DIR.TXT: $(cat "$work/stderr")"
}
run() {
  recipe=$1
  local text
  text=$(block "$2" "$3")
  [ -n "$text" ] || { fail "README.md has no block $3 under ## $2"; return; }
  bash -c "$text" >"$work/stdout" 2>"$work/stderr"
  status=$?
}

fixture
cp -a dos "$work/original"
rmdir "$work/original/DIR.TXT"

# Every name, one at a time, into converted/.
fixture
run "one at a time" "Many files" 1
expect_converted converted README.TXT notes.txt Mixed.Txt REPORT.DOC
expect_absent converted/DIR.TXT
expect_named

# The names that match *.txt in any case, on every core.
fixture
run "on every core" "Many files" 2
expect_converted converted README.TXT notes.txt Mixed.Txt
expect_absent converted/DIR.TXT converted/REPORT.DOC
expect_named
[ "$status" = 123 ] || fail "$recipe: status $status, where xargs reports a failed file with 123"

# In place, keeping each file's mode and times.
fixture
run "in place" "In place" 1
expect_converted dos README.TXT notes.txt Mixed.Txt REPORT.DOC
expect_absent dos/*.new
expect_named
[ -d dos/DIR.TXT ] || fail "$recipe: dos/DIR.TXT is no longer the directory it was"
for name in README.TXT notes.txt Mixed.Txt REPORT.DOC; do
  was=$(stat -c '%a %Y' "$work/original/$name")
  now=$(stat -c '%a %Y' "dos/$name")
  [ "$was" = "$now" ] || fail "$recipe: dos/$name had mode and time $was, now $now"
done

# In place through an open of the output's own at the file's start.
fixture
recipe="one file in place"
cp dos/README.TXT f
bash -c "$(block "In place" 2)" >"$work/stdout" 2>"$work/stderr" || fail "$recipe: status $?: $(cat "$work/stderr")"
cp850to1252 <"$work/original/README.TXT" | cmp -s - f || fail "$recipe: f is not converted"

# The boxes kept: UTF-8 straight from code page 850.
fixture
recipe="boxes kept"
mkdir samples && cp "$source_dir/samples/dos850.txt" samples/
bash -c "$(block "The table" 1)" 2>"$work/stderr" || fail "$recipe: status $?: $(cat "$work/stderr")"
# Grouped, so that the repeat takes the whole character in any locale:
# in the C locale (a bare system's) ═* repeats its last byte alone.
grep -q '╔\(═\)*╗' dos850.utf8.txt || fail "$recipe: dos850.utf8.txt holds no ╔═╗: $(head -n 2 dos850.utf8.txt)"

# A folder checked first: the files that are UTF-8 or code page 1252
# already are named, the code page 850 ones and the plain ASCII one not.
fixture
recipe="folder checked"
printf 'Caf\xc3\xa9\r\n' >dos/UTF8.TXT
printf 'Caf\xe9 M\xfcller\r\n' >dos/WIN.TXT
cp850to1252 <dos/README.TXT >dos/TWICE.TXT
printf 'plain\r\n' >dos/ascii.txt
bash -c "$(block "The table" 2)" >"$work/stdout" 2>"$work/stderr"
expected='dos/TWICE.TXT: no byte 0x80 to 0x9F: code page 1252 already?
dos/UTF8.TXT: UTF-8
dos/WIN.TXT: no byte 0x80 to 0x9F: code page 1252 already?'
[ "$(cat "$work/stdout")" = "$expected" ] ||
  fail "$recipe: printed
$(cat "$work/stdout" "$work/stderr")
where it should print
$expected"

cd /
[ $failures = 0 ] || exit 1
echo "every recipe of the README did what it says"
