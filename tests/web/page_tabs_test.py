"""Tabs of one browser share the page's storage: what one tab saves or
adds, the others list and load, and nothing any of them stored is lost."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import FOLDER, SLOT_POINT, YELLOW, Page, PageCase, cell, inside, palette, run, wait_for  # noqa: E402

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402


def mark(page, row, column):
    """Paints cell row, column of slot 1 yellow with the right button."""
    page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
    page.press_release(*cell(row, column), button=MouseButton.RIGHT)
    wait_for(lambda: page.colour(*inside(row, column)) == YELLOW, "the mark was not painted")


class TabsTest(PageCase):
    def test_every_tab_keeps_what_the_others_stored(self):
        first = self.page
        second = Page.new_tab(self.browser.driver, self.server.url)
        work = os.path.join(self.work, "ADDED.COL")

        mark(first.front(), 1, 1)
        first.save_as("SETA")
        # The second tab, open since before, lists and loads the new set.
        second.front()
        wait_for(lambda: "SETA.COL" in second.files(), "the second tab never heard of SETA")
        wait_for(lambda: "SETA.COL" in second.listed(), "the second tab's panel does not list SETA")
        second.load_first_file()
        wait_for(lambda: second.colour(*inside(1, 1)) == YELLOW, "the second tab did not load SETA")
        mark(second, 2, 2)
        second.save_as("SETB")
        mark(first.front(), 3, 3)
        first.save_as("SETC")
        with open(work, "wb") as f:
            f.write(first.file_bytes("SETC.COL"))
        second.front().add_files(work)
        wait_for(lambda: "Added ADDED.COL" in second.message(), "the second tab did not add the file")

        # A third tab, and every tab after a reload, finds all of them.
        third = Page.new_tab(self.browser.driver, self.server.url)
        everything = ["ADDED.COL", "SETA.COL", "SETB.COL", "SETC.COL"]
        self.assertEqual(third.files(), everything)
        stored = third.stored()
        self.assertEqual(sorted(path for path in stored), [FOLDER + "/" + name for name in everything])
        for page in (first, second):
            page.front().open()
            self.assertEqual(page.files(), everything)
            self.assertEqual(page.file_bytes("SETB.COL"), stored[FOLDER + "/SETB.COL"])

        # The same name saved in two tabs: the later save is kept, in the
        # storage and in every tab; nothing else changes. The first tab saves
        # it twice, so the other's save replaces a file saved over.
        mark(first.front(), 4, 4)
        first.save_as("SAME")
        mark(first, 6, 6)
        first.save_as("SAME")
        earlier = first.file_bytes("SAME.COL")
        mark(third.front(), 5, 5)
        third.save_as("SAME")
        later = third.file_bytes("SAME.COL")
        self.assertNotEqual(earlier, later)
        wait_for(lambda: first.front().file_bytes("SAME.COL") == later, "the first tab kept the earlier SAME")
        # Listed, not only found by its path: in the folder, the panel and
        # the window Load opens, as in a tab that read the drive afresh.
        self.assertEqual(first.files(), sorted(everything + ["SAME.COL"]))
        self.assertEqual(first.listed(), first.files())
        self.assertEqual(first.load_window_list(), third.front().load_window_list())
        stored = second.front().stored()
        self.assertEqual(stored[FOLDER + "/SAME.COL"], later)
        self.assertEqual(sorted(stored), [FOLDER + "/" + name for name in sorted(everything + ["SAME.COL"])])
        third.front()
        self.browser.driver.close()
        second.front()
        self.browser.driver.close()
        first.front()


if __name__ == "__main__":
    sys.exit(run(TabsTest))
