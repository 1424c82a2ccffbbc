"""Copy to item painted with the recovery journal on, against a build
without it: for each program, a collection of SIZE items of about 1 KB is
opened and ROUNDS copies from a second process are timed from the
clipboard change to the new item painted (the probe watches the screen's
pixels); prints the medians and their ratio. A long run, so not part of
ctest.

    source scripts/dev-env.sh
    STW_EXE=... STW_PROBE=... STW_SWK=... STW_BASELINE_EXE=... python3 bench/e2e/journal_capture_bench.py [SIZE]

STW_BASELINE_EXE names the build without the journal (the last release).
"""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))

import stashwick_e2e  # noqa: E402
from bench_e2e import build_collection, timed  # noqa: E402
from stashwick_e2e import IDC_TEXT_LIST, Program, probe, to_windows_path  # noqa: E402

ROUNDS = 21


def capture_median(exe, path, size):
    stashwick_e2e.EXE = exe
    program = Program(to_windows_path(path))
    try:
        program.wait_ready()
        if probe("time-open", IDC_TEXT_LIST, 1 if size else 0) is None:
            raise RuntimeError("the program did not show its list")
        times = [timed("time-capture", IDC_TEXT_LIST, f"copy {n} onto {size}") for n in range(ROUNDS)]
        return statistics.median(times)
    finally:
        program.stop()


def main():
    baseline = os.environ["STW_BASELINE_EXE"]
    size = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    journaled = stashwick_e2e.EXE
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, f"bench{size}.swk")
        build_collection(path, size)
        # Alternated, so that a change in the machine's load falls on both.
        runs = {"baseline": [], "journal": []}
        for _ in range(2):
            runs["baseline"].append(capture_median(baseline, path, size))
            runs["journal"].append(capture_median(journaled, path, size))
        base = statistics.median(runs["baseline"])
        journal = statistics.median(runs["journal"])
        print(f"{size} items: copy to item painted {base:6.1f} ms without the journal, {journal:6.1f} ms with it "
              f"(medians of {ROUNDS} copies, two runs each: {runs}); ratio x{journal / base:.2f}")


if __name__ == "__main__":
    main()
