"""The editor on its web page in a real browser: the start screen read back
from the canvas, painting with real pointer events, the Fill and Move
tools, saving through a reload, files added through the page, downloads
and refusals.

Usage: page_test.py SITE_DIR START_SCREEN_PNG REFUSED_SCREEN_PNG
The pictures are those the editor shows in the window: at its start, and
after loading a file that is no tile file.
The cases run in order on one page and one browser profile; each leaves the
editor waiting at its main screen."""

import base64
import os
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402
import screen_places  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SITE_DIR = START_SCREEN = REFUSED_SCREEN = None

EGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
WHITE, BLACK, GREY, LIGHT_RED, YELLOW = 15, 0, 7, 12, 14
FOLDER = "/c/TILES"
TILE_FILE_BYTES = 3098


# Where a user points on the 640 x 480 screen.
PLACES = screen_places.load()


def cell(row, column):
    return PLACES["grid_x"][column], PLACES["grid_y"][row]


def column_left(column):
    return PLACES["grid_left"] + PLACES["cell_width"] * column


def row_top(row):
    return PLACES["grid_top"] + PLACES["cell_height"] * row


def inside(row, column):
    """A pixel of the cell away from the arrow of a pointer on its middle."""
    x, y = cell(row, column)
    return x - 5, y - 4


def palette(row, column):
    return PLACES["palette_x"][column], PLACES["palette_y"][row]


def slot_box(k):
    x, y, size = PLACES["slot_left"][k - 1], PLACES["slot_top"][k - 1], PLACES["tile_size"]
    return x, y, x + size, y + size


