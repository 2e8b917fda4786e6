"""The web page served from 127.0.0.1 on a free port and Debian's chromium,
headless in a fresh profile, driven through chromedriver; the editor's
screen on the page as a user points at it; and the run of one page test.

A page test is run as SCRIPT SITE_DIR START_SCREEN_PNG REFUSED_SCREEN_PNG:
the pictures are those the editor shows in the window at its start and
after loading a file that is no tile file."""

import base64
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest

import screen_places
from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def browser_missing():
    """Why no browser test can run here, or None."""
    for path in (CHROMIUM, CHROMEDRIVER):
        if not os.access(path, os.X_OK):
            return path + " is not installed"
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class PageServer:
    """Serves site_dir on 127.0.0.1 at a port the system picks."""

    def __init__(self, site_dir):
        handler = functools.partial(QuietHandler, directory=site_dir)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """A headless chromium of its own: a fresh profile (in the folder
    profile_parent, if one is named), downloads into download_dir."""

    def __init__(self, width=1600, height=1200, profile_parent=None):
        self.profile = tempfile.mkdtemp(prefix="kalder-chromium-", dir=profile_parent)
        self.download_dir = os.path.join(self.profile, "downloads")
        os.mkdir(self.download_dir)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + os.path.join(self.profile, "profile"),
                     "--window-size=%d,%d" % (width, height)):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.download_dir})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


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
# Column 1 of the file window: its names, from the first row to the last.
FILE_LIST = (PLACES["file_x"][0] - 20, PLACES["file_y"][0] - 5, PLACES["file_x"][0] + 90, PLACES["file_y"][-1] + 5)
DIALOG_CLOSE = (PLACES["dialog_close_x"], PLACES["dialog_close_y"])
ERROR_BOX_OK = (508, 92)  # its Ok button, under the message of a file that is no tile file
# The middles of the Move tool's strips.
HORIZONTAL_HANDLE_Y, VERTICAL_HANDLE_X = PLACES["horizontal_handle_y"], PLACES["vertical_handle_x"]
AWAY = (600, 20)  # where the pointer covers neither the grid nor the slots
LEFT_COLOUR = (PLACES["indicator_left_x"], PLACES["indicator_y"])  # inside the indicator's left field


def error_box_ok(message):
    """The middle of the Ok button of the error box saying message."""
    return 400 + (8 * len(message) + 8) // 2 + 16, 92


# Up and left of the pointer's arrow when it rests on the Save button.
SAVE_BUTTON = (TOOL["save"] - 14, TOOL_Y - 14, TOOL["save"], TOOL_Y)


def wait_for(condition, failure, timeout=10.0):
    end = time.time() + timeout
    while True:
        if condition():
            return
        if time.time() > end:
            raise AssertionError(failure)
        time.sleep(0.05)


