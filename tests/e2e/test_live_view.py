"""Copies that arrive while the user is busy with an item or a list never
move what the user chose: the edit, the item menu, the tab rename and the
highlight all stay with their item or list."""

import time
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_EDIT_OK,
    IDC_TABS,
    IDC_TEXT_LIST,
    click,
    item_rows,
    keys,
    open_rename_editor,
    probe,
    screen_pixels,
    screenshot,
    swk_build,
    top_band,
    type_text,
    wait_for,
    wait_for_change,
    wait_for_edit_focus,
)

ITEMS = ["A-one", "B-two", "C-three"]
SELECTED = (127, 202, 254)


def collection(texts, files_name="Files Clipboard"):
    return {
        "lists": [
            {"name": "Texts Clipboard", "kind": "text", "items": texts},
            {"name": files_name, "kind": "files", "items": []},
        ]
    }


class LiveViewTest(CollectionScenario):
    FILE_NAME = "live.swk"

    def setUp(self):
        super().setUp()
        swk_build(self.path, collection(ITEMS))
        self.program = self.start()
        self.list = self.program.control_rect(IDC_TEXT_LIST)
        self.rows = wait_for(lambda: len(item_rows(self.list)) >= 3 and item_rows(self.list), what="three rows")

    def row_point(self, row):
        top, bottom = self.rows[row]
        return self.list[0] + 60, (top + bottom) // 2

    def copy_and_wait(self, text):
        """A copy in a second program, taken in while the list is not on show.
        (A second Win32 process: an X11 program's first copy can reach a new
        viewer as two notices under Wine.)"""
        self.assertIsNotNone(probe("copy-text", text), "the copy failed")
        wait_for(lambda: (probe("clipboard-text") or "").strip() == text, what="the copy")
        time.sleep(1.5)  # the notice reaches the program's window

    def test_an_edit_ends_in_its_item_after_a_copy_from_the_editor(self):
        click(*self.row_point(2))
        keys("Return")  # Enter on a selected text item opens the editor
        wait_for_edit_focus("the item editor")
        keys("ctrl+End", "shift+ctrl+Home", "ctrl+c")  # the editor's own copy is captured on top
        wait_for(lambda: (probe("clipboard-text") or "").strip() == "C-three", what="the editor's copy")
        time.sleep(1.5)
        keys("ctrl+End")
        type_text(" edited")
        print("screenshot:", screenshot("live-editing"))
        self.program.command(ID_EDIT_OK)
        saved = self.save()
        self.assertEqual(saved["lists"][0]["items"], ["C-three", "A-one", "B-two", "C-three edited"])

    def test_the_item_menu_deletes_its_item_after_a_copy_while_open(self):
        x, y = self.row_point(1)
        click(x, y)
        wait_for_change((x, y, x + 120, y + 60), lambda: click(x, y, button=3), what="the item menu")
        self.copy_and_wait("copied while the menu is open")
        print("screenshot:", screenshot("live-item-menu"))
        # past "Modifier", "Coller", "Coller tout", "Coller sans mise en forme" to "Effacer"
        keys("Down", "Down", "Down", "Down", "Down", "Return")
        time.sleep(1)
        saved = self.save()
        self.assertEqual(saved["lists"][0]["items"], ["copied while the menu is open", "A-one", "C-three"])

    def test_a_rename_keeps_its_typed_name_through_a_copy(self):
        strip = self.program.control_rect(IDC_TABS)
        # The second tab: right of the middle of the first, whose label is "Texts Clipboard".
        x, y = strip[0] + 130, (strip[1] + strip[3]) // 2
        open_rename_editor(x, y)
        type_text("My files")
        self.copy_and_wait("copied during the rename")
        print("screenshot:", screenshot("live-rename"))
        keys("Return")
        time.sleep(1)
        saved = self.save()
        self.assertEqual(saved["lists"][1]["name"], "My files")
        self.assertEqual(saved["lists"][0]["items"], ["copied during the rename"] + ITEMS)

    def test_the_highlight_stays_on_the_selected_item_after_a_copy(self):
        click(*self.row_point(1))
        wait_for_change(top_band(self.list), lambda: probe("copy-text", "new on top"),
                        what="the copy to show on top of the list")
        time.sleep(0.5)
        print("screenshot:", screenshot("live-highlight"))
        rows = item_rows(self.list)
        self.assertGreaterEqual(len(rows), 4, rows)
        marked = [
            i for i, (top, bottom) in enumerate(rows)
            if screen_pixels((self.list[2] - 40, (top + bottom) // 2, self.list[2] - 39, (top + bottom) // 2 + 1))[0][0]
            == SELECTED
        ]
        self.assertEqual(marked, [2])  # "B-two", now under the new item
        self.assertEqual(self.save()["lists"][0]["items"], ["new on top"] + ITEMS)


if __name__ == "__main__":
    unittest.main()
