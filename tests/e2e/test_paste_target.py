"""Pasting into notepad from the real program: a dialog of the program's own
that came and went is never the paste target, and a paste made while every
collect is stopped does not swallow the next copy once collecting is back."""

import time
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_PASTE_ALL,
    IDC_TEXT_LIST,
    Notepad,
    activate,
    keys,
    probe,
    top_band,
    wait_for,
    wait_for_change,
    window_of,
    xdotool,
)

ID_STOP_ALL_COLLECTS = 32799
TITLE = "target.swk - Stashwick"


class PasteTargetTest(CollectionScenario):
    FILE_NAME = "target.swk"

    def setUp(self):
        super().setUp()
        self.notepad = Notepad()
        self.addCleanup(self.notepad.stop)
        self.program = self.start()
        self.band = top_band(self.program.control_rect(IDC_TEXT_LIST))

    def copy_elsewhere(self, text):
        """A copy in a second process, waited for on the list's first row."""
        wait_for_change(self.band, lambda: self.assertIsNotNone(probe("copy-text", text)),
                        what=f"{text!r} on top of the list")

    def paste_all(self):
        self.program.press(ID_PASTE_ALL)

    def test_a_dialog_of_ours_never_becomes_the_target(self):
        self.copy_elsewhere("for notepad")
        self.notepad.clear()
        # The Open dialog: an owned top-level window of the program, in front
        # for a while, then gone.
        activate(window_of(TITLE))
        keys("ctrl+o")
        window_of("^Open$")
        time.sleep(0.5)
        keys("Escape")
        wait_for(lambda: not xdotool("search", "--onlyvisible", "--name", "^Open$").split(), what="the dialog to close")
        self.paste_all()
        self.notepad.wait_for_text("for notepad\r\n")

    def test_a_paste_while_stopped_leaves_the_next_copy_to_be_captured(self):
        self.copy_elsewhere("first")
        self.notepad.clear()
        self.program.command(ID_STOP_ALL_COLLECTS)
        self.paste_all()
        self.notepad.wait_for_text("first\r\n")
        self.program.command(ID_STOP_ALL_COLLECTS)
        self.copy_elsewhere("after")
        self.assertEqual(self.save()["lists"][0]["items"], ["after", "first"])


if __name__ == "__main__":
    unittest.main()
