"""The page on the other two engines: Firefox, driven over WebDriver BiDi, and WebKitGTK's
MiniBrowser under its own Xvfb, driven by Selenium through WebKitWebDriver. Both take real
input as standard WebDriver actions (pointer and key, the same JSON to either), are read back
from the DOM and from screenshots, and give a browser.Page's interface, so that the helpers
of the Chromium tests that speak no DevTools protocol serve here as they are.

    Engine page: EnginePage.start(engine, server, width, height, ratio=1, dark=False)
"""

import base64
import json
import os
import socket
import subprocess
import tempfile
import time

import browser
import xsession
from browser import CannotRun, Failure, check

FIREFOX = "/usr/bin/firefox-esr"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"
START_SECONDS = 60
ENGINES = ("firefox", "webkit")
# A window that keeps another size this long after a resize was asked refuses the size.
REFUSAL_SECONDS = 5
COMMAND_SECONDS = 90

# The recorder of browser.py, which Chromium runs before every document by the DevTools
# protocol: here a script file of the page's own origin, the first thing in its head.
RECORDER_PATH = "/__recorder.js"


class CannotGive(Exception):
    """The engine's driver cannot give what the test asks (a viewport, an input): the test says
    so and runs the rest."""


class RecordingServer(browser.PageServer):
    """The page's folder served with the recorder at the top of every load of its index.html."""

    def __init__(self, folder):
        super().__init__(folder)
        recorder = browser.RECORDER.encode()
        served = self

        class Handler(browser.QuietHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                path = self.path.split("?")[0].split("#")[0]
                if path == RECORDER_PATH:
                    body, kind = recorder, "text/javascript"
                elif path in ("/", "/index.html"):
                    with open(os.path.join(folder, "index.html"), "rb") as f:
                        page = f.read()
                    body = page.replace(b"<head>", b'<head><script src="__recorder.js"></script>', 1)
                    kind = "text/html; charset=utf-8"
                    served.loads += 1
                else:
                    return super().do_GET()
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)

        self.loads = 0
        self.httpd.RequestHandlerClass = Handler


# --- a WebSocket client, the least that WebDriver BiDi needs: text frames, masked, with pings

class WebSocket:
    def __init__(self, url, timeout):
        host_port, path = url[len("ws://"):].split("/", 1)
        host, port = host_port.rsplit(":", 1)
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise CannotRun(f"the WebSocket at {url} closed during its handshake: {head!r}")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise CannotRun(f"the WebSocket at {url} refused: {head!r}")

    def _exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise Failure("the browser closed its WebDriver BiDi connection")
            data += chunk
        return data

    def _frame(self, opcode, payload):
        mask = os.urandom(4)
        n = len(payload)
        head = bytes([0x80 | opcode])
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 65536:
            head += bytes([0x80 | 126]) + n.to_bytes(2, "big")
        else:
            head += bytes([0x80 | 127]) + n.to_bytes(8, "big")
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def send(self, text):
        self._frame(1, text.encode())

    def receive(self):
        message = b""
        while True:
            first, second = self._exact(2)
            n = second & 0x7F
            if n == 126:
                n = int.from_bytes(self._exact(2), "big")
            elif n == 127:
                n = int.from_bytes(self._exact(8), "big")
            payload = self._exact(n)
            opcode = first & 0x0F
            if opcode == 9:
                self._frame(10, payload)
            elif opcode == 8:
                raise Failure("the browser closed its WebDriver BiDi connection")
            elif opcode in (0, 1):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        self.sock.close()


# --- WebDriver BiDi values to and from Python

def to_remote(value):
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [to_remote(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, to_remote(v)] for k, v in value.items()]}
    raise TypeError(f"no BiDi value for {value!r}")


def from_remote(remote):
    kind, value = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        return {"NaN": float("nan"), "Infinity": float("inf"), "-Infinity": float("-inf"),
                "-0": 0}.get(value, value) if isinstance(value, str) else value
    if kind in ("string", "boolean"):
        return value
    if kind in ("array", "set", "nodelist", "htmlcollection"):
        return [from_remote(v) for v in value or []]
    if kind in ("object", "map"):
        return {k if isinstance(k, str) else json.dumps(from_remote(k)): from_remote(v)
                for k, v in value or []}
    # A node, a window, a function: what Selenium gives for one is no use to these tests either.
    return kind