SLOT_POINT = {k: (PLACES["slot_x"][k - 1], PLACES["slot_y"][k - 1]) for k in range(1, 13)}
TOOL = {name: PLACES["tool_" + name] for name in ("quit", "load", "clear", "fill", "move", "save")}
TOOL_Y = PLACES["tool_y"]
FIRST_FILE = (PLACES["file_x"][0], PLACES["file_y"][0])  # the first row of the file window's list
DIALOG_INSIDE = (300, 200)  # grey while the file window is open
ERROR_BOX = (400, 50, 640, 111)  # the error box and the grey right of it
ERROR_BOX_OK = (508, 92)  # its Ok button, under the message of a file that is no tile file
# The middles of the Move tool's strips.
HORIZONTAL_HANDLE_Y, VERTICAL_HANDLE_X = PLACES["horizontal_handle_y"], PLACES["vertical_handle_x"]
AWAY = (600, 20)  # where the pointer covers neither the grid nor the slots


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        return self.js("return document.documentElement.dataset.state || ''")

    def open(self):
        self.driver.get(self.url)
        wait_for(lambda: self.state() == "running", "the editor never started on the page")
        wait_for(lambda: self.colour(*inside(0, 0)) == WHITE, "the grid never appeared")

    def canvas_indices(self):
        """The canvas as colour numbers, row by row."""
        data = self.js("""
          const c = document.getElementById('screen');
          const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          let s = '';
          for (let i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
          return [c.width, c.height, btoa(s)];""")
        width, height, rgba = data[0], data[1], base64.b64decode(data[2])
        lookup = {rgb: i for i, rgb in enumerate(EGA)}
        return width, height, [lookup.get(tuple(rgba[i:i + 3]), -1) for i in range(0, len(rgba), 4)]

    def colour(self, x, y):
        rgba = self.js("return Array.from(document.getElementById('screen').getContext('2d')"
                       ".getImageData(arguments[0], arguments[1], 1, 1).data)", x, y)
        return EGA.index(tuple(rgba[:3])) if tuple(rgba[:3]) in EGA else -1

    def region(self, box):
        x1, y1, x2, y2 = box
        rgba = self.js("return Array.from(document.getElementById('screen').getContext('2d')"
                       ".getImageData(arguments[0], arguments[1], arguments[2], arguments[3]).data)",
                       x1, y1, x2 - x1, y2 - y1)
        return [tuple(rgba[i:i + 3]) for i in range(0, len(rgba), 4)]

    def viewport_point(self, x, y):
        """The middle of screen pixel x, y in the page's CSS pixels."""
        r = self.js("const r = document.getElementById('screen').getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];")
        return r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480

    def press_release(self, x, y, button=MouseButton.LEFT, hold=0.06):
        actions = ActionBuilder(self.driver)
        px, py = self.viewport_point(x, y)
        actions.pointer_action.move_to_location(int(px), int(py)).pause(0.03)
        actions.pointer_action.pointer_down(button).pause(hold).pointer_up(button).pause(0.08)
        actions.perform()

    def drag(self, points, button=MouseButton.LEFT):
        actions = ActionBuilder(self.driver)
        px, py = self.viewport_point(*points[0])
        actions.pointer_action.move_to_location(int(px), int(py)).pause(0.03).pointer_down(button).pause(0.06)
        for point in points[1:]:
            px, py = self.viewport_point(*point)
            actions.pointer_action.move_to_location(int(px), int(py)).pause(0.04)
        actions.pointer_action.pointer_up(button).pause(0.08)
        actions.perform()

    def tool(self, name):
        self.press_release(TOOL[name], TOOL_Y)

    def type(self, keys):
        ActionChains(self.driver).send_keys(keys).perform()

    def ctrl(self, key):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def files(self):
        return self.js("return Module.FS.readdir(arguments[0]).filter(n => n !== '.' && n !== '..').sort()", FOLDER)

    def file_bytes(self, name):
        return bytes(self.js("return Array.from(Module.FS.readFile(arguments[0]))", FOLDER + "/" + name))

    def remove_tile_files(self):
        self.js("for (const n of Module.FS.readdir(arguments[0])) if (/\\.col$/i.test(n)) "
                "Module.FS.unlink(arguments[0] + '/' + n);", FOLDER)

    def add_files(self, *paths):
        picker = self.driver.find_element(By.ID, "picker")
        picker.send_keys("\n".join(paths))

    def message(self):
        return self.driver.find_element(By.ID, "message").text

    def slots(self):
        return [self.region(slot_box(k)) for k in range(1, 13)]

    def grid_and_slot(self, k):
        """The grid's cells and slot k's pixels, as colour numbers, 20 rows
        of 20, from one reading of the canvas."""
        width, _, shown = self.canvas_indices()
        grid = [[shown[y * width + x] for x, y in (inside(r, c) for c in range(20))] for r in range(20)]
        x1, y1, x2, y2 = slot_box(k)
        slot = [shown[y * width + x1:y * width + x2] for y in range(y1, y2)]
        return grid, slot

    def hover(self, x, y):
        px, py = self.viewport_point(x, y)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(px), int(py)).pause(0.05)
        actions.perform()

    def load_only_file(self):
        """Load through the file window, whose list holds one file."""
        self.tool("load")
        wait_for(lambda: self.colour(*DIALOG_INSIDE) == GREY, "the file window did not open")
        self.press_release(*FIRST_FILE)
        wait_for(lambda: self.colour(*DIALOG_INSIDE) != GREY, "the file window stayed open")


