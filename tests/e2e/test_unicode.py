"""Text in every script from copy to paste: Greek, Japanese and an emoji
copied from X11 and from a program that offers only Unicode text are shown,
saved exactly, pasted back exactly by Paste and Paste All; a list renamed to
Japanese survives save and reopen; the collection's own path is Greek and
Japanese too."""

import os
import time
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_ADD_TEXT_LIST,
    ID_APP_EXIT,
    ID_PASTE,
    ID_PASTE_ALL,
    IDC_TABS,
    IDC_TEXT_LIST,
    Notepad,
    activate,
    click,
    click_middle,
    item_rows,
    keys,
    last_tab_point,
    open_rename_editor,
    probe,
    screenshot,
    top_band,
    wait_for,
    wait_for_change,
    window_of,
    xclip_copy,
)

FROM_X = "Ελληνικά, 日本語, Ærø, €5, emoji 😀"
FROM_UNICODE_PROGRAM = "Αθήνα και 東京 🎌"
JAPANESE_NAME = "クリップ一覧"
TITLE = " - Stashwick$"


class UnicodeTest(CollectionScenario):
    FILE_NAME = "Συλλογή 日本.swk"

    def copy_and_wait(self, text_list, copy):
        wait_for_change(top_band(text_list), copy, what="the copy to show on top of the list")

    def test_every_script_from_copy_to_paste_and_a_japanese_list(self):
        notepad = Notepad()
        self.addCleanup(notepad.stop)
        program = self.start()
        self.assertEqual(program.title(), "Συλλογή 日本.swk - Stashwick")
        text_list = program.control_rect(IDC_TEXT_LIST)

        self.copy_and_wait(text_list, lambda: xclip_copy(FROM_X))
        self.copy_and_wait(text_list, lambda: probe("copy-unicode-text", FROM_UNICODE_PROGRAM))
        print("screenshot:", screenshot("unicode-captured"))
        expected = [FROM_UNICODE_PROGRAM, FROM_X]
        self.assertEqual(self.save()["lists"][0]["items"], expected)

        # Paste: the selected second item, exactly.
        notepad.clear()
        time.sleep(0.5)  # the frame's timer takes notepad as the target
        # As in the other scenarios, the program is brought in front and Wine
        # has taken the change before the row and Paste are clicked.
        activate(window_of(TITLE))
        rows = item_rows(text_list)
        self.assertGreaterEqual(len(rows), 2, rows)
        click(text_list[0] + 60, sum(rows[1]) // 2)
        click_middle(program.control_rect(ID_PASTE))
        notepad.wait_for_text(FROM_X, what="Paste in notepad")

        # Paste All: both, top first, each ending in CR LF.
        notepad.clear()
        click_middle(program.control_rect(ID_PASTE_ALL))
        notepad.wait_for_text("".join(t + "\r\n" for t in expected),
                 what="Paste All in notepad")
        print("screenshot:", screenshot("unicode-pasted"))

        # A new list renamed to Japanese: the name is pasted into the rename
        # editor (its copy is captured too, on top of list 0).
        self.copy_and_wait(text_list, lambda: probe("copy-unicode-text", JAPANESE_NAME))
        program.command(ID_ADD_TEXT_LIST)
        # Notepad had the keyboard last: the program's window takes it back.
        activate(window_of(TITLE))
        x, y = last_tab_point(program.control_rect(IDC_TABS))
        open_rename_editor(x, y)
        keys("ctrl+a", "ctrl+v", "Return")
        saved = self.save()
        print("screenshot:", screenshot("unicode-list-renamed"))
        self.assertEqual(saved["lists"][0]["items"], [JAPANESE_NAME] + expected)
        self.assertEqual(saved["lists"][2], {"name": JAPANESE_NAME, "kind": "text", "items": []})
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited(), "exit after a save asked something")

        # Reopened from its Greek and Japanese path, the program holds what
        # the file holds: with the file moved away, Ctrl+S writes it again.
        program = self.start()
        program.control_rect(IDC_TEXT_LIST)
        print("screenshot:", screenshot("unicode-reopened"))
        os.rename(self.path, self.path + ".first")
        self.assertEqual(self.save(), saved)
        with open(self.path, "rb") as again, open(self.path + ".first", "rb") as first:
            self.assertEqual(again.read(), first.read())
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited(), "exit with nothing changed did not end the program")


if __name__ == "__main__":
    unittest.main()
