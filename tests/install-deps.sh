#!/usr/bin/env bash
# Installs packages on a Debian machine, as root, and does nothing for those
# already there. Arguments name packages, or sets of them:
#
#   --build    what building the programs needs
#   --linux    what the build, the Linux suites and the package check need
#              (the default when there are no arguments)
#   --windows  the mingw-w64 cross compilers and wine, 32- and 64-bit
#   --cross    what the Linux cross targets need, as each processor
#              folder names it (tests/cross-targets.sh): the cross
#              compilers, qemu-user, the i386 C library (with its symbols,
#              which valgrind needs)
#
# A name ending in :i386 also adds that architecture first. Before it
# changes anything it says what it will do.
set -euo pipefail

build=(cmake g++ make)
linux=("${build[@]}" googletest strace gdb valgrind binutils clang libclang-rt-14-dev
       file dpkg-dev lintian git)
windows=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine64)
cross=($("$(dirname "$0")/cross-targets.sh" | cut -d' ' -f2- | tr ' ' '\n' | sort -u))

[ $# -gt 0 ] || set -- --linux
packages=()
for argument in "$@"; do
  case "$argument" in
    --build) packages+=("${build[@]}") ;;
    --linux) packages+=("${linux[@]}") ;;
    --windows) packages+=("${windows[@]}") ;;
    --cross) packages+=("${cross[@]}") ;;
    *) packages+=("$argument") ;;
  esac
done

if ! command -v dpkg >/dev/null; then
  echo "not a Debian system: install ${packages[*]} (or your system's names for them) yourself" >&2
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

if [ "$(id -u)" != 0 ]; then
  echo "missing packages: ${missing[*]}; run this script as root to install them" >&2
  exit 1
fi

foreign=()
for package in "${missing[@]}"; do
  case "$package" in
    *:*) architecture=${package##*:}
         dpkg --print-foreign-architectures | grep -qx "$architecture" ||
           foreign+=("$architecture") ;;
  esac
done
foreign=($(printf '%s\n' "${foreign[@]}" | sort -u))

echo "tests/install-deps.sh will now, as root:"
for architecture in "${foreign[@]}"; do
  echo "  - add the $architecture architecture to dpkg (dpkg --add-architecture $architecture)"
done
echo "  - update apt's package lists (apt-get update)"
echo "  - install ${missing[*]}, and the packages they depend on"
echo "apt may also upgrade packages that are already installed (libc6 and what"
echo "depends on it, for example) to the versions these need."

for architecture in "${foreign[@]}"; do
  dpkg --add-architecture "$architecture"
done
apt-get -o DPkg::Lock::Timeout=900 update
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y "${missing[@]}"
