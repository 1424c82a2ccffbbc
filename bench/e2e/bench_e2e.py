"""How soon the whole program under Wine shows a change, for lists of 10,
1,000 and 100,000 items of about 1 KB: from a clipboard change (a second
process sets the clipboard) to the new item painted on screen, from a click
on a tab to that list painted, and from the process's start to the opened
list painted (median of three starts), less the same for an empty
collection; how much more memory the process holds than the bytes of its
texts; and, in the find box, from a key press to the found items painted:
the first letter, each further letter and a deleted letter, with the memory
the process gains while finding. The probe takes the change
times in its own process, watching the screen's pixels; a long run, so not
part of ctest.

    cmake --preset win64 && cmake --build --preset win64 --target stashwick stw_probe swk
    source scripts/dev-env.sh
    python3 bench/e2e/bench_e2e.py [SIZE...]

It runs the x86_64 tree's stashwick.exe, stw_probe.exe and swk.exe under
Wine; STW_EXE, STW_PROBE and STW_SWK name other builds of them (Windows
.exe files all three: the native swk cannot take Wine's paths).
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
    activate,
    check_windows_programs,
    last_tab_point,
    probe,
    swk,
    to_windows_path,
    window_of,
)

SIZES = [int(size) for size in sys.argv[1:]] or [10, 1_000, 100_000]
ID_FIND = 32822
# Typed letter by letter: the top item, "item-0-of-...", holds every prefix,
# so each key changes its mark on screen.
TYPED = "item-0-of"
ROUNDS = 5
OPENS = 3
ITEM_BYTES = 1000


def item_text(i, size):
    head = f"item-{i}-of-{size}: "
    words = "the quick brown fox jumps over the lazy dog "
    return (head + words * (ITEM_BYTES // len(words) + 1))[:ITEM_BYTES]


def build_collection(path, size):
    collection = {
        "lists": [
            {"name": "Texts Clipboard", "kind": "text", "items": [item_text(i, size) for i in range(size)]},
            {"name": "Files Clipboard", "kind": "files", "items": []},
        ]
    }
    swk("build", "-", to_windows_path(path), stdin=json.dumps(collection).encode())
    return size * ITEM_BYTES


def resident_bytes(pid):
    """The process's resident memory, as Linux counts it."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    raise RuntimeError("no VmRSS")


def open_program(path, items):
    """Starts the program on path; returns it, the seconds from its process's
    start until its list was painted (text in its top row, or the list
    control there when empty), as the probe measures it polling the screen
    every millisecond, and its resident memory then."""
    program = Program(to_windows_path(path))
    out = probe("time-open", IDC_TEXT_LIST, 1 if items else 0)
    if out is None:
        raise RuntimeError("the program did not show its list")
    program.wait_ready()
    time.sleep(1)
    return program, float(out) / 1000, resident_bytes(program.process.pid)


def timed(*args):
    # The probe compares the screen with how it found it: let the last
    # change finish painting first.
    time.sleep(0.5)
    out = probe(*args)
    if out is None:
        raise RuntimeError(f"probe {' '.join(map(str, args))} failed")
    return float(out)


def open_median(path, items):
    """Opens the collection OPENS times; returns the last run of the program,
    the median time to the painted list and the last memory figure."""
    times = []
    for _ in range(OPENS - 1):
        program, opened, _ = open_program(path, items)
        program.stop()
        times.append(opened)
    program, opened, memory = open_program(path, items)
    times.append(opened)
    return program, statistics.median(times), memory


def measure(path, size):
    program, opened, memory = open_median(path, size)
    try:
        capture = [timed("time-capture", IDC_TEXT_LIST, f"copy {n} onto {size}") for n in range(ROUNDS)]
        strip = program.control_rect(IDC_TABS)
        files_x, y = last_tab_point(strip)
        files_at = (files_x - strip[0], y - strip[1])
        texts_at = (12, y - strip[1])
        switch = []
        for _ in range(ROUNDS):
            timed("time-tab", IDC_FILE_LIST, *files_at)
            switch.append(timed("time-tab", IDC_TEXT_LIST, *texts_at))
        return statistics.median(capture), statistics.median(switch), opened, memory, find(path, program)
    finally:
        program.stop()


def find(path, program):
    """Key press in the find box to the list painted: the first letter, the
    median of the further ones, a Backspace; and the resident memory gained."""
    activate(window_of(os.path.basename(path) + " - Stashwick"))
    program.command(ID_FIND)
    before = resident_bytes(program.process.pid)
    letters = [timed("time-type", IDC_TEXT_LIST, letter) for letter in TYPED]
    deleted = timed("time-type", IDC_TEXT_LIST, "\b")
    gained = resident_bytes(program.process.pid) - before
    return letters[0], statistics.median(letters[1:]), deleted, gained


def main():
    check_windows_programs()
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        empty = os.path.join(folder, "empty.swk")
        build_collection(empty, 0)
        program, empty_open, empty_memory = open_median(empty, 0)
        program.stop()
        print(f"  empty collection: start to list painted {empty_open:5.2f} s, "
              f"resident {empty_memory / 2**20:7.1f} MiB", flush=True)
        for size in SIZES:
            path = os.path.join(folder, f"bench{size}.swk")
            text_bytes = build_collection(path, size)
            capture, switch, opened, memory, found = results[size] = measure(path, size)
            print(f"{size:>7} items: capture to screen {capture:7.1f} ms, "
                  f"tab switch to screen {switch:7.1f} ms (median of {ROUNDS}), "
                  f"open to list painted +{opened - empty_open:5.2f} s over empty, "
                  f"memory growth {(memory - empty_memory) / 2**20:7.1f} MiB for {text_bytes / 2**20:6.1f} MiB "
                  f"of text (x{(memory - empty_memory) / text_bytes:.2f})", flush=True)
            first, further, deleted, gained = found
            print(f"{size:>7} items: find box key to screen: first letter {first:7.1f} ms, further letters "
                  f"{further:7.1f} ms (median of {len(TYPED) - 1}), deleted letter {deleted:7.1f} ms; "
                  f"memory gained while finding {gained / 2**20:6.1f} MiB "
                  f"(x{(memory + gained - empty_memory) / text_bytes:.2f} of the texts in all)", flush=True)
    base_capture, base_switch = results[SIZES[0]][:2]
    base_deleted = results[SIZES[0]][4][2]
    for size in SIZES[1:]:
        print(f"{size:>7} / {SIZES[0]} items: capture x{results[size][0] / base_capture:.2f}, "
              f"tab switch x{results[size][1] / base_switch:.2f}, "
              f"deleted letter x{results[size][4][2] / base_deleted:.2f}")


if __name__ == "__main__":
    main()
