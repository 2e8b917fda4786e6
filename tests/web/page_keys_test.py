"""The keyboard on the page: the editor takes the keys it reads and no
others. Tab moves the focus on, the browser's own keys keep working, the
command key with Z undoes and redoes as on a Mac, and the editor's own
shortcuts act on the tile; the middle button picks a colour from it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (AWAY, BLACK, LEFT_COLOUR, LIGHT_RED, WHITE, YELLOW, PageCase, cell, inside,  # noqa: E402
                          palette, run, wait_for)

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Records, after the editor's own listener, whether each key down was kept
# from the browser; the record itself keeps every key but Tab from the
# browser, so that F5 does not reload the page under the test.
RECORD_KEYS = """
  window.keysSeen = [];
  window.addEventListener('keydown', event => {
    keysSeen.push([event.key, event.defaultPrevented]);
    if (event.key !== 'Tab') event.preventDefault();
  });
"""


class KeysTest(PageCase):
    def focus_screen(self):
        self.page.js("document.getElementById('screen').focus()")

    def focused(self):
        return self.page.js("return document.activeElement.id")

    def press(self, *keys):
        """One key with modifiers held, the modifiers first."""
        chain = ActionChains(self.browser.driver)
        for modifier in keys[:-1]:
            chain.key_down(modifier)
        chain.send_keys(keys[-1])
        for modifier in reversed(keys[:-1]):
            chain.key_up(modifier)
        chain.perform()

    def test_tab_moves_the_focus_on_and_back(self):
        self.page.js(RECORD_KEYS)
        self.focus_screen()
        self.press(Keys.TAB)
        wait_for(lambda: self.focused() != "screen", "Tab stayed on the screen")
        self.assertEqual(self.focused(), "picker", "Tab goes on to the panel")
        self.press(Keys.SHIFT, Keys.TAB)
        wait_for(lambda: self.focused() == "screen", "Shift+Tab did not come back to the screen")
        self.press(Keys.SHIFT, Keys.TAB)
        wait_for(lambda: self.focused() != "screen", "Shift+Tab stayed on the screen")

    def test_the_screen_with_the_keys_is_ringed_and_named(self):
        driver = self.browser.driver
        self.page.js("document.getElementById('picker').focus()")
        self.press(Keys.SHIFT, Keys.TAB)
        wait_for(lambda: self.focused() == "screen", "Shift+Tab did not come back to the screen")
        style, width = self.page.js("const s = getComputedStyle(document.getElementById('screen'));"
                                    "return [s.outlineStyle, parseFloat(s.outlineWidth)];")
        self.assertNotEqual(style, "none", "the screen with the focus shows no ring")
        self.assertGreaterEqual(width, 2)
        # As a screen reader finds it.
        document = driver.execute_cdp_cmd("DOM.getDocument", {})
        screen = driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": document["root"]["nodeId"],
                                                              "selector": "#screen"})
        node = driver.execute_cdp_cmd("Accessibility.getPartialAXTree",
                                      {"nodeId": screen["nodeId"], "fetchRelatives": False})["nodes"][0]
        self.assertIn("Kalder", node.get("name", {}).get("value", ""), "the screen has no name")

    def test_only_the_editors_keys_are_taken(self):
        self.page.js(RECORD_KEYS)
        # key, the modifiers held, whether the editor keeps it from the browser
        cases = [
            ((Keys.F5,), "F5", False),
            ((Keys.F12,), "F12", False),
            ((Keys.ALT, Keys.LEFT), "ArrowLeft", False),
            ((Keys.ALT, "d"), "d", False),
            ((Keys.CONTROL, "l"), "l", False),
            ((Keys.CONTROL, "f"), "f", False),
            ((Keys.CONTROL, "r"), "r", True),
            ((Keys.CONTROL, Keys.SHIFT, "r"), "R", True),
            ((Keys.CONTROL, Keys.LEFT), "ArrowLeft", True),
            ((Keys.CONTROL, "h"), "h", True),
            ((Keys.META, "t"), "t", False),
            ((Keys.LEFT,), "ArrowLeft", True),
            ((Keys.BACKSPACE,), "Backspace", True),
            ((Keys.SPACE,), " ", True),
            (("a",), "a", True),
        ]
        for keys, name, taken in cases:
            with self.subTest(keys=keys):
                self.focus_screen()
                self.page.js("keysSeen.length = 0")
                self.press(*keys)
                wait_for(lambda: [name, taken] in self.page.js("return keysSeen"),
                         "%r: seen %r" % (keys, self.page.js("return keysSeen")))
        # Option+L types @ on a German Mac keyboard: Alt that types another
        # character than its key's is typing, and the editor takes it.
        self.focus_screen()
        self.page.js("keysSeen.length = 0")
        for kind in ("keyDown", "keyUp"):
            self.browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "modifiers": 1, "key": "@", "code": "KeyL", "text": "@", "windowsVirtualKeyCode": 76})
        wait_for(lambda: ["@", True] in self.page.js("return keysSeen"),
                 "Option+L: seen %r" % self.page.js("return keysSeen"))
        self.assertEqual(self.page.state(), "running")

    def test_command_z_undoes_and_command_shift_z_redoes(self):
        page = self.page
        page.press_release(*cell(3, 5))
        wait_for(lambda: page.colour(*inside(3, 5)) == BLACK, "the click did not paint")
        self.focus_screen()
        self.press(Keys.META, "z")
        wait_for(lambda: page.colour(*inside(3, 5)) == WHITE, "Cmd+Z did not undo")
        self.press(Keys.META, Keys.SHIFT, "z")
        wait_for(lambda: page.colour(*inside(3, 5)) == BLACK, "Cmd+Shift+Z did not redo")

    def test_shortcuts_reshape_the_tile_and_the_middle_button_picks(self):
        page = self.page
        # Light red at the corner, black beside it and two rows down.
        page.press_release(*cell(0, 1))
        page.press_release(*cell(2, 0))
        page.press_release(*palette(1, 3))
        page.press_release(*cell(0, 0))
        page.hover(*AWAY)
        wait_for(lambda: page.colour(*inside(0, 0)) == LIGHT_RED, "the corner was not painted")
        before, _ = page.grid_and_slot(1)
        self.assertEqual([before[0][1], before[2][0]], [BLACK, BLACK])

        def shows(expected, failure):
            def matches():
                grid, slot = page.grid_and_slot(1)
                return grid == expected and slot == expected
            wait_for(matches, failure)

        self.focus_screen()
        self.press(Keys.CONTROL, "r")
        shows([[before[19 - c][r] for c in range(20)] for r in range(20)], "Ctrl+R did not turn the tile clockwise")
        self.press(Keys.CONTROL, Keys.SHIFT, "r")
        shows(before, "Ctrl+Shift+R did not turn it back")
        self.press(Keys.CONTROL, Keys.LEFT)
        shows([row[1:] + row[:1] for row in before], "Ctrl+Left did not shift the tile round")
        self.press(Keys.CONTROL, "z")
        shows(before, "Ctrl+Z did not take the shift back")
        self.assertEqual(page.state(), "running")
        # With yellow on the left button, a middle click on the light red
        # cell makes light red its colour again, which the indicator shows.
        page.press_release(*palette(0, 0))
        wait_for(lambda: page.colour(*LEFT_COLOUR) == YELLOW, "yellow was not picked")
        page.press_release(*cell(0, 0), button=MouseButton.MIDDLE)
        page.hover(*AWAY)
        wait_for(lambda: page.colour(*LEFT_COLOUR) == LIGHT_RED, "a middle click did not pick the cell's colour")


if __name__ == "__main__":
    sys.exit(run(KeysTest))
