"""The whole screen on every window: a phone upright and on its side, a
small desktop window and a sharp one, the panel under the screen where it
does not fit beside it; and on a touch screen the switch for the right
button and the Undo and Redo buttons beside the screen."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (BLACK, WHITE, YELLOW, Browser, Page, PageServer, Paths, cell, inside,  # noqa: E402
                          palette, run, wait_for)

from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Where the screen and the panel stand, and whether a point of each corner
# of the screen is the screen's own (nothing covers it, nothing is cut off).
PLACES = """
  const c = document.getElementById('screen').getBoundingClientRect();
  const p = document.querySelector('aside').getBoundingClientRect();
  const inset = 1;
  const corners = [[c.left + inset, c.top + inset], [c.right - inset, c.top + inset],
                   [c.left + inset, c.bottom - inset], [c.right - inset, c.bottom - inset]];
  return {screen: [c.left, c.top, c.width, c.height], panel: [p.left, p.top],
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

    def test_whole_screen_on_every_window(self):
        # width, height, device pixel ratio, touch; the screen's width in
        # device pixels; the panel under the screen or beside it.
        cases = [
            (360, 640, 1, True, 360, "under"),    # a phone upright: below one step, as wide as the window
            (360, 640, 2, True, 640, "under"),    # a sharper phone: one whole step in device pixels
            (640, 360, 1, True, 480, "under"),    # a phone on its side: the height decides
            (800, 600, 1, False, 640, "under"),   # too narrow for the panel beside one whole step
            (800, 600, 2, False, 1280, "under"),
            (1280, 600, 1, False, 640, "beside"),
            (320, 480, 1, False, None, "under"),  # the narrowest window, less its scroll bar
        ]
        for width, height, ratio, touch, screen_width, panel in cases:
            with self.subTest(window=(width, height), ratio=ratio, touch=touch):
                emulate(self.browser.driver, width, height, ratio, touch)
                self.page.open()
                places = self.page.js(PLACES)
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
                if screen_width is not None:
                    self.assertAlmostEqual(device_width, screen_width, delta=1)
                if device_width >= 640:
                    self.assertEqual(device_width % 640, 0, "a whole step, every pixel a square of device pixels")
                else:
                    # Below one step the screen takes all the room it has.
                    self.assertGreater(max(shown_width / view_width, (top + shown_height) / view_height), 0.99,
                                       "a screen below one step that could be larger")
                panel_left, panel_top = places["panel"]
                if panel == "under":
                    self.assertGreaterEqual(panel_top, top + shown_height)
                else:
                    self.assertGreaterEqual(panel_left, left + shown_width)
                # Pointing still lands where it should on the scaled screen.
                self.page.press_release(*cell(2, 3))
                wait_for(lambda: self.page.colour(*inside(2, 3)) == BLACK, "a click missed its cell")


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


if __name__ == "__main__":
    sys.exit(run(LayoutTest, TouchTest))
