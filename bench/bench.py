#!/usr/bin/env python3
"""Figures for cp850to1252 beside the tools a user would pick instead.

Prints Markdown tables: throughput file to file and through a pipe, user
instructions per byte, start-up cost, peak memory. The machine is noisy, so
the commands take turns round after round, and each is quoted as the median
of its ratios to dd bs=256 in the same round. Nothing here passes or fails.

Usage: bench/bench.py PROGRAM [--rounds N] [--startup-rounds N] [--keep DIR]
(bench/run.sh builds the program and calls this.)
"""

import argparse
import json
import os
import platform
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1 << 20


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the cp850to1252 executable")
    parser.add_argument("--rounds", type=int, default=11, help="rounds of the 64 MiB runs")
    parser.add_argument("--startup-rounds", type=int, default=200, help="rounds of the start-up runs")
    parser.add_argument("--keep", help="directory for the inputs and outputs (default: a temporary one)")
    return parser.parse_args()


# ---------------------------------------------------------------- inputs

def make_inputs(directory, sample):
    paths = {
        "random64": os.path.join(directory, "random-64MiB"),
        "random1": os.path.join(directory, "random-1MiB"),
        "empty": os.path.join(directory, "empty"),
        "text10k": os.path.join(directory, "text-10KB"),
    }
    # Random bytes from a fixed generator, so every run converts the same
    # data; 0x1A would end the input, so it becomes 0x1B.
    data = random.Random(850_1252).randbytes(64 * MIB).replace(b"\x1a", b"\x1b")
    with open(paths["random64"], "wb") as f:
        f.write(data)
    with open(paths["random1"], "wb") as f:
        f.write(data[:MIB])
    del data
    open(paths["empty"], "wb").close()
    with open(sample, "rb") as f:
        text = f.read().replace(b"\x1a", b"")
    with open(paths["text10k"], "wb") as f:
        f.write((text * (10240 // len(text) + 1))[:10240])
    return paths


def table_of(program, directory):
    """The filter's own table, read back from the filter (0x1A maps to itself)."""
    probe = os.path.join(directory, "all-bytes")
    with open(probe, "wb") as f:
        f.write(bytes(b for b in range(256) if b != 0x1A))
    with open(probe, "rb") as i, open(probe + ".out", "wb") as o:
        subprocess.run([program], stdin=i, stdout=o, check=True)
    with open(probe + ".out", "rb") as f:
        out = f.read()
    return out[:0x1A] + b"\x1a" + out[0x1A:]


def tr_sets(table):
    octal = lambda b: "\\%03o" % b
    return "".join(octal(b) for b in range(256)), "".join(octal(b) for b in table)


# ------------------------------------------------------------- the commands

def commands(program, table):
    whole, image = tr_sets(table)
    return [
        ("dd bs=256", ["dd", "bs=256", "status=none"]),
        ("cp850to1252", [program]),
        ("iconv -c -f CP850 -t CP1252", ["iconv", "-c", "-f", "CP850", "-t", "CP1252"]),
        ("recode -f 850..1252", ["recode", "-f", "850..1252"]),
        ("tr (same table)", ["tr", whole, image]),
        ("cat", ["cat"]),
    ]


def spawn(argv, stdin, stdout):
    return os.posix_spawnp(argv[0], argv, os.environ,
                           file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0),
                                         (os.POSIX_SPAWN_DUP2, stdout, 1)])


def run_file_to_file(argv, source, target):
    """Wall seconds of one run, file to file."""
    fin = os.open(source, os.O_RDONLY)
    fout = os.open(target, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    start = time.perf_counter()
    pid = spawn(argv, fin, fout)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(fin)
    os.close(fout)
    if status != 0:
        sys.exit("%s ended with status %d" % (argv[0], status))
    return elapsed


def peak_resident(argv, source, target):
    """Peak resident KiB of one run, file to file, from /usr/bin/time.

    Not from wait4 here: a child's figure also counts what its parent held
    when it was created, and this script holds far more than the filters."""
    with open(source, "rb") as i, open(target, "wb") as o:
        result = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=i, stdout=o,
                                stderr=subprocess.PIPE, check=True)
    return int(result.stderr.split()[-1])


def run_through_pipes(argv, source):
    """Wall seconds of cat SOURCE | argv | cat >/dev/null."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    fin = os.open(source, os.O_RDONLY)
    in_read, in_write = os.pipe()
    out_read, out_write = os.pipe()
    start = time.perf_counter()
    feeder = spawn(["cat"], fin, in_write)
    filt = spawn(argv, in_read, out_write)
    drain = spawn(["cat"], out_read, devnull)
    for fd in (in_read, in_write, out_read, out_write, fin, devnull):
        os.close(fd)
    for pid in (feeder, filt, drain):
        os.waitpid(pid, 0)
    return time.perf_counter() - start


def alternate(cmds, rounds, run_one):
    """Runs every command once per round, in turn; gives the times per command."""
    times = {name: [] for name, _ in cmds}
    for _ in range(rounds):
        for name, argv in cmds:
            times[name].append(run_one(argv))
    return times


def ratios_to(times, floor):
    return {name: statistics.median(t / f for t, f in zip(ts, times[floor]))
            for name, ts in times.items()}


# ---------------------------------------------------- instruction counts

def callgrind(argv, source, directory):
    """User-space instructions of one run, as callgrind counts them."""
    out = os.path.join(directory, "callgrind.out")
    with open(source, "rb") as i, open(os.path.join(directory, "callgrind.stdout"), "wb") as o:
        result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                                stdin=i, stdout=o, stderr=subprocess.PIPE, check=True)
    found = re.search(rb"Collected : (\d+)", result.stderr)
    return int(found.group(1))


def lookup_instructions(argv, source, directory):
    """Total user-space instructions of one run, and those inside the table
    look-up (translateBytes and what it calls), as callgrind counts them."""
    out = os.path.join(directory, "callgrind-lookup.out")
    with open(source, "rb") as i, open(os.path.join(directory, "callgrind.stdout"), "wb") as o:
        result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                                stdin=i, stdout=o, stderr=subprocess.PIPE, check=True)
    total = int(re.search(rb"Collected : (\d+)", result.stderr).group(1))
    listing = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                             capture_output=True, text=True, check=True).stdout
    lookup = None
    for line in listing.splitlines():
        found = re.match(r"\s*([\d,]+) .*:translateBytes\(", line)
        if found and "=>" not in line:
            lookup = max(lookup or 0, int(found.group(1).replace(",", "")))
    return total, lookup


def heap_allocations(argv, source, directory):
    with open(source, "rb") as i, open(os.path.join(directory, "memcheck.stdout"), "wb") as o:
        result = subprocess.run(["valgrind", "--tool=memcheck"] + argv,
                                stdin=i, stdout=o, stderr=subprocess.PIPE, check=True)
    found = re.search(rb"total heap usage: ([\d,]+) allocs", result.stderr)
    return found.group(1).decode() if found else "?"


def hyperfine_median(cases, directory, runs):
    """Median wall seconds of each command line, from hyperfine without a
    shell; its commands read an empty standard input (/dev/null)."""
    export = os.path.join(directory, "hyperfine.json")
    subprocess.run(["hyperfine", "--shell=none", "--style=none",
                    "--warmup", "20", "--runs", str(runs), "--export-json", export] + cases,
                   check=True, stdout=subprocess.DEVNULL)
    with open(export) as f:
        return [r["median"] for r in json.load(f)["results"]]


# ------------------------------------------------------------------ output

def machine():
    model = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    libc = " ".join(platform.libc_ver())
    return "%s, %d CPUs, Linux %s, %s" % (model, os.cpu_count(), platform.release(), libc)


def version(argv):
    try:
        out = subprocess.run(argv, capture_output=True, text=True).stdout
        return out.splitlines()[0] if out else "?"
    except OSError:
        return "missing"


def main():
    args = parse_args()
    program = os.path.abspath(args.program)
    sample = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples", "dos850.txt")
    directory = args.keep or tempfile.mkdtemp(prefix="cp850to1252-bench-")
    os.makedirs(directory, exist_ok=True)
    try:
        paths = make_inputs(directory, sample)
        table = table_of(program, directory)
        cmds = commands(program, table)
        by_name = dict(cmds)
        out = os.path.join(directory, "out")

        print("Machine: %s" % machine())
        print("Tools: %s; %s; %s; %s; %s" % (
            version(["dd", "--version"]), version(["iconv", "--version"]),
            version(["recode", "--version"]), version(["valgrind", "--version"]),
            version(["hyperfine", "--version"])))
        print()

        # Throughput.
        sys.stderr.write("64 MiB file to file, %d rounds...\n" % args.rounds)
        files = alternate(cmds, args.rounds,
                                 lambda argv: run_file_to_file(argv, paths["random64"], out))
        sys.stderr.write("64 MiB through pipes, %d rounds...\n" % args.rounds)
        pipes = alternate(cmds, args.rounds, lambda argv: run_through_pipes(argv, paths["random64"]))
        file_ratio = ratios_to(files, "dd bs=256")
        pipe_ratio = ratios_to(pipes, "dd bs=256")
        ours_file = files["cp850to1252"]
        print("## Throughput, 64 MiB of random bytes without 0x1A (%d alternating rounds)" % args.rounds)
        print()
        print("| command | file to file, median | / dd bs=256 | MiB/s | pipe to pipe, median | / dd bs=256 | "
              "/ cp850to1252 (file) |")
        print("|---|---|---|---|---|---|---|")
        for name, _ in cmds:
            median = statistics.median(files[name])
            print("| %s | %.3f s | %.3f | %.0f | %.3f s | %.3f | %.2f |" % (
                name, median, file_ratio[name], 64 / median, statistics.median(pipes[name]),
                pipe_ratio[name],
                statistics.median(t / o for t, o in zip(files[name], ours_file))))
        print()

        # Instructions.
        sys.stderr.write("callgrind...\n")
        print("## User-space instructions (callgrind)")
        print()
        print("| command | empty input | 10 KB text | 1 MiB random | per byte, 1 MiB | "
              "per byte beyond the empty run |")
        print("|---|---|---|---|---|---|")
        counted = ["cp850to1252", "dd bs=256", "iconv -c -f CP850 -t CP1252", "recode -f 850..1252",
                   "tr (same table)", "cat"]
        for name in counted:
            argv = by_name[name]
            empty = callgrind(argv, paths["empty"], directory)
            text = callgrind(argv, paths["text10k"], directory)
            big = callgrind(argv, paths["random1"], directory)
            print("| %s | %d | %d | %d | %.2f | %.2f |" % (
                name, empty, text, big, big / MIB, (big - empty) / MIB))
        print()

        # The stream layer beside the look-up: every block of 256 bytes is
        # one refill, one drain and one look-up; what runs outside the
        # look-up, beyond the empty run, is the stream layer's per block.
        empty = callgrind(by_name["cp850to1252"], paths["empty"], directory)
        total, lookup = lookup_instructions(by_name["cp850to1252"], paths["random1"], directory)
        blocks = MIB // 256
        print("## Where the instructions of cp850to1252 go, 1 MiB random (callgrind)")
        print()
        print("| total per byte | look-up (translateBytes) per byte | stream layer per 256-byte block, "
              "outside the look-up and the empty run |")
        print("|---|---|---|")
        if lookup is None:
            print("| %.2f | ? (no translateBytes in the profile) | ? |" % (total / MIB))
        else:
            print("| %.2f | %.2f | %.1f |" % (total / MIB, lookup / MIB, (total - lookup - empty) / blocks))
        print()

        # Start-up wall time.
        sys.stderr.write("start-up, %d rounds...\n" % args.startup_rounds)
        startup = ["cp850to1252", "iconv -c -f CP850 -t CP1252", "tr (same table)", "dd bs=256"]
        short = [(name, by_name[name]) for name in startup]
        empty = alternate(short, args.startup_rounds, lambda argv: run_file_to_file(argv, paths["empty"], out))
        text = alternate(short, args.startup_rounds, lambda argv: run_file_to_file(argv, paths["text10k"], out))
        quote = lambda argv: " ".join("'%s'" % a for a in argv)
        nulls = hyperfine_median([quote(by_name[name]) for name in startup], directory, args.startup_rounds)
        print("## Start-up: wall time of one run, spawn to exit (%d alternating rounds, medians)"
              % args.startup_rounds)
        print()
        print("| command | empty input | 10 KB text | empty, / cp850to1252 | 10 KB, / cp850to1252 | "
              "hyperfine -N, stdin /dev/null |")
        print("|---|---|---|---|---|---|")
        for k, name in enumerate(startup):
            print("| %s | %.2f ms | %.2f ms | %.2f | %.2f | %.2f ms |" % (
                name, statistics.median(empty[name]) * 1e3, statistics.median(text[name]) * 1e3,
                ratios_to(empty, "cp850to1252")[name], ratios_to(text, "cp850to1252")[name],
                nulls[k] * 1e3))
        print()

        # Memory.
        sys.stderr.write("peak memory...\n")
        peaks = alternate(cmds, 5, lambda argv: peak_resident(argv, paths["random64"], out))
        print("## Peak resident memory, 64 MiB file to file (/usr/bin/time -f %M, median of 5)")
        print()
        print("| command | peak resident |")
        print("|---|---|")
        for name, _ in cmds:
            print("| %s | %d KiB |" % (name, statistics.median(peaks[name])))
        print()
        sys.stderr.write("memcheck...\n")
        print("Heap allocations of cp850to1252 on 1 MiB (valgrind memcheck): %s"
              % heap_allocations([program], paths["random1"], directory))
        sys.stdout.flush()
    finally:
        if not args.keep:
            shutil.rmtree(directory, ignore_errors=True)


if __name__ == "__main__":
    main()
