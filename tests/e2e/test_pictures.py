"""A picture copied on the X display becomes a thumbnail row in a new
"Pictures Clipboard" list, with its size; a text copied with its HTML keeps
it and carries the mark of formatting; both are saved and come back when
the collection is opened again."""

import base64
import os
import struct
import unittest

from stashwick_e2e import (
    CollectionScenario,
    ID_APP_EXIT,
    IDC_PICTURE_LIST,
    IDC_TABS,
    IDC_TEXT_LIST,
    accessible_names,
    click,
    last_tab_point,
    probe,
    screen_pixels,
    screenshot,
    stop_process,
    to_windows_path,
    wait_for,
    wait_for_change,
    x11_copy_formatted,
    xclip_copy_file,
)

WIDTH, HEIGHT = 640, 360
# The probe's screenshot 0 has this background, kept in its thumbnail.
SHOT_BACKGROUND = (200, 40, 160)
# The formatting mark's fill (a small "Aa" tag at the row's right end).
MARK_FILL = (234, 234, 234)
TEXT = "bold words"
HTML = "<b>bold</b> words"
LIST_NAMES = ["Texts Clipboard", "Files Clipboard", "Pictures Clipboard"]
PICTURE_NAME = f"Picture, {WIDTH} by {HEIGHT} pixels"


def png_size(png):
    """(width, height) from a PNG's IHDR, which follows the 8-byte signature."""
    return struct.unpack(">II", png[16:24])


def shows(rect, colour, tolerance=0):
    return any(all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))
               for row in screen_pixels(rect) for pixel in row)


class PicturesTest(CollectionScenario):
    FILE_NAME = "pictures.swk"

    def setUp(self):
        super().setUp()
        if probe("write-pngs", to_windows_path(self.folder), 1, WIDTH, HEIGHT) is None:
            raise AssertionError("the probe wrote no picture")
        self.png = os.path.join(self.folder, "shot-0.png")

    def wait_for_tabs(self, names):
        wait_for(lambda: accessible_names(IDC_TABS) == names, what=f"the tabs {names}",
                 seen=lambda: f"the tabs read {accessible_names(IDC_TABS)}")

    def show_list(self, program, point, control_id):
        """Clicks the tab at point until the list control shows (the
        start-up picture may still cover the window at first)."""
        def shown():
            click(*point)
            return probe("control-rect", control_id)

        wait_for(shown, interval=0.5, what=f"list control {control_id} shown")
        return program.control_rect(control_id)

    def show_last_list(self, program):
        return self.show_list(program, last_tab_point(program.control_rect(IDC_TABS)), IDC_PICTURE_LIST)

    def show_first_list(self, program):
        strip = program.control_rect(IDC_TABS)
        return self.show_list(program, (strip[0] + 12, (strip[1] + strip[3]) // 2), IDC_TEXT_LIST)

    def check_picture_row(self, program, shot):
        """The picture list shows the picture's row: read as a picture of its
        size, and its thumbnail painted in its top row."""
        picture_list = self.show_last_list(program)
        wait_for(lambda: accessible_names(IDC_PICTURE_LIST) == [PICTURE_NAME], what="the picture row",
                 seen=lambda: f"the list reads {accessible_names(IDC_PICTURE_LIST)}")
        left, top, right, _ = picture_list
        wait_for(lambda: shows((left, top, right, top + 100), SHOT_BACKGROUND, 12), what="the thumbnail painted",
                 seen=lambda: f"screenshot: {screenshot(shot + '-no-thumbnail')}")
        print("screenshot:", screenshot(shot))

    def check_formatted_row(self, program, shot):
        """The text list's top row is the formatted text, with its mark."""
        text_list = self.show_first_list(program)
        wait_for(lambda: accessible_names(IDC_TEXT_LIST) == [TEXT], what="the formatted text",
                 seen=lambda: f"the list reads {accessible_names(IDC_TEXT_LIST)}")
        left, top, right, _ = text_list
        wait_for(lambda: shows((right - 60, top, right, top + 24), MARK_FILL), what="the formatting mark",
                 seen=lambda: f"screenshot: {screenshot(shot + '-no-mark')}")
        print("screenshot:", screenshot(shot))

    def test_a_picture_and_a_formatted_text_are_captured_saved_and_reopened(self):
        program = self.start()
        self.wait_for_tabs(LIST_NAMES[:2])
        wait_for_change(program.control_rect(IDC_TABS), lambda: xclip_copy_file(self.png, "image/png"),
                        what="a new tab for the picture")
        self.wait_for_tabs(LIST_NAMES)
        self.check_picture_row(program, "pictures-list")

        self.show_first_list(program)
        client = x11_copy_formatted(TEXT, HTML)
        self.addCleanup(stop_process, client)
        self.check_formatted_row(program, "pictures-formatted-text")

        saved = self.save()
        self.assertEqual([(lst["name"], lst["kind"]) for lst in saved["lists"]],
                         list(zip(LIST_NAMES, ["text", "files", "pictures"])))
        [formatted] = saved["lists"][0]["items"]
        self.assertEqual(formatted["text"], TEXT)
        self.assertIn(HTML.encode(), base64.b64decode(formatted["html"]))
        [picture] = saved["lists"][2]["items"]
        self.assertEqual(png_size(base64.b64decode(picture)), (WIDTH, HEIGHT))
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited(), "exit after a save asked something")
        stop_process(client)

        # Reopened: the same lists, rows and marks, and the same file.
        program = self.start()
        self.wait_for_tabs(LIST_NAMES)
        self.check_picture_row(program, "pictures-reopened-list")
        self.check_formatted_row(program, "pictures-reopened-formatted-text")
        with open(self.path, "rb") as first:
            written = first.read()
        os.rename(self.path, self.path + ".first")
        self.assertEqual(self.save(), saved)
        with open(self.path, "rb") as again:
            self.assertEqual(again.read(), written)


if __name__ == "__main__":
    unittest.main()
