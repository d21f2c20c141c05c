#!/usr/bin/env python3
"""axe-core (tests/web's pinned npm package), injected into the page in Chromium, finds no
violation with its default rules, best practices included, in four states: at start, during
a replay of "Auto Solve", with the context menu open, and with the message box open; each in
the light and the dark colour scheme. --phone audits the layout for a finger instead, on a
phone's viewport (390 x 844, pixel ratio 3) with touch, and --tablet on a tablet's (768 x 1024,
pixel ratio 2) with touch.

    axe_test.py PAGE_FOLDER [--phone | --tablet]
"""

import json
import os
import sys

import browser
import devices
import play
from browser import CannotRun, Failure

HERE = os.path.dirname(os.path.abspath(__file__))
AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")

# Where axe and the window's layout disagree, the layout holds: each entry takes one rule off
# one element only, by narrowing the rule's own selector, and says why.
EXCEPTIONS = [
]

RUN = """
const [exceptions, enabled, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
axe.configure({rules: exceptions.map((e) => ({id: e.rule, selector: `*:not(${e.element})`}))
                      .concat(enabled.map((id) => ({id, enabled: true})))});
axe.run(document).then(
  (result) => done({
    violations: result.violations.map((v) => ({
      id: v.id, help: v.help, nodes: v.nodes.map((n) => [n.target.join(" "), n.failureSummary])})),
    passes: result.passes.map((v) => [v.id, v.nodes.length]),
    version: axe.version}),
  (error) => done({error: String(error)}));
"""


# Rules axe leaves off unless asked, asked for on the phone layout: WCAG 2.2's least target
# size (24 CSS pixels, or that much room around a smaller target).
PHONE_RULES = ["target-size"]


def audit(page, state, enabled=()):
    """Runs axe on the page as it is now, with its default rules and those `enabled`; returns
    its passes; fails on any violation."""
    if not page.js("return typeof axe !== 'undefined'"):
        with open(AXE, encoding="utf-8") as script:
            page.js(script.read())
    result = page.driver.execute_async_script(
        RUN, [{"rule": e[0], "element": e[1]} for e in EXCEPTIONS], list(enabled))
    if "error" in result:
        raise Failure(f"{state}: axe failed: {result['error']}")
    if result["violations"]:
        raise Failure(f"{state}: axe {result['version']} found violations:\n" +
                      json.dumps(result["violations"], indent=1))
    passes = dict(result["passes"])
    print(f"{state}: no violations; {len(passes)} rules passed on "
          f"{sum(passes.values())} nodes (axe {result['version']})")
    return passes


def audit_states(page, scheme, enabled=()):
    """The four states, in one colour scheme."""
    passes = audit(page, f"{scheme}, at start", enabled)
    for rule in enabled:
        if not passes.get(rule):
            raise Failure(f"{rule}, asked for, passed on no node: it did not run")
    for rule, element, why in EXCEPTIONS:
        if not passes.get(rule):
            raise Failure(f"{rule} passed nowhere: its exception for {element} "
                          "took it off more than that one element")
        print(f"{rule} taken off {element} alone ({why}); it passed on "
              f"{passes[rule]} other nodes")
    count = play.start_replay(page)
    audit(page, f"{scheme}, during a replay", enabled)
    listed = len(page.lines()) - 1
    if listed >= count:
        raise Failure(f"the replay of {count} moves had ended when axe was done: "
                      "it did not run during the replay")
    print(f"    (the replay was at move {listed} of {count} when axe was done)")
    play.end_replay(page)
    page.click(page.cell_point(1, 1), "right")
    page.wait(lambda: page.js("return !document.getElementById('Menu').hidden"),
              "the context menu open")
    audit(page, f"{scheme}, with the context menu open", enabled)
    page.key("Escape")
    play.open_message_box(page)
    audit(page, f"{scheme}, with the message box open", enabled)
    page.check_no_errors()


def main(folder, *options):
    devices_by_option = {("--phone",): devices.PHONE, ("--tablet",): devices.TABLET}
    if options and options not in devices_by_option:
        raise Failure(f"unknown options {options}: {__doc__.splitlines()[-2].strip()}")
    phone = devices_by_option.get(options)
    if not os.path.exists(AXE):
        raise CannotRun(f"{AXE} is missing: run `npm ci` in {HERE} (./scripts/test does)")
    server = browser.PageServer(folder)
    page = None
    try:
        page = browser.Page(server)
        if phone:
            devices.open_on(page, phone)
        enabled = PHONE_RULES if phone else ()
        audit_states(page, "light", enabled)
        # The dark scheme, from a fresh start in it: the tab would bring back its kept game.
        page.js("sessionStorage.clear()")
        page.cdp("Emulation.setEmulatedMedia",
                 {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        page.open()
        if not page.js("return matchMedia('(prefers-color-scheme: dark)').matches"):
            raise Failure("the page did not take the dark scheme")
        audit_states(page, "dark", enabled)
    finally:
        if page:
            page.close()
        server.close()


if __name__ == "__main__":
    sys.exit(browser.run(main))
