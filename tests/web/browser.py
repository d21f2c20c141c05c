"""What the browser tests share: the page's folder served on 127.0.0.1, headless Chromium driven
by Selenium and the DevTools protocol, real input, and reading the window back from the DOM,
the canvas and the accessibility tree. Every wait is on a condition the page shows, and says
what it awaited and what it saw last."""

import functools
import http.server
import os
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xsession  # noqa: E402  (the skip policy every real-window test shares)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WAIT_SECONDS = 20
SCRIPT_SECONDS = 30
PAGE_FILES = ("index.html", "obverso.js", "obverso.wasm", "obverso.svg")


class CannotRun(Exception):
    """The browser, its driver, Selenium or the built page cannot be had: cannot_run decides."""


class Failure(Exception):
    """What the page showed is wrong."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def require_programs(*programs):
    """CannotRun unless each (path, Debian package) of `programs` is installed."""
    for path, package in programs:
        if not shutil.which(path):
            raise CannotRun(f"{path} is not installed (Debian package {package})")


def selenium_for(engine):
    """Selenium's webdriver module and the Options and Service classes of one of its engines
    ("chrome", "webkitgtk")."""
    import importlib
    try:
        from selenium import webdriver
        options = importlib.import_module(f"selenium.webdriver.{engine}.options").Options
        service = importlib.import_module(f"selenium.webdriver.{engine}.service").Service
    except ImportError as e:
        raise CannotRun(f"Selenium cannot be imported ({e}); Debian's python3-selenium "
                        "runs under /usr/bin/python3")
    return webdriver, options, service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".svg": "image/svg+xml"}

    def log_message(self, *args):
        pass


class PageServer:
    """The page's folder on a free port of 127.0.0.1, as ./scripts/web serves it."""

    def __init__(self, folder):
        missing = [f for f in PAGE_FILES if not os.path.isfile(os.path.join(folder, f))]
        if missing:
            raise CannotRun(f"the page is not built in {folder} (missing {', '.join(missing)}): "
                            "run ./scripts/web --build-only")
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# Recorded from the first script of every document on: uncaught errors, rejected promises,
# console errors and whatever the page's content policy refused, which no test may see; the times at which the move list gained a line; and
# each text a spin box's editor was given, with its time.
RECORDER = """
window.__errors = [];
window.__lines = [];
window.__spin = [];
window.__beeps = 0;
const oscillator = AudioContext.prototype.createOscillator;
AudioContext.prototype.createOscillator = function () { __beeps++; return oscillator.call(this); };
addEventListener('error', e => __errors.push('error: ' + e.message));
addEventListener('unhandledrejection', e => __errors.push('rejection: ' + e.reason));
addEventListener('securitypolicyviolation', e => __errors.push(
  `policy: ${e.violatedDirective} refused ${e.blockedURI || 'inline'} (${e.sample}) at ${e.sourceFile}:${e.lineNumber}`));
const consoleError = console.error;
console.error = function (...a) { __errors.push('console: ' + a.join(' ')); consoleError.apply(console, a); };
window.__cursor = [];
window.__rewrites = [];
document.addEventListener('DOMContentLoaded', () => {
  // Every write to the window's markup: which control, and what (a style, a text, an attribute).
  const form = document.getElementById('Form1');
  new MutationObserver(records => records.forEach(r => {
    let n = r.target.nodeType == 1 ? r.target : r.target.parentNode;
    while (n && n.parentNode != form) n = n.parentNode;
    __rewrites.push([n ? n.id : '', r.type == 'attributes' ? r.attributeName : r.type]);
  })).observe(form, {attributes: true, childList: true, characterData: true, subtree: true});
  // Each change of the hourglass, in order: the class before each change gives the one after
  // the change before it.
  const root = document.documentElement, waits = c => /\bwait\b/.test(c || '');
  new MutationObserver(records => {
    records.forEach((r, i) => { if (i > 0) __cursor.push(waits(r.oldValue)); });
    __cursor.push(root.classList.contains('wait'));
  }).observe(root, {attributes: true, attributeFilter: ['class'], attributeOldValue: true});
  new MutationObserver(() => {
    const list = document.getElementById('ListBox1');
    __lines.push([performance.now(), list.options.length]);
  }).observe(document.getElementById('ListBox1'), {childList: true});
  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  document.querySelectorAll('.spin input').forEach(t => Object.defineProperty(t, 'value', {
    get() { return value.get.call(this); },
    set(v) { __spin.push([performance.now(), t.parentNode.id, String(v)]); value.set.call(this, v); },
  }));
});
"""


