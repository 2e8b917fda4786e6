"""The panel's files of the set and its import of PNG tile sheets and
Aseprite files: one dropped on the page becomes the tile file coltool
import makes of it, or is refused with coltool's message; each file the
panel downloads is the one coltool writes for that set, byte for byte, and
is read back by a reader that is not ours (Pillow, Tiled's renderer, a C
compiler, the palette formats' own rules, Python's json, ase-parser from
npm)."""

import json
import os
import struct
import subprocess
import sys
import zlib

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_session import EGA, WHITE, PageCase, run, slot_box, wait_for  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.select import Select  # noqa: E402

COLTOOL = os.environ.get("COLTOOL", "coltool")
NPM_DIR = os.environ.get("KALDER_NPM_DIR", "")
LAYOUTS = {"slots": (2, 6), "strip": (12, 1), "grid": (4, 3)}


def tile_pixel(tile, x, y):
    """Every tile different, all 16 colours among them, tile 6 all white."""
    return WHITE if tile == 6 else (x * tile + y * 3 + tile) % 16


def tile_place(layout, tile):
    """The column and row of tile 1..12 on a sheet of the layout."""
    columns, rows = LAYOUTS[layout]
    index = tile - 1
    return (index // rows, index % rows) if layout == "slots" else (index % columns, index // columns)


def sheet_pixels(layout, scale):
    """The colour numbers of the sample set's sheet, row by row."""
    columns, rows = LAYOUTS[layout]
    width, height = columns * 20 * scale, rows * 20 * scale
    pixels = [0] * (width * height)
    for tile in range(1, 13):
        column, row = tile_place(layout, tile)
        for y in range(20 * scale):
            for x in range(20 * scale):
                pixels[(row * 20 * scale + y) * width + column * 20 * scale + x] = tile_pixel(tile, x // scale,
                                                                                              y // scale)
    return width, height, pixels


def huge_png(path, side):
    """A white side x side picture of one bit a pixel: a small file that
    no browser can decode whole."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    packer = zlib.compressobj(9)
    row = b"\0" + b"\xff" * (side // 8)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0))
                + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def town_map(source, side):
    """A map of every tile, 12 at the top left down to 1, on the tileset
    named source: Tiled's XML map for a .tsx, its JSON map for a .tsj."""
    if source.endswith(".tsx"):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="3"'
                ' tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="2" nextobjectid="1">\n'
                ' <tileset firstgid="1" source="%s"/>\n'
                ' <layer id="1" name="ground" width="4" height="3">\n'
                '  <data encoding="csv">\n12,11,10,9,\n8,7,6,5,\n4,3,2,1\n</data>\n'
                ' </layer>\n</map>\n' % (side, side, source))
    return json.dumps({"type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
                       "width": 4, "height": 3, "tilewidth": side, "tileheight": side, "infinite": False,
                       "nextlayerid": 2, "nextobjectid": 1, "tilesets": [{"firstgid": 1, "source": source}],
                       "layers": [{"id": 1, "name": "ground", "type": "tilelayer", "width": 4, "height": 3,
                                   "x": 0, "y": 0, "opacity": 1, "visible": True,
                                   "data": list(range(12, 0, -1))}]})


def aseprite_chunks(data):
    """The frames of an Aseprite file, each a list of its chunks as
    [type, body]."""
    frames, at = [], 128
    for _ in range(struct.unpack_from("<H", data, 6)[0]):
        size, = struct.unpack_from("<I", data, at)
        chunks, place = [], at + 16
        for _ in range(struct.unpack_from("<I", data, at + 12)[0]):
            length, kind = struct.unpack_from("<IH", data, place)
            chunks.append([kind, data[place + 6:place + length]])
            place += length
        frames.append(chunks)
        at += size
    return frames


def aseprite_file(header, frames):
    """The file of the header's other fields and the frames' chunks, its
    sizes and counts as they come out."""
    body = b""
    for chunks in frames:
        inner = b"".join(struct.pack("<IH", 6 + len(data), kind) + data for kind, data in chunks)
        body += struct.pack("<IHHH2xI", 16 + len(inner), 0xF1FA, len(chunks), 100, len(chunks)) + inner
    return struct.pack("<IHH", 128 + len(body), 0xA5E0, len(frames)) + header[8:128] + body


def with_cel(data, frame, stream):
    """The Aseprite file with the pixels of one frame's cel replaced by the
    given zlib stream."""
    frames = aseprite_chunks(data)
    for chunk in frames[frame]:
        if chunk[0] == 0x2005:
            chunk[1] = chunk[1][:20] + stream
    return aseprite_file(data, frames)


def coltool(*args):
    return subprocess.run([COLTOOL, *args], capture_output=True, text=True)


def coltool_error(result):
    """What coltool said after its "coltool: NAME: "."""
    line = result.stderr.strip()
    return line.split(": ", 2)[2]


class ExportsTest(PageCase):
    def path(self, name):
        return os.path.join(self.work, name)

    def drop(self, path):
        """Drops the file on the page as a user drags it there."""
        x, y = self.page.viewport_point(320, 240)
        data = {"items": [], "files": [path], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.driver.execute_cdp_cmd("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})

    def naming(self):
        return self.page.js("return !document.getElementById('import-name').hidden")

    def add_imported(self, name):
        field = self.browser.driver.find_element(By.ID, "import-file-name")
        field.clear()
        field.send_keys(name)
        self.browser.driver.find_element(By.CSS_SELECTOR, "#import-name button[type=submit]").click()
        wait_for(lambda: "Added %s." % name in self.page.message(), "the panel said: " + self.page.message())

    def set_nearest(self, on):
        box = self.browser.driver.find_element(By.ID, "import-nearest")
        if box.is_selected() != on:
            box.click()

    def choose(self, kind, layout="slots", scale=1, transparent=False, padding=(0, 0, 0), form="array"):
        """Sets the panel's choices that the kind shows, as a user does."""
        driver = self.browser.driver
        Select(driver.find_element(By.ID, "export-kind")).select_by_value(kind)
        for name, value in (("layout", layout), ("data-form", form)):
            choice = driver.find_element(By.ID, "export-" + name)
            if choice.is_displayed():
                Select(choice).select_by_value(value)
        for name, value in zip(("scale", "spacing", "margin", "extrude"), (scale,) + tuple(padding)):
            field = driver.find_element(By.ID, "export-" + name)
            if field.is_displayed():
                field.clear()
                field.send_keys(str(value))
        box = driver.find_element(By.ID, "export-transparent")
        if box.is_displayed() and box.is_selected() != transparent:
            box.click()

    def download(self, kind, layout="slots", scale=1, transparent=False, padding=(0, 0, 0), form="array"):
        """Downloads through the panel; the files' names and bytes."""
        self.choose(kind, layout, scale, transparent, padding, form)
        self.browser.driver.find_element(By.ID, "export").click()
        wait_for(lambda: self.page.message().startswith("Downloaded "), "the panel said: " + self.page.message())
        return self.arrived(self.page.message()[len("Downloaded "):-1].split(" and "))

    def arrived(self, names):
        """The downloaded files of those names, once all are in, taken out
        of the downloads."""
        folder = self.browser.download_dir
        wait_for(lambda: all(os.path.exists(os.path.join(folder, n)) for n in names)
                 and not any(n.endswith(".crdownload") for n in os.listdir(folder)), "the download did not arrive")
        files = {}
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
            os.remove(os.path.join(folder, name))
        self.page.js("document.getElementById('message').textContent = ''")
        return files

    def fetched_makers(self):
        """The files of the program that makes files the page has fetched."""
        return sorted(self.page.js("return performance.getEntriesByType('resource')"
                                   ".map(e => new URL(e.name).pathname.split('/').pop())"
                                   ".filter(name => name.startsWith('exports.'))"))

    def test_0_the_maker_of_files_is_fetched_at_the_first_request_and_kept(self):
        self.assertEqual(self.fetched_makers(), [], "fetched before the panel asked for a file")
        self.assertIn(b"GIMP Palette", self.download("gpl")["kalder-ega.gpl"])
        header = self.download("c")
        self.assertEqual([name[-2:] for name in header], [".h"])
        self.assertEqual(self.fetched_makers(), ["exports.js", "exports.wasm"])

    def test_0_unnamed_sets_files_are_named_tiles(self):
        # The set has no file yet: its files take the word for what they
        # hold, not the screen's NO_NAME.
        self.assertEqual(list(self.download("sheet")), ["tiles.png"])
        self.assertEqual(sorted(self.download("tileset")), ["tiles.png", "tiles.tsx"])
        header = self.download("c")
        self.assertEqual(list(header), ["tiles.h"])
        self.assertIn(b"TILES_H", header["tiles.h"])

    def test_1_an_exact_sheet_dropped_becomes_coltools_tile_file(self):
        page = self.page
        # Scale 2, the empty colour as fully transparent black, as paint
        # programs leave it.
        width, height, pixels = sheet_pixels("slots", 2)
        picture = Image.new("RGBA", (width, height))
        picture.putdata([(0, 0, 0, 0) if c == WHITE else EGA[c] + (255,) for c in pixels])
        picture.save(self.path("art.png"))
        self.drop(self.path("art.png"))
        wait_for(self.naming, "no name was asked for the imported sheet: " + page.message())
        self.assertEqual(self.browser.driver.find_element(By.ID, "import-file-name").get_attribute("value"), "art.COL")
        self.add_imported("art.COL")
        made = coltool("import", self.path("art.png"), self.path("ART.COL"))
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(self.path("ART.COL"), "rb") as f:
            self.assertEqual(page.file_bytes("art.COL"), f.read())
        page.load_first_file()
        for tile in range(1, 13):
            expected = [EGA[tile_pixel(tile, x, y)] for y in range(20) for x in range(20)]
            wait_for(lambda: page.region(slot_box(tile)) == expected, "slot %d does not show its tile" % tile)

    def test_2_refused_sheets_get_coltools_message_and_add_nothing(self):
        page = self.page
        foreign = Image.new("RGB", (80, 60), EGA[WHITE])
        foreign.putpixel((17, 42), (0x12, 0x34, 0x56))
        foreign.save(self.path("foreign.png"))
        Image.new("RGB", (41, 120), EGA[WHITE]).save(self.path("wrong.png"))
        # Of the wrong size and of a foreign colour: the size is named.
        both = Image.new("RGB", (81, 60), EGA[WHITE])
        both.putpixel((0, 0), (1, 2, 3))
        both.save(self.path("both.png"))
        with open(self.path("text.png"), "wb") as f:
            f.write(b"not a picture")
        huge_png(self.path("huge.png"), 30000)
        before = page.files()
        for name in ("foreign.png", "wrong.png", "both.png", "text.png", "huge.png"):
            refused = coltool("import", self.path(name), self.path("NOT.COL"))
            self.assertEqual(refused.returncode, 1, name)
            expected = name + ": " + coltool_error(refused) + ". Not imported."
            if name == "huge.png":
                self.assertIn("too large to read", expected)
            self.drop(self.path(name))
            wait_for(lambda: page.message() == expected, "%s: the panel said %r, not %r" % (name, page.message(), expected))
            self.assertFalse(self.naming(), name)
            self.assertEqual(page.files(), before, name)

    def test_3_nearest_takes_a_scaled_sheet_as_coltool_does(self):
        page = self.page
        made = coltool("export", self.path("ART.COL"), self.path("big.png"), "--layout", "grid", "--scale", "8")
        self.assertEqual(made.returncode, 0, made.stderr)
        Image.open(self.path("big.png")).convert("RGB").resize((320, 240), Image.BILINEAR).save(self.path("soft.png"))
        exact = coltool("import", self.path("soft.png"), self.path("EXACT.COL"))
        self.drop(self.path("soft.png"))
        refusal = "soft.png: " + coltool_error(exact) + ". Not imported."
        wait_for(lambda: page.message() == refusal, "without nearest the panel said %r" % page.message())

        nearest = coltool("import", self.path("soft.png"), self.path("SOFT.COL"), "--nearest")
        self.assertEqual(nearest.returncode, 0, nearest.stderr)
        note = "soft.png: " + coltool_error(nearest) + "."
        self.set_nearest(True)
        try:
            self.drop(self.path("soft.png"))
            wait_for(self.naming, "no name was asked for the scaled sheet: " + page.message())
        finally:
            self.set_nearest(False)
        self.assertEqual(page.message(), note)
        self.add_imported("SOFT.COL")
        self.assertIn(note, page.message())
        with open(self.path("SOFT.COL"), "rb") as f:
            self.assertEqual(page.file_bytes("SOFT.COL"), f.read())

    def test_4_sheets_are_coltools_bytes_in_every_layout(self):
        cases = [("slots", 1, False), ("strip", 3, True), ("grid", 2, False), ("slots", 64, True)]
        for layout, scale, transparent in cases:
            where = "%s at scale %d%s" % (layout, scale, ", transparent" if transparent else "")
            files = self.download("sheet", layout, scale, transparent)
            self.assertEqual(list(files), ["art.png"], where)
            options = ["--layout", layout, "--scale", str(scale)] + (["--transparent"] if transparent else [])
            self.assertEqual(coltool("export", self.path("ART.COL"), self.path("out.png"), *options).returncode, 0)
            with open(self.path("out.png"), "rb") as f:
                self.assertTrue(files["art.png"] == f.read(), where + ": not coltool's bytes")
            with open(self.path("page.png"), "wb") as f:
                f.write(files["art.png"])
            sheet = Image.open(self.path("page.png"))
            self.assertEqual(sheet.mode, "P", where)
            self.assertEqual([tuple(sheet.getpalette()[i:i + 3]) for i in range(0, 48, 3)], EGA, where)
            self.assertEqual(sheet.info.get("transparency"), WHITE if transparent else None, where)
            width, height, pixels = sheet_pixels(layout, scale)
            self.assertEqual(sheet.size, (width, height), where)
            if scale < 64:
                self.assertTrue(list(sheet.getdata()) == pixels, where + ": pixels differ")

    def test_5_the_tilesets_render_in_tiled(self):
        if subprocess.run(["sh", "-c", "command -v tmxrasterizer"], capture_output=True).returncode != 0:
            self.skipTest("tmxrasterizer (Debian package tiled) is not installed")
        maps = self.path("maps")
        os.makedirs(maps, exist_ok=True)
        # Padded and extruded, the tiles are still cut where they stand.
        cases = [("tileset", "tsx", 1, False, (0, 0, 0)), ("tileset", "tsx", 2, True, (0, 0, 0)),
                 ("tileset-json", "tsj", 1, False, (0, 0, 0)), ("tileset-json", "tsj", 2, True, (3, 2, 2)),
                 ("tileset", "tsx", 3, False, (1, 0, 4))]
        for kind, form, scale, transparent, padding in cases:
            where = "%s at scale %d, padding %s%s" % (form, scale, padding, ", transparent" if transparent else "")
            files = self.download(kind, scale=scale, transparent=transparent, padding=padding)
            self.assertEqual(sorted(files), ["art.png", "art." + form], where)
            options = ["--scale", str(scale)] + (["--transparent"] if transparent else [])
            for name, pixels in zip(("--spacing", "--margin", "--extrude"), padding):
                options += [name, str(pixels)]
            tiled = coltool("tiled", self.path("ART.COL"), self.path("art." + form), *options)
            self.assertEqual(tiled.returncode, 0, tiled.stderr)
            for name, data in files.items():
                with open(self.path(name), "rb") as f:
                    self.assertTrue(data == f.read(), "%s: %s is not coltool's" % (where, name))
                with open(os.path.join(maps, name), "wb") as f:
                    f.write(data)
            side = 20 * scale
            town = os.path.join(maps, "town." + ("tmx" if form == "tsx" else "tmj"))
            with open(town, "w") as f:
                f.write(town_map("art." + form, side))
            render = subprocess.run(["timeout", "60", "tmxrasterizer", town,
                                     self.path("town.png")], capture_output=True, text=True,
                                    env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            self.assertEqual(render.returncode, 0, render.stderr)
            drawn = Image.open(self.path("town.png")).convert("RGBA")
            self.assertEqual(drawn.size, (4 * side, 3 * side), where)
            expected = []
            for y in range(3 * side):
                for x in range(4 * side):
                    colour = tile_pixel(12 - (y // side * 4 + x // side), x % side // scale, y % side // scale)
                    expected.append((0, 0, 0, 0) if transparent and colour == WHITE else EGA[colour] + (255,))
            got = [(0, 0, 0, 0) if p[3] == 0 else p for p in drawn.getdata()]
            self.assertTrue(got == expected, where + ": Tiled draws other pixels")

    def test_6_the_c_header_compiles_and_holds_the_set(self):
        files = self.download("c")
        self.assertEqual(list(files), ["art.h"])
        header = coltool("c", self.path("ART.COL"))
        self.assertEqual(files["art.h"].decode("ascii"), header.stdout)
        with open(self.path("art.h"), "wb") as f:
            f.write(files["art.h"])
        with open(self.path("show.c"), "w") as f:
            f.write('#include <stdio.h>\n#include "art.h"\n'
                    "int main(void) {\n"
                    "  for (int c = 0; c < 16; ++c) printf(\"%d %d %d\\n\", art_palette[c][0], art_palette[c][1],"
                    " art_palette[c][2]);\n"
                    "  for (int t = 0; t < ART_TILE_COUNT; ++t)\n"
                    "    for (int i = 0; i < ART_TILE_WIDTH * ART_TILE_HEIGHT; ++i)\n"
                    "      printf(\"%d\\n\", (art_tiles[t][i / 2] >> (i % 2 ? 0 : 4)) & 15);\n"
                    "  return 0;\n}\n")
        compiled = subprocess.run(["cc", "-std=c99", "-Wall", "-Werror", "-o", self.path("show"), self.path("show.c")],
                                  capture_output=True, text=True)
        self.assertEqual(compiled.returncode, 0, compiled.stderr)
        lines = subprocess.run([self.path("show")], capture_output=True, text=True).stdout.split("\n")
        self.assertEqual([tuple(int(v) for v in line.split()) for line in lines[:16]], EGA)
        expected = [tile_pixel(t, i % 20, i // 20) for t in range(1, 13) for i in range(400)]
        self.assertEqual([int(v) for v in lines[16:-1]], expected)

    def test_7_the_palettes_hold_the_sixteen_colours_in_order(self):
        for kind in ("gpl", "pal", "hex", "act"):
            name = "kalder-ega." + kind
            files = self.download(kind)
            self.assertEqual(list(files), [name], kind)
            data = files[name]
            self.assertEqual(data, subprocess.run([COLTOOL, "palette", kind], capture_output=True).stdout, kind)
            if kind == "gpl":
                lines = data.decode("ascii").splitlines()
                self.assertEqual(lines[0], "GIMP Palette")
                colours = [tuple(int(v) for v in line.split()[:3]) for line in lines[1:]
                           if line.strip() and not line.startswith("#") and ":" not in line]
            elif kind == "pal":
                lines = data.split(b"\r\n")
                self.assertEqual(lines[:3], [b"JASC-PAL", b"0100", b"16"])
                colours = [tuple(int(v) for v in line.split()) for line in lines[3:19]]
            elif kind == "hex":
                colours = [tuple(bytes.fromhex(line)) for line in data.decode("ascii").split()]
            else:
                self.assertEqual(len(data), 772)
                self.assertEqual(data[768:], bytes([0, 16, 0xFF, 0xFF]))
                colours = [tuple(data[i:i + 3]) for i in range(0, 48, 3)]
            self.assertEqual(colours, EGA, kind)

    def test_8_a_scale_or_padding_outside_its_range_is_refused(self):
        driver = self.browser.driver
        padding = "takes a whole number of sheet pixels from 0 to 255."
        cases = [("sheet", "scale", "0", "The scale is a whole number from 1 to 64."),
                 ("sheet", "scale", "65", "The scale is a whole number from 1 to 64."),
                 ("sheet-data", "spacing", "256", "The spacing " + padding),
                 ("tileset-json", "margin", "", "The margin " + padding),
                 ("tileset", "extrude", "-1", "The extrusion " + padding)]
        for kind, name, value, refusal in cases:
            self.choose(kind)
            field = driver.find_element(By.ID, "export-" + name)
            field.clear()
            field.send_keys(value)
            driver.find_element(By.ID, "export").click()
            wait_for(lambda: self.page.message() == refusal,
                     "%s %s %r: the panel said %r" % (kind, name, value, self.page.message()))
        self.assertEqual(os.listdir(self.browser.download_dir), [])

    def same_as_coltools(self, files, folder, *command):
        """Runs coltool with the outputs in folder and compares its files
        with the page's, byte for byte."""
        os.makedirs(self.path(folder), exist_ok=True)
        made = coltool(*command)
        self.assertEqual(made.returncode, 0, made.stderr)
        for name, data in files.items():
            with open(os.path.join(self.path(folder), name), "rb") as f:
                self.assertTrue(data == f.read(), "%s: %s is not coltool's" % (command, name))

    def test_9a_padded_sheets_and_their_data_are_coltools_and_frame_every_tile(self):
        cases = [("sheet-data", "grid", 2, True, (1, 2, 1), "hash"), ("sheet-data", "slots", 1, False, (0, 0, 3), "array"),
                 ("sheet-data", "strip", 3, False, (4, 0, 0), "array"), ("sheet", "grid", 1, False, (2, 3, 1), None)]
        for kind, layout, scale, transparent, padding, form in cases:
            where = "%s %s at scale %d, padding %s" % (kind, layout, scale, padding)
            files = self.download(kind, layout, scale, transparent, padding, form or "array")
            options = ["--layout", layout, "--scale", str(scale)] + (["--transparent"] if transparent else [])
            for name, pixels in zip(("--spacing", "--margin", "--extrude"), padding):
                options += [name, str(pixels)]
            if form:
                self.assertEqual(list(files), ["art.png", "art.json"], where)
                options += ["--data", os.path.join(self.path("data"), "art.json"), "--data-format", form]
            else:
                self.assertEqual(list(files), ["art.png"], where)
            self.same_as_coltools(files, "data", "export", self.path("ART.COL"), self.path("data/art.png"), *options)
            if not form:
                continue
            data = json.loads(files["art.json"])
            sheet = Image.open(self.path("data/art.png"))
            self.assertEqual((data["meta"]["image"], data["meta"]["size"]), ("art.png", dict(zip("wh", sheet.size))),
                             where)
            names = ["art-%02d.png" % tile for tile in range(1, 13)]
            if form == "hash":
                self.assertEqual(list(data["frames"]), names, where)
                frames = list(data["frames"].values())
            else:
                self.assertEqual([frame["filename"] for frame in data["frames"]], names, where)
                frames = data["frames"]
            for tile, entry in enumerate(frames, 1):
                box = entry["frame"]
                self.assertEqual((box["w"], box["h"]), (20 * scale, 20 * scale), where)
                picture = sheet.crop((box["x"], box["y"], box["x"] + box["w"], box["y"] + box["h"]))
                expected = [tile_pixel(tile, x // scale, y // scale) for y in range(box["h"]) for x in range(box["w"])]
                self.assertTrue(list(picture.getdata()) == expected, "%s: frame %d shows no tile %d" % (where, tile, tile))
                # An extruded edge repeats the tile's own edge pixels.
                if padding[2]:
                    self.assertEqual(sheet.getpixel((box["x"] - padding[2], box["y"])), tile_pixel(tile, 0, 0), where)

    def test_9b_the_split_is_twelve_links_to_coltools_pictures(self):
        driver = self.browser.driver
        names = ["art-%02d.png" % tile for tile in range(1, 13)]
        for scale, transparent in ((3, True), (1, False)):
            where = "scale %d%s" % (scale, ", transparent" if transparent else "")
            self.choose("split", scale=scale, transparent=transparent)
            driver.find_element(By.ID, "export").click()
            made = "Made art-01.png to art-12.png: download each below."
            wait_for(lambda: self.page.message() == made, "the panel said: " + self.page.message())
            links = driver.find_elements(By.CSS_SELECTOR, "#export-links a")
            self.assertEqual([(link.text, link.get_attribute("download")) for link in links],
                             [(name, name) for name in names], where)
            # A link followed downloads its picture; the browser may stop a
            # page's many downloads, so the others' pictures are read from
            # the links themselves.
            links[0].click()
            files = self.arrived([names[0]])
            held = self.page.js("return Promise.all(Array.from(document.querySelectorAll('#export-links a'),"
                                " a => fetch(a.href).then(r => r.arrayBuffer()).then(b => Array.from(new Uint8Array(b)))))")
            self.assertEqual(bytes(held[0]), files[names[0]], where)
            files.update((name, bytes(data)) for name, data in zip(names[1:], held[1:]))
            options = ["--scale", str(scale)] + (["--transparent"] if transparent else [])
            self.same_as_coltools(files, "split", "split", self.path("ART.COL"), self.path("split"), *options)
            for tile, name in enumerate(names, 1):
                picture = Image.open(os.path.join(self.path("split"), name))
                self.assertEqual((picture.mode, picture.size), ("P", (20 * scale, 20 * scale)), where)
                self.assertEqual(picture.info.get("transparency"), WHITE if transparent else None, where)
                expected = [tile_pixel(tile, x // scale, y // scale) for y in range(20 * scale) for x in range(20 * scale)]
                self.assertTrue(list(picture.getdata()) == expected, "%s: %s is not tile %d" % (where, name, tile))
        # Another file asked for takes the links away.
        self.download("c")
        self.assertEqual(driver.find_elements(By.CSS_SELECTOR, "#export-links a"), [])

    def test_9c_the_aseprite_file_is_coltools_and_ase_parser_reads_it(self):
        parser = os.path.join(NPM_DIR, "node_modules", "ase-parser")
        if not os.path.isdir(parser):
            install = subprocess.run(["npm", "install", "--no-save", "--no-audit", "--no-fund", "--prefix", NPM_DIR,
                                      "ase-parser@0.0.19"], capture_output=True, text=True)
            if install.returncode != 0:
                if os.environ.get("CI"):
                    self.fail("ase-parser could not be installed from npm: " + install.stderr)
                self.skipTest("ase-parser could not be installed from npm: " + install.stderr)
        with open(self.path("read.js"), "w") as f:
            f.write("const Aseprite = require(process.argv[2]);\n"
                    "const ase = new Aseprite(require('fs').readFileSync(process.argv[3]), 'art');\n"
                    "ase.parse();\n"
                    "console.log(JSON.stringify({frames: ase.numFrames, size: [ase.width, ase.height],\n"
                    "  depth: ase.colorDepth, transparent: ase.paletteIndex, layers: ase.layers.length,\n"
                    "  palette: ase.palette.colors.map(c => [c.red, c.green, c.blue, c.alpha]),\n"
                    "  cels: ase.frames.map(f => [f.cels[0].w, f.cels[0].h, Array.from(f.cels[0].rawCelData)])}));\n")
        for transparent in (False, True):
            files = self.download("aseprite", transparent=transparent)
            self.assertEqual(list(files), ["art.aseprite"], transparent)
            options = ["--transparent"] if transparent else []
            self.same_as_coltools(files, "ase", "aseprite", self.path("ART.COL"), self.path("ase/art.aseprite"), *options)
            read = subprocess.run(["node", self.path("read.js"), parser, self.path("ase/art.aseprite")],
                                  capture_output=True, text=True)
            self.assertEqual(read.returncode, 0, read.stderr)
            sprite = json.loads(read.stdout)
            self.assertEqual([sprite[k] for k in ("frames", "size", "depth", "transparent", "layers")],
                             [12, [20, 20], 8, WHITE if transparent else 0, 1], transparent)
            self.assertEqual(sprite["palette"], [list(c) + [255] for c in EGA], transparent)
            self.assertEqual(sprite["cels"], [[20, 20, [tile_pixel(t, i % 20, i // 20) for i in range(400)]]
                                              for t in range(1, 13)], transparent)

    def test_9d_an_aseprite_file_dropped_or_picked_becomes_coltools_tile_file(self):
        page = self.page
        for name, options, pick in (("art2.aseprite", ["--transparent"], False), ("back.ase", [], True)):
            made = coltool("aseprite", self.path("ART.COL"), self.path(name), *options)
            self.assertEqual(made.returncode, 0, made.stderr)
            tile_file = name.split(".")[0].upper() + ".COL"
            back = coltool("import", self.path(name), self.path(tile_file))
            self.assertEqual(back.returncode, 0, back.stderr)
            if pick:
                self.browser.driver.find_element(By.ID, "sheet-picker").send_keys(self.path(name))
            else:
                self.drop(self.path(name))
            wait_for(self.naming, "%s: no name was asked for: %s" % (name, page.message()))
            self.assertEqual(self.browser.driver.find_element(By.ID, "import-file-name").get_attribute("value"),
                             name.split(".")[0] + ".COL")
            self.add_imported(tile_file)
            with open(self.path(tile_file), "rb") as f:
                imported = f.read()
            with open(self.path("ART.COL"), "rb") as f:
                self.assertEqual(imported, f.read(), name + ": coltool's round trip is not exact")
            self.assertEqual(page.file_bytes(tile_file), imported, name)

    def test_9e_refused_aseprite_files_get_coltools_message_and_add_nothing(self):
        page = self.page
        made = coltool("aseprite", self.path("ART.COL"), self.path("good.aseprite"), "--transparent")
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(self.path("good.aseprite"), "rb") as f:
            good = f.read()
        last = [data for kind, data in aseprite_chunks(good)[11] if kind == 0x2005][0][20:]
        flipped = bytearray(good)
        flipped[-10] ^= 0x55
        colour = zlib.compress(bytes([16]) + bytes(399))
        cases = {
            "cut.aseprite": good[:-100],
            "flipped.aseprite": bytes(flipped),
            "junk.aseprite": with_cel(good, 11, last + b"\0"),
            "short.aseprite": with_cel(good, 11, last[:len(last) // 2]),
            "more.aseprite": with_cel(good, 3, zlib.compress(bytes(401))),
            "less.aseprite": with_cel(good, 3, zlib.compress(bytes(399))),
            "bomb.aseprite": with_cel(good, 3, zlib.compress(bytes(64 << 20), 9)),
            "colour.aseprite": with_cel(good, 5, colour),
            # The first fault by frame is named, as coltool reads them.
            "both.aseprite": with_cel(with_cel(good, 1, colour), 4, b"not a stream"),
            "frames.aseprite": aseprite_file(good, aseprite_chunks(good)[:11]),
        }
        before = page.files()
        for name, data in cases.items():
            with open(self.path(name), "wb") as f:
                f.write(data)
            refused = coltool("import", self.path(name), self.path("NOT.COL"))
            self.assertEqual(refused.returncode, 1, name + ": " + refused.stderr)
            expected = name + ": " + coltool_error(refused) + ". Not imported."
            self.drop(self.path(name))
            wait_for(lambda: page.message() == expected, "%s: the panel said %r, not %r" % (name, page.message(), expected))
            self.assertFalse(self.naming(), name)
            self.assertEqual(page.files(), before, name)


if __name__ == "__main__":
    sys.exit(run(ExportsTest))
