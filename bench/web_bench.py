"""The web page's figures in headless chromium, one tab-separated row each
(measure, value, target): the request of the page to the first frame that
shows the editor, idle CPU of the page's renderer process, click to frame,
and the gzip transfer size of the page's first load and of the program
that makes files, which the page fetches when the panel first asks for one.

Usage: KALDER_PLACES=BUILD/places web_bench.py SITE_DIR"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_session  # noqa: E402
import screen_places  # noqa: E402

from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402

STARTS = 7
CLICKS = 40
IDLE_SECONDS = 10
PLACES = screen_places.load()


def cell_corner(row, column):
    """A pixel of a grid cell away from the arrow of a pointer on its middle."""
    return (PLACES["grid_left"] + PLACES["cell_width"] * column + 3,
            PLACES["grid_top"] + PLACES["cell_height"] * row + 3)


# Watches the page from outside it: every frame the program hands over is
# stamped, and the first that shows the white grid is the editor's.
WATCH = """
window.kalderBench = {editorAt: null, probe: null, paintedAt: null, downAt: null, firstCell: GRID_PROBE};
let module;
Object.defineProperty(window, 'Module', {
  configurable: true,
  get() { return module; },
  set(m) {
    const onFrame = m.onFrame;
    m.onFrame = function () {
      const now = performance.now();
      const c = document.getElementById('screen');
      const px = c.getContext('2d').getImageData(kalderBench.firstCell[0], kalderBench.firstCell[1], 1, 1).data;
      if (kalderBench.editorAt === null && px[0] === 255 && px[1] === 255 && px[2] === 255) kalderBench.editorAt = now;
      const p = kalderBench.probe;
      if (p && kalderBench.paintedAt === null && c.getContext('2d').getImageData(p[0], p[1], 1, 1).data[2] === 0) {
        kalderBench.paintedAt = now;
      }
      return onFrame.apply(this, arguments);
    };
    module = m;
  },
});
window.addEventListener('mousedown', e => { kalderBench.downAt = e.timeStamp; }, true);
""".replace("GRID_PROBE", "[%d, %d]" % cell_corner(0, 0))


def renderer_pids(profile):
    """The renderer processes of the chromium using profile."""
    pids = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmd = f.read().split(b"\0")
        except OSError:
            continue
        # Chromium rewrites its command line as one string.
        line = b" ".join(cmd)
        if b"--type=renderer" in line and profile.encode() in line:
            pids.append(int(pid))
    return pids


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def row(what, value, target=""):
    print("%s\t%s\t%s" % (what, value, target))


def main():
    site = sys.argv[1]
    missing = page_session.browser_missing()
    if missing:
        row("web page figures skipped: " + missing, "-")
        return 0
    server = page_session.PageServer(site)
    browser = page_session.Browser()
    driver = browser.driver
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        # The HTTP cache is left on: a page loaded again is what a user
        # opening it again meets; the first load is the cold one.
        starts = []
        for i in range(STARTS):
            driver.get(server.url + "?run=%d" % i)
            end = time.time() + 10
            while time.time() < end:
                at = driver.execute_script("return kalderBench.editorAt")
                if at is not None:
                    starts.append(at)
                    break
                time.sleep(0.02)
            else:
                raise SystemExit("the editor never appeared on the page")
        row("page request to first editor frame, first (cold) load", "%.1f ms" % starts[0], "< 300 ms")
        row("page request to first editor frame, median of %d" % STARTS, "%.1f ms" % statistics.median(starts),
            "< 300 ms")

        time.sleep(1)
        # The page's renderer is the one at work; the others (the browser's
        # own pages, a spare) are left out.
        pids = renderer_pids(browser.profile)
        before = {p: cpu_seconds(p) for p in pids}
        time.sleep(IDLE_SECONDS)
        used = max(cpu_seconds(p) - before[p] for p in pids)
        row("CPU of the page's renderer, idle, %d s" % IDLE_SECONDS, "%.2f %%" % (100 * used / IDLE_SECONDS),
            "< 1 %")

        # Clicks on grid cells with the left button, which paints on the
        # press: from the press event to the frame handed to the canvas,
        # and to the next display frame after it.
        rect = driver.execute_script("const r = document.getElementById('screen').getBoundingClientRect();"
                                     "return [r.left, r.top, r.width / 640];")
        latencies = []
        for i in range(CLICKS):
            column, row_ = i % 20, 1 + i // 20
            # A pixel of the cell away from the arrow; black once painted.
            probe = cell_corner(row_, column)
            x = rect[0] + (PLACES["grid_x"][column] + 0.5) * rect[2]
            y = rect[1] + (PLACES["grid_y"][row_] + 0.5) * rect[2]
            driver.execute_script("kalderBench.probe = arguments[0]; kalderBench.paintedAt = null;", probe)
            actions = ActionBuilder(driver)
            actions.pointer_action.move_to_location(int(x), int(y)).pause(0.05).pointer_down().pause(0.05)
            actions.pointer_action.pointer_up().pause(0.05)
            actions.perform()
            time.sleep(0.05)
            down, painted = driver.execute_script("return [kalderBench.downAt, kalderBench.paintedAt]")
            if painted is not None and down is not None:
                latencies.append(painted - down)
        if latencies:
            row("click to frame on the canvas, median of %d" % len(latencies),
                "%.1f ms" % statistics.median(latencies), "<= 17 ms")
            row("click to frame on the canvas, worst of %d" % len(latencies), "%.1f ms" % max(latencies),
                "<= 17 ms")
    finally:
        browser.close()
        server.close()

    def gzip_sizes(what, names, target):
        total = 0
        for name in names:
            with open(os.path.join(site, name), "rb") as f:
                size = len(gzip.compress(f.read(), 9))
            total += size
            row("gzip transfer size of " + name, "%.1f KB" % (size / 1024))
        row("gzip transfer size of " + what, "%.1f KB" % (total / 1024), target)

    gzip_sizes("the page's first load", ("index.html", "kalder.js", "kalder.wasm"), "<= 130 KB")
    gzip_sizes("the part fetched at the panel's first file", ("exports.js", "exports.wasm"), "")
    return 0


if __name__ == "__main__":
    sys.exit(main())
