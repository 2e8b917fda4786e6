"""The file panel's edges: every file picked or dropped gets its own
outcome, a folder among them too; each download link is named by its
file; after Quit the panel says the editor has ended. And a page that
cannot run the editor says what it needs: a web server, JavaScript; the
program's glue leaves the page no names but its Module; the notices of
the libraries built into the page are beside it, and it links to them."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import Browser, PageCase, PageServer, Paths, run, wait_for  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


class PanelTest(PageCase):
    def outcomes(self):
        """The panel's message, line by line, each with whether it refuses."""
        return self.page.js("return Array.from(document.querySelectorAll('#message p'),"
                            " p => [p.textContent, p.classList.contains('refused')])")

    def test_1_each_picked_file_has_its_own_outcome(self):
        page = self.page
        good = write(os.path.join(self.work, "GOOD.COL"), b"\x0c\x00" + b"\x00" * 60)
        huge = write(os.path.join(self.work, "HUGE.COL"), b"\0" * ((1 << 20) + 1))
        picture = write(os.path.join(self.work, "picture.png"), b"\x89PNG\r\n\x1a\n")
        page.add_files(good, huge, picture)
        wait_for(lambda: len(self.outcomes()) == 3, "not one outcome for each file: %r" % self.outcomes())
        good_line, huge_line, picture_line = self.outcomes()
        self.assertEqual(good_line, ["Added GOOD.COL.", False])
        self.assertTrue(huge_line[1] and huge_line[0].startswith("HUGE.COL is larger than 1 MB"), huge_line)
        self.assertTrue(picture_line[1] and picture_line[0].startswith("picture.png is no tile file"), picture_line)
        self.assertEqual(page.files(), ["GOOD.COL"], "only the tile file is stored")

    def test_2_a_dropped_folder_is_refused_beside_a_file(self):
        page = self.page
        folder = os.path.join(self.work, "SETS")
        os.mkdir(folder)
        dropped = write(os.path.join(self.work, "DROPPED.COL"), b"\x0c\x00")
        x, y = page.viewport_point(320, 240)
        data = {"items": [], "files": [folder, dropped], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.driver.execute_cdp_cmd("Input.dispatchDragEvent",
                                                {"type": kind, "x": x, "y": y, "data": data})
        wait_for(lambda: len(self.outcomes()) == 2, "not one outcome for each item: %r" % self.outcomes())
        folder_line, file_line = self.outcomes()
        self.assertTrue(folder_line[1] and folder_line[0].startswith("SETS is a folder"), folder_line)
        self.assertEqual(file_line, ["Added DROPPED.COL.", False])
        self.assertIn("DROPPED.COL", page.files())

    def test_3_download_links_are_named_by_their_files(self):
        wait_for(lambda: len(self.browser.driver.find_elements(By.CSS_SELECTOR, "#list a")) == 2,
                 "the panel does not list both files")
        names = [link.accessible_name for link in self.browser.driver.find_elements(By.CSS_SELECTOR, "#list a")]
        self.assertEqual(names, ["Download DROPPED.COL", "Download GOOD.COL"])

    def test_4_after_quit_the_panel_says_the_editor_has_ended(self):
        page = self.page
        page.tool("quit")
        wait_for(lambda: page.state() == "ended", "Quit did not end the program")
        self.browser.driver.find_element(By.ID, "export").click()
        wait_for(lambda: "Kalder has ended" in page.message(), "the PNG button said nothing after Quit")
        page.js("document.getElementById('message').textContent = ''")
        page.add_files(write(os.path.join(self.work, "LATE.COL"), b"\x0c\x00"))
        wait_for(lambda: "Kalder has ended" in page.message(), "the picker said nothing after Quit")
        self.assertNotIn("LATE.COL", page.files())


class StartTest(unittest.TestCase):
    """What the page says where it cannot start the editor, and what it
    leaves in the page where it does."""

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(Paths.site)
        cls.browser = Browser()
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def notice(self):
        return self.driver.find_element(By.ID, "notice").text

    def test_a_page_opened_as_a_file_asks_for_a_web_server(self):
        self.driver.get("file://" + os.path.abspath(os.path.join(Paths.site, "index.html")))
        wait_for(lambda: "web server" in self.notice(), "the page does not say it needs a web server")
        self.assertFalse(self.driver.find_element(By.TAG_NAME, "aside").is_displayed())

    def test_a_page_without_javascript_asks_for_it(self):
        # No script runs, the test's neither: the page is read as the
        # browser shows it to a screen reader.
        self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.driver.get(self.server.url)
            tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        finally:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        texts = [node["name"]["value"] for node in tree["nodes"]
                 if node.get("role", {}).get("value") == "StaticText" and not node.get("ignored")]
        self.assertEqual(len(texts), 1, "the page shows more than what it needs: %r" % texts)
        self.assertIn("JavaScript", texts[0])

    def test_the_program_adds_no_names_but_module_to_the_page(self):
        def names():
            # Finding an element leaves a name of the driver's own.
            self.driver.find_element(By.TAG_NAME, "body")
            return set(self.driver.execute_script("return Object.getOwnPropertyNames(window)"))

        self.driver.get(self.server.url + "nothing-here")
        blank = names()
        self.driver.get(self.server.url)
        wait_for(lambda: self.driver.execute_script("return document.documentElement.dataset.state") == "running",
                 "the editor never started on the page")
        self.assertEqual(sorted(names() - blank), ["Module"])

    def test_the_licences_are_beside_the_page(self):
        # The page's files and the notices, nothing else.
        self.assertEqual(sorted(os.listdir(Paths.site)), ["LICENSES.txt", "exports.js", "exports.wasm", "index.html",
                                                          "kalder.js", "kalder.wasm"])
        self.driver.get(self.server.url)
        wait_for(lambda: self.driver.execute_script("return document.documentElement.dataset.state") == "running",
                 "the editor never started on the page")
        self.driver.find_element(By.LINK_TEXT, "Licences").click()
        wait_for(lambda: self.driver.current_url == self.server.url + "LICENSES.txt", "the link leads elsewhere")
        text = self.driver.find_element(By.TAG_NAME, "body").text
        for notice in ("The Kalder authors", "The Emscripten Authors", "musl as a whole is licensed",
                       "libc++", "libc++abi", "compiler-rt", "Apache License", "LLVM Exceptions"):
            self.assertIn(notice, text)


if __name__ == "__main__":
    sys.exit(run(PanelTest, StartTest))
