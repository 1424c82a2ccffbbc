"""The sync harness itself: two real Syncthing instances on loopback copy
plain files both ways, hold them back while the link is paused and deliver
them after it is resumed, and carry a file that grows by appends."""

import os
import shutil
import tempfile
import time
import unittest

from syncthing_pair import SyncthingPair
from stashwick_e2e import wait_for


def content(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except OSError:
        return None


class SyncthingPairTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="stw-sync-test-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.a = os.path.join(self.root, "a")
        self.b = os.path.join(self.root, "b")
        self.pair = SyncthingPair(self.a, self.b).__enter__()
        self.addCleanup(self.pair.stop)
        self.pair.wait_connected()

    def write(self, folder, name, data, mode="wb"):
        with open(os.path.join(folder, name), mode) as file:
            file.write(data)

    def arrives(self, folder, name, data, timeout=60):
        wait_for(lambda: content(os.path.join(folder, name)) == data, timeout=timeout,
                 what=f"{name} in {folder}", seen=lambda: f"it holds {content(os.path.join(folder, name))!r}")

    def test_files_go_both_ways_and_wait_for_a_paused_link(self):
        self.write(self.a, "from-a.txt", b"written on a")
        self.write(self.b, "from-b.txt", b"written on b")
        self.arrives(self.b, "from-a.txt", b"written on a")
        self.arrives(self.a, "from-b.txt", b"written on b")

        self.pair.pause()
        self.write(self.a, "while-paused.txt", b"held back")
        time.sleep(4)
        self.assertIsNone(content(os.path.join(self.b, "while-paused.txt")))
        self.pair.resume()
        self.arrives(self.b, "while-paused.txt", b"held back")

    def test_a_file_that_grows_arrives_whole(self):
        start = time.monotonic()
        self.write(self.a, "journal", b"first record;")
        self.arrives(self.b, "journal", b"first record;")
        print(f"\nfirst file across the link: {time.monotonic() - start:.2f} s")
        self.write(self.a, "journal", b"second record;", mode="ab")
        start = time.monotonic()
        self.arrives(self.b, "journal", b"first record;second record;")
        print(f"an append across the link: {time.monotonic() - start:.2f} s")


if __name__ == "__main__":
    unittest.main()