class Page:
    """One headless Chromium on the served page."""

    def __init__(self, server, width=1000, height=700, touch=False, extra_flags=(), prefs=None):
        require_programs((CHROMIUM, "chromium"), (CHROMEDRIVER, "chromium-driver"))
        webdriver, Options, Service = selenium_for("chrome")
        options = Options()
        options.binary_location = CHROMIUM
        flags = ["--headless=new", "--force-device-scale-factor=1",
                 f"--window-size={width},{height}", "--autoplay-policy=no-user-gesture-required",
                 "--disable-gpu"]
        # Chromium's sandbox refuses to run as root; as anyone else it stays on.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in (*flags, *extra_flags):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if prefs:
            options.add_experimental_option("prefs", prefs)
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception as e:  # Selenium raises several kinds; each means no browser here
            raise CannotRun(f"Chromium does not start: {e}")
        self.server = server
        self.viewport = (width, height, touch)
        # A page whose loop never yields answers no script: that fails, with this message,
        # instead of waiting for ever.
        self.driver.set_script_timeout(SCRIPT_SECONDS)
        self.prepare()
        self.open()

    def prepare(self):
        """Sets up the current tab: the recorder on every document, the viewport, touch."""
        width, height, touch = self.viewport
        self.cdp("Page.enable")
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def new_tab(self, path=""):
        """Opens the page in a new tab of the same browser, as a player opens a second one,
        and drives that tab from then on; returns the tab before it."""
        before = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.prepare()
        self.open(path)
        return before

    def grant_clipboard(self):
        """Lets the page read and write the clipboard without asking, as a player allows."""
        self.cdp("Browser.grantPermissions",
                 {"origin": self.server.url.rstrip("/"),
                  "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('refused: ' + e))")

    def set_clipboard(self, text):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)

    def close(self):
        self.driver.quit()

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *args):
        from selenium.common.exceptions import TimeoutException
        try:
            return self.driver.execute_script(script, *args)
        except TimeoutException:
            raise Failure(f"the page answered no script for {SCRIPT_SECONDS} s: its loop never "
                          f"yields (script: {script.strip()[:80]!r})")

    def open(self, path="", moves="Moves: 0"):
        """Loads the page afresh (at path after its address: '#4-8000', say) and waits until
        the first board is painted with the counter at `moves` (None: at any count)."""
        self.driver.get(self.server.url + path)
        self.wait(lambda: self.js("const m = document.getElementById('MovesLbl');"
                                  "return !!window.__errors && !m.hidden && (arguments[0] === null"
                                  " ? /^Moves: \\d/.test(m.textContent) : m.textContent == arguments[0])",
                                  moves),
                  f"the first board: {moves!r} shown",
                  lambda: self.js("return document.getElementById('MovesLbl').textContent"))
        self.wait(lambda: self.pixel(1, 1) is not None and self.pixel(1, 1) != (0, 0, 0, 0),
                  "the grid's first painted pixel", lambda: self.pixel(1, 1))

    def wait(self, condition, awaited, seen=None, timeout=WAIT_SECONDS):
        """Polls until condition() is true; on time-out fails, saying what was awaited and
        what was seen last."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                last = seen() if seen else value
                raise Failure(f"waited {timeout} s for {awaited}; saw last: {last!r}; "
                              f"page errors: {self.errors()}")
            time.sleep(0.02)

    def errors(self):
        """Uncaught errors, traps and console errors the page has had so far."""
        found = list(self.js("return window.__errors || []") or [])
        for entry in self.driver.get_log("browser"):
            if entry.get("level") == "SEVERE":
                found.append(entry.get("message"))
        return found

    def check_no_errors(self):
        errors = self.errors()
        check(not errors, f"the page showed errors: {errors}")

    # --- reading the window back

    def rect(self, element_id):
        """An element's box relative to the window's client area, in layout pixels."""
        return self.js("""
            const f = document.getElementById('Form1').getBoundingClientRect();
            const k = f.width / document.getElementById('Form1').offsetWidth;
            const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return [Math.round((r.left - f.left) / k), Math.round((r.top - f.top) / k),
                    Math.round(r.width / k), Math.round(r.height / k)];""", element_id)

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent", element_id)

    def moves(self):
        return self.text("MovesLbl")

    def lines(self):
        # textContent: an option's text collapses its blanks.
        return self.js("return [...document.getElementById('ListBox1').options]"
                       ".map(o => o.textContent)")

    def selected_line(self):
        return self.js("return document.getElementById('ListBox1').selectedIndex")

    def spin_text(self, box):
        return self.js(f"return document.querySelector('#{box} input').value")

    # Reads the grid's canvas in the grid's client pixels, whatever the backing store's pixel
    # ratio: at(x, y) is the backing pixel under the middle of client pixel (x, y).
    GRID_READER = """
        const c = document.querySelector('#DrawGrid1 canvas'), g = document.getElementById('DrawGrid1');
        const gw = g.clientWidth, gh = g.clientHeight, kx = c.width / gw, ky = c.height / gh;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const at = (x, y) => {
          const i = (Math.floor((y + 0.5) * ky) * c.width + Math.floor((x + 0.5) * kx)) * 4;
          return [d[i], d[i + 1], d[i + 2], d[i + 3]];
        };
        const n = document.querySelectorAll('#DrawGrid1 [role=row]').length;
        const side = Math.floor((gw - (n - 1)) / n);
        const board = () => {
          const rows = [];
          for (let r = 0; r < n; r++) {
            let row = '';
            for (let col = 0; col < n; col++) {
              const v = at(col * (side + 1) + (side >> 1), r * (side + 1) + (side >> 1))[0];
              row += v > 200 ? 'W' : v < 50 ? 'B' : '?';
            }
            rows.push(row);
          }
          return rows;
        };"""

    def pixel(self, x, y):
        """The grid's canvas at client pixel (x, y): (r, g, b, a), or None off the canvas."""
        value = self.js(self.GRID_READER + """
            if (arguments[0] >= gw || arguments[1] >= gh) return null;
            return at(arguments[0], arguments[1]);""", x, y)
        return tuple(value) if value else None

    def canvas_size(self):
        """The grid's client area in layout pixels: the canvas's size on the page."""
        return tuple(self.js("const g = document.getElementById('DrawGrid1');"
                             "return [g.clientWidth, g.clientHeight]"))

    def backing_size(self):
        return tuple(self.js("const c = document.querySelector('#DrawGrid1 canvas');"
                             "return [c.width, c.height]"))

    def board(self):
        """The board as painted: rows of 'W' and 'B', read at each cell's centre."""
        return self.js(self.GRID_READER + "return board();")

    def snapshot(self):
        """The list's lines, the painted board and the counter, read in one script, between
        two turns of the page's loop."""
        return self.js(self.GRID_READER + """
            return [[...document.getElementById('ListBox1').options].map(o => o.textContent),
                    board(), document.getElementById('MovesLbl').textContent];""")

    def next_frame(self):
        """Waits until the browser has painted a frame of the page as it is now: the second
        animation frame from now runs after the first one was painted."""
        self.driver.execute_async_script(
            "requestAnimationFrame(() => requestAnimationFrame(() => arguments[0]()))")

    def screenshot(self, left, top, width, height):
        """The screen as the browser composes it, not the canvas's bitmap: the page rectangle
        of whole CSS pixels at (left, top), in device pixels, from a frame painted after the
        call. Returns (width, height, rows of (r, g, b) tuples)."""
        import base64
        import subprocess
        self.next_frame()
        shot = self.cdp("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": False,
            "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})
        try:
            ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"],
                                 input=base64.b64decode(shot["data"]), capture_output=True,
                                 check=True).stdout
        except FileNotFoundError:
            raise CannotRun("convert is not installed (Debian package imagemagick)")
        fields = ppm.split(maxsplit=4)
        w, h = int(fields[1]), int(fields[2])
        data = fields[4]
        rows = [[tuple(data[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)]
                for y in range(h)]
        return w, h, rows

    def cell_names(self):
        return self.js("return [...document.querySelectorAll('#DrawGrid1 [role=gridcell]')]"
                       ".map(c => c.getAttribute('aria-label'))")

    def dialog_open(self):
        return self.js("return document.getElementById('Msg').open")

    def dialog_text(self):
        return self.js("const m = document.getElementById('Msg');"
                       "return [m.querySelector('h2').textContent, m.querySelector('p').textContent]")

    def beeps(self):
        return self.js("return window.__beeps")

    def cursor_waits(self):
        return self.js("return document.documentElement.classList.contains('wait')")

    # --- real input through the DevTools protocol, at page coordinates

    # Where the page scrolls (the phone layout), a control is first scrolled into view, as a
    # player scrolls to it; where all of the window shows, this moves nothing.
    IN_VIEW = ".scrollIntoView({block: 'nearest', inline: 'nearest'});"

    def centre(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]); e" + self.IN_VIEW +
                       "const r = e.getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]", element_id)

    def cell_point(self, col, row):
        """The page point at the centre of a cell of the grid."""
        return self.js("document.getElementById('DrawGrid1')" + self.IN_VIEW + """
            const c = document.querySelector('#DrawGrid1 canvas'), r = c.getBoundingClientRect();
            const n = document.querySelectorAll('#DrawGrid1 [role=row]').length;
            const w = document.getElementById('DrawGrid1').clientWidth;
            const side = (w - (n - 1)) / n, k = r.width / w;
            return [r.left + (arguments[0] * (side + 1) + side / 2) * k,
                    r.top + (arguments[1] * (side + 1) + side / 2) * k];""", col, row)

    def grid_point(self, x, y):
        """The page point of client pixel (x, y) of the grid."""
        return self.js("document.getElementById('DrawGrid1')" + self.IN_VIEW + """
            const c = document.querySelector('#DrawGrid1 canvas'), r = c.getBoundingClientRect();
            const k = r.width / document.getElementById('DrawGrid1').clientWidth;
            return [r.left + (arguments[0] + 0.5) * k, r.top + (arguments[1] + 0.5) * k];""", x, y)

    def mouse(self, kind, point, button="left", clicks=1, buttons=None):
        params = {"type": kind, "x": point[0], "y": point[1], "button": button,
                  "clickCount": clicks}
        if buttons is not None:
            params["buttons"] = buttons
        self.cdp("Input.dispatchMouseEvent", params)

    def click(self, point, button="left", clicks=1):
        self.mouse("mouseMoved", point, "none")
        self.mouse("mousePressed", point, button, clicks)
        self.mouse("mouseReleased", point, button, clicks)

    def click_control(self, element_id):
        self.click(self.centre(element_id))

    def click_cell(self, col, row):
        self.click(self.cell_point(col, row))

    def wheel(self, point, delta_y):
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": point[0], "y": point[1],
                                              "deltaX": 0, "deltaY": delta_y})

    def tap(self, point):
        """A finger's tap. Its press and lift go to the driver as one action, which sends them
        one right after the other: sent as two commands, on a busy machine they may lie further
        apart than a spin box's repeat delay (400 ms), and so hold its button."""
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.source.create_pointer_move(
            duration=0, x=round(point[0]), y=round(point[1]), origin="viewport")
        actions.pointer_action.pointer_down().pointer_up()
        actions.perform()

    KEYS = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "Home": 36,
            "End": 35, "PageUp": 33, "PageDown": 34, "Tab": 9, "Enter": 13, "Escape": 27,
            "Backspace": 8, "Delete": 46, " ": 32, "ContextMenu": 93, "F10": 121}

    def key(self, key, ctrl=False, shift=False, meta=False):
        """A key press and release; a printable key also types its character."""
        modifiers = (2 if ctrl else 0) | (4 if meta else 0) | (8 if shift else 0)
        code = self.KEYS.get(key, ord(key.upper()) if len(key) == 1 else 0)
        down = {"type": "keyDown", "key": key,
                "windowsVirtualKeyCode": code, "modifiers": modifiers}
        if len(key) == 1 and not ctrl and not meta:
            down["text"] = key
        elif key == "Enter":
            down["text"] = "\r"
        self.cdp("Input.dispatchKeyEvent", down)
        self.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": key,
                                            "windowsVirtualKeyCode": code,
                                            "modifiers": modifiers})

    def type_text(self, text):
        for ch in text:
            self.key(ch)

    def focused(self):
        return self.js("const e = document.activeElement.closest('#Form1 > *');"
                       "return e ? e.id : document.activeElement.tagName")

    def idle(self, awaited="the loop waiting on an empty queue"):
        """Waits until the loop has handled every queued event and waits for the next: the
        page's script then holds the loop's wake-up and an empty queue."""
        self.wait(lambda: self.js("return !!(P.resume && P.queue.length == 0)"), awaited,
                  lambda: self.js("return [!!P.resume, P.queue.length]"))


