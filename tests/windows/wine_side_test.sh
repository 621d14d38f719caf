#!/usr/bin/env bash
# The Windows executables run from the Linux side through wine, for what the
# driver inside wine cannot see.
#
#   wine_side_test.sh console FILTER DEMO
#     Under a terminal (script(1) gives wine one) wine hands the program a
#     console: FILE_TYPE_CHAR, so every converted byte is its own WriteFile
#     and the report stops after 9 caller lines. Wine redraws the console
#     around each write, hiding and showing the cursor (ESC [?25l ... ESC
#     [?25h); Windows draws no such sequences, so their count stands in for
#     the count of writes here.
#   wine_side_test.sh same-file FILTER
#     A Unix shell's redirection of one file to both ends: wine makes the
#     handles from the shell's descriptors, which Windows cannot name and
#     whose appending it cannot see. Appended to itself, the file keeps
#     every byte and the report goes to standard error, status 5; so too
#     in place (1<> f), where the guard cannot show that the output does
#     not append. Another file converts. A file-size limit and a time
#     limit end a run that would read its own output back.
#   wine_side_test.sh addr2line FILTER DEMO ADDR2LINE OBJDUMP
#     A report address plus the image base that objdump -p shows is the
#     address that the mingw-w64 addr2line resolves, for every line of the
#     reports of both programs.
set -euo pipefail
export WINEDEBUG=-all

fail() { echo "FAIL: $*" >&2; exit 1; }

case "$1" in
console)
  filter=$2 demo=$3
  input=$(mktemp)
  printf 'a\x82\x60' > "$input"
  raw=$(script -qec "wine '$filter' < '$input'" /dev/null | od -An -tx1 | tr -s ' \n' ' ')
  rm -f "$input"
  # Three converted bytes (61 E9 91), three writes, three redraws. The
  # console shows each byte as the character of its own code page, which
  # wine passes on to the terminal in UTF-8, so only the ASCII one is
  # compared.
  draws=$(echo "$raw" | grep -o '1b 5b 3f 32 35 6c' | wc -l)
  [ "$draws" = 3 ] || fail "expected 3 console writes, saw $draws: $raw"
  echo "$raw" | grep -q "^ *1b 5b 3f 32 35 6c 61 1b 5b 3f 32 35 68 " || fail "first write: $raw"
  out=$(script -qec "wine '$demo' deep-frames; echo status=\$?" /dev/null | tr -d '\r')
  callers=$(echo "$out" | grep -ao '  \$[0-9A-F]\{8\}' | wc -l)
  # The failure address line, then 9 caller lines.
  [ "$callers" = 10 ] || fail "expected 1 + 9 trace lines on a console, got $callers"
  echo "$out" | grep -aq 'Runtime error 216 at \$' || fail "no report: $out"
  echo "$out" | grep -aq 'status=216' || fail "exit status: $out"
  ;;
same-file)
  filter=$(realpath "$2")
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  printf 'Caf\x82 au lait\r\n' > "$dir/original"
  head -c 600 /dev/zero | tr '\0' '\205' >> "$dir/original"
  for redirection in '< f >> f' '< f 1<> f' '<> f >&0'; do
    cp "$dir/original" "$dir/f"
    status=0
    (cd "$dir" && ulimit -f 4096 && eval "timeout 60 wine '$filter' $redirection 2> errors") || status=$?
    [ "$status" = 5 ] || fail "$redirection: status $status, not 5"
    cmp -s "$dir/f" "$dir/original" || fail "$redirection: the file changed ($(wc -c < "$dir/f") bytes)"
    head -c 16 "$dir/errors" | grep -q '^Runtime error 5 ' || fail "$redirection: no report on standard error"
  done
  cp "$dir/original" "$dir/f"
  (cd "$dir" && timeout 60 wine "$filter" < f > g) || fail "< f > g: status $?"
  [ "$(wc -c < "$dir/g")" = "$(wc -c < "$dir/original")" ] || fail "< f > g: $(wc -c < "$dir/g") bytes"
  if cmp -s "$dir/g" "$dir/original"; then fail "< f > g: nothing converted"; fi
  ;;
addr2line)
  filter=$2 demo=$3 addr2line=$4 objdump=$5
  base=$("$objdump" -p "$demo" | awk '$1 == "ImageBase" { print $2 }')
  vma() { printf '0x%x' $((0x$base + 0x$1)); }
  report=$(wine "$demo" divide-by-zero < /dev/null | tr -d '\r' || true)
  address=$(echo "$report" | sed -n 's/^Runtime error 200 at \$\([0-9A-F]\{8\}\)$/\1/p')
  [ -n "$address" ] || fail "no report: $report"
  routine=$("$addr2line" -f -C -e "$demo" "$(vma "$address")" | head -1)
  case "$routine" in
  *divideByZero*) ;;
  *) fail "$(vma "$address") (image base $base + $address) resolves to '$routine'" ;;
  esac

  # Every line of every report resolves to a routine and a line of a source
  # file that exists (not "<artificial>"), as
  # on Linux: the filter's (wine's stand-in for a closed standard input
  # fails the first read) and the demo's for each fault that gives one.
  # Link-time optimisation on a PE image writes inlined and cloned code
  # without the routine's name, so a report line that falls in such code
  # shows here.
  checked=0
  sources=$(cd "$(dirname "$0")/../.." && pwd)
  resolve() { # PROGRAM WHAT REPORT
    local address line
    for address in $(echo "$3" | sed -n 's/^  \$\([0-9A-F]\{8\}\)$/\1/p' | sort -u); do
      line=$("$addr2line" -f -e "$1" "$(vma "$address")" | paste -sd ' ')
      [[ $line =~ ^[^?\ ][^\ ]*\ /usr/src/cp850to1252/([^:]+):[1-9][0-9]*( |$) ]] &&
        [ -f "$sources/${BASH_REMATCH[1]}" ] ||
        fail "$2: report line \$$address ($(vma "$address")) resolves to '$line', no line of a source file"
      checked=$((checked + 1))
    done
  }
  resolve "$filter" "the filter" "$(wine "$filter" <&- | tr -d '\r' || true)"
  for fault in divide-by-zero float-divide-by-zero float-overflow float-invalid access-violation \
               illegal-instruction privileged-instruction stack-overflow deep-frames \
               damaged-frame breakpoint integer-overflow array-bounds; do
    resolve "$demo" "$fault" "$(wine "$demo" $fault < /dev/null 2>/dev/null | tr -d '\r' || true)"
  done
  echo "$checked report lines resolve to a routine and a line"
  ;;
*)
  fail "unknown case $1"
  ;;
esac
