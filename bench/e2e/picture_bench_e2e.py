"""Pictures and formatted texts in the whole program under Wine:

- a 3840 x 2160 32-bit screenshot copied (a CF_DIB from a second process)
  with a picture list on show: the milliseconds until its row shows and
  until its thumbnail is painted, and the longest the window took
  meanwhile to answer a message sent to it every 10 ms (a key press waits
  at least as long), with the same for Wine's desktop window (another
  process, idle) for what Wine itself adds;
- 200 such screenshots in a collection: the seconds to open it over a
  collection without them, the memory the process holds over that one
  against the screenshots' PNG bytes (after the open, and once every
  thumbnail scrolled past is made), and the milliseconds of a scroll step
  of the picture list once its thumbnails are made (the control paints
  itself anew before it answers);
- a text copied with 1 MB of "HTML Format", against the same text copied
  plain: the milliseconds until the new item is painted.

The probe times in its own process, watching the screen's pixels. A long
run (the 200 screenshots are made and encoded first), so not part of ctest.

    cmake --preset win64 && cmake --build --preset win64 --target stashwick stw_probe swk
    source scripts/dev-env.sh
    python3 bench/e2e/picture_bench_e2e.py [PICTURES]

STW_EXE, STW_PROBE and STW_SWK name other builds, as for bench_e2e.py.
"""

import base64
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))

from bench_e2e import open_median, resident_bytes, timed  # noqa: E402
from stashwick_e2e import (  # noqa: E402
    IDC_PICTURE_LIST,
    IDC_TABS,
    IDC_TEXT_LIST,
    check_windows_programs,
    click,
    last_tab_point,
    probe,
    swk_build,
    to_windows_path,
)

WIDTH, HEIGHT = 3840, 2160
PICTURES = int(sys.argv[1]) if len(sys.argv) > 1 else 200
COPIES = 5
TEXT_COPIES = 7
HTML_BYTES = 1 << 20
# WM_VSCROLL codes; each step scrolls the list by 50 pixels.
SB_PAGEUP, SB_PAGEDOWN = 2, 3
SCROLL_STEPS = 40


def collection(path, pictures):
    """A collection with one text, no files and a picture list holding
    `pictures` (PNG bytes each)."""
    swk_build(path, {"lists": [
        {"name": "Texts Clipboard", "kind": "text", "items": ["top"]},
        {"name": "Files Clipboard", "kind": "files", "items": []},
        {"name": "Pictures Clipboard", "kind": "pictures",
         "items": [base64.b64encode(png).decode("ascii") for png in pictures]},
    ]})


def show_pictures(program):
    click(*last_tab_point(program.control_rect(IDC_TABS)))
    program.control_rect(IDC_PICTURE_LIST)
    time.sleep(1)


def scroll(code, steps, pause_ms):
    out = probe("time-scroll", IDC_PICTURE_LIST, code, steps, pause_ms)
    if out is None:
        raise RuntimeError("the probe could not scroll the picture list")
    return [float(line) for line in out.split()]


def copies(path):
    """Screenshots copied onto the open picture list: medians and worst of
    (row shown, thumbnail painted, longest answer of the window, of Wine's
    desktop) in milliseconds."""
    program, _, _ = open_median(path, 1)
    try:
        show_pictures(program)
        rounds = []
        for n in range(COPIES):
            time.sleep(1)
            out = probe("time-capture-picture", IDC_PICTURE_LIST, WIDTH, HEIGHT, n)
            if out is None:
                raise RuntimeError("the copied screenshot was not painted")
            rounds.append([float(value) for value in out.split()])
        return [statistics.median(column) for column in zip(*rounds)], [max(column) for column in zip(*rounds)]
    finally:
        program.stop()


def formatted_copies(path):
    """Plain and formatted copies, alternated: median milliseconds of each."""
    program, _, _ = open_median(path, 1)
    try:
        plain, formatted = [], []
        for n in range(TEXT_COPIES):
            plain.append(timed("time-capture-formatted", IDC_TEXT_LIST, f"plain copy {n}", 0))
            formatted.append(timed("time-capture-formatted", IDC_TEXT_LIST, f"formatted copy {n}", HTML_BYTES))
        return statistics.median(plain), statistics.median(formatted)
    finally:
        program.stop()


def main():
    check_windows_programs()
    with tempfile.TemporaryDirectory() as folder:
        without = os.path.join(folder, "without.swk")
        collection(without, [])
        (shown, painted, answer, desktop), (_, worst_painted, worst_answer, worst_desktop) = copies(without)
        print(f"screenshot {WIDTH} x {HEIGHT} copied: row shown {shown:6.1f} ms, thumbnail painted {painted:6.1f} ms "
              f"(worst {worst_painted:6.1f}), window answered within {answer:5.1f} ms (worst {worst_answer:5.1f}), "
              f"Wine's desktop window within {desktop:5.1f} ms (worst {worst_desktop:5.1f}); medians of {COPIES}",
              flush=True)

        plain, formatted = formatted_copies(without)
        print(f"text copy to item painted: plain {plain:6.1f} ms, with {HTML_BYTES >> 20} MB of HTML Format "
              f"{formatted:6.1f} ms (x{formatted / plain:.2f}); medians of {TEXT_COPIES}", flush=True)

        shots = os.path.join(folder, "shots")
        os.makedirs(shots)
        png_bytes = int(probe("write-pngs", to_windows_path(shots), PICTURES, WIDTH, HEIGHT))
        pictures = []
        for n in range(PICTURES):
            with open(os.path.join(shots, f"shot-{n}.png"), "rb") as png:
                pictures.append(png.read())
        full = os.path.join(folder, "pictures.swk")
        collection(full, pictures)
        print(f"{PICTURES} screenshots: {png_bytes / 2**20:6.1f} MiB of PNG, file {os.path.getsize(full) / 2**20:6.1f} "
              f"MiB", flush=True)

        program, base_open, base_memory = open_median(without, 1)
        program.stop()
        program, opened, memory = open_median(full, 1)
        try:
            show_pictures(program)
            scroll(SB_PAGEDOWN, SCROLL_STEPS, 300)  # every thumbnail on the way made
            steps = scroll(SB_PAGEUP, SCROLL_STEPS, 50) + scroll(SB_PAGEDOWN, SCROLL_STEPS, 50)
            cached = resident_bytes(program.process.pid)
        finally:
            program.stop()
        print(f"{PICTURES} screenshots: open to list painted +{opened - base_open:5.2f} s over none "
              f"({opened:5.2f} s against {base_open:5.2f} s, medians of 3)", flush=True)
        print(f"{PICTURES} screenshots: memory +{(memory - base_memory) / 2**20:6.1f} MiB over none once opened, "
              f"+{(cached - base_memory) / 2**20:6.1f} MiB with the thumbnails scrolled past, against "
              f"{png_bytes / 2**20:6.1f} MiB of PNG (PNG + {(memory - base_memory - png_bytes) / 2**20:5.1f} MiB, "
              f"+ {(cached - base_memory - png_bytes) / 2**20:5.1f} MiB)", flush=True)
        steps.sort()
        print(f"scroll step of cached thumbnails: median {statistics.median(steps):5.2f} ms, "
              f"90th {steps[len(steps) * 9 // 10]:5.2f} ms, worst {steps[-1]:5.2f} ms ({len(steps)} steps)", flush=True)


if __name__ == "__main__":
    main()
