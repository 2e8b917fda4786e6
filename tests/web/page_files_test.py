"""Files on the page: a set saved through a reload and loaded back, its
download, the tile sheet, files added through the page and refused ones,
and Quit with the page starting again."""

import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (ERROR_BOX, ERROR_BOX_OK, FIRST_FILE, SAVE_BUTTON, SLOT_POINT, TILE_FILE_BYTES,  # noqa: E402
                          YELLOW, PageCase, Paths, cell, inside, palette, run, slot_box, wait_for)

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


class FilesTest(PageCase):
    def test_1_save_survives_a_reload_and_loads_back(self):
        page = self.page
        # A different yellow mark in every slot, so loading is checked slot
        # by slot.
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        for k in range(1, 13):
            page.press_release(*SLOT_POINT[k])
            page.press_release(*cell(k, 19 - k), button=MouseButton.RIGHT)
            wait_for(lambda: page.colour(*inside(k, 19 - k)) == YELLOW, "slot %d was not painted" % k)
        painted = page.slots()
        save_up = page.region(SAVE_BUTTON)

        page.open_name_box()
        # Keys reach the editor only while the screen has the focus.
        self.browser.driver.find_element(By.ID, "export").send_keys("q")
        page.js("document.getElementById('screen').focus()")
        page.type("xtilez")
        page.type("\b" + "s")
        page.type("\ue011")  # Home
        page.type("\ue017")  # Delete
        page.type("\n")
        # The moment the Save button stands up again the set must be kept:
        # the page is reloaded at once.
        wait_for(lambda: "tiles.COL" in page.files() and page.region(SAVE_BUTTON) == save_up,
                 "the save did not finish")
        self.assertEqual(self.browser.driver.title, "Kalder - TILES", "the tab is named after the set")
        page.open()
        self.assertIn("tiles.COL", page.files(), "the saved set is gone after a reload")
        self.assertNotEqual(page.slots(), painted, "the reloaded editor starts empty")
        page.load_first_file()
        wait_for(lambda: page.slots() == painted, "the loaded slots differ from the saved ones")
        self.__class__.painted = painted

    def test_2_download_is_what_the_editor_saved(self):
        page = self.page
        wait_for(lambda: page.js("return document.querySelectorAll('#list a.download').length") == 1,
                 "the page does not list the saved set")
        link = self.browser.driver.find_element(By.CSS_SELECTOR, "#list a.download")
        self.assertEqual(link.get_attribute("download"), "tiles.COL")
        link.click()
        target = os.path.join(self.browser.download_dir, "tiles.COL")
        wait_for(lambda: os.path.exists(target) and os.path.getsize(target) == TILE_FILE_BYTES,
                 "the download did not arrive")
        with open(target, "rb") as f:
            downloaded = f.read()
        saved = page.file_bytes("tiles.COL")
        self.assertEqual(len(saved), TILE_FILE_BYTES)
        self.assertEqual(downloaded, saved)
        self.__class__.downloaded = target

    def test_3_tile_sheet_is_the_set_in_the_editor(self):
        self.browser.driver.find_element(By.ID, "export").click()
        # Chromium gives a download its name once it is complete.
        target = os.path.join(self.browser.download_dir, "tiles.png")
        wait_for(lambda: os.path.exists(target), "no tile sheet was downloaded")
        sheet = Image.open(target).convert("RGB")
        # Two columns of six, as the slots stand on the screen.
        self.assertEqual(sheet.size, (40, 120))
        for k, slot in enumerate(self.painted, start=1):
            x, y = 20 * ((k - 1) // 6), 20 * ((k - 1) % 6)
            self.assertEqual(list(sheet.crop((x, y, x + 20, y + 20)).getdata()), slot, "tile %d" % k)

    def test_4_added_file_loads(self):
        page = self.page
        # The set comes back under a name that is no DOS name, first in the
        # list; the slot that was cleared must come back with it.
        page.press_release(*SLOT_POINT[1])
        page.tool("clear")
        wait_for(lambda: page.region(slot_box(1)) != self.painted[0], "Clear did not clear slot 1")
        added = os.path.join(self.work, "my tiles.col")
        with open(self.downloaded, "rb") as src, open(added, "wb") as dst:
            dst.write(src.read())
        page.add_files(added)
        wait_for(lambda: "my tiles.col" in page.files(), "the file was not added to C:\\TILES")
        self.assertIn("Added my tiles.col", page.message())
        page.load_first_file()
        wait_for(lambda: page.slots() == self.painted, "the added set did not load")

    def test_5_bad_files_are_refused(self):
        page = self.page
        before = page.slots()
        # Larger than any tile file can be: refused on the page, not stored.
        huge = os.path.join(self.work, "HUGE.COL")
        with open(huge, "wb") as f:
            f.write(b"\0" * ((1 << 20) + 1))
        page.add_files(huge)
        wait_for(lambda: "larger than 1 MB" in page.message(), "the large file was not refused")
        self.assertNotIn("HUGE.COL", page.files())
        # Files dropped on the page are added as picked ones are.
        page.js("""const data = new DataTransfer();
                   data.items.add(new File([new Uint8Array([1, 2, 3])], 'DROPPED.COL'));
                   document.getElementById('screen').dispatchEvent(
                     new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: data}));""")
        wait_for(lambda: "DROPPED.COL" in page.files(), "the dropped file was not added")
        self.assertEqual(page.file_bytes("DROPPED.COL"), b"\x01\x02\x03")
        # Not a tile file, first in the list: stored, then refused by Load
        # with its message.
        bad = os.path.join(self.work, "BAD.COL")
        with open(bad, "wb") as f:
            f.write(b"\x05\x00" + b"\x01" * 60)
        page.add_files(bad)
        wait_for(lambda: "BAD.COL" in page.files(), "the bad file was not stored")
        page.open_file_window("load")
        page.press_release(*FIRST_FILE)
        expected = list(Image.open(Paths.refused_screen).convert("RGB").crop(ERROR_BOX).getdata())
        wait_for(lambda: page.region(ERROR_BOX) == expected,
                 "the error box does not show the message the window shows")
        # Its text is the page's status too, where a screen reader says it.
        self.assertEqual(self.browser.driver.find_element(By.CSS_SELECTOR, "#message[role=status]").text,
                         "Error: Not a KALDER FILE ....")
        self.assertEqual(page.slots(), before, "a refused file changed the tiles")

    def test_6_quit_ends_and_the_page_starts_again(self):
        page = self.page
        page.press_release(*ERROR_BOX_OK)
        left_of_ok = (ERROR_BOX[0], ERROR_BOX[1], ERROR_BOX_OK[0] - 1, ERROR_BOX[3])
        background = list(Image.open(Paths.start_screen).convert("RGB").crop(left_of_ok).getdata())
        wait_for(lambda: page.region(left_of_ok) == background, "the error box stayed")
        page.tool("quit")
        wait_for(lambda: page.state() == "ended", "Quit did not end the program")
        self.assertIn("Kalder has ended.", self.browser.driver.find_element(By.ID, "notice").text)
        self.browser.driver.find_element(By.CSS_SELECTOR, "#notice button").click()
        wait_for(lambda: page.state() == "running", "the page did not start again")


if __name__ == "__main__":
    sys.exit(run(FilesTest))
