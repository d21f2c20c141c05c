#!/usr/bin/env python3
"""The page's release archive: `scripts/package --web` packs the built page as
obverso-web-VERSION.tar.gz with the static folder, LICENSE and a README on serving it; the
archive, unpacked and served the README's way (python3 -m http.server on its web/ folder),
plays one whole game in Chromium.

    package_test.py SCRIPTS_PACKAGE PAGE_DIR VERSION
"""

import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

import browser
from browser import Failure
from play import play_one_game

SERVER_SECONDS = 15


def pack(script, page, version, work):
    out = os.path.join(work, "out")
    done = subprocess.run([script, "--web", page, out], capture_output=True, text=True)
    archive = os.path.join(out, f"obverso-web-{version}.tar.gz")
    if done.returncode != 0 or done.stdout.strip() != archive or not os.path.isfile(archive):
        raise Failure(f"`package --web` (exit {done.returncode}) printed {done.stdout!r}, "
                      f"{done.stderr!r}; wanted {archive}")
    return archive


def check_contents(archive, page, version):
    """The archive holds exactly LICENSE, README and the page's folder as web/, all under
    obverso-web-VERSION/."""
    top = f"obverso-web-{version}"
    with tarfile.open(archive) as tar:
        names = sorted(member.name for member in tar.getmembers() if member.isfile())
        readme = tar.extractfile(f"{top}/README").read().decode()
    wanted = sorted([f"{top}/LICENSE", f"{top}/README"] +
                    [f"{top}/web/{name}" for name in os.listdir(page)
                     if os.path.isfile(os.path.join(page, name))])
    if names != wanted:
        raise Failure(f"the archive holds {names}, not {wanted}")
    for needed in ("application/wasm", "python3 -m http.server", version):
        if needed not in readme:
            raise Failure(f"the README does not say {needed!r}:\n{readme}")
    return top


def serve(folder):
    """python3 -m http.server on a free port, as the README says; returns it and its address."""
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1",
                               "0", "--directory", folder], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()  # "Serving HTTP on 127.0.0.1 port N (http://...) ..."
    match = re.search(r"port (\d+)", line)
    if not match:
        server.kill()
        raise Failure(f"http.server did not say where it serves: {line!r}")
    return server, f"http://127.0.0.1:{match.group(1)}/"


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    script, page, version = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    work = tempfile.mkdtemp(prefix="obverso-web-package-")
    server = driver = None
    try:
        archive = pack(script, page, version, work)
        top = check_contents(archive, page, version)
        unpacked = os.path.join(work, "unpacked")
        with tarfile.open(archive) as tar:
            tar.extractall(unpacked)  # our own archive, just made
        server, url = serve(os.path.join(unpacked, top, "web"))
        driver = browser.start_chromium()
        driver.get(url)
        moves = play_one_game(driver)
        print(f"{os.path.basename(archive)}: unpacked, served, and a game played to all white "
              f"({moves} moves replayed)")
        logged = browser.console_errors(driver)
        if logged:
            raise Failure(f"the console shows errors: {logged}")
    finally:
        if driver:
            driver.quit()
        if server:
            server.terminate()
            server.wait(SERVER_SECONDS)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(browser.run_test(main))
