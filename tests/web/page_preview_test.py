"""The preview in the page's panel: its button shows and hides it, and it
shows what the slots show, the current tile three by three over the twelve
as a sheet, after each change."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import GREY, PageCase, cell, run, wait_for  # noqa: E402
import screen_places  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402


PLACES = screen_places.load()


class PreviewTest(PageCase):
    def preview(self):
        """The preview canvas as colour numbers, with its size."""
        return self.page.canvas_indices("preview")

    def expected(self, current):
        """The picture the slots call for, slot current repeated."""
        p = PLACES
        side = p["tile_size"]
        left, top = p["preview_repeat_left"], p["preview_sheet_top"]
        right = left + p["preview_repeat"] * side
        slots = [self.page.grid_and_slot(k)[1] for k in range(1, 13)]
        rows = []
        for y in range(p["preview_height"]):
            row = []
            for x in range(p["preview_width"]):
                if y >= top:
                    k = (y - top) // side * p["preview_sheet_columns"] + x // side
                    row.append(slots[k][(y - top) % side][x % side])
                elif left <= x < right:
                    row.append(slots[current - 1][y % side][(x - left) % side])
                else:
                    row.append(GREY)
            rows.append(row)
        return [c for row in rows for c in row]

    def shows_slots(self, failure, current=1):
        def matches():
            width, height, shown = self.preview()
            return (width, height) == (PLACES["preview_width"], PLACES["preview_height"]) and \
                shown == self.expected(current)
        wait_for(matches, failure)

    def test_the_button_shows_a_preview_that_follows_the_tiles(self):
        page = self.page
        toggle = page.driver.find_element(By.ID, "preview-toggle")
        canvas = page.driver.find_element(By.ID, "preview")
        self.assertFalse(canvas.is_displayed())
        toggle.click()
        wait_for(canvas.is_displayed, "the button did not show the preview")
        self.assertEqual(toggle.get_attribute("aria-pressed"), "true")
        self.shows_slots("the preview of the empty set is not what the slots show")
        # Whole pixels: the canvas is magnified by a whole factor.
        size = page.js("const r = document.getElementById('preview').getBoundingClientRect();"
                       "return [r.width * devicePixelRatio, r.height * devicePixelRatio];")
        self.assertEqual(size[0] % PLACES["preview_width"], 0, size)
        self.assertEqual(size[1] / size[0], PLACES["preview_height"] / PLACES["preview_width"], size)

        page.drag([cell(4, c) for c in range(2, 9)])
        self.shows_slots("the preview does not show the stroke")
        page.ctrl("h")
        self.shows_slots("the preview does not show the mirrored tile")
        page.ctrl("z")
        self.shows_slots("the preview does not show the mirror undone")

        toggle.click()
        wait_for(lambda: not canvas.is_displayed(), "the button did not hide the preview")
        page.drag([cell(9, c) for c in range(0, 4)])
        toggle.click()
        wait_for(canvas.is_displayed, "the button did not show the preview again")
        self.shows_slots("opened again, the preview is not up to date")
        toggle.click()


if __name__ == "__main__":
    sys.exit(run(PreviewTest))