class BidiDriver:
    """Firefox, headless, over WebDriver BiDi: the part of Selenium's driver that browser.Page
    uses (get, execute_script, execute_async_script, get_log, quit)."""

    def __init__(self, width, height, ratio, dark, work):
        profile = os.path.join(work, "profile")
        os.mkdir(profile)
        prefs = {
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "media.autoplay.default": 0,
            "media.autoplay.blocking_policy": 0,
            # The page's colour scheme: 0 dark, 1 light, whatever the machine's.
            "layout.css.prefers-color-scheme.content-override": 0 if dark else 1,
        }
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in prefs.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        env = xsession.english_locale(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env["MOZ_HEADLESS"] = "1"
        self.log = open(os.path.join(work, "firefox.log"), "w+")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", profile,
             "--remote-debugging-port=0", "--remote-allow-hosts=127.0.0.1", "about:blank"],
            env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        url = None
        deadline = time.monotonic() + START_SECONDS
        while url is None:
            self.log.seek(0)
            for line in self.log.read().splitlines():
                if "WebDriver BiDi listening on ws://" in line:
                    url = line.split("listening on ", 1)[1].strip()
            if url is None:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.log.seek(0)
                    log = self.log.read()[-2000:]
                    self.quit()
                    raise CannotRun(f"Firefox did not open WebDriver BiDi: {log}")
                time.sleep(0.05)
        # The session opens within the start's time, which a loaded machine needs (four
        # Firefoxes starting at once at a load average of 55 took over 30 s); each command
        # after it within a script's.
        self.ws = WebSocket(url.rstrip("/") + "/session", START_SECONDS)
        self.next_id = 0
        self.events = []
        self.command("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        self.command("browsingContext.setViewport",
                     {"context": self.context, "viewport": {"width": width, "height": height},
                      "devicePixelRatio": ratio})
        self.ws.sock.settimeout(browser.SCRIPT_SECONDS)

    def command(self, method, params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") != mine:
                self.events.append(message)
                continue
            if message.get("type") == "error" or "error" in message:
                raise Failure(f"{method} failed: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def size_viewport(self, width, height):
        self.command("browsingContext.setViewport",
                     {"context": self.context, "viewport": {"width": width, "height": height}})

    def get(self, url):
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"})

    def refresh(self):
        self.command("browsingContext.reload", {"context": self.context, "wait": "complete"})

    def call(self, declaration, args, wait_promise):
        result = self.command("script.callFunction", {
            "functionDeclaration": declaration, "awaitPromise": wait_promise,
            "arguments": [to_remote(a) for a in args], "target": {"context": self.context},
            "resultOwnership": "none", "serializationOptions": {"maxObjectDepth": 20}})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise Failure(f"the page's script threw {details.get('text')}: {declaration[:200]!r}")
        return from_remote(result["result"])

    def execute_script(self, script, *args):
        return self.call("function () {\n" + script + "\n}", args, False)

    def execute_async_script(self, script, *args):
        return self.call("function (...a) { return new Promise(done => (function () {\n" + script +
                         "\n}).apply(this, [...a, done])); }", args, True)

    def set_script_timeout(self, seconds):
        self.ws.sock.settimeout(seconds)

    def get_log(self, kind):
        return []

    def perform(self, actions):
        self.command("input.performActions", {"context": self.context, "actions": actions})

    def release(self):
        self.command("input.releaseActions", {"context": self.context})

    def png(self, left, top, width, height):
        shot = self.command("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport",
            "clip": {"type": "box", "x": left, "y": top, "width": width, "height": height}})
        return base64.b64decode(shot["data"]), None

    def quit(self):
        try:
            if getattr(self, "ws", None):
                try:
                    self.ws.sock.settimeout(5)
                    self.command("browser.close", {})
                except Exception:  # it may close before it answers
                    pass
                self.ws.close()
        finally:
            xsession.stop(self.process)
            self.log.close()


class WebKitDriver:
    """WebKitGTK's MiniBrowser under an Xvfb of its own, driven by Selenium through
    WebKitWebDriver; the device pixel ratio is GTK's scale."""

    def __init__(self, width, height, ratio, dark, work):
        browser.require_programs((MINIBROWSER, "webkit2gtk-driver"),
                                 (WEBKITDRIVER, "webkit2gtk-driver"))
        webdriver, Options, Service = browser.selenium_for("webkitgtk")
        self.xvfb_log = open(os.path.join(work, "xvfb.log"), "w")
        try:
            # A screen large enough for the whole window at ratio 2.
            self.xvfb, display = xsession.start_xvfb(self.xvfb_log, ["-screen", "0", "2400x1800x24"])
        except xsession.NoXServer as e:
            raise CannotRun(str(e))
        env = xsession.x_session_env(work, display)
        env["GDK_BACKEND"] = "x11"
        env["GDK_SCALE"] = str(ratio)
        # WebKitGTK follows the GTK theme's variant for the page's colour scheme.
        env["GTK_THEME"] = "Adwaita:dark" if dark else "Adwaita"
        env["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1"
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.driver = None
        # The driver's own service, so that it and the browser it starts get the environment.
        self.service = Service(WEBKITDRIVER, log_path=os.path.join(work, "driver.log"), env=env)
        # A command the browser never answers fails, saying which, instead of waiting for ever.
        from selenium.webdriver.remote.remote_connection import RemoteConnection
        RemoteConnection.set_timeout(COMMAND_SECONDS)
        try:
            self.service.start()
            self.driver = webdriver.Remote(command_executor=self.service.service_url,
                                           options=options)
        except Exception as e:  # Selenium raises several kinds; each means no browser here
            self.quit()
            raise CannotRun(f"MiniBrowser does not start: {e}")
        self.ratio = ratio
        self.size_viewport(width, height)

    def size_viewport(self, width, height):
        """Sizes the window so that its viewport is width x height: the window's own frame and
        bars take what they take. A resize is done when the window has the size asked and the
        viewport has settled; a window that keeps another size for a while refuses it."""
        inner = lambda: tuple(self.driver.execute_script("return [innerWidth, innerHeight]"))
        outer = lambda: (lambda r: (r["width"], r["height"]))(self.driver.get_window_size())
        ask = (width, height)
        self.driver.set_window_size(*ask)
        deadline = time.monotonic() + browser.WAIT_SECONDS * 2
        settled, kept, since = None, None, time.monotonic()
        while True:
            seen, rect = inner(), outer()
            if seen == (width, height):
                return
            if rect != kept:
                kept, since = rect, time.monotonic()
            if rect == ask and seen == settled:
                ask = (ask[0] + width - seen[0], ask[1] + height - seen[1])
                self.driver.set_window_size(*ask)
                settled, kept, since = None, None, time.monotonic()
                continue
            settled = seen
            if rect != ask and time.monotonic() - since > REFUSAL_SECONDS:
                raise CannotGive(f"MiniBrowser's window stays {rect}, asked {ask}, its viewport "
                                 f"{seen}, not {width} x {height}: it is no smaller")
            if time.monotonic() > deadline:
                raise Failure(f"waited for a viewport of {width} x {height}; saw last {seen} "
                              f"in a window of {rect}, asked {ask}")
            time.sleep(0.05)

    def __getattr__(self, name):
        return getattr(self.__dict__["driver"], name)

    def get_log(self, kind):
        return []

    def perform(self, actions):
        from selenium.webdriver.remote.command import Command
        self.driver.execute(Command.W3C_ACTIONS, {"actions": actions})

    def release(self):
        from selenium.webdriver.remote.command import Command
        self.driver.execute(Command.W3C_CLEAR_ACTIONS)

    def png(self, left, top, width, height):
        # The whole viewport, in device pixels: the caller cuts out its rectangle.
        return self.driver.get_screenshot_as_png(), (left, top, width, height)

    def quit(self):
        try:
            if self.driver:
                self.driver.quit()
            self.service.stop()
        finally:
            xsession.stop(self.xvfb)
            self.xvfb_log.close()


# W3C WebDriver's key values for the keys the tests press.
KEY_VALUES = {"ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
              "ArrowDown": "\ue015", "Home": "\ue011", "End": "\ue010", "PageUp": "\ue00e",
              "PageDown": "\ue00f", "Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c",
              "Backspace": "\ue003", "Delete": "\ue017", "F10": "\ue031"}
CONTROL, SHIFT, META = "\ue009", "\ue008", "\ue03d"
BUTTONS = {"left": 0, "middle": 1, "right": 2}


class EnginePage(browser.Page):
    """The page on Firefox or WebKit, with a browser.Page's reading back and its own input."""

    def __init__(self, engine, server, width=1000, height=700, ratio=1, dark=False):
        if engine not in ENGINES:
            raise Failure(f"no engine {engine!r}; engines: {', '.join(ENGINES)}")
        if engine == "firefox":
            browser.require_programs((FIREFOX, "firefox-esr"))
        self.engine = engine
        self.work = tempfile.TemporaryDirectory(prefix=f"obverso-{engine}-")
        self.server = server
        self.viewport = (width, height, False)
        self.ratio = ratio
        self.pointer_at = None
        try:
            kind = BidiDriver if engine == "firefox" else WebKitDriver
            self.driver = kind(width, height, ratio, dark, self.work.name)
        except BaseException:
            self.work.cleanup()
            raise
        try:
            self.driver.set_script_timeout(browser.SCRIPT_SECONDS)
            self.open()
        except BaseException:
            self.close()
            raise

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.work.cleanup()

    def prepare(self):
        pass

    def resize(self, width, height):
        """Gives the viewport the size, as a window resized or a phone turned. A window
        system that applies an earlier size late changes it once more: the size is asked again
        until two frames after it still show it."""
        seen = lambda: self.js("return [innerWidth, innerHeight]")
        for _ in range(5):
            self.driver.size_viewport(width, height)
            self.next_frame()
            self.next_frame()
            if seen() == [width, height]:
                return
        raise Failure(f"the viewport does not keep {width} x {height}: {seen()}")

    def cdp(self, command, params=None):
        raise Failure(f"{self.engine} speaks no DevTools protocol ({command})")

    def reload(self, moves=None):
        """Reloads the page, as the player presses F5, and waits for its first board."""
        self.driver.refresh()
        self.wait_first_board(moves)

    def wait_first_board(self, moves):
        self.wait(lambda: self.js("const m = document.getElementById('MovesLbl');"
                                  "return !!window.__errors && !m.hidden && (arguments[0] === null"
                                  " ? /^Moves: \\d/.test(m.textContent) : m.textContent == arguments[0])",
                                  moves),
                  f"the first board: {moves!r} shown",
                  lambda: self.js("return document.getElementById('MovesLbl').textContent"))

    # --- standard WebDriver actions

    def actions(self, *sources):
        self.driver.perform(list(sources))

    def pointer(self, steps, kind="mouse"):
        return {"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                "actions": steps}

    @staticmethod
    def move_to(point):
        return {"type": "pointerMove", "x": int(round(point[0])), "y": int(round(point[1])),
                "origin": "viewport", "duration": 0}

    def mouse(self, kind, point, button="left", clicks=1, buttons=None):
        step = {"mouseMoved": None, "mousePressed": "pointerDown",
                "mouseReleased": "pointerUp"}[kind]
        steps = [self.move_to(point)]
        if step:
            steps.append({"type": step, "button": BUTTONS.get(button, 0)})
        self.actions(self.pointer(steps))

    def click(self, point, button="left", clicks=1):
        steps = [self.move_to(point)]
        for _ in range(clicks):
            steps += [{"type": "pointerDown", "button": BUTTONS[button]},
                      {"type": "pointerUp", "button": BUTTONS[button]}]
        self.actions(self.pointer(steps))

    def wheel(self, point, delta_y):
        self.actions({"type": "wheel", "id": "wheel", "actions": [
            {"type": "scroll", "x": int(round(point[0])), "y": int(round(point[1])),
             "deltaX": 0, "deltaY": int(delta_y), "origin": "viewport", "duration": 0}]})

    def tap(self, point):
        self.actions(self.pointer([self.move_to(point), {"type": "pointerDown", "button": 0},
                                   {"type": "pointerUp", "button": 0}], kind="touch"))

    def key(self, key, ctrl=False, shift=False, meta=False):
        value = KEY_VALUES.get(key, key)
        if len(value) != 1:
            raise Failure(f"no WebDriver key for {key!r}")
        held = [m for m, on in ((CONTROL, ctrl), (SHIFT, shift), (META, meta)) if on]
        steps = ([{"type": "keyDown", "value": m} for m in held] +
                 [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}] +
                 [{"type": "keyUp", "value": m} for m in reversed(held)])
        self.actions({"type": "key", "id": "keyboard", "actions": steps})

    def type_text(self, text):
        self.actions({"type": "key", "id": "keyboard", "actions": [
            step for ch in text for step in ({"type": "keyDown", "value": ch},
                                              {"type": "keyUp", "value": ch})]})

    # --- reading back

    def errors(self):
        return list(self.js("return window.__errors || []") or [])

    def screenshot(self, left, top, width, height):
        """As browser.Page's: the rectangle of the page at (left, top) in CSS pixels, in device
        pixels, from a frame painted after the call."""
        self.next_frame()
        data, cut = self.driver.png(left, top, width, height)
        args = ["convert", "png:-"]
        if cut:
            r = self.ratio
            args += ["-crop", f"{width * r}x{height * r}+{left * r}+{top * r}", "+repage"]
        try:
            ppm = subprocess.run(args + ["-depth", "8", "ppm:-"], input=data,
                                 capture_output=True, check=True).stdout
        except FileNotFoundError:
            raise CannotRun("convert is not installed (Debian package imagemagick)")
        fields = ppm.split(maxsplit=4)
        w, h = int(fields[1]), int(fields[2])
        check((w, h) == (width * self.ratio, height * self.ratio),
              f"a screenshot of {width} x {height} CSS pixels at ratio {self.ratio} came "
              f"{w} x {h} device pixels")
        pixels = fields[4]
        rows = [[tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)]
                for y in range(h)]
        return w, h, rows


def on_engine(engine, folder, test, **page_options):
    """Serves the page's folder with the recorder, opens it on the engine with the options
    given, runs test(page) and then checks that the page showed no error, its content policy
    refusing nothing."""
    browser.on_page(folder, test, serve=RecordingServer,
                    open_page=lambda server, **options: EnginePage(engine, server, **options),
                    **page_options)
