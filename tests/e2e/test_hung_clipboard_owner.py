"""Another program owns the clipboard and hangs when asked for its text: the
program's clipboard watcher is stuck reading that copy for as long as the
other program hangs (a minute here). Closing the window still asks about
the unsaved changes at once, and No ends the program within a few seconds,
not when the other program wakes up.

The hung program does not answer messages, so once it runs nothing here
asks the probe to look through the top-level windows by their texts (that
sends each a message): the window is closed with Alt+F4 and the question
found by its class and title."""

import os
import subprocess
import time
import unittest

from stashwick_e2e import (
    IDC_TEXT_LIST,
    IDNO,
    CollectionScenario,
    activate,
    keys,
    probe,
    stop_process,
    to_windows_path,
    wait_for,
    window_of,
    windows_program,
)

PEER = windows_program("STW_PEER", "tests/win/clipboard/clipboard_peer.exe")
HANG_MS = 60000
# Well short of the hang, so a program that waits for the hung one fails.
# WORKAROUND: an exit takes about 6 s under Wine even with no other program
# hung: with no window manager on the display, Wine waits seconds for each
# shown window it hides (the question, the main window) to be withdrawn.
QUESTION_S = 10.0
EXIT_S = 20.0


class HungClipboardOwnerTest(CollectionScenario):
    FILE_NAME = "hung owner.swk"

    def start_hung_owner(self):
        """The peer owning the clipboard; returns once it has been asked for
        its text, and hangs from then on."""
        if not os.path.isfile(PEER):
            raise SystemExit(f"STW_PEER: no program at {PEER}; build it with "
                             "`cmake --build --preset win64 --target clipboard_peer`")
        said = os.path.join(self.folder, "peer.out")
        with open(said, "wb") as output:
            # Its output goes to a file: no event can be shared with it from here.
            peer = subprocess.Popen(["wine", PEER, "hang", "StwE2eRenderAsked", str(HANG_MS)], stdout=output,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(stop_process, peer)

        def asked():
            with open(said, "rb") as output:
                return b"asked" in output.read()

        wait_for(asked, timeout=40, what="the program to ask the other program for its text")
        return peer, time.monotonic()

    def test_closing_asks_and_ends_while_another_program_hangs_the_read(self):
        program = self.start()
        self.assertIsNotNone(probe("time-capture", IDC_TEXT_LIST, "a change to save"), "the copy was not drawn")
        main = window_of(" - Stashwick$")
        activate(main)
        peer, asked_at = self.start_hung_owner()

        keys("alt+F4")
        closed_at = time.monotonic()
        question = program.message_box(timeout=QUESTION_S)
        asked_after = time.monotonic() - closed_at
        self.assertEqual(question, f"Save changes to {to_windows_path(self.path)}?")
        program.answer(IDNO)
        answered_at = time.monotonic()
        ended = program.exited(timeout=EXIT_S)
        ended_after = time.monotonic() - answered_at
        print(f"the question came {1000 * asked_after:.0f} ms after Alt+F4; the program ended "
              f"{1000 * ended_after:.0f} ms after No (exit code {program.process.returncode}), "
              f"{time.monotonic() - asked_at:.1f} s into the other program's {HANG_MS / 1000:.0f} s hang")
        self.assertTrue(ended, f"the program did not end within {EXIT_S:.0f} s of No")
        self.assertIsNone(peer.poll(), "the other program stopped hanging before the program ended")


if __name__ == "__main__":
    unittest.main()
