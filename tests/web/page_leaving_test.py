"""Nothing goes without the user's say: a file added over a stored one of
the same name waits for an answer, and leaving the page with work not yet
saved asks the browser to warn first."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import FOLDER, YELLOW, PageCase, cell, inside, palette, run, wait_for  # noqa: E402

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


class LeavingTest(PageCase):
    def warns_on_leaving(self):
        """The page's answer to the browser's question before it leaves."""
        return self.page.js("const e = new Event('beforeunload', {cancelable: true});"
                            "window.dispatchEvent(e); return e.defaultPrevented;")

    def drop(self, path):
        """Drops the file at path on the screen, as a file manager does."""
        page = self.page
        x, y = page.viewport_point(*cell(10, 10))
        data = {"items": [], "files": [path], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            page.driver.execute_cdp_cmd("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})

    def answer(self, replace):
        alert = self.page.driver.switch_to.alert
        self.assertIn("SCEN.COL", alert.text)
        if replace:
            alert.accept()
        else:
            alert.dismiss()

    def test_1_leaving_warns_only_with_unsaved_work(self):
        page = self.page
        self.assertFalse(self.warns_on_leaving(), "an untouched editor warns")
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(1, 1), button=MouseButton.RIGHT)
        wait_for(lambda: page.colour(*inside(1, 1)) == YELLOW, "the mark was not painted")
        self.assertTrue(self.warns_on_leaving(), "unsaved work goes without a warning")
        page.save_as("SCEN")
        self.assertFalse(self.warns_on_leaving(), "a saved set warns")
        # Changed and changed back is the set saved.
        page.press_release(*cell(2, 2), button=MouseButton.RIGHT)
        wait_for(self.warns_on_leaving, "the second change goes without a warning")
        page.ctrl("z")
        wait_for(lambda: not self.warns_on_leaving(), "the set undone to the saved one warns")
        page.press_release(*cell(3, 3), button=MouseButton.RIGHT)
        wait_for(self.warns_on_leaving, "the third change goes without a warning")
        page.load_first_file()
        wait_for(lambda: not self.warns_on_leaving(), "a set just loaded warns")

    def test_2_a_stored_file_is_replaced_only_when_the_user_says_so(self):
        page = self.page
        saved = page.stored()[FOLDER + "/SCEN.COL"]
        other = os.path.join(self.work, "SCEN.COL")
        with open(other, "wb") as f:
            f.write(saved[:-1] + bytes([saved[-1] ^ 1]))
        for replace in (False, True):
            self.drop(other)
            wait_for(lambda: self.is_asking(), "the page did not ask before replacing SCEN.COL")
            self.answer(replace)
            wait_for(lambda: "SCEN.COL" in page.message(), "the panel does not say what became of SCEN.COL")
            expected = open(other, "rb").read() if replace else saved
            self.assertEqual(page.stored()[FOLDER + "/SCEN.COL"], expected)
            self.assertEqual(page.file_bytes("SCEN.COL"), expected)
        self.assertIn("Added SCEN.COL", page.message())
        # A new name is added without a question.
        fresh = os.path.join(self.work, "FRESH.COL")
        with open(fresh, "wb") as f:
            f.write(saved)
        self.drop(fresh)
        wait_for(lambda: "Added FRESH.COL" in page.message(), "a new file was not added")

    def test_3_unsaved_work_is_offered_back_after_a_reload(self):
        page = self.page
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(6, 6), button=MouseButton.RIGHT)
        wait_for(lambda: page.colour(*inside(6, 6)) == YELLOW, "the mark was not painted")
        wait_for(lambda: len(page.stored("/recovery")) == 1, "no copy of the unsaved set was stored")
        page.open()
        self.assertNotEqual(page.colour(*inside(6, 6)), YELLOW, "the reloaded editor does not start empty")
        offer = page.driver.find_element(By.ID, "recovery")
        self.assertTrue(offer.is_displayed(), "the panel does not offer the unsaved set")
        self.assertIn("SCEN", offer.text)
        page.driver.find_element(By.ID, "recover").click()
        wait_for(lambda: page.state() == "running" and page.colour(*inside(6, 6)) == YELLOW,
                 "the unsaved set did not come back")
        self.assertEqual(page.js("return document.title"), "Kalder - SCEN *")
        self.assertTrue(self.warns_on_leaving(), "the set brought back is unsaved work")
        self.assertFalse(page.js("return location.search"), "a reload would bring it back again")
        self.assertFalse(page.driver.find_element(By.ID, "recovery").is_displayed(),
                         "the offer stays beside the set it brought back")
        # Saved, the set needs no copy any more.
        page.save_as("SCEN")
        wait_for(lambda: page.stored("/recovery") == {}, "the copy outlived the save")
        page.open()
        self.assertFalse(page.driver.find_element(By.ID, "recovery").is_displayed(), "a saved set is offered back")

    def is_asking(self):
        try:
            self.page.driver.switch_to.alert.text
            return True
        except Exception:
            return False


if __name__ == "__main__":
    sys.exit(run(LeavingTest))
