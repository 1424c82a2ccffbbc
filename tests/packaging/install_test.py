"""The x64 MSI under Wine, as a user meets it: a silent install puts the
programs, the Start-menu shortcut, the .swk file type and the Add/Remove
Programs entry in place; a .swk opened through its association shows in the
installed program; a newer build installs over it; the uninstall leaves
nothing of the install but keeps the user's settings and collections."""

import glob
import os
import unittest

from stashwick_e2e import (
    ID_APP_EXIT,
    probe,
    screenshot,
    swk,
    to_windows_path,
    wait_for,
    wine,
)

MSI = os.environ.get("STW_MSI", "")
MSI_NEWER = os.environ.get("STW_MSI_NEWER", "")
VERSION = os.environ.get("STW_VERSION", "")
NEWER_VERSION = os.environ.get("STW_NEWER_VERSION", "")

PREFIX = os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine"))
INSTALL_DIR = os.path.join(PREFIX, "drive_c", "Program Files", "Stashwick")
INSTALLED_EXE = "C:\\Program Files\\Stashwick\\stashwick.exe"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
MACHINE_TYPE = "HKLM\\Software\\Classes\\SWK.Document"
MACHINE_EXT = "HKLM\\Software\\Classes\\.swk"
USER_TYPE = "HKCU\\Software\\Classes\\SWK.Document"
USER_EXT = "HKCU\\Software\\Classes\\.swk"
USER_SETTINGS = "HKCU\\Software\\Varnholt\\VH\\Settings"
RUN_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"

# The installer's shortcuts would otherwise become menu entries of this machine's own desktop.
os.environ["WINEDLLOVERRIDES"] = os.environ.get("WINEDLLOVERRIDES", "") + ";winemenubuilder.exe=d"


def run_values():
    """The names of the values in the user's Run key."""
    return {name for values in reg_query(RUN_KEY).values() for name in values}


def reg_query(key):
    """The key and its sub-keys: {key path: {value name: data}}, or {} when
    the key does not exist. "(Default)" names the default value."""
    code, output = wine("reg", "query", key, "/s")
    if code != 0:
        return {}
    keys, current = {}, None
    for line in output.decode("utf-8", errors="replace").replace("\r", "").split("\n"):
        if line.startswith("HKEY_"):
            current = keys.setdefault(line.strip(), {})
        elif current is not None and line.startswith("    "):
            parts = line.strip().split("    ")
            if len(parts) >= 2:
                current[parts[0]] = parts[2] if len(parts) > 2 else ""
    return keys


def default_value(key):
    return reg_query(key).get(key.replace("HKLM", "HKEY_LOCAL_MACHINE").replace("HKCU", "HKEY_CURRENT_USER"), {}).get(
        "(Default)")


def stashwick_entries():
    """The Add/Remove Programs entries named Stashwick."""
    return [values for values in reg_query(UNINSTALL_KEY).values() if values.get("DisplayName") == "Stashwick"]


def shortcuts():
    return glob.glob(os.path.join(PREFIX, "drive_c", "**", "Stashwick.lnk"), recursive=True)


