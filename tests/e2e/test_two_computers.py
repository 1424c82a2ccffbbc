"""One shared collection on two computers: two Wine prefixes, each with its
own machine id, its own Xvfb display (so that Wine's X11 clipboard bridges
do not join them) and its own copy of the shared folder, kept in sync by two
real Syncthing instances on 127.0.0.1.

Computer A shares its collection through File > "Share In Folder...",
Syncthing carries the folder to B, and B opens it by its folder on the
command line. Then 300 copies on each side, interleaved, with deletes,
edits, list renames and moves on both sides, some while the link is paused:
after resuming, both show the same lists, every copy once, the deleted items
gone, the later edit in place. Then A is killed (kill -9) in the middle of a
burst of copies: after its restart and a sync, nothing it had shown is
missing on either side. Each side's lists are read with `swk dump` of a
Save As (a plain file), after which the side opens the shared folder again,
handed to the running copy by a second start.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import stashwick_e2e as e2e
from stashwick_e2e import (
    EXE,
    IDC_TEXT_LIST,
    Program,
    keys,
    screen_bytes,
    screenshot,
    swk_dump,
    to_windows_path,
    top_band,
    type_text,
    wait_for,
    wait_for_edit_focus,
    window_of,
    xclip_copy,
    xdotool,
)
from syncthing_pair import SyncthingPair

ID_FILE_SAVE_AS = 57604
ID_FILE_SHARE = 32829
ID_FOCUS_TOP_ITEM = 32821
ID_DELETE_ITEM = 32775
ID_EDIT_ITEM = 153
ID_EDIT_OK = 32773
ID_MOVE_DOWN = 152
COPIES = int(os.environ.get("STW_TWO_COMPUTERS_COPIES", "300"))
# When each side changes what, among its copies.
DELETE_AT, PAUSE_AT, EDIT_AT, RESUME_AT = COPIES // 3, COPIES // 2, 2 * COPIES // 3, 11 * COPIES // 15
NAME = "Both desks"


def free_display():
    number = 120
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


class Computer:
    """One computer: a display, a Wine prefix (so its own machine id) and
    its copy of the shared folder. `with computer:` points the e2e helpers
    (wine, probe, xdotool, xclip) at it."""

    def __init__(self, name, root):
        self.name = name
        self.folder = os.path.join(root, "share-" + name)
        os.makedirs(self.folder)
        self.display = free_display()
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = {"DISPLAY": self.display, "WINEPREFIX": os.path.join(root, "prefix-" + name),
                    "WINEARCH": "win64", "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=",
                    "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        self.saved = {}
        self.program = None
        # Its journal's file name, known once it wrote one.
        self.journal = None
        with self:
            wait_for(lambda: subprocess.run(["xdpyinfo"], capture_output=True).returncode == 0, what="Xvfb")
            e2e.run(["wineboot", "-i"])
            subprocess.run(["wineserver", "-w"], timeout=120)
            subprocess.Popen(["wineserver", "-p"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).wait(timeout=30)
            e2e.wine("cmd", "/c", "exit")

    def __enter__(self):
        self.saved = {key: os.environ.get(key) for key in self.env}
        os.environ.update(self.env)
        return self

    def __exit__(self, *_):
        for key, value in self.saved.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value

    def close(self):
        with self:
            if self.program:
                self.program.stop()
            subprocess.run(["wineserver", "-k"], capture_output=True, timeout=60)
        self.xvfb.kill()
        self.xvfb.wait(timeout=20)

    def windows_folder(self):
        with self:
            return to_windows_path(self.folder)

    def journal_size(self):
        """The size of this computer's journal in its copy of the folder."""
        path = os.path.join(self.folder, self.journal) if self.journal else None
        return os.path.getsize(path) if path and os.path.exists(path) else 0

    # What the user does, each through the program's own window.
    def start(self, *args, keep_settings=False):
        with self:
            self.program = Program(*args, keep_settings=keep_settings)
            self.program.wait_ready()

    def title(self):
        with self:
            return self.program.title()

    def copy(self, text):
        """A copy on this computer's display, waited for until the program
        wrote it to its journal."""
        with self:
            before = self.journal_size()
            xclip_copy(text)
            wait_for(lambda: self.journal_size() > before, timeout=20, what=f"{text!r} in {self.name}'s journal")

    def command(self, command_id):
        with self:
            before = self.journal_size()
            self.program.command(command_id)
            return before

    def changed_since(self, before, what):
        wait_for(lambda: self.journal_size() > before, timeout=20, what=what)

    def delete_top(self):
        before = self.command(ID_FOCUS_TOP_ITEM)
        self.command(ID_DELETE_ITEM)
        self.changed_since(before, f"the delete on {self.name}")

    def move_top_down(self):
        before = self.command(ID_FOCUS_TOP_ITEM)
        self.command(ID_MOVE_DOWN)
        self.changed_since(before, f"the move on {self.name}")

    def edit_top(self, text, below=0):
        """Edits the top item, or the one `below` rows under it (reached with Down)."""
        with self:
            before = self.journal_size()
            e2e.activate(window_of(" - Stashwick$"))
            self.program.command(ID_FOCUS_TOP_ITEM)
            if below:
                keys(*["Down"] * below)
            self.program.command(ID_EDIT_ITEM)
            wait_for_edit_focus("the item editor")
            keys("ctrl+a")
            type_text(text)
            self.program.command(ID_EDIT_OK)
            wait_for(lambda: self.journal_size() > before, timeout=20, what=f"the edit on {self.name}")

    def rename_current_list(self, name):
        with self:
            before = self.journal_size()
            e2e.activate(window_of(" - Stashwick$"))
            keys("F2")
            wait_for_edit_focus("the rename editor")
            keys("ctrl+a")
            type_text(name)
            keys("Return")
            wait_for(lambda: self.journal_size() > before, timeout=20, what=f"the rename on {self.name}")

    def share(self):
        """File > Share In Folder..., the folder typed into the dialog."""
        with self:
            folder = to_windows_path(self.folder)
            sender = subprocess.Popen(["wine", e2e.PROBE, "command", str(ID_FILE_SHARE)],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            dialog = window_of("^Choose the folder")
            xdotool("windowfocus", "--sync", dialog)
            time.sleep(0.5)
            type_text(folder)
            keys("Return")
            wait_for(lambda: self.program.title() == f"{NAME} - Stashwick", what="the shared collection's title",
                     seen=lambda: f"the title is {self.program.title()!r}")
            sender.wait(timeout=30)

    def save_as(self, path):
        """File > Save As..., the path typed into the dialog."""
        with self:
            sender = subprocess.Popen(["wine", e2e.PROBE, "command", str(ID_FILE_SAVE_AS)],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            dialog = window_of("^Save As$")
            xdotool("windowfocus", "--sync", dialog)
            time.sleep(0.5)
            keys("ctrl+a")
            type_text(to_windows_path(path))
            keys("Return")
            wait_for(lambda: os.path.exists(path) and self.program.title().startswith(os.path.basename(path)),
                     what="the Save As")
            sender.wait(timeout=30)

    def save_as_and_read(self, path):
        """Save As to a plain file, read with swk; then the shared folder is
        opened again, handed to the running copy by a second start."""
        self.save_as(path)
        with self:
            lists = swk_dump(path)["lists"]
            e2e.wine(EXE, to_windows_path(self.folder))
            wait_for(lambda: self.program.title() == f"{NAME} - Stashwick", what="the shared collection again")
            return lists


def texts(lists):
    return [(entry["name"], entry["items"]) for entry in lists]


class TwoComputersTest(unittest.TestCase):
    def setUp(self):
        e2e.check_windows_programs()
        self.root = tempfile.mkdtemp(prefix="stw-two-computers-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.a = Computer("a", self.root)
        self.addCleanup(self.a.close)
        self.b = Computer("b", self.root)
        self.addCleanup(self.b.close)
        self.sync = SyncthingPair(self.a.folder, self.b.folder).__enter__()
        self.addCleanup(self.sync.stop)
        self.sync.wait_connected()

    def test_two_computers_converge(self):
        a, b = self.a, self.b
        # A names its collection with a Save As and shares it.
        a.start()
        with a:
            xclip_copy("warm-up on a")  # an X11 program's first copy may reach a new viewer twice
        self.share_from_a(os.path.join(self.root, NAME + ".swk"))

        # B opens it by its folder once Syncthing brought it.
        wait_for(lambda: {NAME + ".stwshare", a.journal} <= set(os.listdir(b.folder)), timeout=60,
                 what="the shared folder on b")
        b.start(b.windows_folder())
        wait_for(lambda: b.title() == f"{NAME} - Stashwick", what="b's title", seen=lambda: b.title())
        with b:
            xclip_copy("warm-up on b")
        wait_for(self.find_b_journal, timeout=20, what="b's own journal")

        # Each change acts on the item its side just copied, on top of its
        # list there: the other side's copies are through first (with the
        # link up), or cannot come (with it down).
        started = time.monotonic()
        for n in range(COPIES):
            a.copy(f"a copy {n:03d}")
            b.copy(f"b copy {n:03d}")
            if n == DELETE_AT:
                self.wait_quiet()
                a.copy("deleted on a")
                a.delete_top()
                self.wait_quiet()
                b.copy("moved down on b")
                b.move_top_down()
                b.rename_current_list("Both lists")
            if n == PAUSE_AT:
                self.sync.pause()
            if n == EDIT_AT:
                a.copy("to be edited on a")
                a.edit_top("edited on a")
                b.copy("deleted on b")
                b.delete_top()
            if n == RESUME_AT:
                self.sync.resume()
        print(f"\n{2 * COPIES} copies and the changes between them took {time.monotonic() - started:.1f} s")

        # One item, the newest on both sides once each side's journal is
        # through, edited on both while the link is down: the later edit on
        # the logical clock wins. B's is the later: B's copies since the
        # pause moved its clock past A's, which made the one edit.
        self.wait_quiet()
        a.copy("edited twice")
        self.wait_quiet()
        self.sync.pause()
        a.edit_top("the earlier edit")
        b_copies = [f"while apart on b {n}" for n in range(5)]
        for text in b_copies:
            b.copy(text)
        b.edit_top("the later edit", below=len(b_copies))
        self.sync.resume()

        lists_a, lists_b = self.read_both_when_equal()
        items = lists_a[0]["items"]
        self.assertEqual(lists_a[0]["name"], "Both lists")
        expected = {f"a copy {n:03d}" for n in range(COPIES)} | {f"b copy {n:03d}" for n in range(COPIES)}
        copies = [item for item in items if item.startswith(("a copy", "b copy"))]
        self.assertEqual(len(copies), len(set(copies)), "a copy shows twice")
        self.assertEqual(set(copies), expected)
        for gone in ("deleted on a", "deleted on b", "to be edited on a"):
            self.assertNotIn(gone, items)
        self.assertIn("moved down on b", items)
        self.assertIn("edited on a", items)
        self.assertIn("the later edit", items)
        for text in b_copies:
            self.assertIn(text, items)
        self.assertNotIn("the earlier edit", items)
        self.assertNotIn("edited twice", items)

        # A dies in the middle of a burst: nothing it had shown is lost.
        shown = []
        for n in range(25):
            a.copy(f"burst {n:02d}")
            shown.append(f"burst {n:02d}")
        with a:
            xclip_copy("burst 25")
            a.program.process.kill()
            a.program.process.wait(timeout=20)
        a.start(a.windows_folder(), keep_settings=True)
        wait_for(lambda: a.title() == f"{NAME} - Stashwick", what="a's title after the restart", seen=a.title)
        lists_a, lists_b = self.read_both_when_equal(tag="after-kill")
        for text in shown:
            self.assertIn(text, lists_a[0]["items"])
            self.assertIn(text, lists_b[0]["items"])
        self.measure_arrival()

    def share_from_a(self, path):
        self.a.save_as(path)
        self.a.share()
        self.a.journal = next(name for name in os.listdir(self.a.folder) if name.startswith("journal-"))

    def find_b_journal(self):
        names = [name for name in os.listdir(self.b.folder) if name.startswith("journal-") and
                 name != self.a.journal and "conflict" not in name]
        self.b.journal = names[0] if names else None
        return self.b.journal

    def synced(self, side):
        """Whether the other copy of the folder holds all of side's journal."""
        other = self.b if side is self.a else self.a
        try:
            return os.path.getsize(os.path.join(other.folder, side.journal)) == side.journal_size()
        except OSError:
            return False

    def wait_quiet(self):
        """Until each side's journal is whole in the other's folder, and
        merged there."""
        wait_for(lambda: self.synced(self.a) and self.synced(self.b), timeout=120, what="both journals across")
        time.sleep(2)

    def read_both_when_equal(self, tag="end", timeout=180):
        """Both sides' lists once they agree (each read through a Save As)."""
        deadline = time.monotonic() + timeout
        attempt = 0
        while True:
            attempt += 1
            lists_a = self.a.save_as_and_read(os.path.join(self.root, f"{tag}-a-{attempt}.swk"))
            lists_b = self.b.save_as_and_read(os.path.join(self.root, f"{tag}-b-{attempt}.swk"))
            if texts(lists_a) == texts(lists_b):
                return lists_a, lists_b
            if time.monotonic() > deadline:
                self.assertEqual(texts(lists_a), texts(lists_b))
            time.sleep(3)

    def measure_arrival(self):
        """A copy on A, then the time from its journal's arrival in B's
        folder to B's list drawing it."""
        a, b = self.a, self.b
        with b:
            band = top_band(b.program.control_rect(IDC_TEXT_LIST))
        journal_on_b = os.path.join(b.folder, a.journal)

        def size_on_b():
            try:
                return os.path.getsize(journal_on_b)
            except OSError:  # between the sync service's steps
                return 0

        figures = []
        for n in range(5):
            with b:
                before_screen = screen_bytes(band)
            wait_for(lambda: self.synced(a), timeout=60, what="a's journal whole on b",
                     seen=lambda: f"b's folder holds {sorted(os.listdir(b.folder))}")
            before_size = size_on_b()
            a.copy(f"timed {n}")
            wait_for(lambda: size_on_b() > before_size, timeout=60, interval=0.01, what="a's journal on b",
                     seen=lambda: f"b's folder holds {sorted(os.listdir(b.folder))}")
            arrived = time.monotonic()
            with b:
                wait_for(lambda: screen_bytes(band) != before_screen, timeout=30, interval=0.02, what="b drawing it")
            figures.append(time.monotonic() - arrived)
        print("a change on A shown on B after its journal arrived: " +
              ", ".join(f"{f:.2f} s" for f in figures) + f" (most {max(figures):.2f} s)")
        with b:
            print("b's screen, with the balloon about A's changes:", screenshot("two-computers-b"))


if __name__ == "__main__":
    unittest.main()
