#!/usr/bin/env python3
"""The page keeps working with the network gone, and can be installed: one visit, then the
network switched off (DevTools' offline setting for the page and for its service worker, and
the server answering nothing), then a reload, after which the page loads from its worker's
cache and a whole game plays, Auto Solve included. The worker keeps the files of the language
shown, English's first, none of the other languages' catalogues; a later visit in German (the
browser's languages changed) adds German's catalogue, and the page then plays offline in German.
Then a new version on the server replaces the cached one, and Chromium finds nothing that keeps
the page from being installed.

    offline_test.py PAGE_FOLDER MAKE_SERVICE_WORKER SERVICE_WORKER_TEMPLATE
"""

import json
import os
import shutil
import sys
import tempfile

import browser
from browser import Failure
from language_test import set_languages
from play import play_one_game

# Which of the wanted paths each cache holds. Never caches.open(): it would make anew a cache
# that the worker deletes just after caches.keys() listed it, and that cache would stay.
CACHED_FILES = """
const [wanted, done] = arguments;
(async () => {
  const files = {};
  for (const name of await caches.keys()) {
    files[name] = [];
    for (const path of wanted)
      if (await caches.match(path, {cacheName: name})) files[name].push(path);
  }
  return {controlled: !!navigator.serviceWorker.controller, files};
})().then(done, (e) => done({error: String(e)}));
"""


def cache_state(page, wanted):
    state = page.driver.execute_async_script(CACHED_FILES, wanted)
    if "error" in state:
        raise Failure(f"reading the page's caches failed: {state['error']}")
    return state


def page_paths(folder, languages=()):
    """Every file of the folder a visit in one of the languages loads: all but the worker and
    the catalogues of other languages."""
    catalogues = [language + ".cat" for language in languages]
    return sorted(["/"] + ["/" + name for name in os.listdir(folder)
                           if os.path.isfile(os.path.join(folder, name)) and name != "sw.js"
                           and (not name.endswith(".cat") or name in catalogues)])


def wait_until_cached(page, folder, languages=()):
    """Waits until the page is under its worker and one cache holds every file of the folder
    that a visit in the languages loads, and no other language's catalogue."""
    wanted = page_paths(folder, languages)

    every = page_paths(folder, [name[:-4] for name in os.listdir(folder) if name.endswith(".cat")])

    def cached():
        state = cache_state(page, every)
        whole = [name for name, files in state["files"].items() if sorted(files) == wanted]
        return state["controlled"] and len(state["files"]) == 1 and whole and state
    return page.wait(cached, f"the page controlled by its worker and one cache holding {wanted}",
                     lambda: cache_state(page, every), timeout=WORKER_SECONDS)


# A worker installs in the background, when the browser gets to it: on a machine as loaded as
# a shared CI machine can be (scripts/steady), 20 s were seen to pass before it did.
WORKER_SECONDS = 90

OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}


def go_offline(page):
    """Switches the network off for the page and for its service worker, whose own fetches
    the page's setting does not cover; returns the worker's DevTools sessions, which hold its
    setting. The worker is reached through the page's session."""
    page.cdp("Network.enable")
    page.cdp("Network.emulateNetworkConditions", OFFLINE)
    targets = page.cdp("Target.getTargets")["targetInfos"]
    workers = [target for target in targets if target["type"] == "service_worker"]
    if not workers:
        raise Failure(f"no service worker among the browser's targets: {targets}")
    sessions = []
    for worker in workers:
        session = page.cdp("Target.attachToTarget", {
            "targetId": worker["targetId"], "flatten": False})["sessionId"]
        sessions.append(session)
        for number, (method, params) in enumerate(
                (("Network.enable", {}), ("Network.emulateNetworkConditions", OFFLINE)), start=1):
            page.cdp("Target.sendMessageToTarget", {
                "sessionId": session,
                "message": json.dumps({"id": number, "method": method, "params": params})})
    return sessions


def go_online(page, sessions):
    """Undoes go_offline: a worker's setting ends with the session that made it."""
    page.cdp("Network.emulateNetworkConditions", dict(OFFLINE, offline=False))
    for session in sessions:
        page.cdp("Target.detachFromTarget", {"sessionId": session})


PROBE = """
const done = arguments[0];
fetch('no-such-file-' + Date.now()).then(() => done('reached'), () => done('no network'));
"""


def wait_until_offline(page):
    """Waits until a fetch of a file the cache lacks fails for want of a network: the worker
    gets its setting through a message that is not answered."""
    page.wait(lambda: page.driver.execute_async_script(PROBE) == "no network",
              "a fetch from the page to fail for want of a network")
    page.driver.get_log("browser")  # the probes' own errors, logged as they should be


