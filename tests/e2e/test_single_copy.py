"""One Stashwick per session: started again with a collection while it runs,
the program hands the file to the running window and ends; a copy made
afterwards lands once, in the collection shown."""

import os
import subprocess
import unittest

from stashwick_e2e import (
    CollectionScenario,
    EXE,
    ID_FILE_SAVE,
    Program,
    probe,
    swk_dump,
    to_windows_path,
    wait_for,
)


class SingleCopyTest(CollectionScenario):
    FILE_NAME = "handed over.swk"

    def setUp(self):
        super().setUp()
        self.program = Program()
        self.addCleanup(self.program.stop)
        self.program.wait_ready()

    def start_again(self, *args):
        """A second start of the program; returns its exit code."""
        second = subprocess.Popen(["wine", EXE, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            return second.wait(timeout=90)
        finally:
            if second.poll() is None:
                second.kill()
                second.wait(timeout=20)

    def test_a_second_start_with_a_collection_shows_it_in_the_one_window(self):
        self.assertEqual(self.program.title(), "Untitled - Stashwick")
        self.assertEqual(self.start_again(to_windows_path(self.path)), 0)
        wait_for(lambda: self.program.title() == "handed over.swk - Stashwick", what="the handed collection")
        self.assertIsNone(self.program.process.poll(), "the running copy ended")
        self.assertEqual((probe("main-windows") or "").strip(), "1")

        # A copy afterwards: the one running copy takes it, once.
        self.assertIsNotNone(probe("copy-text", "copied after the hand-off"))
        stamp = os.stat(self.path).st_mtime_ns

        def saved():
            self.program.command(ID_FILE_SAVE)
            return os.stat(self.path).st_mtime_ns != stamp and swk_dump(self.path)["lists"][0]["items"]

        items = wait_for(saved, what="the copy to be saved")
        self.assertEqual(items, ["copied after the hand-off"])
        self.assertEqual((probe("main-windows") or "").strip(), "1")

    def test_a_second_start_without_a_file_leaves_the_collection_as_it_is(self):
        self.assertEqual(self.start_again(), 0)
        self.assertEqual(self.program.title(), "Untitled - Stashwick")
        self.assertEqual((probe("main-windows") or "").strip(), "1")


if __name__ == "__main__":
    unittest.main()
