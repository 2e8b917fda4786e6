"""The Fill and Move tools on the page, with real pointer events."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import (AWAY, GREY, HORIZONTAL_HANDLE_Y, LIGHT_RED, VERTICAL_HANDLE_X, WHITE,  # noqa: E402
                          YELLOW, PageCase, cell, column_left, palette, row_top, run, wait_for)

from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402


class ToolsTest(PageCase):
    def test_fill_and_move_reshape_the_tile(self):
        page = self.page
        # A fresh editor: slot 1 white, black on the left button.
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


if __name__ == "__main__":
    sys.exit(run(ToolsTest))
