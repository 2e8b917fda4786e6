"""The browser's storage failing under a Save or an added file: the error
box or the panel says so, the file kept before stays, in the storage and
on the drive, and the editor answers at once."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (ERROR_BOX, FOLDER, WHITE, YELLOW, Page, PageCase, cell, error_box_ok,  # noqa: E402
                          inside, palette, run, wait_for)

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402

# Each way the storage fails: what breaks it in the page, and what mends it.
FULL_DISK = ("""window.kalderPut = IDBObjectStore.prototype.put;
                IDBObjectStore.prototype.put = function () {
                  throw new DOMException('The disk is full.', 'QuotaExceededError');
                };""",
             "IDBObjectStore.prototype.put = window.kalderPut;")
ABORTED = ("""window.kalderPut = IDBObjectStore.prototype.put;
              IDBObjectStore.prototype.put = function (value, key) {
                const request = window.kalderPut.call(this, value, key);
                this.transaction.abort();
                return request;
              };""",
           "IDBObjectStore.prototype.put = window.kalderPut;")
GONE = ("""window.kalderTransaction = IDBDatabase.prototype.transaction;
           IDBDatabase.prototype.transaction = function () {
             throw new DOMException('The database connection is closing.', 'InvalidStateError');
           };""",
        "IDBDatabase.prototype.transaction = window.kalderTransaction;")
CANNOT_WRITE = "Cannot write the file"


class StorageFailureTest(PageCase):
    def mark(self, row, column):
        page = self.page
        page.press_release(*cell(row, column), button=MouseButton.RIGHT)
        wait_for(lambda: page.colour(*inside(row, column)) == YELLOW, "the editor does not answer")

    def failed_save_keeps_the_old_file(self, failing, breaking, mending):
        """Saves KEEP again with the storage failing; returns the error box
        shown. The storage is read only while it works."""
        page = self.page
        kept = page.stored()[FOLDER + "/KEEP.COL"]
        breaking()
        page.front().open_name_box()
        page.type("KEEP\n")
        wait_for(page.shows_error, failing + ": no error box", timeout=15)
        shown = page.region(ERROR_BOX)
        page.press_release(*error_box_ok(CANNOT_WRITE))
        wait_for(lambda: not page.shows_error(), "the error box does not go")
        mending()
        page.front()
        self.assertEqual(page.stored()[FOLDER + "/KEEP.COL"], kept, failing + ": the stored file changed")
        self.assertEqual(page.file_bytes("KEEP.COL"), kept, failing + ": the drive shows a file not kept")
        self.assertIn("KEEP.COL", page.files(), failing + ": the file put back is not in its folder's list")
        self.assertIn("KEEP.COL", page.listed(), failing + ": the panel no longer lists the file put back")
        return shown

    def test_1_a_failed_save_is_an_error(self):
        page = self.page
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        self.mark(1, 1)
        page.save_as("KEEP")
        error_boxes = set()
        for failing, (breaking, mending) in (("a full disk", FULL_DISK), ("an aborted transaction", ABORTED),
                                             ("storage gone", GONE)):
            self.mark(2, 2 + len(error_boxes))
            error_boxes.add(tuple(self.failed_save_keeps_the_old_file(
                failing, lambda: page.js(breaking), lambda: page.js(mending))))
            self.mark(3, 3 + len(error_boxes))
        self.assertEqual(len(error_boxes), 1, "each failure shows the one error box")

    def test_2_storage_that_does_not_answer_is_a_failure(self):
        page = self.page
        # Another tab holds the storage and never lets go.
        driver = self.browser.driver
        holder = Page.new_tab(driver, self.server.url)
        page.front()
        self.mark(4, 1)

        def hold():
            holder.front().js("navigator.locks.request('kalder-drive:/c', () => new Promise(() => {}))")

        def let_go():
            holder.front()
            driver.close()

        start = time.time()
        self.failed_save_keeps_the_old_file("no answer", hold, let_go)
        self.assertLess(time.time() - start, 20, "the save waited too long for the storage")
        self.mark(4, 2)

    def test_3_a_file_added_while_the_storage_fails_is_not_added(self):
        page = self.page
        added = os.path.join(self.work, "ADDED.COL")
        with open(added, "wb") as f:
            f.write(page.file_bytes("KEEP.COL"))
        page.js(FULL_DISK[0])
        page.add_files(added)
        wait_for(lambda: "could not be kept" in page.message(), "the panel does not say the file was not kept")
        self.assertNotIn("ADDED.COL", page.files())
        self.assertNotIn(FOLDER + "/ADDED.COL", page.stored())
        page.js(FULL_DISK[1])
        page.add_files(added)
        wait_for(lambda: "Added ADDED.COL" in page.message(), "the file was not added once the storage worked")
        self.assertIn(FOLDER + "/ADDED.COL", page.stored())

    def test_4_an_add_waits_once_for_storage_that_does_not_answer(self):
        page = self.page
        driver = self.browser.driver
        holder = Page.new_tab(driver, self.server.url)
        holder.js("navigator.locks.request('kalder-drive:/c', () => new Promise(() => {}))")
        page.front().settle()
        page.js("""window.kalderWaits = 0;
                   const request = navigator.locks.request.bind(navigator.locks);
                   navigator.locks.request = (name, ...rest) => {
                     if (name === 'kalder-drive:/c') window.kalderWaits += 1;
                     return request(name, ...rest);
                   };""")
        late = os.path.join(self.work, "LATE.COL")
        with open(late, "wb") as f:
            f.write(page.file_bytes("KEEP.COL"))
        page.add_files(late)
        wait_for(lambda: "could not be kept" in page.message(), "the panel does not say the file was not kept",
                 timeout=20)
        self.assertEqual(page.js("return window.kalderWaits"), 1, "the add waited for the storage more than once")
        self.assertNotIn("LATE.COL", page.files())
        holder.front()
        driver.close()
        page.front()

    def test_5_the_panel_says_when_the_browser_may_clear_the_files(self):
        for granted in (False, True):
            driver = self.browser.driver
            script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                "source": "navigator.storage.persist = () => Promise.resolve(%s);" % ("true" if granted else "false")})
            page = self.page
            page.open()
            self.assertFalse(driver.find_element("id", "keeping").is_displayed(), "the note shows before a store")
            page.save_as("ASKED")
            wait_for(lambda: page.js("return !document.getElementById('keeping').hidden") != granted,
                     "the panel does not say what the browser answered")
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        self.assertEqual(page.colour(*inside(0, 0)), WHITE)


if __name__ == "__main__":
    sys.exit(run(StorageFailureTest))
