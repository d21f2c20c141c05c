#!/usr/bin/env python3
"""The page runs only its own code. `refused`: a copy of the page with an inline script, an
inline handler and a string timer planted in it (the timer by a script file of the page's own
origin, which the policy allows) plays as ever, and the browser refuses all three, telling
each by a securitypolicyviolation event. `blocked`: a browser that refuses site data (cookies
and storage, the service worker with them) plays a game with a clean console. `worker`: the
service worker answers for its own origin's files only.

    policy_test.py PAGE_FOLDER GROUP
"""

import json
import os
import shutil
import subprocess
import tempfile

import browser
from browser import CannotRun, Failure, check

PLANTED_FILE = "window.__planted = {loaded: 1};\nsetTimeout('__planted.timer = 1', 0);\n"
PLANTED_MARKUP = ('<script src="planted.js"></script>'
                  '<script>__planted.script = 1</script>'
                  '<img src="missing.png" alt="" onerror="__planted.handler = 1">')


def planted_copy(folder, work):
    """A copy of the page's folder in `work` whose page has an inline script, an inline handler
    and a string timer planted in it; the copy's folder."""
    copy = os.path.join(work, "page")
    shutil.copytree(folder, copy)
    index = os.path.join(copy, "index.html")
    with open(index, encoding="utf-8") as f:
        page = f.read()
    check("</body>" in page, "the page has no </body>")
    with open(index, "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", PLANTED_MARKUP + "</body>", 1))
    with open(os.path.join(copy, "planted.js"), "w", encoding="utf-8") as f:
        f.write(PLANTED_FILE)
    return copy


def group_refused(folder):
    with tempfile.TemporaryDirectory(prefix="obverso-policy-") as work:
        copy = planted_copy(folder, work)

        def test(page):
            # The page still plays.
            page.click_cell(1, 1)
            page.wait(lambda: page.moves() == "Moves: 1", "a click's move", page.moves)
            refusals = lambda: [e for e in page.js("return window.__errors") if e.startswith("policy: ")]
            page.wait(lambda: len(refusals()) >= 3, "three refusals of the policy", refusals)
            planted = page.js("return window.__planted")
            check(planted == {"loaded": 1},
                  f"the planted code ran ({planted}); the page's own file should have, only")
            found = refusals()
            for what, directive in (("inline script", "script-src-elem ref"),
                                    ("inline handler", "script-src-attr ref"),
                                    ("string timer", "require-trusted-types-for ref")):
                check(any(e.startswith("policy: " + directive) for e in found),
                      f"no refusal of the {what} ({directive.split()[0]}): {found}")
            others = [e for e in page.errors() if not e.startswith("policy: ")
                      and "missing.png" not in e and "Content Security Policy" not in e
                      and "TrustedScript" not in e]
            check(not others, f"the page showed errors besides the refusals: {others}")
        server = browser.PageServer(copy)
        try:
            page = browser.Page(server)
            try:
                test(page)
            finally:
                page.close()
        finally:
            server.close()


def group_blocked(folder):
    def test(page):
        from play import play_one_game
        refused = page.js("try { sessionStorage.length; return false } catch (e) { return true }")
        check(refused, "the browser let the page keep site data")
        play_one_game(page)
        registration = page.driver.execute_async_script(
            "navigator.serviceWorker.getRegistration().then(r => arguments[0](!!r),"
            " e => arguments[0]('refused: ' + e))")
        check(registration is not True, "a service worker was registered with site data refused")
    # Chromium's "block all site data": cookies, storage and service workers alike.
    browser.on_page(folder, test, prefs={"profile.default_content_setting_values.cookies": 2})


# The worker run in Node with what it uses of a worker's scope, stubbed: which fetches it
# answers, by their address.
WORKER_PROBE = """
const fs = require('fs'), vm = require('vm');
const handlers = {}, answered = [];
const scope = {
  location: new URL('http://127.0.0.1:8000/sw.js'),
  addEventListener: (type, handler) => { handlers[type] = handler; },
  caches: {open: () => Promise.resolve({match: () => Promise.resolve(undefined)})},
  fetch: () => Promise.resolve('network'), URL, Promise, Request: function () {},
};
scope.self = scope;
vm.runInNewContext(fs.readFileSync(process.argv[1], 'utf8'), scope);
for (const url of JSON.parse(process.argv[2]))
  handlers.fetch({request: {method: 'GET', url}, respondWith: () => answered.push(url)});
console.log(JSON.stringify(answered));
"""


def group_worker(folder):
    node = shutil.which("node") or shutil.which("nodejs")
    if not node:
        raise CannotRun("Node.js is not installed (Debian package nodejs)")
    own = ["http://127.0.0.1:8000/", "http://127.0.0.1:8000/obverso.wasm?v=2"]
    other = ["http://localhost:8000/obverso.wasm", "http://127.0.0.1:8001/obverso.js",
             "https://127.0.0.1:8000/index.html", "http://example.org/obverso.wasm"]
    done = subprocess.run([node, "-e", WORKER_PROBE, os.path.join(folder, "sw.js"),
                           json.dumps(own + other)], capture_output=True, text=True, timeout=60)
    if done.returncode:
        raise Failure(f"the worker's probe failed: {done.stderr[-2000:]}")
    answered = json.loads(done.stdout)
    check(answered == own, f"the worker answered {answered}; wanted its own origin's {own}")


GROUPS = {"refused": group_refused, "blocked": group_blocked, "worker": group_worker}


def main(folder, group):
    if group not in GROUPS:
        raise Failure(f"no group {group!r}; groups: {', '.join(GROUPS)}")
    GROUPS[group](folder)


if __name__ == "__main__":
    raise SystemExit(browser.run(main))
