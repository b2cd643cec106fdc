#!/usr/bin/env python3
"""Start-up of the editor to its window shown, beside two minimal dialogs started the same way
(see StartupMinimalDialog.cpp), on the offscreen platform. Goal: at most 1.3 times.

The three programs run in turn, round after round, so that a slow spell of the machine falls on
all of them alike; medians are compared. Each program ends itself once its window is painted.
Usage: bench/startup_bench.py [build-folder] [rounds]   (a Release build)
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    bin_dir = os.path.join(build, "bin")
    programs = {
        "minimal dialog, plain Qt": [os.path.join(bin_dir, "startup_minimal_dialog"), "plain"],
        "minimal dialog, editor start-up": [os.path.join(bin_dir, "startup_minimal_dialog"),
                                            "template"],
        "editor window": [os.path.join(bin_dir, "startup_editor")],
    }
    scratch = tempfile.mkdtemp(prefix="zq-startup-")
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    # The programs end at once, without tidying up: whatever they leave goes into scratch.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, TMPDIR=scratch)
    times = {name: [] for name in programs}
    try:
        for command in programs.values():
            for _ in range(5):  # warm the page cache
                if subprocess.run(command, env=env, capture_output=True).returncode != 0:
                    sys.exit("cannot run: " + " ".join(command))
        for _ in range(rounds):
            for name, command in programs.items():
                start = time.perf_counter()
                subprocess.run(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
                times[name].append((time.perf_counter() - start) * 1000)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    medians = {name: statistics.median(t) for name, t in times.items()}
    for name, t in times.items():
        quartiles = statistics.quantiles(t, n=4)
        print("%-34s median %6.2f ms   quartiles %6.2f .. %6.2f ms"
              % (name + ":", medians[name], quartiles[0], quartiles[2]))
    # Each round runs the programs back to back, so a round's ratio compares them in the same
    # spell of the machine; the median of those ratios drifts less than the ratio of medians.
    print("editor beside each yardstick (goal <= 1.3):")
    editor = times["editor window"]
    for name in ("minimal dialog, plain Qt", "minimal dialog, editor start-up"):
        ratios = [e / y for e, y in zip(editor, times[name])]
        low, high = median_interval(ratios)
        print("  %-32s ratio of medians %5.3f   median of round ratios %5.3f"
              " (95%%: %5.3f .. %5.3f)"
              % (name + ":", medians["editor window"] / medians[name], statistics.median(ratios),
                 low, high))


def median_interval(values, resamples=2000):
    """A 95% bootstrap interval for the median of the round ratios: how far sampling alone could
    move it. A slower or faster spell of the machine can move it further. The seed is fixed, so
    the same times give the same interval."""
    rng = random.Random(1)
    medians = sorted(statistics.median(rng.choices(values, k=len(values)))
                     for _ in range(resamples))
    return medians[int(resamples * 0.025)], medians[int(resamples * 0.975) - 1]


if __name__ == "__main__":
    main()