class ServiceWorkerServer(PageServer):
    """A PageServer for the service worker's tests: the folder it serves can change between
    visits, `served` lists every path it answered, and while `down` it answers nothing, as a
    network that is gone, and notes each request line in `refused`."""

    def __init__(self, folder):
        self.folder = folder
        self.served = []
        self.down = False
        self.refused = []
        super().__init__(folder)
        state = self

        class Handler(QuietHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=state.folder, **kwargs)

            def handle_one_request(self):
                if not state.down:
                    super().handle_one_request()
                    return
                self.raw_requestline = self.rfile.readline(65537)
                state.refused.append(self.raw_requestline.decode(errors="replace").strip())
                self.close_connection = True

            def log_request(self, code="-", size="-"):
                state.served.append(self.path)

        self.httpd.RequestHandlerClass = Handler


def on_page(folder, test, serve=PageServer, open_page=Page, **page_options):
    """Serves the page's folder (by serve), opens the page (by open_page) with the options given,
    runs test(page) and then checks that the page showed no error."""
    server = serve(folder)
    try:
        page = open_page(server, **page_options)
        try:
            test(page)
            page.check_no_errors()
        finally:
            page.close()
    finally:
        server.close()


def run(main):
    """Runs a test's main(page_folder), turning CannotRun into the skip policy's exit code and
    Failure into a failed test."""
    if len(sys.argv) < 2:
        print(f"usage: {sys.argv[0]} PAGE_FOLDER [args...]")
        return 2
    try:
        main(os.path.abspath(sys.argv[1]), *sys.argv[2:])
    except CannotRun as e:
        return xsession.cannot_run(str(e))
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    print("PASS")
    return 0
