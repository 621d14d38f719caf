#!/usr/bin/env python3
"""CPU time of two builds of cp850to1252, interleaved, file to file.

Runs BASE and NEW in turn, round after round (the order swapped every
round, so that neither always runs on a warmer machine), on random bytes of
each size, and prints for each size the median of the per-round ratios
NEW / BASE of user + system seconds (from wait4), with their lowest and
highest, and the median user milliseconds of each. A measurement, not a
test: nothing here passes or fails.

Usage: bench/compare.py BASE NEW [--rounds N] [--sizes MIB,...]
"""

import argparse
import os
import random
import statistics
import tempfile

MIB = 1 << 20


def cpu(argv, source, target):
    """User and system seconds of one run, file to file."""
    fin = os.open(source, os.O_RDONLY)
    fout = os.open(target, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    pid = os.fork()
    if pid == 0:
        os.dup2(fin, 0)
        os.dup2(fout, 1)
        os.execv(argv[0], argv)
    _, status, usage = os.wait4(pid, 0)
    os.close(fin)
    os.close(fout)
    if status != 0:
        raise SystemExit(f"{argv[0]} ended with status {status}")
    return usage.ru_utime, usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("base")
    parser.add_argument("new")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--sizes", default="64,1024", help="input sizes in MiB")
    args = parser.parse_args()
    generator = random.Random(850_1252)
    with tempfile.TemporaryDirectory() as directory:
        print("| input | rounds | CPU new / base (median) | lowest | highest | user ms base | user ms new |")
        print("|---|---|---|---|---|---|---|")
        for size in (int(s) for s in args.sizes.split(",")):
            source = os.path.join(directory, "in")
            with open(source, "wb") as f:
                for _ in range(size):
                    f.write(generator.randbytes(MIB).replace(b"\x1a", b"\x1b"))
            target = os.path.join(directory, "out")
            ratios, users = [], {args.base: [], args.new: []}
            for round_ in range(args.rounds):
                order = [args.base, args.new] if round_ % 2 == 0 else [args.new, args.base]
                times = {}
                for program in order:
                    user, system = cpu([program], source, target)
                    times[program] = user + system
                    users[program].append(user)
                ratios.append(times[args.new] / times[args.base])
            print(f"| {size} MiB | {args.rounds} | {statistics.median(ratios):.3f} | {min(ratios):.3f} "
                  f"| {max(ratios):.3f} | {1000 * statistics.median(users[args.base]):.0f} "
                  f"| {1000 * statistics.median(users[args.new]):.0f} |", flush=True)
            os.remove(source)


if __name__ == "__main__":
    main()
