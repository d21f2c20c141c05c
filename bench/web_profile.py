#!/usr/bin/env python3
"""Profiles the page's start-up in headless Chromium with the DevTools protocol's CPU profiler
(the Profiler domain, sampling every 50 µs): from the navigation to the first frame that shows
a disc of the grid (web_startup.py's probe), on first visits. Prints, summed over the runs and
divided by their number, the time the page's own thread spent in each function (self time)
and, for the module's start-up, the time under each of its steps (total time), with the
first disc's time.

    web_profile.py PAGE_DIR [--runs 10] [--top 25]
"""

import argparse
import collections
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402
from browser import Failure  # noqa: E402
from web_startup import FAST_FRAMES, first_pixel, watch_first_visits  # noqa: E402


def where(frame):
    url = frame["url"].rsplit("/", 1)[-1]
    name = frame["functionName"] or "(anonymous)"
    return f"{name} {url}:{frame['lineNumber'] + 1}" if url else name


def tally(profile, self_ms, total_ms):
    """Adds a profile's self and total time per function, in milliseconds."""
    nodes = {node["id"]: node for node in profile["nodes"]}
    parent = {}
    for node in profile["nodes"]:
        for child in node.get("children", []):
            parent[child] = node["id"]
    # Each sample stands for the time until the next one.
    deltas = profile["timeDeltas"][1:] + [0]
    for sample, delta in zip(profile["samples"], deltas):
        ms = delta / 1000
        self_ms[where(nodes[sample]["callFrame"])] += ms
        seen, at = set(), sample
        while at is not None:
            name = where(nodes[at]["callFrame"])
            if name not in seen:
                total_ms[name] += ms
                seen.add(name)
            at = parent.get(at)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--top", type=int, default=25)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="obverso-web-profile-")
    server = page = None
    self_ms, total_ms, firsts = collections.Counter(), collections.Counter(), []
    try:
        served = os.path.join(work, "page")
        shutil.copytree(args.folder, served)
        server = browser.PageServer(served)
        page = browser.Page(server, extra_flags=FAST_FRAMES)
        watch_first_visits(page)
        page.cdp("Profiler.enable")
        page.cdp("Profiler.setSamplingInterval", {"interval": 50})
        origin = server.url.rstrip("/")
        for _ in range(args.runs):
            page.cdp("Profiler.start")
            firsts.append(first_pixel(page, server.url, origin))
            tally(page.cdp("Profiler.stop")["profile"], self_ms, total_ms)
    finally:
        if page:
            page.close()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)
    runs = len(firsts)
    print(f"first disc: median {sorted(firsts)[runs // 2]:.1f} ms of {runs} runs")
    print(f"\nself time per run, ms (top {args.top}):")
    for name, ms in self_ms.most_common(args.top):
        print(f"{ms / runs:8.2f}  {name}")
    print("\ntotal time per run of the module's start-up, ms:")
    for name, ms in total_ms.most_common():
        if any(key in name for key in ("obverso.js", "wasm", "main", "Page")):
            if ms / runs >= 0.05:
                print(f"{ms / runs:8.2f}  {name}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, browser.CannotRun) as e:
        print(f"FAIL: {e}")
        sys.exit(1)
