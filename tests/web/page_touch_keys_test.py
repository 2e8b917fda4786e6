"""Typing by touch: on a phone the Keys button beside the screen brings up
the phone's keyboard, whose words, composed and corrected, reach the editor
as the keys a keyboard gives; a set is painted, named and saved by touch
alone."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_layout_test import PLACES_ON_PAGE, emulate  # noqa: E402
from page_session import (BLACK, ERROR_BOX, FOLDER, TILE_FILE_BYTES, TOOL, TOOL_Y, Browser, Page,  # noqa: E402
                          PageServer, Paths, cell, inside, run, wait_for)

from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402


class TouchKeysTest(unittest.TestCase):
    """A phone upright, touched as a finger does, typed on as its keyboard
    types: composed text, and Backspace and Enter as key presses."""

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

    def cdp(self, command, **params):
        return self.browser.driver.execute_cdp_cmd(command, params)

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

    def focused(self):
        return self.page.js("return document.activeElement.id")

    def key(self, name, code, text=""):
        """A key of the phone's keyboard that comes as a key press."""
        self.cdp("Input.dispatchKeyEvent", type="keyDown", key=name, code=name, windowsVirtualKeyCode=code, text=text)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=name, code=name, windowsVirtualKeyCode=code)

    def compose(self, *steps):
        """A word as a phone's keyboard types it: the composition grows, and
        the last step is committed as the word."""
        for text in steps[:-1]:
            self.cdp("Input.imeSetComposition", text=text, selectionStart=len(text), selectionEnd=len(text))
        self.cdp("Input.insertText", text=steps[-1])

    def open_name_box(self):
        before = self.page.region(ERROR_BOX)
        self.tap(TOOL["save"], TOOL_Y)
        wait_for(lambda: self.page.region(ERROR_BOX) != before, "Save asked for no name")

    def files(self):
        return {path: len(data) for path, data in self.page.stored().items() if path.startswith(FOLDER + "/")}

    def assert_screen_in_view(self):
        places = self.page.js(PLACES_ON_PAGE)
        self.assertEqual(places["scrolled"], [0, 0], "the field scrolled the page")
        self.assertEqual(places["corners"], [True] * 4, "a corner of the screen is covered or cut off")
        self.assertEqual(self.page.js("return visualViewport.scale"), 1, "the field zoomed the page")

    def test_a_set_is_painted_named_and_saved_by_touch(self):
        page = self.page
        self.tap(*cell(4, 4))
        wait_for(lambda: page.colour(*inside(4, 4)) == BLACK, "a touch did not paint")
        self.open_name_box()
        self.tap_element("#keys")
        wait_for(lambda: self.focused() == "keys-field", "Keys did not bring up the keyboard's field")
        self.assertEqual(page.js("return document.getElementById('keys').getAttribute('aria-pressed')"), "true")
        self.assert_screen_in_view()
        # The keyboard up leaves the page less of the window: the screen is
        # fitted into what is left, and Keys stays in view.
        emulate(self.browser.driver, 360, 330, 1, True)
        wait_for(lambda: self.page.js(PLACES_ON_PAGE)["screen"][3] <= 330 - 40,
                 "the screen was not fitted above the keyboard")
        self.assert_screen_in_view()
        self.assertTrue(page.js("const r = document.getElementById('keys').getBoundingClientRect();"
                                "return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).id"
                                " === 'keys' && r.bottom <= innerHeight"), "Keys went out of view")
        self.assertEqual(self.focused(), "keys-field")
        # "rosd" corrected to "road" while composed, a second word typed and
        # taken back with Backspace; the first character replaces the name
        # the box offers.
        self.compose("r", "ro", "ros", "rosd", "road")
        self.compose("x", "xy")
        self.key("Backspace", 8)
        self.key("Backspace", 8)
        self.key("Enter", 13, "\r")
        wait_for(lambda: FOLDER + "/road.COL" in self.files(), "no road.COL stored: %r" % self.files())
        self.assertEqual(self.files()[FOLDER + "/road.COL"], TILE_FILE_BYTES)
        wait_for(lambda: page.js("return document.title") == "Kalder - ROAD", "the set was not named ROAD")
        self.assertEqual(self.focused(), "keys-field", "the keyboard went away after Enter")
        self.assert_screen_in_view()

        # With nothing typed, Backspace edits the name offered; what was
        # typed before Enter is not typed again.
        self.open_name_box()
        self.key("Backspace", 8)
        self.compose("s")
        self.key("Enter", 13, "\r")
        wait_for(lambda: FOLDER + "/roas.COL" in self.files(), "no roas.COL stored: %r" % self.files())

        # Esc beside the screen ends the box without saving; the touch
        # controls leave the keyboard up.
        stored = self.files()
        self.open_name_box()
        self.compose("n", "ne", "new")
        self.tap_element("#escape")
        wait_for(lambda: page.js("return document.title") == "Kalder - ROAS", "Esc did not end the box")
        self.tap_element("#undo")
        wait_for(lambda: page.colour(*inside(4, 4)) != BLACK, "Undo while typing did nothing")
        self.assertEqual(self.files(), stored, "Esc saved")
        self.assertEqual(self.focused(), "keys-field", "a touch control took the keyboard away")

        # The field's own undo does not take back what the editor was given.
        self.open_name_box()
        self.compose("n", "ne", "new")
        for kind, commands in (("rawKeyDown", ["undo"]), ("keyUp", [])):
            self.cdp("Input.dispatchKeyEvent", type=kind, modifiers=2, key="z", code="KeyZ",
                     windowsVirtualKeyCode=90, commands=commands)
        self.key("Enter", 13, "\r")
        wait_for(lambda: FOLDER + "/new.COL" in self.files(), "no new.COL stored: %r" % self.files())

        # Keys again puts the keyboard away: the keys go to the screen.
        self.tap_element("#keys")
        wait_for(lambda: self.focused() == "screen", "Keys did not give the keys back to the screen")
        self.assertEqual(page.js("return document.getElementById('keys').getAttribute('aria-pressed')"), "false")


if __name__ == "__main__":
    sys.exit(run(TouchKeysTest))
