"""What the page's browser tests share: a static server of the page's folder that logs what it
serves, headless Chromium through Selenium with the DevTools protocol, and waiting on what the
page shows."""

import functools
import http.server
import os
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xsession import cannot_run, must_run  # noqa: E402,F401  (the tests' one skip policy)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WAIT_SECONDS = 30


class CannotStart(Exception):
    """The browser or a tool cannot be had here: cannot_run decides."""


class Failure(Exception):
    """A step of a browser test went wrong: the test fails."""


def chromium_flags():
    """Headless, one device pixel a CSS pixel; Chromium's sandbox cannot start as root."""
    flags = ["--headless=new", "--force-device-scale-factor=1"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the server's current folder and logs each path to the server, not to stderr."""

    def __init__(self, *args, server_state, **kwargs):
        self.state = server_state
        super().__init__(*args, directory=server_state.folder, **kwargs)

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass

    def log_request(self, code="-", size="-"):
        self.state.served.append(self.path)
        self.state.answers.append((self.path, int(code)))

    def handle_one_request(self):
        if self.state.down:
            # As a network that is gone: the request is read and noted, and no answer comes.
            self.raw_requestline = self.rfile.readline(65537)
            self.state.refused.append(self.raw_requestline.decode(errors="replace").strip())
            self.close_connection = True
            return
        super().handle_one_request()


class StaticServer:
    """python3's http.server on a free port of 127.0.0.1 in a thread of the test; `folder`
    may be changed between visits, `served` lists every path asked for, `answers` each with its
    HTTP status; while `down` it answers nothing and notes each request line in `refused`."""

    def __init__(self, folder):
        self.folder = folder
        self.served = []
        self.answers = []
        self.down = False
        self.refused = []
        handler = functools.partial(_QuietHandler, server_state=self)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def start_chromium(width=1024, height=768, extra_flags=()):
    """A headless Chromium under Selenium's chromedriver with a fresh profile, its viewport
    `width` x `height`. Raises CannotStart when either cannot be had."""
    for path, package in ((CHROMIUM, "chromium"), (CHROMEDRIVER, "chromium-driver")):
        if not shutil.which(path):
            raise CannotStart(f"{path} is not installed (Debian package {package})")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as e:
        raise CannotStart(f"no Selenium for {sys.executable} (Debian package python3-selenium): {e}")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in (*chromium_flags(), f"--window-size={width},{height}", *extra_flags):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    try:
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    except Exception as e:  # Selenium wraps every start-up failure in its own types
        raise CannotStart(f"Chromium did not start under chromedriver: {e}")
    driver.set_script_timeout(WAIT_SECONDS)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    return driver


def wait_for(what, probe, timeout=WAIT_SECONDS):
    """Calls probe() until it returns something true and returns that; fails after `timeout`
    seconds saying what was awaited and what probe() gave last."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = probe()
        if last:
            return last
        time.sleep(0.05)
    raise Failure(f"waited {timeout} s for {what}; last seen: {last!r}")


def console_errors(driver):
    """The console's errors and uncaught exceptions since the last call."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def run_test(main):
    """The entry of a browser test: main() returns normally to pass; Failure fails it and
    CannotStart goes to cannot_run."""
    try:
        main()
    except CannotStart as e:
        return cannot_run(str(e))
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    print("PASS")
    return 0
