"""A set as a link: the panel shows the link of the set in the editor after
every change, which coltool, the desktop editor and a reader of our own
here take; a link coltool or another writer made opens on the page under
its name, unsaved and stored nowhere; a damaged, cut, foreign or huge
fragment opens nothing, stores nothing and says so."""

import base64
import os
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import EGA, YELLOW, PageCase, cell, error_box_ok, inside, palette, run, slot_box, wait_for  # noqa: E402

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

COLTOOL = os.environ.get("COLTOOL", "coltool")
SETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "sets")
# The desktop editor's own window test, which opens a link in a real window.
WINDOW_LINK_TEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window", "link_test.sh")


def decode(link):
    """The tiles (12 lists of 400 colour numbers) and the name of a link, by
    the format as the README writes it, with Python's own zlib."""
    payload = link.split("#", 1)[1]
    assert payload.startswith("k1."), payload[:10]
    body = zlib.decompress(base64.urlsafe_b64decode(payload[3:] + "=" * (-len(payload[3:]) % 4)), -15)
    assert 2400 <= len(body) <= 2412, len(body)
    pixels = [p for byte in body[:2400] for p in (byte >> 4, byte & 15)]
    return [pixels[i * 400:(i + 1) * 400] for i in range(12)], body[2400:].decode("ascii")


def encode(tiles, name):
    """A payload made as another program would make one, with Python's zlib."""
    pixels = [p for tile in tiles for p in tile]
    body = bytes(pixels[i] << 4 | pixels[i + 1] for i in range(0, 4800, 2)) + name.encode("ascii")
    squeeze = zlib.compressobj(9, zlib.DEFLATED, -15)
    stream = squeeze.compress(body) + squeeze.flush()
    return "k1." + base64.urlsafe_b64encode(stream).decode("ascii").rstrip("=")


def coltool(*args):
    return subprocess.run([COLTOOL, *args], capture_output=True)


