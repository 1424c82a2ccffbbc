"""A run that dies loses nothing it had shown: 30 copies from a second
process, the program killed (kill -9) at once after the last one is drawn,
and at the next start the question, Yes, and all 30 back in order, the
collection modified. The same for an "Untitled" collection started plainly,
and for a collection handed to the running copy by a second start. A clean
exit leaves no journal; No keeps it aside."""

import os
import re
import subprocess
import time
import unittest

from stashwick_e2e import (
    CollectionScenario,
    EXE,
    ID_APP_EXIT,
    ID_FILE_SAVE,
    IDC_TEXT_LIST,
    IDNO,
    IDYES,
    Program,
    activate,
    keys,
    probe,
    screenshot,
    stop_process,
    swk_build,
    swk_dump,
    to_windows_path,
    type_text,
    wait_for,
    window_of,
)

COPIES = [f"journaled copy {n:02d}" for n in range(1, 31)]
SAVED = {"lists": [{"name": "Texts Clipboard", "kind": "text", "items": ["saved before the crash"]},
                   {"name": "Files Clipboard", "kind": "files", "items": []}]}


def journals():
    return [line for line in (probe("journals") or "").replace("\r", "").split("\n") if line]


class RecoveryJournalTest(CollectionScenario):
    FILE_NAME = "journaled.swk"

    def setUp(self):
        super().setUp()
        swk_build(self.path, SAVED)

    def copy_then_kill(self, program):
        """Copies COPIES from a second process, each drawn before the next,
        and kills the program as soon as the last one is on the screen."""
        for text in COPIES:
            drawn_ms = probe("time-capture", IDC_TEXT_LIST, text)
            self.assertIsNotNone(drawn_ms, f"{text!r} was not drawn")
        drawn = time.monotonic()
        program.process.kill()
        killed = time.monotonic()
        program.process.wait(timeout=20)
        print(f"killed {1000 * (killed - drawn):.0f} ms after the last copy was drawn "
              f"({float(drawn_ms):.0f} ms from that copy to its drawing)")
        self.assertLess(killed - drawn, 0.5)
        self.assertEqual(len(journals()), 1, "the dead run left no journal")

    def restart_and_restore(self, *args, name):
        program = Program(*args, keep_settings=True)
        self.addCleanup(program.stop)
        question = program.message_box(timeout=40)
        self.assertRegex(question, "^" + re.escape(f"Stashwick was not closed properly. Restore the 30 changes "
                                                   f"made to {name} after ") + r".+\?$")
        print("screenshot:", screenshot("journal-restore-question"))
        program.answer(IDYES)
        wait_for(lambda: not program.has_message_box(), what="the question to close")
        return program

    def exit_saving(self, program, question):
        """Exit; the collection is modified, so the program asks, and Yes saves."""
        program.command(ID_APP_EXIT)
        self.assertEqual(program.message_box(), question)
        program.answer(IDYES)

    def test_a_killed_run_of_a_saved_collection_gets_its_copies_back(self):
        self.copy_then_kill(self.start())
        program = self.restart_and_restore(to_windows_path(self.path), name=self.FILE_NAME)
        self.assertEqual(program.title(), "journaled.swk - Stashwick")
        self.exit_saving(program, f"Save changes to {to_windows_path(self.path)}?")
        self.assertTrue(program.exited(), "the program did not end")
        items = swk_dump(self.path)["lists"][0]["items"]
        self.assertEqual(items, list(reversed(COPIES)) + ["saved before the crash"])
        self.assertEqual(journals(), [], "a clean exit left a journal")

    def test_a_killed_run_of_an_untitled_collection_gets_its_copies_back(self):
        program = Program()
        self.addCleanup(program.stop)
        program.wait_ready()
        self.copy_then_kill(program)
        program = self.restart_and_restore(name="Untitled")
        self.assertEqual(program.title(), "Untitled - Stashwick")
        saved_as = os.path.join(self.folder, "restored.swk")
        program.command(ID_FILE_SAVE)
        dialog = window_of("^Save As$")
        activate(dialog)
        type_text(to_windows_path(saved_as))
        keys("Return")
        wait_for(lambda: os.path.exists(saved_as), what="the restored collection to be saved")
        self.assertEqual(swk_dump(saved_as)["lists"][0]["items"], list(reversed(COPIES)))
        wait_for(lambda: program.title() == "restored.swk - Stashwick", what="the saved title")
        self.assertEqual(journals(), [], "the save left the journal")

    def test_a_collection_handed_to_the_running_copy_offers_its_changes_too(self):
        self.copy_then_kill(self.start())
        program = Program(keep_settings=True)
        self.addCleanup(program.stop)
        program.wait_ready()
        self.assertFalse(program.has_message_box(), "a plain start asked about the saved collection")
        second = subprocess.Popen(["wine", EXE, to_windows_path(self.path)], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.addCleanup(stop_process, second)
        question = program.message_box(timeout=40)
        self.assertTrue(question.startswith("Stashwick was not closed properly. Restore the 30 changes made to "
                                            f"{self.FILE_NAME} after "), question)
        program.answer(IDYES)
        self.assertEqual(second.wait(timeout=60), 0)
        wait_for(lambda: program.title() == "journaled.swk - Stashwick", what="the handed collection")
        self.exit_saving(program, f"Save changes to {to_windows_path(self.path)}?")
        self.assertTrue(program.exited(), "the program did not end")
        self.assertEqual(swk_dump(self.path)["lists"][0]["items"], list(reversed(COPIES)) + ["saved before the crash"])

    def test_no_keeps_the_journal_aside_and_the_collection_as_saved(self):
        self.copy_then_kill(self.start())
        program = Program(to_windows_path(self.path), keep_settings=True)
        self.addCleanup(program.stop)
        self.assertTrue(program.message_box(timeout=40).startswith("Stashwick was not closed properly."))
        program.answer(IDNO)
        wait_for(lambda: not program.has_message_box(), what="the question to close")
        kept = journals()
        self.assertEqual(len(kept), 1)
        self.assertIn(".kept-", kept[0])
        # Nothing changed, so exit asks nothing and the kept journal stays.
        program.command(ID_APP_EXIT)
        self.assertTrue(program.exited(), "the program did not end without a question")
        self.assertEqual(journals(), kept)
        self.assertEqual(swk_dump(self.path), SAVED)


if __name__ == "__main__":
    unittest.main()
