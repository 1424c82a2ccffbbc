"""The notification-area icon of the real program under Wine, which shows
such icons in its own tray window when the display has none: the icon is
there and says whether collecting is stopped; a click hides and shows the
window, minimising hides it from the taskbar; its menu stops collecting,
turns Start With Windows on and off and ends the program; it comes back
after the shell is made anew. Started with /background, the program opens
its first recent collection hidden, with the icon, and keeps collecting."""

import subprocess
import time
import unittest

from stashwick_e2e import (
    ID_APP_EXIT,
    IDYES,
    PROBE,
    CollectionScenario,
    Program,
    click,
    keys,
    probe,
    save_with_keys,
    screen_pixels,
    screenshot,
    swk_dump,
    to_windows_path,
    type_text,
    wait_for,
    window_of,
    wine,
    xdotool,
)

RUN_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"
SETTINGS_KEY = "HKCU\\Software\\Varnholt\\VH\\Settings"
ID_IGNORED_PROGRAMS = 32823
ID_START_WITH_WINDOWS = 32824
# The icon's colours (src/res/art/make_frame_art.py): the board, and the
# red of the stop sign that the stopped picture adds.
BOARD = (150, 100, 60)
STOP_RED = (200, 30, 30)


def geometry(window):
    values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def main_shown():
    return (probe("main-shown") or "").strip()


def run_value():
    """The Run key's "Stashwick" value, or None."""
    code, output = wine("reg", "query", RUN_KEY, "/v", "Stashwick")
    if code != 0:
        return None
    line = [line for line in output.decode("utf-8", "replace").splitlines() if "Stashwick" in line]
    return line[0].split("REG_SZ", 1)[1].strip() if line else None


