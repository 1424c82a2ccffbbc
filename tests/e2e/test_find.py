"""The find box on the real program: Ctrl+F, typing, Down and Enter paste the
found item into notepad; a copy made while finding joins the list and shows
only if it matches; Paste All pastes the found items only; Escape shows the
whole list with the same item still selected."""

import time
import unittest

from stashwick_e2e import (
    IDC_TEXT_LIST,
    ID_PASTE,
    ID_PASTE_ALL,
    CollectionScenario,
    Notepad,
    activate,
    keys,
    probe,
    screenshot,
    swk_build,
    top_band,
    type_text,
    wait_for,
    wait_for_change,
    window_of,
)

ID_FIND = 32822
IDC_FIND_BOX = 1017
TITLE = "find.swk - Stashwick"
ITEMS = ["Alpha one", "beta", "ALPHA two", "gamma", "alphabet soup"]


class FindTest(CollectionScenario):
    FILE_NAME = "find.swk"

    def setUp(self):
        super().setUp()
        swk_build(self.path, {"lists": [{"name": "Texts Clipboard", "kind": "text", "items": ITEMS},
                                        {"name": "Files Clipboard", "kind": "files", "items": []}]})
        self.notepad = Notepad()
        self.addCleanup(self.notepad.stop)
        self.program = self.start()
        self.list = self.program.control_rect(IDC_TEXT_LIST)

    def paste_target_then_program(self):
        """Notepad in front long enough for the frame to take it as the paste
        target, then the program."""
        self.notepad.clear()
        activate(window_of(TITLE))

    def test_find_paste_capture_and_escape(self):
        self.paste_target_then_program()
        keys("ctrl+f")
        box = self.program.control_rect(IDC_FIND_BOX)
        self.assertEqual(box[1], self.list[1], "the box takes the top of the list's place")
        band = top_band(self.program.control_rect(IDC_TEXT_LIST))
        wait_for_change(band, lambda: type_text("alphx"), what="nothing found")
        keys("BackSpace")  # "alph": three items, the first chosen
        time.sleep(0.5)
        print("screenshot:", screenshot("find-typed"))
        keys("Down", "Return")
        self.notepad.wait_for_text("ALPHA two")

        # A copy while finding: it joins the list, and shows only if it matches.
        self.notepad.clear()
        for text in ("copied ALPHA", "copied delta"):
            probe("copy-text", text)
            wait_for(lambda t=text: (probe("clipboard-text") or "").strip() == t, what="the copy")
            time.sleep(1.5)
        self.program.command(ID_PASTE_ALL)
        self.notepad.wait_for_text("copied ALPHA\r\nAlpha one\r\nALPHA two\r\nalphabet soup\r\n")
        print("screenshot:", screenshot("find-after-copies"))

        # Escape: the whole list, the same item chosen.
        activate(window_of(TITLE))
        self.program.command(ID_FIND)
        time.sleep(0.5)
        keys("Escape")
        wait_for(lambda: probe("control-rect", IDC_FIND_BOX) is None, what="the box to close")
        self.assertEqual(self.program.control_rect(IDC_TEXT_LIST), self.list, "the list has its place back")
        self.notepad.clear()
        self.program.command(ID_PASTE)
        self.notepad.wait_for_text("ALPHA two")
        self.program.command(ID_PASTE_ALL)
        self.notepad.wait_for_text("ALPHA two" + "".join(item + "\r\n" for item in ["copied delta", "copied ALPHA"] + ITEMS))
        self.assertEqual(self.save()["lists"][0]["items"], ["copied delta", "copied ALPHA"] + ITEMS)


if __name__ == "__main__":
    unittest.main()
