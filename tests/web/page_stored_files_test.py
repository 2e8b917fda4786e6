"""The tile files stored in C:\\TILES as the panel manages them: a name that
differs only in case is the same name, a hidden name is refused, and a
stored file is removed or renamed after a question, in every tab, never
over a save made since and never when the storage fails."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (FOLDER, SAVE_BUTTON, YELLOW, Page, PageCase, cell, inside, palette, run,  # noqa: E402
                          wait_for)

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


class StoredFilesTest(PageCase):
    def mark(self, page, row, column):
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(row, column), button=MouseButton.RIGHT)
        wait_for(lambda: page.colour(*inside(row, column)) == YELLOW, "the mark was not painted")

    def write(self, name, data):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def ask(self, page, action, name):
        """Clicks the panel's button that does action to name: the question
        it asks."""
        self.browser.driver.find_element(By.CSS_SELECTOR, "#list button[aria-label='%s %s']" % (action, name)).click()
        return page.question()

    def answered(self, page, text):
        wait_for(lambda: text in page.message(), "the panel said %r, not %r" % (page.message(), text))

    def test_1_a_name_that_differs_only_in_case_is_the_same_file(self):
        page = self.page
        self.mark(page, 1, 1)
        page.save_as("TWO")
        saved = page.file_bytes("TWO.COL")
        added = self.write("two.col", bytes(reversed(saved)))
        page.add_files(added)
        question = page.question()
        self.assertIn("TWO.COL", question.text)
        question.dismiss()
        self.answered(page, "TWO.COL is kept as it was")
        self.assertEqual(page.files(), ["TWO.COL"])
        self.assertEqual(page.file_bytes("TWO.COL"), saved)
        page.add_files(added)
        page.question().accept()
        self.answered(page, "Added two.col as TWO.COL")
        self.assertEqual(page.files(), ["TWO.COL"])
        self.assertEqual(page.stored()[FOLDER + "/TWO.COL"], bytes(reversed(saved)))
        # The name stays one file's: Save replaces it.
        self.mark(page, 2, 2)
        page.save_as("TWO")
        self.assertFalse(page.shows_error(), "Save refused the name")
        self.assertEqual(page.files(), ["TWO.COL"])
        self.assertNotIn(page.file_bytes("TWO.COL"), (saved, bytes(reversed(saved))))

    def test_2_a_hidden_name_is_refused(self):
        page = self.page
        page.add_files(self.write(".hidden.col", b"\x0c\x00"))
        self.answered(page, ".hidden.col begins with a point")
        self.assertNotIn(".hidden.col", page.files())
        self.assertNotIn(FOLDER + "/.hidden.col", page.stored())

    def test_3_a_file_is_removed_after_a_question_in_every_tab(self):
        page = self.page
        page.save_as("GONE")
        other = Page.new_tab(self.browser.driver, self.server.url)
        self.assertIn("GONE.COL", other.listed())
        page.front()
        question = self.ask(page, "Remove", "GONE.COL")
        self.assertIn("GONE.COL", question.text)
        question.dismiss()
        self.assertIn("GONE.COL", page.files())
        self.ask(page, "Remove", "GONE.COL").accept()
        self.answered(page, "Removed GONE.COL.")
        self.assertEqual(page.files(), ["TWO.COL"])
        self.assertEqual(page.listed(), ["TWO.COL"])
        self.assertEqual(sorted(page.stored()), [FOLDER + "/TWO.COL"])
        other.front()
        wait_for(lambda: other.files() == ["TWO.COL"] and other.listed() == ["TWO.COL"],
                 "the other tab still has GONE.COL")
        self.assertEqual(other.load_window_list(), page.front().load_window_list())
        self.__class__.other = other

    def test_4_a_file_is_renamed_after_a_question_in_every_tab(self):
        page, other = self.page, self.other
        page.front().save_as("OLD")
        old = page.file_bytes("OLD.COL")
        for name, why in (("OLD.txt", "OLD.txt is no tile file (they end in .COL)"), (".old.col", ".old.col begins with a point"),
                          ("two.COL", "two.COL is the name of another file")):
            question = self.ask(page, "Rename", "OLD.COL")
            question.send_keys(name)
            question.accept()
            self.answered(page, why)
            self.assertIn("OLD.COL is not renamed.", page.message())
            self.assertEqual(page.files(), ["OLD.COL", "TWO.COL"], name)
        question = self.ask(page, "Rename", "OLD.COL")
        question.send_keys("New tiles.col")
        question.accept()
        self.answered(page, "Renamed OLD.COL to New tiles.col.")
        self.assertEqual(page.files(), ["New tiles.col", "TWO.COL"])
        self.assertEqual(page.listed(), page.files())
        self.assertEqual(page.stored(), {FOLDER + "/New tiles.col": old, FOLDER + "/TWO.COL": page.file_bytes("TWO.COL")})
        other.front()
        wait_for(lambda: other.files() == ["New tiles.col", "TWO.COL"], "the other tab does not have the new name")
        self.assertEqual(other.listed(), other.files())
        self.assertEqual(other.file_bytes("New tiles.col"), old)
        self.assertEqual(other.load_window_list(), page.front().load_window_list())

    def test_5_a_file_saved_while_the_question_is_asked_stays(self):
        page, other = self.page, self.other
        question = self.ask(page.front(), "Remove", "TWO.COL")
        # The other tab saves the file again before the question is answered.
        self.mark(other.front(), 3, 3)
        other.save_as("TWO")
        saved = other.file_bytes("TWO.COL")
        page.front()
        question.accept()
        self.answered(page, "TWO.COL was saved or removed meanwhile")
        self.assertEqual(page.stored()[FOLDER + "/TWO.COL"], saved)
        self.assertEqual(page.file_bytes("TWO.COL"), saved)
        self.assertIn("TWO.COL", page.listed())

    def test_6_a_file_the_editor_saves_while_the_storage_is_busy_stays(self):
        page, other = self.page, self.other
        # The other tab holds the storage until told to let go.
        other.front().js("navigator.locks.request('kalder-drive:/c', () => new Promise(go => { window.letGo = go; }))")
        before = page.front().file_bytes("TWO.COL")
        self.mark(page, 4, 4)
        self.ask(page, "Remove", "TWO.COL").accept()
        # The remove waits for the storage; meanwhile this tab's editor
        # saves the file, and its store waits behind the remove.
        save_up = page.region(SAVE_BUTTON)
        page.open_name_box()
        page.type("TWO\n")
        wait_for(lambda: page.file_bytes("TWO.COL") != before, "the editor did not save")
        saved = page.file_bytes("TWO.COL")
        other.front().js("window.letGo()")
        page.front()
        wait_for(lambda: page.region(SAVE_BUTTON) == save_up, "the save did not end")
        self.answered(page, "TWO.COL was saved or removed meanwhile")
        self.assertFalse(page.shows_error())
        self.assertEqual(page.stored()[FOLDER + "/TWO.COL"], saved)
        self.assertIn("TWO.COL", page.listed())

    def test_7_a_remove_the_storage_fails_changes_nothing(self):
        page = self.page
        before = page.stored()
        page.js("""window.kalderDelete = IDBObjectStore.prototype.delete;
                   IDBObjectStore.prototype.delete = function () {
                     throw new DOMException('The disk is full.', 'QuotaExceededError');
                   };""")
        try:
            self.ask(page, "Remove", "TWO.COL").accept()
            self.answered(page, "The browser's storage failed, so TWO.COL stays: not removed.")
        finally:
            page.js("IDBObjectStore.prototype.delete = window.kalderDelete;")
        self.assertEqual(page.stored(), before)
        self.assertEqual(page.files(), ["New tiles.col", "TWO.COL"])
        self.assertEqual(page.listed(), page.files())


if __name__ == "__main__":
    sys.exit(run(StoredFilesTest))
