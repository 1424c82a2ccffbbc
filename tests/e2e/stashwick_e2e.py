"""Drives the real program under Wine on the current X display from outside.

The scenarios run in the environment ./test prepares (DISPLAY, WINEPREFIX);
STW_EXE, STW_PROBE and STW_SWK name the built program, the probe (a second
Win32 process) and the collection-file tool.
"""

import json
import os
import subprocess
import tempfile
import time

EXE = os.environ.get("STW_EXE", "")
PROBE = os.environ.get("STW_PROBE", "")
SWK = os.environ.get("STW_SWK", "")
SHOTS = os.environ.get("STW_SHOTS", os.path.join(tempfile.gettempdir(), "stashwick-e2e"))

# Commands of the program, as its menus send them.
ID_FILE_SAVE = 57603
ID_APP_EXIT = 57665
ID_PASTE = 32774
ID_PASTE_ALL = 32772
ID_ADD_TEXT_LIST = 32804
IDYES, IDNO, IDCANCEL = 6, 7, 2


def wait_for(predicate, timeout=20.0, interval=0.2, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}")


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=60, **kwargs)


def probe(*args):
    """Runs the probe; returns its standard output, or None when it failed."""
    result = subprocess.run(["wine", PROBE, *map(str, args)], capture_output=True, timeout=60)
    if result.returncode != 0:
        return None
    return result.stdout.decode("cp1252", errors="replace")


def to_windows_path(path):
    result = run(["winepath", "-w", path])
    return result.stdout.strip()


def xclip_copy(text):
    """Copies text as an X11 client would (UTF-8 on the display's clipboard)."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode("utf-8"), check=True, timeout=10)


def xdotool(*args):
    return run(["xdotool", *map(str, args)]).stdout.strip()


def screenshot(name):
    os.makedirs(SHOTS, exist_ok=True)
    path = os.path.join(SHOTS, name + ".png")
    run(["import", "-window", "root", path])
    return path


def swk_dump(path):
    result = subprocess.run(["wine", SWK, "dump", to_windows_path(path)], capture_output=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"swk dump failed: {result.stderr.decode(errors='replace')}")
    return json.loads(result.stdout.decode("utf-8"))


class Program:
    """One run of Stashwick; stopped (and any box it left dismissed) at the end."""

    def __init__(self, *args):
        self.process = subprocess.Popen(
            ["wine", EXE, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )

    def wait_ready(self):
        return wait_for(lambda: probe("title"), timeout=40, what="the main window")

    def title(self):
        return (probe("title") or "").strip()

    def command(self, command_id):
        probe("command", command_id)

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
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=20)
