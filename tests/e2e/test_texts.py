"""Texts copied anywhere land on top of list 0; a double click and Paste All
hand them to the application used before; exit asks to save the change."""

import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_APP_EXIT,
    ID_PASTE_ALL,
    IDC_TEXT_LIST,
    IDYES,
    Notepad,
    double_click,
    item_rows,
    keys,
    probe,
    screenshot,
    swk_dump,
    to_windows_path,
    top_band,
    type_text,
    wait_for,
    wait_for_change,
    xclip_copy,
)

FROM_X = ["Texte copié sous X", "second text from an X11 client"]
FROM_NOTEPAD = "typed in notepad"


class TextsTest(CollectionScenario):
    FILE_NAME = "texts.swk"

    def setUp(self):
        super().setUp()
        self.notepad = Notepad()
        self.addCleanup(self.notepad.stop)
        self.program = self.start()
        self.list = self.program.control_rect(IDC_TEXT_LIST)

    def copy_and_wait(self, copy):
        wait_for_change(top_band(self.list), copy, what="the copy to show on top of the list")

    def copy_from_notepad(self, text):
        self.notepad.focus()
        type_text(text)
        keys("ctrl+a", "ctrl+c")

    def test_copies_show_on_top_and_paste_back(self):
        for text in FROM_X:
            self.copy_and_wait(lambda: xclip_copy(text))
        self.copy_and_wait(lambda: self.copy_from_notepad(FROM_NOTEPAD))
        print("screenshot:", screenshot("texts-captured"))
        expected = [FROM_NOTEPAD, FROM_X[1], FROM_X[0]]
        saved = self.save()["lists"][0]["items"]
        # WORKAROUND: Wine's X11 bridge at times puts the first outside copy
        # after the program joins the viewer chain on the clipboard twice: two
        # changes, the sequence number going on twice as far as for one copy.
        # That copy alone may give two items.
        self.assertIn(saved, (expected, expected + [FROM_X[0]]))
        expected = saved

        # A double click on the second item types it into notepad.
        self.notepad.clear()
        rows = item_rows(self.list)
        self.assertGreaterEqual(len(rows), 3, rows)
        top, bottom = rows[1]
        double_click(self.list[0] + 60, (top + bottom) // 2, until=lambda: probe("clipboard-text") == FROM_X[1])
        self.notepad.wait_for_text(FROM_X[1], what="the item pasted into notepad")
        print("screenshot:", screenshot("texts-double-click-pasted"))

        # Paste All: every item, top first, each ending in CR LF.
        self.notepad.clear()
        self.program.press(ID_PASTE_ALL)
        self.notepad.wait_for_text("".join(t + "\r\n" for t in expected),
                 what="Paste All in notepad")
        print("screenshot:", screenshot("texts-paste-all"))
        # Pasting took nothing new into the list.
        self.assertEqual(self.save()["lists"][0]["items"], expected)

        # A change after the save: exit asks, and Yes saves it.
        self.copy_and_wait(lambda: probe("copy-text", "last one"))
        self.program.command(ID_APP_EXIT)
        self.assertEqual(self.program.message_box(), f"Save changes to {to_windows_path(self.path)}?")
        print("screenshot:", screenshot("texts-exit-asks"))
        self.program.answer(IDYES)
        self.assertTrue(self.program.exited(), "the program did not end")
        self.assertEqual(swk_dump(self.path)["lists"][0]["items"], ["last one"] + expected)


if __name__ == "__main__":
    unittest.main()
