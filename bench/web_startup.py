#!/usr/bin/env python3
"""Measures the page's first frame in headless Chromium: the time from navigation to the first
frame that shows a disc of the grid, paired run by run against a floor page served
from the same server: the same static layout (the page as it stands once started, every
control with its place, font, colours and text, frozen into HTML without any script), with the
grid drawn by a few lines of plain JavaScript and no wasm. Prints each pair, the medians and
the median of the ratios page / floor.

    web_startup.py PAGE_DIR [--runs 20] [--against OTHER_PAGE_DIR] [--language TAGS]
                   [--other-language TAGS]

With --against, the other build of the page takes the floor's place, as bench/startup.py
pairs two builds of the desktop game. --language sets the browser's languages for the page's
visits ("de-DE", "fr-CA,en"), as a player's browser sets them (Accept-Language and the
locale); --other-language for the other's, which is the same page when no --against is given:
a translated visit paired with the English one.

Every visit is a first visit: the origin's storage (its service worker and caches) is cleared
and the HTTP cache is off. The same probe, added to every document before its own scripts,
looks at the grid's canvas once a frame, at the top-left cell, and notes the time
(performance.now(), from the navigation's start) of the first frame that shows its disc: the
cell's centre white or black and a point inside its corner green.
"""

import argparse
import os
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
from browser import Failure  # noqa: E402

# Frames as fast as they come, so that the first one with the pixel is not held to 60 Hz.
FAST_FRAMES = ("--disable-frame-rate-limit", "--disable-gpu-vsync")

FLOOR = "floor.html"

PROBE = """
(() => {
  // A disc, not any pixel: the top-left cell's centre white or black, and a point inside its
  // corner green.
  const same = (d, c) => d[0] === c[0] && d[1] === c[1] && d[2] === c[2] && d[3] === 255;
  const look = () => {
    const grid = document.querySelector("canvas");
    if (grid && grid.width > 0) {
      const context = grid.getContext("2d");
      const [x, y] = [Math.floor(grid.width / 8), Math.floor(grid.height / 8)];
      const corner = Math.max(1, Math.floor(grid.width / 128));
      const centre = context && context.getImageData(x, y, 1, 1).data;
      if (centre && (same(centre, [255, 255, 255]) || same(centre, [0, 0, 0])) &&
          same(context.getImageData(corner, corner, 1, 1).data, [0, 128, 0])) {
        // Now, not the frame's own time stamp, which a long task before it leaves far behind.
        window.obversoFirstGridPixel = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();
"""

# The page as it stands once started, frozen into static HTML: every control with its place,
# font, colours and text as the module left them, the grid's canvas sized, and no script.
SNAPSHOT = """
for (const box of document.querySelectorAll("textarea")) box.textContent = box.value;
for (const box of document.querySelectorAll("input")) box.setAttribute("value", box.value);
const copy = document.documentElement.cloneNode(true);
for (const script of copy.querySelectorAll("script")) script.remove();
copy.classList.remove("wait");
return "<!doctype html>\\n" + copy.outerHTML;
"""

# The floor's grid: a 4 x 4 board drawn on that canvas as the page draws it (green cells,
# silver lines between them, a disc touching each cell), in plain JavaScript.
FLOOR_GRID = """<script>
(() => {
  const grid = document.querySelector("canvas"), g = grid.getContext("2d");
  const side = (grid.width - 3) / 4;
  g.fillStyle = "#c0c0c0"; g.fillRect(0, 0, grid.width, grid.height);
  for (let i = 0; i < 16; i++) {
    const [x, y] = [(i % 4) * (side + 1), Math.floor(i / 4) * (side + 1)];
    g.fillStyle = "#008000"; g.fillRect(x, y, side, side);
    g.fillStyle = i % 3 ? "#ffffff" : "#000000"; g.beginPath();
    g.ellipse(x + side / 2, y + side / 2, side / 2, side / 2, 0, 0, 7);
    g.fill();
  }
})();
</script>"""


def floor_page(page):
    """The floor: the started page frozen (SNAPSHOT), its grid drawn by FLOOR_GRID."""
    html = page.js(SNAPSHOT)
    at = html.lower().rindex("</body>")
    return html[:at] + FLOOR_GRID + html[at:]


def watch_first_visits(page):
    """From now on the HTTP cache is off and the probe is in every document the page loads."""
    page.cdp("Network.enable")
    page.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
    page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})


def set_languages(page, tags):
    """The browser's languages for the visits from now on; English (en-US) when none."""
    tags = tags or "en-US"
    page.cdp("Network.setUserAgentOverride", {"userAgent": page.agent, "acceptLanguage": tags})
    page.cdp("Emulation.setLocaleOverride", {"locale": tags.split(",")[0]})


def first_pixel(page, url, origin, languages=None):
    """Milliseconds from navigation to the first frame with the grid's pixel, on a first visit
    in the languages given."""
    set_languages(page, languages)
    page.cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
    page.driver.get("about:blank")
    page.driver.get(url)
    ms = page.wait(lambda: page.js("return window.obversoFirstGridPixel"),
                   f"the grid's first painted pixel on {url}")
    page.shown_language = page.js("return document.documentElement.lang")
    return ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--against", help="pair with this build of the page, not the floor")
    parser.add_argument("--language", help="the browser's languages for the page's visits")
    parser.add_argument("--other-language",
                        help="the browser's languages for the other's visits; without "
                             "--against the other is the same page")
    args = parser.parse_args()
    same_page = args.other_language is not None and not args.against
    other_name = ("other" if args.against else
                  args.other_language if same_page else "floor")
    work = tempfile.mkdtemp(prefix="obverso-web-startup-")
    server = page = None
    try:
        served = os.path.join(work, "page")
        shutil.copytree(args.folder, served)
        if args.against:
            shutil.copytree(args.against, os.path.join(served, "other"))
            other_path = "other/"
        else:
            other_path = "" if same_page else FLOOR
        server = browser.PageServer(served)
        page = browser.Page(server, extra_flags=FAST_FRAMES)  # a first visit, not counted
        page.agent = page.js("return navigator.userAgent")
        if not args.against and not same_page:
            with open(os.path.join(served, FLOOR), "w", encoding="utf-8") as out:
                out.write(floor_page(page))
        watch_first_visits(page)
        origin = server.url.rstrip("/")
        page_url, other_url = server.url, server.url + other_path
        pairs = []
        for run in range(args.runs):
            # The order alternates, so that neither page always comes first.
            if run % 2:
                other_ms = first_pixel(page, other_url, origin, args.other_language)
                page_ms = first_pixel(page, page_url, origin, args.language)
            else:
                page_ms = first_pixel(page, page_url, origin, args.language)
                other_ms = first_pixel(page, other_url, origin, args.other_language)
            if run < 2:
                # Each side's language as it showed, once for each order.
                print(f"run {run + 1:>2}: the last visit showed lang={page.shown_language!r}")
            pairs.append((page_ms, other_ms))
            print(f"run {run + 1:>2}: page {page_ms:7.1f} ms  {other_name} {other_ms:7.1f} ms  "
                  f"ratio {page_ms / other_ms:5.2f}")
    finally:
        if page:
            page.close()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)
    page_median = statistics.median(page for page, _ in pairs)
    other_median = statistics.median(other for _, other in pairs)
    ratio = statistics.median(page / other for page, other in pairs)
    print(f"median of {len(pairs)} runs: page {page_median:.1f} ms, {other_name} "
          f"{other_median:.1f} ms, median ratio {ratio:.2f}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, browser.CannotRun) as e:
        print(f"FAIL: {e}")
        sys.exit(1)
