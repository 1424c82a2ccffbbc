"""The real program from the keyboard: keys typed with xdotool, each effect
checked from outside (the saved collection, the focused control as a second
process reads it)."""

import time
import unittest

from stashwick_e2e import (
    IDC_FILE_LIST,
    IDC_TABS,
    IDC_TEXT_LIST,
    ID_PASTE,
    CollectionScenario,
    click,
    foreground,
    item_rows,
    keys,
    screenshot,
    swk_build,
    type_text,
    wait_for,
)

ITEMS = ["A-one", "B-two", "C-three", "D-four"]


def focused():
    return foreground()[1]


def press(*names):
    keys(*names)
    time.sleep(0.5)


class KeyboardTest(CollectionScenario):
    FILE_NAME = "keys.swk"

    def setUp(self):
        super().setUp()
        swk_build(self.path, {"lists": [
            {"name": "Texts Clipboard", "kind": "text", "items": ITEMS},
            {"name": "Files Clipboard", "kind": "files", "items": []},
        ]})
        self.program = self.start()
        self.list = self.program.control_rect(IDC_TEXT_LIST)
        self.rows = wait_for(lambda: len(item_rows(self.list)) >= 4 and item_rows(self.list), what="four rows")

    def click_row(self, row):
        """Selects a row with the mouse, which also gives the list the focus."""
        top, bottom = self.rows[row]
        click(self.list[0] + 60, (top + bottom) // 2)
        wait_for(lambda: focused() == IDC_TEXT_LIST, what="the list focused")

    def test_keys_and_their_effects(self):
        self.click_row(1)  # "B-two"

        # Delete: the selected item goes, the one in its place is selected.
        press("Delete")
        # Shift+F10: the item menu; its "Effacer" deletes "C-three", now selected.
        press("shift+F10")
        print("screenshot:", screenshot("keys-item-menu"))
        press("Down", "Down", "Down", "Down", "Down", "Return")  # past "Modifier", "Coller", "Coller tout", "Coller sans mise en forme"
        self.assertEqual(self.save()["lists"][0]["items"], ["A-one", "D-four"])

        # Ctrl+Tab: the file list shows and has the focus.
        self.click_row(0)
        press("ctrl+Tab")
        wait_for(lambda: focused() == IDC_FILE_LIST, what="the file list focused")

        # F2: the current list's name is edited in place; the focus comes back.
        press("F2")
        type_text("Keyed")
        press("Return")
        wait_for(lambda: focused() == IDC_FILE_LIST, what="the focus back in the list")

        # Tab and Shift+Tab: tabs, list, buttons and back.
        press("shift+Tab")
        self.assertEqual(focused(), IDC_TABS)
        print("screenshot:", screenshot("keys-tab-focus"))
        press("Tab")
        self.assertEqual(focused(), IDC_FILE_LIST)
        press("Tab")
        self.assertEqual(focused(), ID_PASTE)

        saved = self.save()
        self.assertEqual(saved["lists"][1]["name"], "Keyed")
        self.assertEqual(saved["lists"][0]["items"], ["A-one", "D-four"])


if __name__ == "__main__":
    unittest.main()
