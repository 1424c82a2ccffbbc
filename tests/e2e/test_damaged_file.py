"""A hostile collection file opened from the recent-file list, while the open
collection holds a change not yet saved: the program says "Unexpected file
format." at once and keeps that collection, change included."""

import os
import struct
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_APP_EXIT,
    ID_FILE_MRU_FIRST,
    IDC_TEXT_LIST,
    IDNO,
    IDOK,
    IDYES,
    probe,
    screenshot,
    swk,
    swk_dump,
    to_windows_path,
    top_band,
    wait_for,
    wait_for_change,
)

# Tens of millions of empty names announced and held, then the two lists the
# file announced first are missing.
NAMES = 30_000_000
HOSTILE = struct.pack("<i", 2) + b"\x02\x00\x00\x01" + b"\xff\xff" + struct.pack("<I", NAMES) + bytes(NAMES)

KEPT = '{"lists": [{"name": "Texts Clipboard", "kind": "text", "items": ["kept item"]}, ' \
       '{"name": "Files Clipboard", "kind": "files", "items": []}]}'


class DamagedFileTest(CollectionScenario):
    FILE_NAME = "kept.swk"

    def setUp(self):
        super().setUp()
        self.kept = self.path
        swk("build", "-", to_windows_path(self.kept), stdin=KEPT.encode())
        self.hostile = os.path.join(self.folder, "hostile.swk")
        with open(self.hostile, "wb") as f:
            f.write(HOSTILE)

    def test_hostile_counts_are_refused_and_the_open_collection_kept(self):
        # Opening the kept file puts it first in the list, the hostile one second.
        program = self.start(recent=[to_windows_path(self.hostile)])
        wait_for_change(top_band(program.control_rect(IDC_TEXT_LIST)), lambda: probe("copy-text", "not saved yet"),
                        what="the copy to show on top of the list")

        program.command(ID_FILE_MRU_FIRST + 1)
        self.assertEqual(program.message_box(), f"Save changes to {to_windows_path(self.kept)}?")
        program.answer(IDNO)
        wait_for(lambda: program.message_box() == "Unexpected file format.", what="the format error")
        print("screenshot:", screenshot("damaged-file-refused"))
        program.answer(IDOK)
        wait_for(lambda: not program.has_message_box(), what="the error box to close")
        self.assertEqual(program.title(), "kept.swk - Stashwick")

        # Still the collection that was open, its unsaved change included.
        program.command(ID_APP_EXIT)
        self.assertEqual(program.message_box(), f"Save changes to {to_windows_path(self.kept)}?")
        program.answer(IDYES)
        self.assertTrue(program.exited(), "the program did not end")
        self.assertEqual(swk_dump(self.kept)["lists"][0]["items"], ["not saved yet", "kept item"])


if __name__ == "__main__":
    unittest.main()
