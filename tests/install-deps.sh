#!/usr/bin/env bash
# Installs packages the test suites need on a Debian machine, as root, and
# does nothing for those already there. With no arguments: what the Linux
# suites need; otherwise the packages named (a name ending in :i386 also
# adds that architecture first).
set -euo pipefail

if [ $# -gt 0 ]; then
  packages=("$@")
else
  packages=(cmake g++ make googletest strace gdb valgrind binutils clang libclang-rt-14-dev)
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
for package in "${missing[@]}"; do
  case "$package" in
    *:i386) dpkg --add-architecture i386; break ;;
  esac
done
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
