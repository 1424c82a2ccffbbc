"""The global hotkey on the real program: off at first, set through Options,
pressed while notepad is in front, kept after a restart, and refused with a
message when another program holds the key."""

import os
import subprocess
import time
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_APP_EXIT,
    ID_PASTE,
    IDC_TEXT_LIST,
    IDNO,
    Notepad,
    PROBE,
    foreground,
    keys,
    probe,
    stop_process,
    wait_for,
    window_of,
    xdotool,
)

ID_SET_HOTKEY = 32820
IDOK = 1
TITLE = "hotkey.swk - Stashwick"
# Ctrl+Alt+K as the hotkey control gives it (Ctrl 2 | Alt 4, shifted by a byte).
CTRL_ALT = 0x06
TAKEN_MODIFIERS = 3  # RegisterHotKey's MOD_ALT | MOD_CONTROL
TAKEN_KEY = 0x4A  # J
KEY_TAKEN = "This key is already used by another program. Choose another key."


class HotKeyTest(CollectionScenario):
    FILE_NAME = "hotkey.swk"

    def setUp(self):
        super().setUp()
        self.notepad = Notepad()
        self.addCleanup(self.notepad.stop)

    def press_hotkey_from_notepad(self):
        self.notepad.focus()
        time.sleep(0.5)  # the frame's timer takes notepad as the paste target
        keys("ctrl+alt+k")

    def open_dialog(self, program):
        program.command(ID_SET_HOTKEY)
        dialog = window_of("^Hotkey$")
        xdotool("windowfocus", "--sync", dialog)
        return dialog

    def dialog_closed(self):
        return not xdotool("search", "--onlyvisible", "--name", "^Hotkey$").split()

    def hold_taken_key(self):
        """A second process that holds Ctrl+Alt+J, as another program would."""
        output = open(os.path.join(self.folder, "holder.txt"), "w+b")
        self.addCleanup(output.close)
        holder = subprocess.Popen(
            ["wine", PROBE, "hold-hotkey", str(TAKEN_MODIFIERS), str(TAKEN_KEY), "120"],
            stdout=output,
            stderr=subprocess.DEVNULL,
        )
        self.addCleanup(stop_process, holder)
        wait_for(lambda: b"held" in open(output.name, "rb").read(), what="the other program to hold its key")

    def test_set_pressed_kept_and_a_taken_key_refused(self):
        program = self.start(keep_settings=False)
        self.assertIsNotNone(probe("copy-text", "for the hotkey"))
        time.sleep(1)

        # Off by default: the key leaves notepad in front.
        self.press_hotkey_from_notepad()
        time.sleep(1.5)
        self.assertTrue(foreground()[0].endswith("Notepad"))

        # Set through Options with a real key press in the hotkey control.
        self.open_dialog(program)
        keys("ctrl+alt+k", "Return")
        wait_for(self.dialog_closed, what="the dialog to close")

        self.notepad.clear()
        self.press_hotkey_from_notepad()
        wait_for(lambda: foreground() == (TITLE, IDC_TEXT_LIST), what="the window in front, its list focused")
        # The top item is selected and notepad is still the paste target.
        program.command(ID_PASTE)
        self.notepad.wait_for_text("for the hotkey")

        # A key another program holds is refused, and the set key stays.
        self.hold_taken_key()
        self.open_dialog(program)
        self.assertIsNotNone(probe("set-hotkey-control", str((CTRL_ALT << 8) | TAKEN_KEY)))
        keys("Return")
        self.assertEqual(program.message_box(), KEY_TAKEN)
        program.answer(IDOK)
        self.assertFalse(self.dialog_closed())
        keys("Escape")
        wait_for(self.dialog_closed, what="the dialog to close")

        program.command(ID_APP_EXIT)
        program.message_box()  # the capture left unsaved changes
        program.answer(IDNO)
        self.assertTrue(program.exited())

        # After a restart the key is still set (and the refused one was not stored).
        self.start(keep_settings=True)
        self.press_hotkey_from_notepad()
        wait_for(lambda: foreground() == (TITLE, IDC_TEXT_LIST), what="the window in front after a restart")


if __name__ == "__main__":
    unittest.main()
