"""The start screen on the page is the window's, fitted crisply to the
browser's window; a browser without what the page needs is told so."""

import os
import sys
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import EGA, PageCase, PageServer, Browser, Paths, run, wait_for  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402


class StartScreenTest(PageCase):
    def test_start_screen_is_the_windows_picture(self):
        page = self.page
        golden = Image.open(Paths.start_screen)
        expected = [EGA.index(rgb) for rgb in golden.convert("RGB").getdata()]
        shown = []

        def matches():
            nonlocal shown
            width, height, shown = page.canvas_indices()
            return (width, height) == golden.size and shown == expected

        try:
            wait_for(matches, "")
        except AssertionError:
            differing = [i for i in range(len(expected)) if i >= len(shown) or shown[i] != expected[i]]
            self.fail("%d pixels differ from the window's start screen, the first at (%d, %d)" % (
                len(differing), differing[0] % 640, differing[0] // 640))
        # Crisp: a whole number of device pixels per screen pixel, centred
        # in the space beside the file panel.
        scale = page.js("const c = document.getElementById('screen');"
                        "return c.getBoundingClientRect().width * devicePixelRatio / 640;")
        self.assertEqual(scale, int(scale))
        self.assertGreaterEqual(scale, 2, "the 1600 x 1200 window fits the screen twice")
        # A smaller window: the screen is fitted again, once.
        driver = self.browser.driver
        driver.set_window_size(1100, 800)
        wait_for(lambda: page.js("return document.getElementById('screen').getBoundingClientRect().width"
                                 " * devicePixelRatio") == 640, "the screen was not fitted to a smaller window")
        driver.set_window_size(1600, 1200)
        wait_for(lambda: page.js("return document.getElementById('screen').getBoundingClientRect().width"
                                 " * devicePixelRatio") == 1280, "the screen was not fitted to a larger window")
        self.assertEqual(page.js("return getComputedStyle(document.getElementById('screen')).imageRendering"),
                         "pixelated")
        self.assertEqual(page.js("return getComputedStyle(document.getElementById('screen')).cursor"), "none")


class MissingFeatureTest(unittest.TestCase):
    """A browser without WebAssembly, or without storage, as the page sees
    it: the page's global taken away before anything of it runs."""

    def test_page_says_what_is_missing(self):
        server = PageServer(Paths.site)
        browser = Browser()
        driver = browser.driver
        try:
            for hide, missing in (("delete window.WebAssembly;", "WebAssembly"),
                                  ("Object.defineProperty(window, 'indexedDB', {value: undefined});", "IndexedDB")):
                script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": hide})
                driver.get(server.url)
                notice = driver.find_element(By.ID, "notice")
                wait_for(lambda: missing in notice.text, "the page does not say %s is missing" % missing)
                self.assertFalse(driver.find_element(By.ID, "screen").is_displayed())
                driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        finally:
            browser.close()
            server.close()


if __name__ == "__main__":
    sys.exit(run(StartScreenTest, MissingFeatureTest))
