"""The packages as built: the MSI's tables read back with msitools (msiinfo,
msidump) and the portable zip's contents. No Wine needed."""

import os
import subprocess
import tempfile
import unittest
import zipfile

MSI = os.environ.get("STW_MSI", "")
MSI_NEWER = os.environ.get("STW_MSI_NEWER", "")
ZIP = os.environ.get("STW_ZIP", "")
VERSION = os.environ.get("STW_VERSION", "")
NEWER_VERSION = os.environ.get("STW_NEWER_VERSION", "")
ARCH = os.environ.get("STW_PACKAGE_ARCH", "")

UPGRADE_CODE = "{6F3C2A51-8D4E-4B7A-9C1E-5A2B7D0E4F61}"
HKLM = "2"


def msi_tables(msi):
    """Every table of the MSI: name -> list of rows (dicts by column)."""
    with tempfile.TemporaryDirectory() as folder:
        # Streams (the icon) land in the current folder: the temporary one, too.
        subprocess.run(["msidump", "-d", folder, msi], check=True, capture_output=True, timeout=60, cwd=folder)
        tables = {}
        for name in os.listdir(folder):
            if not name.endswith(".idt"):
                continue
            with open(os.path.join(folder, name), "rb") as f:
                lines = f.read().decode("utf-8", errors="replace").replace("\r\n", "\n").split("\n")
            columns = lines[0].split("\t")
            rows = [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]
            tables[name[:-4]] = rows
        return tables


def properties(tables):
    return {row["Property"]: row["Value"] for row in tables["Property"]}


class MsiTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(MSI):
            raise AssertionError(f"no MSI at '{MSI}' (is wixl installed?)")
        cls.tables = msi_tables(MSI)
        cls.properties = properties(cls.tables)

    def test_product_names_version_publisher_and_upgrade_code(self):
        expected = {
            "ProductName": "Stashwick",
            "ProductVersion": VERSION,
            "Manufacturer": "Varnholt",
            "UpgradeCode": UPGRADE_CODE,
            "ALLUSERS": "1",
        }
        for name, value in expected.items():
            with self.subTest(name):
                self.assertEqual(self.properties.get(name), value)

    def test_summary_names_the_architecture(self):
        summary = subprocess.run(["msiinfo", "suminfo", MSI], check=True, capture_output=True, text=True).stdout
        template = next(line for line in summary.splitlines() if line.startswith("Template:"))
        # The installer's own name of the 32-bit platform is "Intel".
        platform = {"x64": "x64", "x86": "Intel"}[ARCH]
        self.assertEqual(template.split(":", 1)[1].strip(), f"{platform};1033")
        self.assertIn(f"Stashwick {VERSION}", summary)

    def test_an_older_version_is_upgraded_in_place_and_a_newer_one_refuses_a_downgrade(self):
        upgrades = {row["ActionProperty"]: row for row in self.tables["Upgrade"]}
        self.assertEqual(set(upgrades), {"WIX_UPGRADE_DETECTED", "WIX_DOWNGRADE_DETECTED"})
        for row in upgrades.values():
            self.assertEqual(row["UpgradeCode"], UPGRADE_CODE)
        self.assertEqual(upgrades["WIX_UPGRADE_DETECTED"]["VersionMax"], VERSION)
        self.assertEqual(upgrades["WIX_DOWNGRADE_DETECTED"]["VersionMin"], VERSION)
        actions = [row["Action"] for row in self.tables["InstallExecuteSequence"]]
        self.assertIn("FindRelatedProducts", actions)
        self.assertIn("RemoveExistingProducts", actions)

    def test_components_files_and_folder(self):
        components = {row["Component"]: row for row in self.tables["Component"]}
        self.assertEqual(set(components), {"Program", "Tool", "FileType"})
        files = {row["FileName"]: row["Component_"] for row in self.tables["File"]}
        self.assertEqual(files, {"stashwick.exe": "Program", "swk.exe": "Tool"})
        directories = {row["Directory"]: row for row in self.tables["Directory"]}
        program_files = "ProgramFiles64Folder" if ARCH == "x64" else "ProgramFilesFolder"
        self.assertEqual(directories["INSTALLDIR"]["Directory_Parent"], program_files)
        self.assertEqual(directories["INSTALLDIR"]["DefaultDir"], "Stashwick")
        for name in ("Program", "Tool", "FileType"):
            with self.subTest(name):
                self.assertEqual(components[name]["Directory_"], "INSTALLDIR")
                # msidbComponentAttributes64bit only in the x64 package
                self.assertEqual(int(components[name]["Attributes"]) & 256 != 0, ARCH == "x64")

    def test_the_uninstall_removes_start_with_windows_unless_it_is_an_upgrade(self):
        actions = {row["Action"]: row for row in self.tables["CustomAction"]}
        remove = actions["RemoveStartWithWindows"]
        self.assertEqual(self.properties.get(remove["Source"]), "reg.exe")
        self.assertEqual(remove["Target"],
                         'delete "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run" /v Stashwick /f')
        sequence = {row["Action"]: row for row in self.tables["InstallExecuteSequence"]}
        self.assertEqual(sequence["RemoveStartWithWindows"]["Condition"], 'REMOVE="ALL" AND NOT UPGRADINGPRODUCTCODE')

    def test_start_menu_shortcut(self):
        shortcuts = self.tables["Shortcut"]
        self.assertEqual(len(shortcuts), 1)
        self.assertEqual(shortcuts[0]["Directory_"], "ProgramMenuFolder")
        self.assertEqual(shortcuts[0]["Name"], "Stashwick")
        self.assertEqual(shortcuts[0]["Target"], "[#StashwickExe]")

    def test_file_type_for_the_machine_as_the_program_writes_it_for_its_user(self):
        values = {(row["Key"], row["Name"]): row["Value"] for row in self.tables["Registry"]}
        self.assertEqual({row["Root"] for row in self.tables["Registry"]}, {HKLM})
        self.assertEqual(values, {
            ("Software\\Classes\\SWK.Document", ""): "SWK Document",
            ("Software\\Classes\\SWK.Document\\DefaultIcon", ""): "[INSTALLDIR]stashwick.exe,0",
            ("Software\\Classes\\SWK.Document\\shell\\open\\command", ""): '"[INSTALLDIR]stashwick.exe" "%1"',
            ("Software\\Classes\\.swk", ""): "SWK.Document",
            ("Software\\Classes\\.swk\\ShellNew", "NullFile"): "",
        })

    def test_the_newer_build_is_another_product_of_the_same_upgrade_code(self):
        newer = properties(msi_tables(MSI_NEWER))
        self.assertEqual(newer["UpgradeCode"], UPGRADE_CODE)
        self.assertEqual(newer["ProductVersion"], NEWER_VERSION)
        self.assertNotEqual(newer["ProductCode"], self.properties["ProductCode"])


class PortableZipTest(unittest.TestCase):
    def test_one_folder_with_both_programs_and_the_how_to(self):
        with zipfile.ZipFile(ZIP) as archive:
            names = sorted(name for name in archive.namelist() if not name.endswith("/"))
            self.assertEqual(names, ["Stashwick/HOW-TO-START.txt", "Stashwick/stashwick.exe", "Stashwick/swk.exe"])
            self.assertEqual(archive.read("Stashwick/stashwick.exe")[:2], b"MZ")
            self.assertIn(b"stashwick.exe", archive.read("Stashwick/HOW-TO-START.txt"))


if __name__ == "__main__":
    unittest.main()