class NotificationIcon:
    """The program's icon: the first one in Wine's tray window."""

    def __init__(self):
        self.tray = window_of("^Wine System Tray$")
        xdotool("windowraise", self.tray)
        x, y, _, height = geometry(self.tray)
        # One cell per icon, as high as the tray, the picture 2 pixels in;
        # ours is the only one.
        # WORKAROUND: Wine's tray paints a new picture over the old one, so
        # the old one stays where the new one is see-through: only the
        # board, which both pictures cover, is looked at.
        self.board = (x + 3, y + 4, x + 15, y + 18)
        self.centre = (x + height // 2, y + height // 2)

    def colours(self):
        xdotool("windowraise", self.tray)
        time.sleep(0.3)
        return {pixel for row in screen_pixels(self.board) for pixel in row}

    def shows(self, colour):
        return any(all(abs(a - b) <= 12 for a, b in zip(pixel, colour)) for pixel in self.colours())

    def click(self, button=1):
        xdotool("windowraise", self.tray)
        click(*self.centre, button=button)

    def menu(self, key, shot_name):
        """Opens the icon's menu, leaves a screenshot of it, and chooses the
        entry whose underlined letter is `key`."""
        self.click(button=3)
        time.sleep(1.0)
        shot = screenshot(shot_name)
        keys(key)
        return shot


class NotificationAreaTest(CollectionScenario):
    FILE_NAME = "tray.swk"

    def setUp(self):
        super().setUp()
        wine("reg", "delete", RUN_KEY, "/v", "Stashwick", "/f")

    def start_out_of_the_trays_way(self):
        program = self.start()
        frame = window_of(" - Stashwick$")
        xdotool("windowmove", "--sync", frame, 320, 160)
        return program, frame

    def test_icon_click_menu_and_a_new_shell(self):
        program, frame = self.start_out_of_the_trays_way()
        icon = NotificationIcon()
        wait_for(lambda: icon.shows(BOARD), what="the icon in the tray")
        self.assertFalse(icon.shows(STOP_RED))

        # A click hides the window in front; the next one brings it back.
        icon.click()
        wait_for(lambda: main_shown() == "hidden", what="the window to hide")
        icon.click()
        wait_for(lambda: main_shown() == "shown", what="the window to come back")

        # Minimised, it leaves the taskbar for the notification area.
        self.assertIsNotNone(probe("minimise"))
        wait_for(lambda: main_shown() == "hidden", what="the minimised window to hide")
        icon.click()
        wait_for(lambda: main_shown() == "shown", what="the window to come back from minimised")

        # Stop All Collects from the icon's menu: the copy is not taken and
        # the icon shows the stop sign.
        self.assertIsNotNone(probe("copy-text", "taken before"))
        time.sleep(1.5)
        icon.menu("a", "notification-menu-collecting")
        wait_for(lambda: icon.shows(STOP_RED), what="the stopped picture")
        self.assertIsNotNone(probe("copy-text", "not taken"))
        time.sleep(1.5)
        print("menu screenshot:", icon.menu("a", "notification-menu-stopped"))
        wait_for(lambda: not icon.shows(STOP_RED), what="the collecting picture")

        # The shell made anew: the icon is gone, then back.
        with subprocess.Popen(["wine", PROBE, "restart-shell-icons"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL) as restart:
            self.assertEqual(restart.stdout.readline().strip(), b"removed")
            time.sleep(0.5)
            self.assertFalse(icon.shows(BOARD), "the icon was not removed")
            restart.wait(timeout=30)
        icon = NotificationIcon()
        wait_for(lambda: icon.shows(BOARD), what="the icon back after TaskbarCreated")

        # Exit from the icon's menu asks about the change, then ends the program.
        icon.menu("x", "notification-menu-exit")
        self.assertIn("Save changes to", program.message_box())
        program.answer(IDYES)
        self.assertTrue(program.exited())
        self.assertEqual(swk_dump(self.path)["lists"][0]["items"], ["taken before"])

    def test_start_with_windows_writes_and_removes_the_run_value(self):
        program, _ = self.start_out_of_the_trays_way()
        self.assertIsNone(run_value())
        program.command(ID_START_WITH_WINDOWS)
        value = wait_for(run_value, what="the Run value")
        self.assertTrue(value.startswith('"') and value.endswith('\\stashwick.exe" /background'), value)
        print("menu screenshot:", NotificationIcon().menu("w", "notification-menu-start-with-windows"))
        wait_for(lambda: run_value() is None, what="the Run value to go")

    def test_ignored_programs_are_edited_one_a_line_and_kept_in_the_settings(self):
        program, _ = self.start_out_of_the_trays_way()
        program.command(ID_IGNORED_PROGRAMS)
        dialog = window_of("^Ignored Programs$")
        xdotool("windowfocus", "--sync", dialog)
        type_text("  keepass.exe")
        keys("Return")
        type_text("C:\\Tools\\MSTSC.EXE")
        keys("Return", "Return")
        type_text("KeePass.exe")
        screenshot("ignored-programs")
        keys("Tab", "Return")
        wait_for(lambda: not xdotool("search", "--onlyvisible", "--name", "^Ignored Programs$").split(),
                 what="the dialog to close")
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited())
        code, output = wine("reg", "query", SETTINGS_KEY, "/v", "IgnoredPrograms")
        self.assertEqual(code, 0)
        # reg prints a REG_MULTI_SZ with "\0" between its strings.
        self.assertIn("keepass.exe\\0MSTSC.EXE", output.decode("utf-8", "replace"))

    def test_background_start_opens_the_first_recent_collection_hidden_and_collects(self):
        program = Program("/background", recent=[to_windows_path(self.path)])
        self.addCleanup(program.stop)
        wait_for(lambda: main_shown() == "hidden", timeout=40, what="the hidden main window")
        icon = NotificationIcon()
        wait_for(lambda: icon.shows(BOARD), what="the icon in the tray")

        # Auto Activate is on, yet the window stays in the notification area.
        self.assertIsNotNone(probe("copy-text", "copied while hidden"))
        time.sleep(2)
        self.assertEqual(main_shown(), "hidden")
        screenshot("background-start")

        icon.click()
        wait_for(lambda: main_shown() == "shown", what="the window from the icon")
        self.assertEqual(program.title(), "tray.swk - Stashwick")
        self.assertEqual(save_with_keys(self.path)["lists"][0]["items"], ["copied while hidden"])

    def test_background_start_with_the_recent_collection_gone_starts_a_new_one(self):
        program = Program("/background", recent=["C:\\gone\\missing.swk"])
        self.addCleanup(program.stop)
        wait_for(lambda: main_shown() == "hidden", timeout=40, what="the hidden main window")
        icon = NotificationIcon()
        wait_for(lambda: icon.shows(BOARD), what="the icon in the tray")
        self.assertFalse(program.has_message_box())
        icon.click()
        wait_for(lambda: main_shown() == "shown", what="the window from the icon")
        self.assertEqual(program.title(), "Untitled - Stashwick")


if __name__ == "__main__":
    unittest.main()
