"""The README's picture of the page on a phone is what the page shows
today: a phone upright (390 x 844 CSS pixels, two device pixels each) with
the road set opened from its link, the screen filling the width and the
touch controls under it. A picture that differs is written into the
build's golden folder, as the editor's pictures are, for make
refresh-golden to take."""

import base64
import io
import os
import subprocess
import sys
import unittest

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import Browser, Page, PageServer, Paths, run, wait_for  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = "readme_data/phone.png"
SET = os.path.join(HERE, "..", "support", "sets", "ROAD.COL")


class PhonePictureTest(unittest.TestCase):
    def test_the_readmes_phone_picture_is_what_the_page_shows(self):
        server = PageServer(Paths.site)
        browser = Browser()
        try:
            driver = browser.driver
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            made = subprocess.run([os.environ["COLTOOL"], "link", SET, server.url], capture_output=True, text=True)
            self.assertEqual(made.returncode, 0, made.stderr)
            driver.get(made.stdout.strip())
            page = Page(driver, server.url)
            wait_for(lambda: page.state() == "running", "the editor never started with the link")
            wait_for(lambda: "ROAD.COL" in page.message(), "the link's set was not opened")
            # No focus ring and no scroll bar fading in or out: the picture
            # is of the page as a finger finds it.
            page.js("document.activeElement && document.activeElement.blur();"
                    "document.documentElement.style.scrollbarWidth = 'none';")
            page.settle()
            bottom = page.js("return document.getElementById('touch').getBoundingClientRect().bottom")
            shot = base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])
        finally:
            browser.close()
            server.close()
        picture = Image.open(io.BytesIO(shot)).convert("RGB")
        # The page above the panel, whose link field names the test's port.
        picture = picture.crop((0, 0, picture.width, round(bottom * 2)))
        reference = os.path.join(HERE, "..", REFERENCE)
        if os.path.exists(reference):
            expected = Image.open(reference).convert("RGB")
            if expected.size == picture.size and ImageChops.difference(expected, picture).getbbox() is None:
                return
        actual = os.path.join(os.environ["KALDER_GOLDEN_DIR"], REFERENCE.replace(".png", "-ACTUAL.png"))
        os.makedirs(os.path.dirname(actual), exist_ok=True)
        picture.save(actual, optimize=True)
        self.fail("the page on a phone differs from " + REFERENCE + "; see " + actual +
                  " and run make refresh-golden if it is right")


if __name__ == "__main__":
    sys.exit(run(PhonePictureTest))