class LinkTest(PageCase):
    def field(self):
        return self.page.driver.find_element(By.ID, "share-link").get_attribute("value")

    def shown_tiles(self):
        """The twelve slots as colour numbers, row by row."""
        return [[EGA.index(rgb) for rgb in self.page.region(slot_box(k))] for k in range(1, 13)]

    def unlinked(self, link):
        """The tile file coltool unlink makes of a link."""
        out = os.path.join(self.work, "unlinked.col")
        result = coltool("unlink", link, out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            return f.read()

    def open_with(self, fragment):
        """The page opened afresh with the fragment after its address."""
        page = self.page
        page.driver.get(self.server.url + "#" + fragment)
        wait_for(lambda: page.state() == "running", "the editor never started with the link")
        wait_for(lambda: page.message() != "", "the panel said nothing of the link")

    def copies(self):
        return self.page.js("return Module.kalderDrive.copies().map(c => c.set)")

    def test_1_the_field_holds_the_set_after_every_change(self):
        page = self.page
        start = self.field()
        self.assertTrue(start.startswith(self.server.url + "#k1."), start)
        tiles, name = decode(start)
        self.assertEqual(tiles, [[15] * 400] * 12)
        self.assertEqual(name, "NO_NAME")
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(1, 2), button=MouseButton.RIGHT)
        wait_for(lambda: self.field() != start, "the link did not follow a stroke")
        self.assertEqual(decode(self.field())[0][0][1 * 20 + 2], YELLOW)
        self.assertEqual(decode(self.field())[0], self.shown_tiles())
        page.ctrl("z")
        wait_for(lambda: self.field() == start, "the link did not follow Undo")
        page.ctrl("y")
        page.save_as("PAINTED")
        wait_for(lambda: decode(self.field())[1] == "PAINTED.COL", "the link did not take the name Save gave")
        # Page to coltool: the file coltool writes of the link is the one
        # the page saved.
        self.assertEqual(self.unlinked(self.field()), page.file_bytes("PAINTED.COL"))
        # The Copy button puts the link on the clipboard.
        page.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        page.driver.find_element(By.ID, "share-copy").click()
        wait_for(lambda: "copied" in page.message(), "Copy said nothing")
        clipboard = page.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], () => arguments[0](null))")
        self.assertEqual(clipboard, self.field())

    def test_2_page_to_the_desktop_editor(self):
        """The desktop editor opens the page's link as the page made it."""
        kalder, wm_close = os.environ.get("KALDER"), os.environ.get("WM_CLOSE")
        if not (kalder and wm_close):
            self.skipTest("no desktop editor named")
        saved = os.path.join(self.work, "PAINTED.COL")
        with open(saved, "wb") as f:
            f.write(self.page.file_bytes("PAINTED.COL"))
        result = subprocess.run([WINDOW_LINK_TEST, kalder, COLTOOL, wm_close, os.environ["ASSETS"], saved,
                                 self.field(), "PAINTED"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_3_a_link_opens_its_set_unsaved_and_stored_nowhere(self):
        page = self.page
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(5, 5), button=MouseButton.RIGHT)
        wait_for(lambda: len(page.stored("/recovery")) == 1, "no copy of the unsaved set was stored")
        stored = page.stored()
        copies = self.copies()
        road = os.path.join(SETS, "ROAD.COL")
        made = coltool("link", road, self.server.url)
        self.assertEqual(made.returncode, 0, made.stderr)
        link = made.stdout.decode().strip()
        # coltool to page
        self.open_with(link.split("#", 1)[1])
        tiles, _ = decode(link)
        wait_for(lambda: self.shown_tiles() == tiles, "the slots do not show the link's set")
        self.assertEqual(page.js("return document.title"), "Kalder - ROAD *")
        self.assertEqual(page.js("return location.hash"), "", "a reload would open the link again")
        self.assertIn("ROAD.COL is opened from the link", page.message())
        self.assertEqual(self.field(), link, "the page's link of the set is not coltool's")
        self.assertTrue(page.driver.find_element(By.ID, "recovery").is_displayed(),
                        "the unsaved work kept from before is not offered")
        time.sleep(2.5)
        self.assertEqual(page.stored(), stored, "the link's set was stored")
        self.assertEqual(self.copies(), copies, "the link's set took a copy's place")
        # Saved, it is where Load looks, byte for byte the file it came from.
        page.save_as("ROAD")
        with open(road, "rb") as f:
            self.assertEqual(page.file_bytes("ROAD.COL"), f.read())
        # Another writer's link, by the format alone, pasted over the
        # address of the open page.
        other = [[(x + y + t) % 16 for y in range(20) for x in range(20)] for t in range(12)]
        page.js("document.getElementById('message').textContent = ''; location.hash = arguments[0]",
                encode(other, "OTHER.COL"))
        wait_for(lambda: "OTHER.COL is opened from the link" in page.message(), "a link pasted over the address did not open")
        wait_for(lambda: self.shown_tiles() == other, "another writer's link did not open")
        self.assertEqual(page.js("return document.title"), "Kalder - OTHER *")
        # Changed, the link's set is this run's own work, as any other.
        offer = page.driver.find_element(By.ID, "recovery")
        self.assertTrue(offer.is_displayed())
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(0, 0), button=MouseButton.RIGHT)
        wait_for(lambda: not offer.is_displayed(), "the offer of earlier work outlived a change")

    def test_4_a_fragment_without_a_set_opens_nothing(self):
        page = self.page
        good = coltool("link", os.path.join(SETS, "ITEMS.COL"), "x").stdout.decode().strip().split("#", 1)[1]
        changed = good[:40] + ("A" if good[40] != "A" else "B") + good[41:]
        # A body that is no set: a tile short.
        short = "k1." + base64.urlsafe_b64encode(zlib.compress(bytes(2200), 9)[2:-4]).decode().rstrip("=")
        cases = [
            ("a character changed", changed, None),
            ("half a link", good[:len(good) // 2], "Link is damaged"),
            ("another program's fragment", "section-2", "Not a Kalder link"),
            ("a payload that is no set", short, "Not a KALDER FILE ...."),
        ]
        stored = page.stored()
        for what, fragment, message in cases:
            self.open_with(fragment)
            if message is None:
                # A changed character that still makes a set opens it, whole.
                if "opened from the link" in page.message():
                    continue
                message = "Link is damaged"
            wait_for(page.shows_error, what + ": no error box")
            self.assertIn(message, page.message(), what)
            self.assertIn("nothing was opened", page.message(), what)
            self.assertEqual(page.js("return document.title"), "Kalder - NO_NAME", what)
            self.assertEqual(page.js("return location.hash"), "", what)
            page.press_release(*error_box_ok(message))
            wait_for(lambda: not page.shows_error(), what + ": the error box stays")
            self.assertEqual(page.stored(), stored, what + ": something was stored")
            self.assertEqual(self.shown_tiles(), [[15] * 400] * 12, what)

    def test_5_a_huge_fragment_is_refused_at_once(self):
        """As long an address as Chromium opens at all (it takes none over
        2 MB, a fragment of 10 MB included): the page cuts the fragment
        just past the longest link and refuses it, and goes on answering."""
        page = self.page
        self.open_with("k1." + "A" * 2000000)
        self.assertIn("Link is too long", page.message())
        wait_for(page.shows_error, "no error box for a huge fragment")
        self.assertEqual(page.js("return location.hash"), "")
        self.assertEqual(page.js("return Module.arguments[1].length"), 8193, "the program was handed the whole fragment")
        page.press_release(*error_box_ok("Link is too long"))
        wait_for(lambda: not page.shows_error(), "the error box stays")
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(2, 2), button=MouseButton.RIGHT)
        wait_for(lambda: page.colour(*inside(2, 2)) == YELLOW, "the editor does not paint after a huge fragment")


if __name__ == "__main__":
    sys.exit(run(LinkTest))
