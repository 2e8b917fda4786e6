"""A Save while the disk under the browser's storage is full: the browser's
profile on a small disk of its own, filled while the editor runs. The
error box says so at once, the set stored before stays, the editor goes
on answering, and once there is room again Save works."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (FOLDER, YELLOW, Browser, Page, PageServer, Paths, cell, error_box_ok, inside,  # noqa: E402
                          palette, run, wait_for)

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402


class FullDiskTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.disk = tempfile.mkdtemp(prefix="kalder-disk-")
        mounted = os.geteuid() == 0 and subprocess.run(
            ["mount", "-t", "tmpfs", "-o", "size=64m", "tmpfs", cls.disk]).returncode == 0
        if not mounted:
            os.rmdir(cls.disk)
            raise unittest.SkipTest("SKIPPED: a disk of its own for the browser takes mount, which takes root")
        # Cleanups run in reverse, and even when the set-up fails.
        cls.addClassCleanup(shutil.rmtree, cls.disk, ignore_errors=True)
        cls.addClassCleanup(subprocess.run, ["umount", cls.disk])
        cls.server = PageServer(Paths.site)
        cls.addClassCleanup(cls.server.close)
        cls.browser = Browser(profile_parent=cls.disk)
        cls.addClassCleanup(cls.browser.close)
        cls.page = Page(cls.browser.driver, cls.server.url)
        cls.page.open()

    def mark(self, row, column):
        page = self.page
        page.press_release(*cell(row, column), button=MouseButton.RIGHT)
        wait_for(lambda: page.colour(*inside(row, column)) == YELLOW, "the editor does not answer")

    def fill_the_disk(self):
        filler = os.path.join(self.disk, "filler")
        with open(filler, "wb") as f:
            try:
                while True:
                    f.write(b"\0" * (1 << 20))
                    f.flush()
            except OSError:
                pass
        return filler

    def test_a_save_on_a_full_disk_is_an_error(self):
        page = self.page
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        self.mark(1, 1)
        page.save_as("KEEP")
        kept = page.stored()[FOLDER + "/KEEP.COL"]
        filler = self.fill_the_disk()
        try:
            self.mark(2, 2)
            page.open_name_box()
            page.type("KEEP\n")
            wait_for(page.shows_error, "a Save on a full disk shows no error box", timeout=15)
            page.press_release(*error_box_ok("Cannot write the file"))
            wait_for(lambda: not page.shows_error(), "the error box does not go")
            self.mark(3, 3)
            self.assertEqual(page.file_bytes("KEEP.COL"), kept, "the drive shows a file not kept")
            self.assertIn("KEEP.COL", page.files(), "the file put back is not in its folder's list")
            self.assertIn("KEEP.COL", page.listed(), "the panel no longer lists the file put back")
        finally:
            os.remove(filler)
        self.assertEqual(page.stored()[FOLDER + "/KEEP.COL"], kept, "the stored set changed")
        # Room again: the same Save goes through.
        page.save_as("KEEP")
        self.assertNotEqual(page.file_bytes("KEEP.COL"), kept)
        self.assertEqual(page.stored()[FOLDER + "/KEEP.COL"], page.file_bytes("KEEP.COL"))


if __name__ == "__main__":
    sys.exit(run(FullDiskTest))
