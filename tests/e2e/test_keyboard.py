"""The real program from the keyboard: keys typed with xdotool, each effect
checked from outside (the saved collection, the focused control as a second
process reads it)."""

import os
import tempfile
import time
import unittest

from stashwick_e2e import (
    IDC_FILE_LIST,
    IDC_TABS,
    IDC_TEXT_LIST,
    ID_PASTE,
    Program,
    activate,
    click,
    item_rows,
    keys,
    probe,
    screenshot,
    swk_build,
    swk_dump,
    to_windows_path,
    type_text,
    wait_for,
    window_of,
)

ITEMS = ["A-one", "B-two", "C-three", "D-four"]


class KeyboardTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.path = os.path.join(self.folder.name, "keys.swk")
        swk_build(self.path, {"lists": [
            {"name": "Texts Clipboard", "kind": "text", "items": ITEMS},
            {"name": "Files Clipboard", "kind": "files", "items": []},
        ]})
        self.program = Program(to_windows_path(self.path))
        self.addCleanup(self.program.stop)
        self.program.wait_ready()

    def focused(self):
        """The control id that has the focus in the window in front."""
        lines = (probe("foreground") or "\n0").replace("\r", "").split("\n")
        return int(lines[1] or 0)

    def press(self, *names):
        keys(*names)
        time.sleep(0.5)

    def saved(self):
        stamp = os.stat(self.path).st_mtime_ns
        activate(window_of("keys.swk - Stashwick"))
        keys("ctrl+s")
        wait_for(lambda: os.stat(self.path).st_mtime_ns != stamp, what="the save")
        return swk_dump(self.path)

    def test_keys_and_their_effects(self):
        text_list = self.program.control_rect(IDC_TEXT_LIST)
        rows = wait_for(lambda: len(item_rows(text_list)) >= 4 and item_rows(text_list), what="four rows")
        top, bottom = rows[1]
        click(text_list[0] + 60, (top + bottom) // 2)  # "B-two" selected, the list focused
        wait_for(lambda: self.focused() == IDC_TEXT_LIST, what="the list focused")

        # Delete: the selected item goes, the one in its place is selected.
        self.press("Delete")
        # Shift+F10: the item menu; its "Effacer" deletes "C-three", now selected.
        self.press("shift+F10")
        print("screenshot:", screenshot("keys-item-menu"))
        self.press("Down", "Down", "Down", "Down", "Return")  # past "Modifier", "Coller", "Coller tout"
        self.assertEqual(self.saved()["lists"][0]["items"], ["A-one", "D-four"])

        # Ctrl+Tab: the file list shows and has the focus.
        click(text_list[0] + 60, (rows[0][0] + rows[0][1]) // 2)
        wait_for(lambda: self.focused() == IDC_TEXT_LIST, what="the list focused again")
        self.press("ctrl+Tab")
        wait_for(lambda: self.focused() == IDC_FILE_LIST, what="the file list focused")

        # F2: the current list's name is edited in place.
        self.press("F2")
        type_text("Keyed")
        self.press("Return")
        wait_for(lambda: self.focused() == IDC_FILE_LIST, what="the focus back in the list")

        # Tab and Shift+Tab: tabs, list, buttons and back.
        self.press("shift+Tab")
        self.assertEqual(self.focused(), IDC_TABS)
        print("screenshot:", screenshot("keys-tab-focus"))
        self.press("Tab")
        self.assertEqual(self.focused(), IDC_FILE_LIST)
        self.press("Tab")
        self.assertEqual(self.focused(), ID_PASTE)
        saved = self.saved()
        self.assertEqual(saved["lists"][1]["name"], "Keyed")
        self.assertEqual(saved["lists"][0]["items"], ["A-one", "D-four"])


if __name__ == "__main__":
    unittest.main()
