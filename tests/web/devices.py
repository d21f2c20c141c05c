"""The screens the browser tests emulate, and what they share on them: switching one browser
to a device (its viewport, pixel ratio and touch), which layout the page must show there, and
taps on controls that may lie below the fold. Where the main pointer is a finger, or the
viewport has no room for the window, the page shows the layout for a finger; a mouse's window
keeps its pixels, a touch screen beside it or not."""

from browser import check

# Phones and tablets, each with touch as its main pointer: width and height in CSS pixels,
# device pixel ratio. Every one gets the layout made for a finger.
DEVICES = [
    (320, 568, 2),
    (375, 667, 2),
    (390, 844, 3),
    (412, 915, 2.6),
    (844, 390, 3),
    (768, 1024, 2),
    (1024, 768, 2),
]
TABLET = (768, 1024, 2)
# A laptop whose main pointer is a mouse and which has a touch screen besides: Chromium's own
# settings of the pointers a page is told of (fine the main one, coarse too), since its touch
# emulation makes the main pointer a finger. It keeps the window.
LAPTOP = (1280, 800, 1)
LAPTOP_FLAGS = ["--blink-settings=primaryPointerType=4,availablePointerTypes=6,"
                "primaryHoverType=2,availableHoverTypes=2"]
# Browser windows on a mouse too small for the window: the layout for a finger, the board and
# the main commands on the first screen together.
WINDOWS = [(600, 500, 1), (698, 600, 1), (550, 400, 1), (480, 320, 1), (500, 640, 1)]
PHONE = (390, 844, 3)
DESKTOP = (1280, 800, 1)
# Browser zoom looks to the page like a smaller viewport at a higher ratio: 1280 x 800 at 200 %.
ZOOMED = (640, 400, 2)
WINDOW = (699, 452)


def name(device):
    return f"{device[0]} x {device[1]} ({device[2]})"


def is_phone(device):
    """Whether the viewport has no room for the window at its own size."""
    return device[0] < WINDOW[0] or device[1] < WINDOW[1]


def finger_layout(page, device):
    """Whether the page must show the layout for a finger: on a touch device, or where the
    window does not fit."""
    return page.viewport[2] or is_phone(device)


def emulate(page, device, touch=True):
    """Switches the browser's tab to the device; the page sees it as a resize (a reload makes
    it start there)."""
    width, height, ratio = device
    orientation = ({"type": "landscapePrimary", "angle": 90} if width > height
                   else {"type": "portraitPrimary", "angle": 0})
    page.cdp("Emulation.setDeviceMetricsOverride",
             {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch,
              "screenOrientation": orientation})
    page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
    page.viewport = (width, height, touch)


def open_on(page, device, touch=True, path=""):
    """A fresh visit on the device: no kept game, the page loaded there."""
    page.check_no_errors()
    page.js("sessionStorage.clear()")
    # A blank document between two visits: a second visit to the same address with another
    # code after its '#' would only change the fragment, and reload nothing. The recorder
    # finds no window there and says so in the console; that is no error of the page.
    page.driver.get("about:blank")
    page.driver.get_log("browser")
    emulate(page, device, touch)
    page.open(path)
    page.idle()


def step_point(page, box, up):
    """The viewport point at the centre of a spin box's up or down button (the phone layout's
    + and -), scrolled into view first: on a phone the box may lie below the fold."""
    button = box + ("Up" if up else "Down")
    check(page.js("return !!document.getElementById(arguments[0])", button),
          f"the page has no {button}")
    return page.centre(button)


# The grid's client area holds its cells and the lines between them and nothing beside them:
# how far the canvas's edges lie inside the border's (left, top, right, bottom, CSS px).
GRID_STRIPS = """
const gridStrips = () => {
  const g = document.getElementById('DrawGrid1'), s = getComputedStyle(g);
  const a = g.getBoundingClientRect(), b = g.querySelector('canvas').getBoundingClientRect();
  // The border as shown: a window scaled down shows it thinner.
  const k = a.width / g.offsetWidth, border = side => parseFloat(s[`border${side}Width`]) * k;
  return [b.left - a.left - border('Left'), b.top - a.top - border('Top'),
          a.right - border('Right') - b.right, a.bottom - border('Bottom') - b.bottom];
};
"""


def grid_fitted(strips, ratio):
    """No strip of a device pixel or more beside the cells."""
    return all(abs(strip) < 1 / ratio for strip in strips)


def tap_control(page, element_id):
    page.tap(page.centre(element_id))


def tap_step(page, box, up):
    """A tap on a spin box's - or +, as short as a finger's whatever the load (see Page.tap)."""
    page.tap(step_point(page, box, up))


def tap_field(page, box):
    tap_control(page, box + "Text")


def tap_cell(page, col, row):
    page.tap(page.cell_point(col, row))