def wait_for(condition, failure, timeout=10.0):
    end = time.time() + timeout
    while True:
        if condition():
            return
        if time.time() > end:
            raise AssertionError(failure)
        time.sleep(0.05)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page_session.PageServer(SITE_DIR)
        cls.browser = page_session.Browser()
        cls.page = Page(cls.browser.driver, cls.server.url)
        cls.page.open()
        cls.work = tempfile.mkdtemp(prefix="kalder-page-")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def test_1_start_screen_is_the_windows_picture(self):
        page = self.page
        golden = Image.open(START_SCREEN)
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

    def test_2_both_buttons_paint(self):
        page = self.page
        page.press_release(*cell(2, 3))
        wait_for(lambda: page.colour(*inside(2, 3)) == BLACK, "the left button did not paint black")
        # Light red for the left button, dragged along row 5.
        page.press_release(*palette(1, 3))
        page.drag([cell(5, c) for c in range(1, 7)])
        wait_for(lambda: page.colour(*inside(5, 6)) == LIGHT_RED, "the drag did not paint")
        for c in range(1, 7):
            self.assertEqual(page.colour(*inside(5, c)), LIGHT_RED, "row 5, column %d" % c)
        self.assertEqual(page.colour(*inside(5, 7)), WHITE, "beyond the drag")
        # Yellow for the right button, painted with it.
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(8, 8), button=MouseButton.RIGHT)
        page.press_release(*palette(0, 0))
        wait_for(lambda: page.colour(*inside(8, 8)) == YELLOW, "the right button did not paint yellow")
        self.assertEqual(page.colour(*inside(2, 3)), BLACK, "the left button's colour stays")
        # A tap (press and release at once) is a click.
        page.press_release(*cell(0, 10), button=MouseButton.RIGHT, hold=0)
        wait_for(lambda: page.colour(*inside(0, 10)) == YELLOW, "a tap did not paint")
        # Ctrl+Z takes the tap back, Ctrl+Y makes it again; the title marks
        # the set as changed since the start.
        wait_for(lambda: page.js("return document.title") == "Kalder - NO_NAME *", "the title has no mark")
        page.ctrl("z")
        wait_for(lambda: page.colour(*inside(0, 10)) == WHITE, "Ctrl+Z did not undo the tap")
        self.assertEqual(page.colour(*inside(8, 8)), YELLOW, "one step undone, not more")
        page.ctrl("y")
        wait_for(lambda: page.colour(*inside(0, 10)) == YELLOW, "Ctrl+Y did not redo the tap")
        # A finger's tap is the left button's click: yellow now.
        touch = ActionBuilder(self.browser.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        px, py = page.viewport_point(*cell(1, 10))
        touch.pointer_action.move_to_location(int(px), int(py)).pointer_down().pointer_up()
        touch.perform()
        wait_for(lambda: page.colour(*inside(1, 10)) == YELLOW, "a tap of a finger did not paint")
        # Over the file panel the machine's pointer stays where it left the
        # screen; with a button held on the screen it follows to the edge.
        panel = self.browser.driver.find_element(By.TAG_NAME, "aside")
        ActionChains(self.browser.driver).move_to_element(panel).perform()
        time.sleep(0.1)
        self.assertEqual(page.colour(*inside(1, 10)), YELLOW)
        self.assertNotEqual(page.colour(*cell(1, 10)), YELLOW, "the arrow stays on the cell")
        # No context menu: the page keeps the right button for the editor.
        prevented = page.js("const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                            "return !document.getElementById('screen').dispatchEvent(e);")
        self.assertTrue(prevented)

    def test_3_save_survives_a_reload_and_loads_back(self):
        page = self.page
        # A different mark in every slot, so loading is checked slot by slot.
        for k in range(1, 13):
            page.press_release(*SLOT_POINT[k])
            page.press_release(*cell(k, 19 - k), button=MouseButton.RIGHT)
            wait_for(lambda: page.colour(*inside(k, 19 - k)) == YELLOW, "slot %d was not painted" % k)
        painted = page.slots()
        # Up and left of the pointer's arrow, which will rest on the button.
        save_button = (TOOL["save"] - 14, TOOL_Y - 14, TOOL["save"], TOOL_Y)
        save_up = page.region(save_button)

        page.tool("save")
        time.sleep(0.3)
        # Keys reach the editor only while the screen has the focus.
        self.browser.driver.find_element(By.ID, "sheet").send_keys("q")
        page.js("document.getElementById('screen').focus()")
        page.type("xtilez")
        page.type("\b" + "s")
        page.type("\ue011")  # Home
        page.type("\ue017")  # Delete
        page.type("\n")
        # The moment the Save button stands up again the set must be kept:
        # the page is reloaded at once.
        wait_for(lambda: "tiles.COL" in page.files() and page.region(save_button) == save_up,
            "the save did not finish")
        self.assertEqual(self.browser.driver.title, "Kalder - TILES", "the tab is named after the set")
        page.open()
        self.assertIn("tiles.COL", page.files(), "the saved set is gone after a reload")
        self.assertNotEqual(page.slots(), painted, "the reloaded editor starts empty")
        page.load_only_file()
        wait_for(lambda: page.slots() == painted, "the loaded slots differ from the saved ones")
        self.__class__.painted = painted

    def test_4_download_is_what_the_editor_saved(self):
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

    def test_4b_tile_sheet_is_the_set_in_the_editor(self):
        page = self.page
        self.browser.driver.find_element(By.ID, "sheet").click()
        target = os.path.join(self.browser.download_dir, "tiles.png")
        wait_for(lambda: os.path.exists(target) and os.path.getsize(target) > 0, "no tile sheet was downloaded")
        time.sleep(0.2)
        sheet = Image.open(target).convert("RGB")
        # Two columns of six, as the slots stand on the screen.
        self.assertEqual(sheet.size, (40, 120))
        for k, slot in enumerate(self.painted, start=1):
            x, y = 20 * ((k - 1) // 6), 20 * ((k - 1) % 6)
            self.assertEqual(list(sheet.crop((x, y, x + 20, y + 20)).getdata()), slot, "tile %d" % k)

    def test_5_added_file_loads(self):
        page = self.page
        # The set comes back under a name that is no DOS name, as the only
        # tile file; the slot that was cleared must come back with it.
        page.remove_tile_files()
        page.press_release(*SLOT_POINT[1])
        page.tool("clear")
        wait_for(lambda: page.region(slot_box(1)) != self.painted[0], "Clear did not clear slot 1")
        added = os.path.join(self.work, "my tiles.col")
        with open(self.downloaded, "rb") as src, open(added, "wb") as dst:
            dst.write(src.read())
        page.add_files(added)
        wait_for(lambda: "my tiles.col" in page.files(), "the file was not added to C:\\TILES")
        self.assertIn("Added my tiles.col", page.message())
        page.load_only_file()
        wait_for(lambda: page.slots() == self.painted, "the added set did not load")

    def test_6_bad_files_are_refused(self):
        page = self.page
        before = page.slots()
        # Larger than any tile file can be: refused on the page, not stored.
        huge = os.path.join(self.work, "HUGE.COL")
        with open(huge, "wb") as f:
            f.write(b"\0" * ((1 << 20) + 1))
        page.add_files(huge)
        wait_for(lambda: "larger than 1 MB" in page.message(), "the large file was not refused")
        self.assertNotIn("HUGE.COL", page.files())
        # Not a tile file: stored, then refused by Load with its message.
        page.remove_tile_files()
        bad = os.path.join(self.work, "BAD.COL")
        with open(bad, "wb") as f:
            f.write(b"\x05\x00" + b"\x01" * 60)
        page.add_files(bad)
        wait_for(lambda: "BAD.COL" in page.files(), "the bad file was not stored")
        # Files dropped on the page are added as picked ones are.
        page.js("""const data = new DataTransfer();
                   data.items.add(new File([new Uint8Array([1, 2, 3])], 'DROPPED.COL'));
                   document.getElementById('screen').dispatchEvent(
                     new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: data}));""")
        wait_for(lambda: "DROPPED.COL" in page.files(), "the dropped file was not added")
        self.assertEqual(page.file_bytes("DROPPED.COL"), b"\x01\x02\x03")
        page.js("Module.FS.unlink(arguments[0])", FOLDER + "/DROPPED.COL")
        self.tool_load_and_expect_error()
        self.assertEqual(page.slots(), before, "a refused file changed the tiles")

    def tool_load_and_expect_error(self):
        page = self.page
        page.tool("load")
        wait_for(lambda: page.colour(*DIALOG_INSIDE) == GREY, "the file window did not open")
        page.press_release(*FIRST_FILE)
        golden = Image.open(REFUSED_SCREEN).convert("RGB").crop(ERROR_BOX)
        expected = list(golden.getdata())
        wait_for(lambda: page.region(ERROR_BOX) == expected,
                 "the error box does not show the message the window shows")

    def test_7_quit_ends_and_the_page_starts_again(self):
        page = self.page
        page.press_release(*ERROR_BOX_OK)
        left_of_ok = (ERROR_BOX[0], ERROR_BOX[1], ERROR_BOX_OK[0] - 1, ERROR_BOX[3])
        background = list(Image.open(START_SCREEN).convert("RGB").crop(left_of_ok).getdata())
        wait_for(lambda: page.region(left_of_ok) == background, "the error box stayed")
        page.tool("quit")
        wait_for(lambda: page.state() == "ended", "Quit did not end the program")
        self.assertIn("Kalder has ended.", self.browser.driver.find_element(By.ID, "notice").text)
        self.browser.driver.find_element(By.CSS_SELECTOR, "#notice button").click()
        wait_for(lambda: page.state() == "running", "the page did not start again")

    def test_8_fill_and_move_reshape_the_tile(self):
        page = self.page
        # The editor started again: slot 1 white, black on the left button.
        wait_for(lambda: page.colour(*inside(0, 0)) == WHITE, "the grid never appeared")
        ring = [(3, c) for c in range(3, 8)] + [(r, 7) for r in range(4, 8)] + \
               [(7, c) for c in range(6, 2, -1)] + [(r, 3) for r in range(6, 3, -1)]
        page.drag([cell(*point) for point in ring])

        def picture(top, left):
            """The black ring of 5 x 5 cells at top, left, yellow after the
            fills, and its inside light red; white around it."""
            rows = [[WHITE] * 20 for _ in range(20)]
            for r in range(5):
                for c in range(5):
                    rows[top + r][left + c] = YELLOW if r in (0, 4) or c in (0, 4) else LIGHT_RED
            return rows

        def shows(expected, failure):
            def matches():
                grid, slot = page.grid_and_slot(1)
                return grid == expected and slot == expected
            wait_for(matches, failure)

        # Fill mode: the palette still picks colours, the left button floods
        # the ring's inside and the right one the ring, which stops at the
        # inside's colour and leaves the white outside alone.
        page.tool("fill")
        page.press_release(*palette(1, 3))
        page.press_release(*palette(0, 0), button=MouseButton.RIGHT)
        page.press_release(*cell(5, 5))
        page.press_release(*cell(3, 3), button=MouseButton.RIGHT)
        page.hover(*AWAY)
        shows(picture(3, 3), "the fills differ from the ring filled in the window")
        page.tool("fill")

        # Move mode: the handles span the ring's columns 3..7 and rows 3..7.
        page.tool("move")
        wait_for(lambda: page.colour(column_left(3), HORIZONTAL_HANDLE_Y) == WHITE, "no handle under the grid")
        # 51 pixels right is three columns; 28 down is nearer two rows than one.
        page.drag([(100 + dx, HORIZONTAL_HANDLE_Y) for dx in (0, 10, 30, 51)])
        shows(picture(3, 6), "the sideways drag did not move the picture three columns")
        page.drag([(VERTICAL_HANDLE_X, 100 + dy) for dy in (0, 10, 28)])
        shows(picture(5, 6), "the drag down did not move the picture two rows")
        page.tool("move")
        wait_for(lambda: page.colour(column_left(6), HORIZONTAL_HANDLE_Y) == GREY, "the strips stayed")
        self.assertEqual(page.colour(VERTICAL_HANDLE_X, row_top(5)), GREY)
        page.hover(*AWAY)
        shows(picture(5, 6), "the moved picture did not stay")


class MissingFeatureTest(unittest.TestCase):
    """A browser without WebAssembly, or without storage, as the page sees
    it: the page's global taken away before anything of it runs."""

    def test_page_says_what_is_missing(self):
        server = page_session.PageServer(SITE_DIR)
        browser = page_session.Browser()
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


def main():
    global SITE_DIR, START_SCREEN, REFUSED_SCREEN
    missing = page_session.browser_missing()
    if missing:
        print("SKIPPED: no browser test: " + missing)
        return 0
    SITE_DIR, START_SCREEN, REFUSED_SCREEN = sys.argv[1:4]
    runner = unittest.TextTestRunner(verbosity=2)
    suite = unittest.TestSuite()
    suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(PageTest))
    suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(MissingFeatureTest))
    result = runner.run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
