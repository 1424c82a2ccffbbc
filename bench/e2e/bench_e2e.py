"""How soon the whole program under Wine shows a change, for lists of 10,
1,000 and 100,000 items: from a clipboard change (a second process sets
the clipboard) to the new item painted on screen, and from a click on a tab
to that list painted. The probe takes the times in its own process,
watching the screen's pixels; a long run, so not part of ctest.

    source scripts/dev-env.sh
    STW_EXE=... STW_PROBE=... STW_SWK=... python3 bench/e2e/bench_e2e.py
"""

import json
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))

from stashwick_e2e import (  # noqa: E402
    IDC_FILE_LIST,
    IDC_TABS,
    IDC_TEXT_LIST,
    Program,
    last_tab_point,
    probe,
    swk,
    to_windows_path,
)

SIZES = [10, 1_000, 100_000]
ROUNDS = 5


def build_collection(path, size):
    collection = {
        "lists": [
            {"name": "Texts Clipboard", "kind": "text", "items": [f"item {i} of {size}" for i in range(size)]},
            {"name": "Files Clipboard", "kind": "files", "items": []},
        ]
    }
    swk("build", "-", to_windows_path(path), stdin=json.dumps(collection).encode())


def timed(*args):
    # The probe compares the screen with how it found it: let the last
    # change finish painting first.
    time.sleep(0.5)
    out = probe(*args)
    if out is None:
        raise RuntimeError(f"probe {' '.join(map(str, args))} failed")
    return float(out)


def measure(path, size):
    program = Program(to_windows_path(path))
    try:
        program.wait_ready()
        program.control_rect(IDC_TEXT_LIST)  # list 0 shown
        capture = [timed("time-capture", IDC_TEXT_LIST, f"copy {n} onto {size}") for n in range(ROUNDS)]
        strip = program.control_rect(IDC_TABS)
        files_x, y = last_tab_point(strip)
        files_at = (files_x - strip[0], y - strip[1])
        texts_at = (12, y - strip[1])
        switch = []
        for _ in range(ROUNDS):
            timed("time-tab", IDC_FILE_LIST, *files_at)
            switch.append(timed("time-tab", IDC_TEXT_LIST, *texts_at))
        return statistics.median(capture), statistics.median(switch)
    finally:
        program.stop()


def main():
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        for size in SIZES:
            path = os.path.join(folder, f"bench{size}.swk")
            build_collection(path, size)
            results[size] = measure(path, size)
            print(f"{size:>7} items: capture to screen {results[size][0]:7.1f} ms, "
                  f"tab switch to screen {results[size][1]:7.1f} ms (median of {ROUNDS})", flush=True)
    base_capture, base_switch = results[SIZES[0]]
    for size in SIZES[1:]:
        print(f"{size:>7} / {SIZES[0]} items: capture x{results[size][0] / base_capture:.2f}, "
              f"tab switch x{results[size][1] / base_switch:.2f}")


if __name__ == "__main__":
    main()
