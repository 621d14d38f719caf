#!/usr/bin/env python3
"""Instructions per byte of cp850to1252 on every Linux target, counted under qemu-user.

Each program runs under its processor's emulator with one instruction to a
translation block (-singlestep -d exec,nochain), so that every instruction
it carries out prints one "Trace" line; the empty run's count is taken away
from that of 64 KiB of random bytes, file to file. The instructions of the
table look-up are those from the entry into one of its routines to the
next line named after a routine outside it (the C library's routines that
it calls, memchr in a shared C library, print no name and stay with it).
Prints a Markdown table, with the digest of each program's output (the
same bytes on every target give the same digest). A measurement, not a
test: nothing here passes or fails.

Usage: bench/cross.py PRESET... (bench/run-cross.sh builds the programs and
calls this.)
"""

import hashlib
import os
import random
import re
import subprocess
import sys
import tempfile

KIB = 1 << 10
BLOCK = 256

# Preset: the emulator and its arguments, the cross root for -L, the
# program's build folder. The x86 ones run under qemu too, so that every
# figure is counted the same way.
TARGETS = {
    "default": (["qemu-x86_64"], None, "build"),
    "linux-x86": (["qemu-i386"], "/usr/i686-linux-gnu", "build-linux-x86"),
    "linux-arm64": (["qemu-aarch64"], "/usr/aarch64-linux-gnu", "build-linux-arm64"),
    "linux-ppc64el": (["qemu-ppc64le"], "/usr/powerpc64le-linux-gnu", "build-linux-ppc64el"),
    "linux-s390x": (["qemu-s390x"], "/usr/s390x-linux-gnu", "build-linux-s390x"),
    "linux-armhf": (["qemu-arm"], "/usr/arm-linux-gnueabihf", "build-linux-armhf"),
    # The same program on a processor without NEON (ARMv7-R with VFPv3-D16,
    # as the armhf baseline), which takes the word loop: the other side of
    # its run-time test.
    "linux-armhf without NEON": (["qemu-arm", "-cpu", "cortex-r5f"], "/usr/arm-linux-gnueabihf",
                                 "build-linux-armhf"),
    "linux-armel": (["qemu-arm"], "/usr/arm-linux-gnueabi", "build-linux-armel"),
    "linux-riscv64": (["qemu-riscv64"], "/usr/riscv64-linux-gnu", "build-linux-riscv64"),
    "linux-mips64el": (["qemu-mips64el", "-cpu", "MIPS64R2-generic"], "/usr/mips64el-linux-gnuabi64",
                       "build-linux-mips64el"),
    "linux-mipsel": (["qemu-mipsel"], "/usr/mipsel-linux-gnu", "build-linux-mipsel"),
}

# The look-up's routines by their (mangled) names.
LOOKUP = re.compile(r"translateBytes|[Ll]ookup|stopAt|makePlan|memchr")


def count(target, source, scratch):
    """All instructions of one run, and those inside the look-up."""
    emulator, root, folder = TARGETS[target]
    command = emulator + (["-L", root] if root else []) + ["-singlestep", "-d", "exec,nochain",
                                                           os.path.join(folder, "cp850to1252")]
    total = inside = 0
    within = False
    with open(source, "rb") as i, open(scratch, "wb") as o:
        run = subprocess.Popen(command, stdin=i, stdout=o, stderr=subprocess.PIPE)
        for line in run.stderr:
            if not line.startswith(b"Trace "):
                continue
            total += 1
            name = line.rsplit(b"]", 1)[1].strip()
            if name:
                within = LOOKUP.search(name.decode(errors="replace")) is not None
            inside += within
        run.wait()
    if run.returncode != 0:
        sys.exit(f"{target}: the program exited with {run.returncode}")
    return total, inside


def main():
    presets = []
    for preset in sys.argv[1:] or list(TARGETS):
        if preset not in presets:
            presets.append(preset)
        if preset == "linux-armhf" and "linux-armhf without NEON" not in presets:
            presets.append("linux-armhf without NEON")
    with tempfile.TemporaryDirectory() as directory:
        empty = os.path.join(directory, "empty")
        open(empty, "wb").close()
        data = os.path.join(directory, "random-64KiB")
        # Random bytes from a fixed generator; 0x1A would end the input.
        with open(data, "wb") as f:
            f.write(random.Random(850_1252).randbytes(64 * KIB).replace(b"\x1a", b"\x1b"))
        scratch = os.path.join(directory, "out")
        print("| target | empty run | 64 KiB | per byte | look-up per byte | rest per 256-byte block | output (SHA-256) |")
        print("|---|---|---|---|---|---|---|")
        for target in presets:
            print(f"counting {target}", file=sys.stderr)
            base, base_inside = count(target, empty, scratch)
            full, full_inside = count(target, data, scratch)
            with open(scratch, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()[:12]
            size = 64 * KIB
            lookup = full_inside - base_inside
            rest = (full - base) - lookup
            print(f"| {target} | {base} | {full} | {(full - base) / size:.2f} | {lookup / size:.2f} "
                  f"| {rest * BLOCK / size:.0f} | {digest} |", flush=True)


if __name__ == "__main__":
    main()
