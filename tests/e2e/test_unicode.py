"""Text in every script from copy to paste: Greek, Japanese and an emoji
copied from X11 and from a program that offers only Unicode text are shown,
saved exactly, pasted back exactly by Paste and Paste All; a list renamed to
Japanese survives save and reopen; the collection's own path is Greek and
Japanese too."""

import os
import shutil
import tempfile
import unittest

from stashwick_e2e import (
    IDC_TABS,
    IDC_TEXT_LIST,
    ID_ADD_TEXT_LIST,
    ID_APP_EXIT,
    ID_PASTE,
    ID_PASTE_ALL,
    Notepad,
    Program,
    activate,
    click,
    item_rows,
    keys,
    last_tab_point,
    pasted_lines,
    probe,
    screen_bytes,
    screenshot,
    swk_dump,
    swk_new,
    to_windows_path,
    top_band,
    wait_for,
    window_of,
    xclip_copy,
)

FROM_X = "Ελληνικά, 日本語, Ærø, €5, emoji 😀"
FROM_UNICODE_PROGRAM = "Αθήνα και 東京 🎌"
JAPANESE_NAME = "クリップ一覧"
TITLE = " - Stashwick$"


class UnicodeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.path = os.path.join(self.folder, "Συλλογή 日本.swk")
        swk_new(self.path)

    def start(self):
        program = Program(to_windows_path(self.path))
        self.addCleanup(program.stop)
        program.wait_ready()
        return program

    def click_control(self, program, control_id):
        left, top, right, bottom = program.control_rect(control_id)
        click((left + right) // 2, (top + bottom) // 2)

    def copy_and_wait(self, text_list, copy):
        band = top_band(text_list)
        before = screen_bytes(band)
        copy()
        wait_for(lambda: screen_bytes(band) != before, what="the copy to show on top of the list")

    def save(self):
        stamp = os.stat(self.path).st_mtime_ns if os.path.exists(self.path) else None
        activate(window_of(TITLE))
        keys("ctrl+s")
        wait_for(lambda: os.path.exists(self.path) and os.stat(self.path).st_mtime_ns != stamp, what="the save")
        return swk_dump(self.path)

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
        rows = item_rows(text_list)
        self.assertGreaterEqual(len(rows), 2, rows)
        click(text_list[0] + 60, sum(rows[1]) // 2)
        self.click_control(program, ID_PASTE)
        wait_for(lambda: notepad.text() == FROM_X, what="Paste in notepad")

        # Paste All: both, top first, each ending in CR LF.
        notepad.clear()
        self.click_control(program, ID_PASTE_ALL)
        wait_for(lambda: pasted_lines(notepad.text()) == "".join(t + "\r\n" for t in expected),
                 what="Paste All in notepad")
        print("screenshot:", screenshot("unicode-pasted"))

        # A new list renamed to Japanese: the name is pasted into the rename
        # editor (its copy is captured too, on top of list 0).
        self.copy_and_wait(text_list, lambda: probe("copy-unicode-text", JAPANESE_NAME))
        program.command(ID_ADD_TEXT_LIST)
        # Notepad had the keyboard last: the program's window takes it back.
        activate(window_of(TITLE))
        x, y = last_tab_point(program.control_rect(IDC_TABS))
        band = (x, y, x + 90, y + 30)
        before = screen_bytes(band)
        click(x, y, button=3)
        wait_for(lambda: screen_bytes(band) != before, what="the Rename menu")
        click(x + 25, y + 10)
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
