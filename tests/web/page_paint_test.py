"""Painting on the page with real pointer, touch and key events: both
buttons, drags, taps, undo and redo, the pointer beside the screen."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (BLACK, LIGHT_RED, WHITE, YELLOW, PageCase, cell, inside, palette,  # noqa: E402
                          run, wait_for)

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


class PaintTest(PageCase):
    def test_both_buttons_paint(self):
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
        touch = page.actions(mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        px, py = page.viewport_point(*cell(1, 10))
        touch.pointer_action.move_to_location(int(px), int(py)).pointer_down().pointer_up()
        touch.perform()
        wait_for(lambda: page.colour(*inside(1, 10)) == YELLOW, "a tap of a finger did not paint")
        # Over the file panel the machine's pointer stays where it left the
        # screen; with a button held on the screen it follows to the edge.
        panel = self.browser.driver.find_element(By.TAG_NAME, "aside")
        ActionChains(self.browser.driver).move_to_element(panel).perform()
        page.settle()
        self.assertEqual(page.colour(*inside(1, 10)), YELLOW)
        self.assertNotEqual(page.colour(*cell(1, 10)), YELLOW, "the arrow stays on the cell")
        # No context menu: the page keeps the right button for the editor.
        prevented = page.js("const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                            "return !document.getElementById('screen').dispatchEvent(e);")
        self.assertTrue(prevented)


if __name__ == "__main__":
    sys.exit(run(PaintTest))
