"""Drives the real program under Wine on the current X display from outside.

The scenarios run in the environment ./test prepares (DISPLAY, WINEPREFIX);
STW_EXE, STW_PROBE and STW_SWK name the built program, the probe (a second
Win32 process) and the collection-file tool, all three the Windows builds
(.exe) that Wine runs. Unset, each is the x86_64 tree's own build
(build/win64/src/app/stashwick.exe, build/win64/tests/e2e/stw_probe.exe,
build/win64/tools/swk/swk.exe).
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

WIN64_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "win64")


def windows_program(variable, built):
    """The program `variable` names, else the x86_64 tree's `built`."""
    return os.environ.get(variable) or os.path.normpath(os.path.join(WIN64_TREE, built))


EXE = windows_program("STW_EXE", "src/app/stashwick.exe")
PROBE = windows_program("STW_PROBE", "tests/e2e/stw_probe.exe")
SWK = windows_program("STW_SWK", "tools/swk/swk.exe")


def check_windows_programs():
    """Stops with one clear line when a program is missing or is not a
    Windows one (the native swk, say, cannot take Wine's paths)."""
    for variable, path, target in (("STW_EXE", EXE, "stashwick"), ("STW_PROBE", PROBE, "stw_probe"),
                                   ("STW_SWK", SWK, "swk")):
        try:
            with open(path, "rb") as program:
                windows = program.read(2) == b"MZ"
        except OSError:
            raise SystemExit(f"{variable}: no program at {path}; build it with "
                             f"`cmake --build --preset win64 --target {target}`") from None
        if not windows:
            raise SystemExit(f"{variable}: {path} is not a Windows program; name the .exe of the win64 tree")
SHOTS = os.environ.get("STW_SHOTS", os.path.join(tempfile.gettempdir(), "stashwick-e2e"))

# Commands of the program, as its menus send them, and its controls' ids.
ID_FILE_SAVE = 57603
ID_APP_EXIT = 57665
ID_FILE_MRU_FIRST = 57616
ID_PASTE = 32774
ID_PASTE_ALL = 32772
ID_EDIT_OK = 32773
ID_ADD_TEXT_LIST = 32804
IDC_TABS = 32769
IDC_TEXT_LIST = 32770
IDC_FILE_LIST = 32771
IDC_PICTURE_LIST = 1019
IDOK, IDYES, IDNO, IDCANCEL = 1, 6, 7, 2


def wait_for(predicate, timeout=20.0, interval=0.2, what="condition", seen=None):
    """The predicate's first true value; a time-out says `seen()` too, when
    given: what the screen showed instead."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}" + (f"; {seen()}" if seen else ""))


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=60, **kwargs)


def wine(*args, stdin=b""):
    """Runs a Windows program; returns (exit code, standard output bytes).
    Its output goes through a file, not a pipe: a Wine helper that the
    program starts (the desktop process) would keep a pipe open for ever."""
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(["wine", *map(str, args)], input=stdin, stdout=output, stderr=subprocess.DEVNULL,
                                timeout=300)
        output.seek(0)
        return result.returncode, output.read()


def probe(*args):
    """Runs the probe; returns its standard output, or None when it failed."""
    code, output = wine(PROBE, *args)
    return output.decode("utf-8", errors="replace") if code == 0 else None


def to_windows_path(path):
    return wine("winepath.exe", "-w", path)[1].decode("utf-8").strip()


def xclip_copy(text):
    """Copies text as an X11 client would (UTF-8 on the display's clipboard)."""
    # xclip stays behind to serve the selection: it must not hold our output.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode("utf-8"), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=10)


def xclip_copy_file(path, target):
    """Copies the file's bytes as an X11 client offering them as `target`
    (image/png reaches Wine as "PNG")."""
    subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-i", path], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=10)


def x11_copy_formatted(text, html):
    """Copies text with its HTML from an X11 client, which reaches Wine as
    text and "HTML Format"; returns the client, which serves the copy until
    it is stopped."""
    client = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "x11_copy.py"),
                               text, html], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if client.stdout.readline().strip() != "owned":
        stop_process(client)
        raise AssertionError("the X11 client did not take the clipboard")
    return client


def accessible_names(control_id):
    """What a screen reader reads of the control's items, one name each."""
    names = probe("accessible-names", control_id)
    return names.replace("\r", "").splitlines() if names is not None else None


def xdotool(*args):
    return run(["xdotool", *map(str, args)]).stdout.strip()


def screenshot(name):
    os.makedirs(SHOTS, exist_ok=True)
    path = os.path.join(SHOTS, name + ".png")
    run(["import", "-window", "root", path])
    return path


