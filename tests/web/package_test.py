#!/usr/bin/env python3
"""The page's release archive: `scripts/package --web` packs the built page as
obverso-web-VERSION.tar.gz with the static folder, LICENSE and a README on serving it; the
archive, unpacked and served the README's way (python3 -m http.server on its web/ folder),
plays one whole game in Chromium.

    package_test.py PAGE_FOLDER SCRIPTS_PACKAGE VERSION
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


class ReadmeServer:
    """python3 -m http.server on a free port, serving the folder as the README says."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "0",
             "--directory", folder], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()  # "Serving HTTP on 127.0.0.1 port N (...) ..."
        match = re.search(r"port (\d+)", line)
        if not match:
            self.close()
            raise Failure(f"http.server did not say where it serves: {line!r}")
        self.url = f"http://127.0.0.1:{match.group(1)}/"

    def close(self):
        self.process.terminate()
        self.process.wait(SERVER_SECONDS)


def main(page_folder, script, version):
    work = tempfile.mkdtemp(prefix="obverso-web-package-")
    server = page = None
    try:
        archive = pack(os.path.abspath(script), page_folder, version, work)
        top = check_contents(archive, page_folder, version)
        unpacked = os.path.join(work, "unpacked")
        with tarfile.open(archive) as tar:
            tar.extractall(unpacked)  # our own archive, just made
        server = ReadmeServer(os.path.join(unpacked, top, "web"))
        page = browser.Page(server)
        moves = play_one_game(page)
        print(f"{os.path.basename(archive)}: unpacked, served, and a game played to all white "
              f"({moves} moves replayed)")
    finally:
        if page:
            page.close()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(browser.run(main))
