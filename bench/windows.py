#!/usr/bin/env python3
"""Figures for the Windows programs under wine beside a plain 256-byte copy.

For each target: the filter and the copy built with the same compiler take
turns on the same 64 MiB file, file to file, round after round, each
going first in every other round; each run is
timed as the CPU time (user + system) of its whole process, and the filter
is quoted as the median of its ratios to the copy in the same round.
Nothing here passes or fails.

Usage: bench/windows.py [--rounds N] [--keep DIR] -- NAME WINE FILTER COPY [NAME WINE FILTER COPY ...]
(bench/run-windows.sh builds the programs and calls this.)
"""

import argparse
import os
import random
import shutil
import statistics
import sys
import tempfile

import bench

MIB = 1 << 20


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=11, help="rounds of the 64 MiB runs")
    parser.add_argument("--keep", help="directory for the input and outputs (default: a temporary one)")
    parser.add_argument("programs", nargs="+",
                        help="fours: target name, the wine loader of its width, filter .exe, copy .exe")
    args = parser.parse_args()
    if len(args.programs) % 4 != 0:
        parser.error("the programs come in fours: name, wine, filter, copy")
    return args


def run_once(wine, exe, source, target):
    """CPU seconds (user + system) of one run under wine, file to file.

    The loader of the program's own width becomes the Windows process
    itself, so the rusage of the child that is waited for is that of the
    whole process. (A 32-bit wine handed a 64-bit program starts it as a
    process of its own, outside what is waited for.) The wine server is
    shared and not counted."""
    fin = os.open(source, os.O_RDONLY)
    fout = os.open(target, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    argv = [wine, exe]
    pid = os.posix_spawnp(argv[0], argv, os.environ,
                          file_actions=[(os.POSIX_SPAWN_DUP2, fin, 0), (os.POSIX_SPAWN_DUP2, fout, 1)])
    _, status, usage = os.wait4(pid, 0)
    os.close(fin)
    os.close(fout)
    if status != 0:
        sys.exit("%s ended with status %d" % (exe, status))
    return usage.ru_utime + usage.ru_stime


def main():
    args = parse_args()
    directory = args.keep or tempfile.mkdtemp(prefix="cp850to1252-bench-windows-")
    os.makedirs(directory, exist_ok=True)
    try:
        # The input of bench/bench.py: random bytes from its fixed
        # generator, every 0x1A (which would end the input) made 0x1B.
        source = os.path.join(directory, "random-64MiB")
        data = random.Random(850_1252).randbytes(64 * MIB).replace(b"\x1a", b"\x1b")
        with open(source, "wb") as f:
            f.write(data)
        del data
        out = os.path.join(directory, "out")

        print("Machine: %s; %s" % (bench.machine(), bench.version(["wine", "--version"])))
        print()
        print("## Windows programs under wine: CPU time (user + system), 64 MiB file to file "
              "(%d alternating rounds)" % args.rounds)
        print()
        print("| target | copy, 256-byte ReadFile/WriteFile | cp850to1252.exe | / copy, median of the ratios |")
        print("|---|---|---|---|")
        fours = [args.programs[i:i + 4] for i in range(0, len(args.programs), 4)]
        for name, wine, filter_exe, copy_exe in fours:
            sys.stderr.write("%s, %d rounds...\n" % (name, args.rounds))
            run_once(wine, copy_exe, source, out)  # wakes the wine server and the caches
            filters, copies = [], []
            # Each takes the first turn in every other round: whichever runs
            # second in a round may find the machine in another state (the
            # copy against itself, 30 rounds, came out 0.97 by one order
            # and 1.02 by the other).
            for round in range(args.rounds):
                if round % 2 == 0:
                    copies.append(run_once(wine, copy_exe, source, out))
                    filters.append(run_once(wine, filter_exe, source, out))
                else:
                    filters.append(run_once(wine, filter_exe, source, out))
                    copies.append(run_once(wine, copy_exe, source, out))
            ratio = statistics.median(f / c for f, c in zip(filters, copies))
            print("| %s | %.3f s | %.3f s | %.3f |" % (
                name, statistics.median(copies), statistics.median(filters), ratio))
            sys.stdout.flush()
    finally:
        if not args.keep:
            shutil.rmtree(directory, ignore_errors=True)


if __name__ == "__main__":
    main()