def screen_bytes(rect):
    """The screen's pixels in rect (left, top, right, bottom) as RGB bytes."""
    left, top, right, bottom = rect
    return subprocess.run(
        ["import", "-window", "root", "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "-depth", "8", "rgb:-"],
        capture_output=True, check=True, timeout=60,
    ).stdout


def top_band(rect):
    """The strip of a list control where its first item shows."""
    left, top, right, _ = rect
    return (left, top, right, top + 24)


def screen_pixels(rect):
    """The screen's pixels in rect: rows of (r, g, b)."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    data = screen_bytes(rect)
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def item_rows(list_rect):
    """The rows (top, bottom) of the items a list control shows, in screen
    coordinates, found from the etched lines between its items."""
    left, top, right, bottom = list_rect
    column = [row[0] for row in screen_pixels((right - 24, top + 2, right - 23, bottom - 2))]
    lines = [top + 2 + y for y, pixel in enumerate(column) if max(pixel) < 230]
    rows, start = [], top + 2
    for y in lines:
        if y > start + 4:
            rows.append((start, y))
        start = y + 1
    return rows


def last_tab_point(strip):
    """A point inside the last tab of the strip: left of the rightmost tab
    edge drawn in the strip's middle row (the close button excluded)."""
    left, top, right, bottom = strip
    middle = (top + bottom) // 2
    row = screen_pixels((left, middle, right - 24, middle + 1))[0]
    edges = [x for x, pixel in enumerate(row) if max(pixel) < 170]
    return left + edges[-1] - 12, middle


def double_click(x, y, until):
    """A double click whose button is released once `until()` holds.
    WORKAROUND: under Wine without a window manager, a button released at
    once after a double click that hands the foreground to another window
    sends that window's pending keys astray; a hand resting on the button a
    moment longer is what a user does anyway."""
    xdotool("mousemove", x, y, "click", 1, "mousedown", 1)
    try:
        wait_for(until, what="the double click to take effect")
    finally:
        xdotool("mouseup", 1)


def click(x, y, button=1):
    xdotool("mousemove", x, y, "click", button)


def click_middle(rect):
    left, top, right, bottom = rect
    click((left + right) // 2, (top + bottom) // 2)


def wait_for_change(rect, action, what):
    """Does action() and waits until the screen inside rect shows something
    else: how a scenario sees that the program has drawn its answer."""
    before = screen_bytes(rect)
    action()
    wait_for(lambda: screen_bytes(rect) != before, what=what)


def open_rename_editor(x, y):
    """Opens the tab menu with a right click at (x, y), on a tab, chooses
    Rename, its first entry, and waits until the editor takes the keys."""
    wait_for_change((x, y, x + 90, y + 30), lambda: click(x, y, button=3), what="the Rename menu")
    click(x + 25, y + 10)
    wait_for_edit_focus("the rename editor")


def window_of(title):
    """The X window of the visible top-level window whose title matches."""
    def shown():
        names = [xdotool("getwindowname", w) for w in xdotool("search", "--onlyvisible", "--name", ".").split()]
        picture = screenshot("no-window-" + re.sub(r"\W+", "-", title).strip("-"))
        return f"the screen shows {names} (screenshot: {picture})"

    return wait_for(lambda: xdotool("search", "--onlyvisible", "--name", title).split(), timeout=40, what=title,
                    seen=shown)[0]


def activate(window):
    """Brings a Wine window to the front as a user does, with a click on the
    empty end of its menu bar, and waits until Wine has it in front.
    WORKAROUND: without a window manager Wine takes a change of X focus as a
    change of foreground only when the focus really moves, so a click is the
    sure way; a window still being activated (a program just started) can
    take the front back after the click, so a click that did not stick is
    made again."""
    geometry = dict(
        line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line
    )
    title = xdotool("getwindowname", window)
    for _ in range(3):
        click(int(geometry["X"]) + int(geometry["WIDTH"]) - 8, int(geometry["Y"]) + 8)
        xdotool("windowfocus", "--sync", window)
        try:
            wait_for(lambda: foreground()[0] == title, timeout=5, what=f"{title!r} in front")
            return
        except AssertionError:
            pass
    raise AssertionError(f"{title!r} did not come to the front; {foreground()[0]!r} is "
                         f"(screenshot: {screenshot('not-in-front')})")


def keys(*names):
    xdotool("key", "--delay", 60, *names)


def type_text(text):
    xdotool("type", "--delay", 60, text)


def swk(*args, stdin=b""):
    code, output = wine(SWK, *args, stdin=stdin)
    if code != 0:
        raise AssertionError(f"swk {' '.join(args)} failed")
    return output


def swk_new(path):
    swk("new", to_windows_path(path))


def swk_build(path, collection):
    """Writes `collection` (as `swk dump` prints it) to the file at path."""
    swk("build", "-", to_windows_path(path), stdin=json.dumps(collection).encode("utf-8"))


def swk_dump(path):
    return json.loads(swk("dump", to_windows_path(path)).decode("utf-8"))


def save_with_keys(path):
    """Ctrl+S in the program's window; waits for the collection at path to be
    written anew and returns it as `swk dump` reads it."""
    def stamp():
        return os.stat(path).st_mtime_ns if os.path.exists(path) else None

    before = stamp()
    activate(window_of(" - Stashwick$"))
    keys("ctrl+s")
    wait_for(lambda: stamp() not in (None, before), what="the save")
    return swk_dump(path)


def foreground():
    """(title of the window in front, id of the control with the focus in it),
    as a second process reads them."""
    title, focus = (probe("foreground") or "\n0").replace("\r", "").split("\n")[:2]
    return title, int(focus or 0)


def wait_for_edit_focus(what):
    """Waits until an edit control has the keyboard focus in the window in
    front: keys typed before it has would go to the control before it."""
    def focus_class():
        lines = (probe("foreground") or "").replace("\r", "").split("\n")
        return lines[2] if len(lines) > 2 else ""

    wait_for(lambda: focus_class().lower() == "edit", what=what,
             seen=lambda: f"{foreground()} had the focus (screenshot: {screenshot('no-edit-focus')})")


def pasted_lines(text):
    """WORKAROUND: Wine 8's bridge to the X clipboard hands other processes
    a CF_TEXT holding CR LF as CR CR LF (it adds a CR before every LF); the
    program placed CR LF, as its own clipboard tests check byte for byte."""
    return text.replace("\r\r\n", "\r\n") if text is not None else None


class Program:
    """One run of Stashwick, started with its settings and its recovery
    journals wiped (unless kept from the run before); stop() ends it (and any
    box it left open) whatever state it is in, as a crash would."""

    def __init__(self, *args, recent=(), keep_settings=False):
        """recent: paths the recent-file list holds at start, first first."""
        check_windows_programs()
        if not keep_settings and probe("reset-settings") is None:
            raise AssertionError("could not wipe HKCU\\Software\\Varnholt")
        if not keep_settings and probe("reset-journals") is None:
            raise AssertionError("could not remove the journals")
        for number, path in enumerate(recent, 1):
            code, _ = wine("reg", "add", "HKCU\\Software\\Varnholt\\VH\\Recent File List", "/v", f"File{number}",
                           "/d", path, "/f")
            if code != 0:
                raise AssertionError(f"could not list {path} as recent file {number}")
        self.process = subprocess.Popen(
            ["wine", EXE, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )

    def wait_ready(self):
        return wait_for(lambda: probe("title"), timeout=40, what="the main window")

    def title(self):
        return (probe("title") or "").strip()

    def command(self, command_id):
        probe("command", command_id)

    def press(self, control_id):
        """Clicks one of the window's buttons as a user does, the window
        brought in front first: a click on a window behind makes Wine change
        the front only a little later, and a paste that click starts could
        then type its keys while the front was still changing (under load,
        they reached nothing)."""
        activate(window_of(" - Stashwick$"))
        click_middle(self.control_rect(control_id))

    def control_rect(self, control_id):
        """The control's window in screen coordinates: (left, top, right, bottom)."""
        text = wait_for(lambda: probe("control-rect", control_id), what=f"control {control_id}")
        return tuple(int(v) for v in text.split())

    def message_box(self, timeout=10):
        return wait_for(lambda: probe("message-box"), timeout=timeout, what="a message box").strip()

    def has_message_box(self):
        return probe("message-box") is not None

    def answer(self, button):
        probe("answer-box", button)

    def exited(self, timeout=20):
        try:
            self.process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def stop(self):
        stop_process(self.process)


def stop_process(process):
    if process.poll() is None:
        process.kill()
        process.wait(timeout=20)


class Notepad:
    """Wine's notepad, the application the scenarios paste into, placed
    beside the program's window."""

    def __init__(self):
        self.process = subprocess.Popen(["wine", "notepad"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = window_of("Notepad$")
        xdotool("windowmove", "--sync", self.window, 600, 120)
        xdotool("windowsize", "--sync", self.window, 700, 400)

    def text(self):
        return probe("notepad-text")

    def wait_for_text(self, expected, what="the paste in notepad"):
        """Waits until notepad's lines, as pasted, are `expected`; a time-out
        says what notepad held and which window was in front."""
        held = [None]

        def holds():
            held[0] = self.text()
            return pasted_lines(held[0]) == expected

        wait_for(holds, what=what, seen=lambda: f"notepad held {held[0]!r}, {foreground()} was in front "
                 f"(screenshot: {screenshot('not-pasted')})")

    def focus(self):
        activate(self.window)

    def clear(self):
        """Empties notepad and leaves it in front long enough for the
        program's timer (every 100 ms) to take it as the paste target."""
        self.focus()
        keys("ctrl+a", "Delete")
        wait_for(lambda: self.text() == "", what="notepad to be empty")
        time.sleep(0.5)

    def stop(self):
        stop_process(self.process)


class CollectionScenario(unittest.TestCase):
    """A scenario on a new, empty collection at self.path: FILE_NAME in a
    folder of its own, self.folder."""

    FILE_NAME = "scenario.swk"

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.path = os.path.join(self.folder, self.FILE_NAME)
        swk_new(self.path)

    def start(self, **options):
        """The program started on the collection, its window shown; it is
        stopped when the test ends."""
        program = Program(to_windows_path(self.path), **options)
        self.addCleanup(program.stop)
        program.wait_ready()
        return program

    def save(self):
        return save_with_keys(self.path)
