"""Files copied in a second process land in list 1; a new list renamed on
its tab is saved with Ctrl+S, and the program reads back what it wrote."""

import os
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_ADD_TEXT_LIST,
    ID_APP_EXIT,
    IDC_FILE_LIST,
    IDC_TABS,
    IDC_TEXT_LIST,
    keys,
    last_tab_point,
    open_rename_editor,
    probe,
    screenshot,
    to_windows_path,
    type_text,
)

NEW_NAME = "Archive 2024"


class FilesAndListsTest(CollectionScenario):
    FILE_NAME = "lists.swk"

    def setUp(self):
        super().setUp()
        self.files = []
        for name in ("report.txt", "photo.bmp"):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write(name)
            self.files.append(to_windows_path(os.path.join(self.folder, name)))

    def test_files_new_list_rename_save_and_reopen(self):
        program = self.start()
        probe("copy-files", *self.files)
        program.control_rect(IDC_FILE_LIST)  # shown once the files are captured
        print("screenshot:", screenshot("files-captured"))

        program.command(ID_ADD_TEXT_LIST)
        program.control_rect(IDC_TEXT_LIST)  # the new list is a text list
        x, y = last_tab_point(program.control_rect(IDC_TABS))
        open_rename_editor(x, y)
        type_text(NEW_NAME)
        keys("Return")
        saved = self.save()
        print("screenshot:", screenshot("list-renamed"))
        self.assertEqual(
            saved,
            {
                "lists": [
                    {"name": "Texts Clipboard", "kind": "text", "items": []},
                    {"name": "Files Clipboard", "kind": "files", "items": list(reversed(self.files))},
                    {"name": NEW_NAME, "kind": "text", "items": []},
                ]
            },
        )
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited(), "exit after a save asked something")

        # Reopened, the program holds what the file holds: with the file
        # moved away, Ctrl+S writes it again, the same.
        program = self.start()
        program.control_rect(IDC_TEXT_LIST)  # list 0 shown
        os.rename(self.path, self.path + ".first")
        self.assertEqual(self.save(), saved)
        with open(self.path, "rb") as again, open(self.path + ".first", "rb") as first:
            self.assertEqual(again.read(), first.read())
        print("screenshot:", screenshot("reopened"))

        # Nothing changed since: exit asks nothing.
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited(), "exit with nothing changed did not end the program")


if __name__ == "__main__":
    unittest.main()
