"""The whole screen on every window: a phone upright and on its side, a
small desktop window and a sharp one, the panel under the screen where it
does not fit beside it, every line of the screen drawn, nothing of the
panel cut off; and on a touch screen the switch for the right button and
the Undo and Redo buttons beside the screen, and one finger as the mouse."""

import base64
import io
import itertools
import math
import os
import sys
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (BLACK, EGA, PLACES, WHITE, YELLOW, Browser, Page, PageServer, Paths, cell,  # noqa: E402
                          inside, palette, run, wait_for)

from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Where the screen and the panel stand, the room the screen has (its stage
# less the touch controls), and whether a point of each corner of the
# screen is the screen's own (nothing covers it, nothing is cut off).
PLACES_ON_PAGE = """
  const c = document.getElementById('screen').getBoundingClientRect();
  const p = document.querySelector('aside').getBoundingClientRect();
  const inset = 1;
  const corners = [[c.left + inset, c.top + inset], [c.right - inset, c.top + inset],
                   [c.left + inset, c.bottom - inset], [c.right - inset, c.bottom - inset]];
  const stage = document.getElementById('stage').getBoundingClientRect();
  const touch = document.getElementById('touch');
  const t = touch.hidden ? {width: 0, height: 0} : touch.getBoundingClientRect();
  const touchUnder = document.documentElement.classList.contains('touch-under');
  const under = document.documentElement.classList.contains('under');
  const room = [stage.width - (touchUnder ? 0 : t.width),
                (under ? Math.min(innerHeight, visualViewport.height) : stage.height) - (touchUnder ? t.height : 0)];
  return {screen: [c.left, c.top, c.width, c.height], panel: [p.left, p.top], room,
          view: [document.documentElement.clientWidth, document.documentElement.clientHeight],
          ratio: devicePixelRatio, scrolled: [scrollX, scrollY],
          corners: corners.map(([x, y]) => document.elementFromPoint(x, y) === document.getElementById('screen'))};
"""


def emulate(driver, width, height, ratio, touch):
    """The next pages load as on a device of that size, a touch screen
    with a phone's viewport, or a desktop window."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def rows(pixels, width, height):
    return [pixels[y * width:(y + 1) * width] for y in range(height)]


def columns(pixels, width, height):
    return [pixels[x::width] for x in range(width)]


def distinct_lines(lines):
    """Each line as its runs of colours, a run of equal lines as one; what
    lies beyond the screen (-1) is left out, and with it a line of the edge
    that the browser blended with it."""
    runs = (tuple(c for c, _ in itertools.groupby(line)) for line in lines)
    runs = (line[1:] if line and line[0] == -1 else line for line in runs)
    runs = (line[:-1] if line and line[-1] == -1 else line for line in runs)
    return [line for line, _ in itertools.groupby(line for line in runs if line and -1 not in line)]


class LayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(Paths.site)
        cls.browser = Browser()
        cls.page = Page(cls.browser.driver, cls.server.url)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def shown(self):
        """The screen as the browser shows it, in device pixels: width,
        height and colour numbers, row by row, -1 for a colour that is none
        of the screen's. The page around it is shown in such a colour, a
        scroll bar laid over the page is hidden, taking no room, and the
        focus ring over the screen's edge is taken away with the focus."""
        page = self.page
        page.js("document.activeElement.blur();"
                "document.body.style.background = '#123456';"
                "if (innerWidth === document.documentElement.clientWidth)"
                "  document.documentElement.style.scrollbarWidth = 'none';")
        page.settle()
        places = page.js(PLACES_ON_PAGE)
        ratio = places["ratio"]
        left, top, width, height = places["screen"]
        box = [math.floor(left * ratio), math.floor(top * ratio),
               math.ceil((left + width) * ratio), math.ceil((top + height) * ratio)]
        shot = self.browser.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        picture = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB").crop(box)
        lookup = {rgb: i for i, rgb in enumerate(EGA)}
        return picture.width, picture.height, [lookup.get(rgb, -1) for rgb in picture.getdata()]

    def assert_every_line_shown(self):
        """At one device pixel or more a screen pixel, the screen as shown
        has every row and every column the screen has: each line of it,
        taken as its runs of colours, stands in the same order, none left
        out, however the browser rounds where each pixel's square begins.
        Below, where pixels blend, each line between the grid's cells still
        shows darker than the white cells either side of it."""
        _, _, screen = self.page.canvas_indices()
        width, height, shown = self.shown()
        sx, sy = width / 640, height / 480
        if sx >= 1 and sy >= 1:
            for name, lines_of in (("rows", rows), ("columns", columns)):
                expected = distinct_lines(lines_of(screen, 640, 480))
                drawn = distinct_lines(lines_of(shown, width, height))
                self.assertTrue(drawn == expected, "the screen's %s as shown (%d distinct) differ from its own (%d)"
                                % (name, len(drawn), len(expected)))
            return

        def near(line, scale, size):
            """The device pixels a screen line covers, and one either side."""
            return range(max(int(line * scale) - 1, 0), min(int((line + 1) * scale) + 2, size))

        y = PLACES["grid_top"] + PLACES["cell_height"] + PLACES["cell_height"] // 2
        x = PLACES["grid_left"] + PLACES["cell_width"] + PLACES["cell_width"] // 2
        across, down = int((y + 0.5) * sy) * width, int((x + 0.5) * sx)
        lost = []
        for c in range(1, 20):
            line = PLACES["grid_left"] + PLACES["cell_width"] * c
            if all(shown[across + d] == WHITE for d in near(line, sx, width)):
                lost.append(("column line", c))
            line = PLACES["grid_top"] + PLACES["cell_height"] * c
            if all(shown[d * width + down] == WHITE for d in near(line, sy, height)):
                lost.append(("row line", c))
        self.assertEqual(lost, [], "lines of the grid are not shown")

    def test_whole_screen_on_every_window(self):
        # width, height, device pixel ratio, touch; the screen's width in
        # device pixels, or "fills" where it takes all the room it has at a
        # scale that need not be whole; the panel under the screen or
        # beside it. Large pixels (about one device pixel each) keep whole
        # steps; small ones, as on phones, fill the room.
        cases = [
            (360, 640, 1, True, "fills", "under"),    # a phone upright, below one step: smooth, no line dropped
            (360, 640, 2, True, "fills", "under"),    # a sharper phone: as wide as the window
            (360, 640, 3, True, "fills", "under"),    # most phones
            (414, 896, 3, True, "fills", "under"),
            (390, 844, 3, True, "fills", "under"),
            (640, 360, 1, True, 480, "under"),        # a phone on its side: the height decides
            (844, 390, 3, True, "fills", "beside"),
            (800, 600, 1, False, 640, "under"),       # too narrow for the panel beside one whole step
            (800, 600, 2, False, "fills", "under"),
            (1280, 600, 1, False, 640, "beside"),
            (1280, 720, 1.5, False, 1280, "beside"),  # a desktop scaled up a little: still whole steps
            (320, 480, 1, False, "fills", "under"),   # the narrowest window, less its scroll bar
        ]
        for width, height, ratio, touch, screen_width, panel in cases:
            with self.subTest(window=(width, height), ratio=ratio, touch=touch):
                emulate(self.browser.driver, width, height, ratio, touch)
                self.page.open()
                places = self.page.js(PLACES_ON_PAGE)
                left, top, shown_width, shown_height = places["screen"]
                view_width, view_height = places["view"]
                self.assertEqual(places["scrolled"], [0, 0])
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(left + shown_width, view_width)
                self.assertLessEqual(top + shown_height, view_height)
                self.assertEqual(places["corners"], [True] * 4, "a corner of the screen is covered or cut off")
                self.assertAlmostEqual(shown_width * 3, shown_height * 4, delta=3 / ratio)
                device_width = shown_width * ratio
                if screen_width == "fills":
                    room = places["room"]
                    self.assertGreater(max(shown_width / room[0], shown_height / room[1]), 0.99,
                                       "a screen that could be larger")
                else:
                    self.assertAlmostEqual(device_width, screen_width, delta=1)
                    if device_width >= 640:
                        self.assertEqual(round(device_width) % 640, 0, "a whole step, each pixel a square of them")
                self.assert_every_line_shown()
                panel_left, panel_top = places["panel"]
                if panel == "under":
                    self.assertGreaterEqual(panel_top, top + shown_height)
                else:
                    self.assertGreaterEqual(panel_left, left + shown_width)
                # Pointing still lands where it should on the scaled screen.
                self.page.press_release(*cell(2, 3))
                wait_for(lambda: self.page.colour(*inside(2, 3)) == BLACK, "a click missed its cell")

    def test_nothing_of_the_panel_runs_past_it(self):
        for width, height, ratio, touch in [(1280, 720, 1, False), (1600, 1200, 1, False), (1024, 768, 1, False),
                                            (800, 600, 1, False), (360, 640, 3, True), (320, 480, 1, False)]:
            with self.subTest(window=(width, height), ratio=ratio):
                emulate(self.browser.driver, width, height, ratio, touch)
                self.page.open()
                beyond = self.page.js("""
                  const panel = document.querySelector('aside').getBoundingClientRect();
                  const right = Math.min(panel.right, document.documentElement.clientWidth);
                  const out = [];
                  for (const e of document.querySelectorAll('aside *')) {
                    const r = e.getBoundingClientRect();
                    if (r.width > 0 && (r.right > right + 0.5 || r.left < panel.left - 0.5))
                      out.push((e.id || e.tagName) + ' ' + Math.round(r.left) + '..' + Math.round(r.right));
                  }
                  return out;""")
                self.assertEqual(beyond, [], "cut off at the panel's edge")


class TouchTest(unittest.TestCase):
    """A phone upright, touched as a finger does."""

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(Paths.site)
        cls.browser = Browser()
        emulate(cls.browser.driver, 360, 640, 1, True)
        cls.page = Page(cls.browser.driver, cls.server.url)
        cls.page.open()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def tap_at(self, px, py):
        finger = ActionBuilder(self.browser.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        finger.pointer_action.move_to_location(int(px), int(py)).pointer_down().pause(0.05).pointer_up().pause(0.05)
        finger.perform()

    def tap(self, x, y):
        self.tap_at(*self.page.viewport_point(x, y))

    def tap_element(self, css):
        r = self.page.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                         "return [r.left + r.width / 2, r.top + r.height / 2];", css)
        self.tap_at(*r)

    def test_touch_presses_the_right_button_and_undoes(self):
        page = self.page
        self.assertTrue(self.browser.driver.find_element(By.ID, "undo").is_displayed())
        # By default a touch is the left button, black.
        self.tap(*cell(4, 4))
        wait_for(lambda: page.colour(*inside(4, 4)) == BLACK, "a touch did not paint with the left button")
        # Switched to the right button, a touch picks the right colour and
        # paints with it; the left one stays black.
        self.tap_element('input[value="right"]')
        wait_for(lambda: page.js("return document.querySelector('input[value=\"right\"]').checked"),
                 "the switch did not turn to the right button")
        self.tap(*palette(0, 0))
        self.tap(*cell(6, 6))
        wait_for(lambda: page.colour(*inside(6, 6)) == YELLOW, "a touch did not paint with the right button")
        self.tap_element('label:has(input[value="left"])')
        self.tap(*cell(8, 8))
        wait_for(lambda: page.colour(*inside(8, 8)) == BLACK, "the switch did not turn back to the left button")
        # Undo and Redo on the page act as Ctrl+Z and Ctrl+Y do.
        self.tap_element("#undo")
        wait_for(lambda: page.colour(*inside(8, 8)) == WHITE, "Undo did not take the last touch back")
        self.assertEqual(page.colour(*inside(6, 6)), YELLOW, "one step undone, not more")
        self.tap_element("#undo")
        wait_for(lambda: page.colour(*inside(6, 6)) == WHITE, "a second Undo did not take the right touch back")
        self.tap_element("#redo")
        wait_for(lambda: page.colour(*inside(6, 6)) == YELLOW, "Redo did not make the touch again")
        self.assertEqual(page.colour(*inside(8, 8)), WHITE)

    def test_a_second_finger_is_no_second_mouse(self):
        page = self.page
        driver = self.browser.driver

        def touches(kind, *points):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
                {"x": x, "y": y, "id": finger} for finger, (x, y) in points]})
            page.settle()

        first = (0, page.viewport_point(*cell(10, 10)))
        touches("touchStart", first)
        wait_for(lambda: page.colour(*inside(10, 10)) == BLACK, "the first finger did not paint")
        touches("touchStart", first, (1, page.viewport_point(*cell(12, 14))))
        touches("touchMove", first, (1, page.viewport_point(*cell(12, 16))))
        touches("touchEnd", first)
        touches("touchMove", (0, page.viewport_point(*cell(10, 11))))
        touches("touchEnd")
        wait_for(lambda: page.colour(*inside(10, 11)) == BLACK, "the first finger stopped painting")
        self.assertEqual([page.colour(*inside(12, c)) for c in (14, 15, 16)], [WHITE] * 3,
                         "the second finger painted")
        # Both lifted, the next finger is the mouse again.
        self.tap(*cell(14, 14))
        wait_for(lambda: page.colour(*inside(14, 14)) == BLACK, "a later touch did not paint")


if __name__ == "__main__":
    sys.exit(run(LayoutTest, TouchTest))