MARK = "obverso later version"
MARKED = f"""
const walker = document.createTreeWalker(document, NodeFilter.SHOW_COMMENT);
while (walker.nextNode())
  if (walker.currentNode.data.trim() === "{MARK}") return true;
return false;
"""


def new_version(folder, work, make_worker, template):
    """A copy of the page's folder as a later version would ship it: the page marked, and its
    worker written anew for version 99.0.0."""
    later = os.path.join(work, "later")
    shutil.copytree(folder, later)
    with open(os.path.join(later, "index.html"), "a", encoding="utf-8") as page:
        page.write(f"<!-- {MARK} -->\n")
    os.remove(os.path.join(later, "sw.js"))
    if os.spawnv(os.P_WAIT, sys.executable, [sys.executable, make_worker, template, later,
                                             "99.0.0"]) != 0:
        raise Failure("make_service_worker.py failed on the later version")
    return later


def open_in(page, language):
    """Loads the page afresh and waits until it shows the language and its loop waits."""
    page.driver.get(page.server.url)
    page.wait(lambda: page.js("return document.documentElement.lang == arguments[0] && !!window.P"
                              " && !!P.resume && P.queue.length == 0", language),
              f"the page in {language}, its loop waiting",
              lambda: page.js("return document.documentElement.lang"))


def main(folder, make_worker, template):
    make_worker, template = os.path.abspath(make_worker), os.path.abspath(template)
    work = tempfile.mkdtemp(prefix="obverso-offline-")
    server = browser.ServiceWorkerServer(folder)
    page = None
    try:
        page = browser.Page(server)
        first = wait_until_cached(page, folder)
        print(f"first visit: cached {first['files']}")

        sessions = go_offline(page)
        wait_until_offline(page)
        server.down = True
        page.open()
        moves = play_one_game(page)
        # The browser itself still asks for the worker's script, to look for a new version;
        # DevTools' setting does not cover that, and the server going down does.
        asked = [line for line in server.refused if not line.startswith("GET /sw.js ")]
        if asked:
            raise Failure(f"offline, the page still asked the server for {asked}")
        print(f"offline: the page loaded from its cache and played a whole game ({moves} moves "
              "replayed)")
        server.down = False
        go_online(page, sessions)

        # The browser's languages changed: the next visit shows German, fetching its catalogue,
        # which the worker then keeps, and plays in German with the network gone.
        set_languages(page, ["de-DE"])
        page.js("sessionStorage.clear()")
        open_in(page, "de")
        german = wait_until_cached(page, folder, ["de"])
        print(f"a visit in German: cached {german['files']}")
        sessions = go_offline(page)
        wait_until_offline(page)
        server.down, server.refused = True, []
        page.js("sessionStorage.clear()")
        open_in(page, "de")
        counter = page.moves()
        page.click_cell(1, 1)
        page.wait(lambda: page.moves() not in ("", counter), "the click counted",
                  lambda: page.moves())
        asked = [line for line in server.refused if not line.startswith("GET /sw.js ")]
        if asked:
            raise Failure(f"offline in German, the page still asked the server for {asked}")
        print(f"offline in German: {counter!r}, then {page.moves()!r}")
        # The later version is in place before the server answers again: a check for a new
        # worker that the browser still had pending from the offline visit would otherwise
        # find the old one there, and the visit below might then have nothing to fetch.
        server.folder = new_version(folder, work, make_worker, template)
        server.down = False
        go_online(page, sessions)

        wanted = page_paths(server.folder, ["de"])
        # The visits from here on are new ones, as in a new tab: none goes on with the game the
        # tab kept.
        page.js("sessionStorage.clear()")
        open_in(page, "de")

        def updated():
            state = cache_state(page, wanted)
            names = list(state["files"])
            return (len(names) == 1 and names[0].startswith("obverso-99.0.0-") and
                    sorted(state["files"][names[0]]) == wanted and state)
        state = page.wait(updated, "the later version's cache alone, holding every file",
                          lambda: cache_state(page, wanted), timeout=WORKER_SECONDS)
        page.js("sessionStorage.clear()")
        open_in(page, "de")
        page.wait(lambda: page.js(MARKED), "the later version's page")
        print(f"a new version replaced the cache: {list(state['files'])}")

        errors = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
        if errors:
            raise Failure(f"the page cannot be installed: {errors}")
        print("installable: Page.getInstallabilityErrors reports none")
        page.check_no_errors()
    finally:
        if page:
            page.close()
        server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(browser.run(main))