def installed_program_ids():
    """Process ids of the installed program (Wine shows a process's Windows command line)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().decode("utf-8", errors="replace")
        except OSError:
            continue
        if INSTALLED_EXE.lower() in command.lower():
            found.append(int(pid))
    return found


def msiexec(*args):
    code, _ = wine("msiexec", *args, "/qn")
    return code


class InstallTest(unittest.TestCase):
    def setUp(self):
        for path in (MSI, MSI_NEWER):
            if not os.path.isfile(path):
                raise AssertionError(f"no MSI at '{path}' (is wixl installed?)")
        self.folder = os.path.join(PREFIX, "drive_c", "users", os.environ.get("USER", "root"), "stashwick-install-test")
        os.makedirs(self.folder, exist_ok=True)
        self.addCleanup(self.remove_everything)
        self.assertIsNotNone(probe("reset-settings"))
        for key in (USER_TYPE, USER_EXT):
            wine("reg", "delete", key, "/f")

    def remove_everything(self):
        for pid in installed_program_ids():
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        for msi in (MSI_NEWER, MSI):
            msiexec("/x", to_windows_path(msi))
        probe("reset-settings")
        for path in glob.glob(os.path.join(self.folder, "*")):
            os.remove(path)
        os.rmdir(self.folder)

    def test_install_open_upgrade_and_uninstall(self):
        # Install, silently.
        self.assertEqual(msiexec("/i", to_windows_path(MSI)), 0)
        self.assertTrue(os.path.isfile(os.path.join(INSTALL_DIR, "stashwick.exe")))
        self.assertTrue(os.path.isfile(os.path.join(INSTALL_DIR, "swk.exe")))
        self.assertEqual(len(shortcuts()), 1, "one Start-menu shortcut")
        self.assertIn(os.path.join("Start Menu", "Programs"), shortcuts()[0])
        self.assertEqual(default_value(MACHINE_TYPE + "\\shell\\open\\command"), f'"{INSTALLED_EXE}" "%1"')
        self.assertEqual(default_value(MACHINE_TYPE + "\\DefaultIcon"), f"{INSTALLED_EXE},0")
        self.assertEqual(default_value(MACHINE_EXT), "SWK.Document")
        entries = stashwick_entries()
        self.assertEqual(len(entries), 1)
        self.assertEqual(entries[0].get("DisplayVersion"), VERSION)
        self.assertEqual(entries[0].get("Publisher"), "Varnholt")
        code, output = wine(os.path.join(INSTALL_DIR, "swk.exe"), "--version")
        self.assertEqual((code, output.decode().strip()), (0, f"swk (Stashwick) {VERSION}"))

        # A collection in the user's folder, opened through the file type.
        collection = os.path.join(self.folder, "opened by type.swk")
        swk("build", "-", to_windows_path(collection),
            stdin=b'{"lists": [{"name": "Texts Clipboard", "kind": "text", "items": ["from the installer test"]},'
                  b' {"name": "Files Clipboard", "kind": "files", "items": []}]}')
        self.assertIsNotNone(probe("shell-open", to_windows_path(collection)))
        wait_for(lambda: (probe("title") or "").strip() == "opened by type.swk - Stashwick", timeout=60,
                 what="the installed program showing the collection")
        self.assertTrue(installed_program_ids(), "the installed program runs")
        screenshot("installed_program_opened_by_type")
        # The machine's file type opens this program: no second, per-user type.
        self.assertEqual(reg_query(USER_TYPE), {})
        probe("command", ID_APP_EXIT)
        wait_for(lambda: not installed_program_ids(), timeout=30, what="the installed program to end")
        self.assertTrue(reg_query(USER_SETTINGS), "the program wrote its settings at exit")

        # A newer build over it: one entry, the new version.
        self.assertEqual(msiexec("/i", to_windows_path(MSI_NEWER)), 0)
        entries = stashwick_entries()
        self.assertEqual(len(entries), 1)
        self.assertEqual(entries[0].get("DisplayVersion"), NEWER_VERSION)
        self.assertTrue(os.path.isfile(os.path.join(INSTALL_DIR, "stashwick.exe")))
        self.assertEqual(len(shortcuts()), 1)

        # Start With Windows turned on goes with the program.
        # WORKAROUND: Wine's removal of the old version during an upgrade
        # removed the value too (seen here; Windows marks that removal with
        # UPGRADINGPRODUCTCODE, which the package's condition spares), so it
        # is turned on only after the upgrade.
        self.assertEqual(wine("reg", "add", RUN_KEY, "/v", "Stashwick", "/d", f'"{INSTALLED_EXE}" /background',
                              "/f")[0], 0)
        self.assertIn("Stashwick", run_values())

        # Uninstall: nothing of the install is left, the user's things are.
        self.assertEqual(msiexec("/x", to_windows_path(MSI_NEWER)), 0)
        self.assertFalse(os.path.exists(INSTALL_DIR))
        self.assertEqual(shortcuts(), [])
        for key in (MACHINE_TYPE, MACHINE_EXT, USER_TYPE, USER_EXT):
            with self.subTest(key):
                self.assertEqual(reg_query(key), {})
        self.assertEqual(stashwick_entries(), [])
        self.assertNotIn("Stashwick", run_values(), "Start With Windows went with the program")
        self.assertTrue(reg_query(USER_SETTINGS), "the user's settings stay")
        self.assertTrue(os.path.isfile(collection), "the user's collection stays")


if __name__ == "__main__":
    unittest.main()