class Page:
    """One tab showing the page; pointer and keys go in as the browser's
    own input events."""

    def __init__(self, driver, url):
        self.driver = driver
        self.url = url
        self.handle = driver.current_window_handle

    @classmethod
    def new_tab(cls, driver, url):
        """A second tab of the same browser, and so of the same storage,
        showing the page."""
        driver.switch_to.new_window("tab")
        page = cls(driver, url)
        page.open()
        return page

    def front(self):
        """Brings this tab to the front: input and scripts go to it."""
        self.driver.switch_to.window(self.handle)
        return self

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        return self.js("return document.documentElement.dataset.state || ''")

    def open(self):
        self.driver.get(self.url)
        wait_for(lambda: self.state() == "running", "the editor never started on the page")
        wait_for(lambda: self.colour(*inside(0, 0)) == WHITE, "the grid never appeared")

    def settle(self):
        """Returns once the page has drawn twice since, so whatever input
        came before has been handled."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def canvas_indices(self, canvas="screen"):
        """The canvas (the screen, or another by its id) as colour numbers,
        row by row."""
        data = self.js("""
          const c = document.getElementById(arguments[0]);
          const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          let s = '';
          for (let i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
          return [c.width, c.height, btoa(s)];""", canvas)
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

    def actions(self, **kwargs):
        # The pointer jumps, as a mouse moved between two frames does: the
        # editor sees only where it lands.
        return ActionBuilder(self.driver, duration=0, **kwargs)

    def press_release(self, x, y, button=MouseButton.LEFT, hold=0.06):
        actions = self.actions()
        px, py = self.viewport_point(x, y)
        actions.pointer_action.move_to_location(int(px), int(py)).pause(0.03)
        actions.pointer_action.pointer_down(button).pause(hold).pointer_up(button).pause(0.08)
        actions.perform()

    def drag(self, points, button=MouseButton.LEFT):
        actions = self.actions()
        px, py = self.viewport_point(*points[0])
        actions.pointer_action.move_to_location(int(px), int(py)).pause(0.03).pointer_down(button).pause(0.06)
        for point in points[1:]:
            px, py = self.viewport_point(*point)
            actions.pointer_action.move_to_location(int(px), int(py)).pause(0.04)
        actions.pointer_action.pointer_up(button).pause(0.08)
        actions.perform()

    def hover(self, x, y):
        px, py = self.viewport_point(x, y)
        actions = self.actions()
        actions.pointer_action.move_to_location(int(px), int(py)).pause(0.05)
        actions.perform()

    def tool(self, name):
        self.press_release(TOOL[name], TOOL_Y)

    def type(self, keys):
        ActionChains(self.driver).send_keys(keys).perform()

    def ctrl(self, key, shift=False):
        chain = ActionChains(self.driver).key_down(Keys.CONTROL)
        if shift:
            chain = chain.key_down(Keys.SHIFT)
        chain = chain.send_keys(key)
        if shift:
            chain = chain.key_up(Keys.SHIFT)
        chain.key_up(Keys.CONTROL).perform()

    def files(self):
        return self.js("return Module.FS.readdir(arguments[0]).filter(n => n !== '.' && n !== '..').sort()", FOLDER)

    def listed(self):
        """The names the panel lists."""
        return self.js("return Array.from(document.querySelectorAll('#list li span'), s => s.textContent)")

    def load_window_list(self):
        """Column 1 of the window Load opens, as shown: the files Load
        offers. The window is closed again."""
        self.open_file_window("load")
        shown = self.region(FILE_LIST)
        self.press_release(*DIALOG_CLOSE)
        wait_for(lambda: self.colour(*DIALOG_INSIDE) != GREY, "the file window stayed open")
        return shown

    def file_bytes(self, name):
        return bytes(self.js("return Array.from(Module.FS.readFile(arguments[0]))", FOLDER + "/" + name))

    def add_files(self, *paths):
        picker = self.driver.find_element(By.ID, "picker")
        picker.send_keys("\n".join(paths))

    def question(self):
        """The question the page asks (confirm or prompt), once it is up."""
        wait_for(lambda: self.asking() is not None, "the page asked nothing")
        return self.driver.switch_to.alert

    def asking(self):
        try:
            return self.driver.switch_to.alert.text
        except NoAlertPresentException:
            return None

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

    def open_file_window(self, tool):
        self.tool(tool)
        wait_for(lambda: self.colour(*DIALOG_INSIDE) == GREY, "the file window did not open")

    def open_name_box(self):
        """Save asks for the name where the error box shows."""
        before = self.region(ERROR_BOX)
        self.tool("save")
        wait_for(lambda: self.region(ERROR_BOX) != before, "Save asked for no name")

    def save_as(self, name):
        """Saves the set as name.COL through the name box and waits until
        the Save button stands up again: the store has ended."""
        save_up = self.region(SAVE_BUTTON)
        self.open_name_box()
        self.type(name + "\n")
        wait_for(lambda: self.region(SAVE_BUTTON) == save_up, "the save did not end")

    def shows_error(self):
        """Whether the error box is up: its message is the only red there."""
        return EGA[4] in self.region(ERROR_BOX)

    def stored(self, folder="/c"):
        """What the browser's storage keeps for the files of folder (drive
        C: unless named): each file's path and bytes, read from IndexedDB
        itself."""
        stored = self.driver.execute_async_script("""
          const done = arguments[arguments.length - 1];
          const opening = indexedDB.open(arguments[0]);
          opening.onerror = () => done(null);
          opening.onsuccess = () => {
            const db = opening.result;
            const files = {};
            const cursor = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
            cursor.onsuccess = () => {
              const at = cursor.result;
              if (!at) { db.close(); done(files); return; }
              if (at.value.contents) files[at.key] = btoa(String.fromCharCode.apply(null, at.value.contents));
              at.continue();
            };
          };""", folder)
        return {path: base64.b64decode(data) for path, data in stored.items()}

    def load_first_file(self):
        """Load through the file window the first file of its list."""
        self.open_file_window("load")
        self.press_release(*FIRST_FILE)
        wait_for(lambda: self.colour(*DIALOG_INSIDE) != GREY, "the file window stayed open")


class Paths:
    site = start_screen = refused_screen = None


def run(*cases):
    """Runs the test classes given against the page of the command line's
    site; without a browser the run is skipped, or fails where CI=true,
    since there a missing browser is a broken setup."""
    missing = browser_missing()
    if missing:
        if os.environ.get("CI") == "true":
            print("no browser test: " + missing)
            return 1
        print("SKIPPED: no browser test: " + missing)
        return 0
    Paths.site, Paths.start_screen, Paths.refused_screen = sys.argv[1:4]
    suite = unittest.TestSuite()
    for case in cases:
        suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(case))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


class PageCase(unittest.TestCase):
    """Cases that run in order on one page in one fresh browser profile;
    each leaves the editor waiting at its main screen."""

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(Paths.site)
        cls.browser = Browser()
        cls.page = Page(cls.browser.driver, cls.server.url)
        cls.page.open()
        cls.work = tempfile.mkdtemp(prefix="kalder-page-")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()
        shutil.rmtree(cls.work, ignore_errors=True)
