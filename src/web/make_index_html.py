#!/usr/bin/env python3
"""Writes the page's index.html from its template and the layout table, as LayoutJson prints
it: the window's controls in the order of the Tab chain (those that take no focus first), each
at its place with its font, colours, text and name, the help text, the spin boxes' starting
values, the colours of the light and the dark scheme, the buttons only a finger's layout has,
and that layout as CSS under the media query of its switch; and the languages of po/LINGUAS,
among which the page chooses the player's. The captions are those the game's set-up leaves, so
that the first frame shows the window as the set-up has it. The module then only binds to them.

    make_index_html.py TEMPLATE LAYOUT_JSON LINGUAS OUTPUT
"""

import base64
import hashlib
import html
import html.parser
import json
import re
import sys

# The label that names a spin box, as a <label for> names its editor.
LABEL_FOR = {"Label1": "SizeEdit"}

# The CSS variables the template's rules take their colours from, by the scheme's names.
SCHEME_VARIABLES = {
    "desktop": "Desktop", "face": "ButtonFace", "wtext": "WindowText", "base": "Base",
    "text": "Text", "hl": "Highlight", "hltext": "HighlightedText", "shadow": "Shadow",
    "light": "Light", "button": "Button", "mid": "Mid", "caption": "Caption", "focus": "Focus",
}


def attributes(pairs):
    return "".join(f' {name}="{html.escape(str(value))}"' if value is not True else f" {name}"
                   for name, value in pairs if value is not None and value is not False)


def style(control, extra=""):
    parts = [f"left:{control['Left']}px", f"top:{control['Top']}px",
             f"width:{control['Width']}px", f"height:{control['Height']}px",
             f"font-size:{control['FontPixels']}px",
             f"font-weight:{700 if control['Bold'] else 400}"]
    if control["Ground"]:
        parts.append(f"background:{control['Ground']}")
    if control["TextColor"]:
        parts.append(f"color:{control['TextColor']}")
    return ";".join(parts) + extra


def control_markup(control, table):
    name, kind = control["Name"], control["Kind"]
    # The texts the game's set-up gives, in place of the layout's own, which no frame shows;
    # the counter shows from the set-up on.
    set_up = table["SetUp"].get(name)
    text = html.escape(set_up if set_up is not None else control["Caption"] or "")
    # A name, and the caption the layout gives, keep the context their catalogue keys them by
    # (a NC_() text), for the page's script that gives the markup's texts in the language.
    label = control["AccessibleName"]
    name_context = [("data-n", control["NameContext"])]
    common = [("id", name), ("data-c", set_up is None and control["CaptionContext"] or None)]
    hidden = not control["Visible"] and set_up is None
    if kind == "Label":
        tag = "label" if name in LABEL_FOR else "div"
        target = LABEL_FOR.get(name)
        return (f"<{tag}{attributes(common + [('for', target and target + 'Text')])}"
                f"{attributes([('style', style(control)), ('hidden', hidden)])}>{text}</{tag}>")
    if kind == "Grid":
        # The first stop of the Tab chain has the focus when the window first shows.
        border = table["GridBorder"]
        inner = (control["Width"] - 2 * border, control["Height"] - 2 * border)
        box = dict(control, Width=inner[0], Height=inner[1])
        return (f"<div{attributes(common + [('role', 'grid'), ('tabindex', 0), ('autofocus', control['TabOrder'] == 0), ('aria-label', label)] + name_context + [('style', style(box)), ('hidden', hidden)])}>"
                f"<canvas aria-hidden=\"true\" width=\"{inner[0]}\" height=\"{inner[1]}\"></canvas>"
                f"<div role=\"rowgroup\"></div></div>")
    if kind == "ListBox":
        return (f"<select{attributes(common + [('size', 2), ('aria-label', label)] + name_context + [('style', style(control)), ('hidden', hidden)])}>"
                "</select>")
    if kind == "Button":
        return (f"<button{attributes(common + [('aria-label', label)] + name_context + [('style', style(control)), ('hidden', hidden)])}>"
                f"{text}</button>")
    if kind == "TextBox":
        content = html.escape(table["HelpText"] if name == "Memo1" else control["Caption"] or "")
        return (f"<textarea{attributes(common + [('spellcheck', 'false'), ('aria-label', label)] + name_context + [('style', style(control)), ('hidden', hidden)])}>"
                f"\n{content}</textarea>")
    if kind == "SpinBox":
        spin = table["Spin"][name]
        editor = [("id", name + "Text"), ("role", "spinbutton"), ("inputmode", "numeric"),
                  ("autocomplete", "off"),
                  ("aria-label", label), *name_context, ("value", spin["Value"]),
                  ("aria-valuenow", spin["Value"]), ("aria-valuemin", spin["ShownMin"]),
                  ("aria-valuemax", spin["ShownMax"])]
        # Its up and down buttons, which the phone's layout shows as + and - either side of
        # the field; the field takes the keys and a phone opens its digit keyboard for it.
        return (f"<div{attributes(common + [('class', 'spin'), ('style', style(control)), ('hidden', hidden)])}>"
                f"<input{attributes(editor)}><span id=\"{name}Up\"></span><span id=\"{name}Down\"></span></div>")
    if kind == "StatusBar":
        return (f"<div{attributes(common + [('role', 'status'), ('aria-label', label)] + name_context + [('style', style(control)), ('hidden', hidden)])}>"
                f"{text}</div>")
    raise SystemExit(f"make_index_html.py: no markup for a control of kind {kind!r}")


def finger_buttons(table):
    """The buttons only the layout for a finger shows: undo and redo, greyed until they can
    act, and share, which says for a moment what it did, as a screen reader hears too. Its
    notices are texts of the markup, hidden until said, so that they come in the language as
    every other text does."""
    p = table["Phone"]
    out = []
    for button in p["Buttons"]:
        name, caption = button["Name"], html.escape(button["Caption"])
        if name == "ShareBtn":
            notices = "".join(f"<span hidden>{html.escape(p['Notices'][n])}</span>"
                              for n in ("Shared", "Copied"))
            out.append(f'<button id="{name}" class="finger" aria-live="polite">'
                       f"<span>{caption}</span>{notices}</button>")
        else:
            out.append(f'<button id="{name}" class="finger" aria-disabled="true">{caption}'
                       "</button>")
    return out


def window_markup(table):
    """The window: a heading for screen readers, then its controls in the order of the Tab
    chain, so that Tab follows it; those that take no focus come first, in the table's order."""
    controls = sorted(table["Controls"], key=lambda c: max(c["TabOrder"], -1))
    font = f"{table['FontPixels']}px &quot;{html.escape(table['FontFamily'])}&quot;,Arial,sans-serif"
    lines = [f'<main id="Form1" style="width:{table["ClientWidth"]}px;'
             f'height:{table["ClientHeight"]}px;font:{font}">',
             f'<h1 class="sr">{html.escape(table["Caption"])}</h1>']
    for control in controls:
        lines.append(control_markup(control, table))
        # The finger's own buttons follow the board in the Tab chain, as they do on the screen.
        if control["Kind"] == "Grid":
            lines += finger_buttons(table)
    # The context menu: inside the window, as a part of it, and hidden until asked for. Its
    # shortcuts are written for Ctrl, the key's name a text of its own to translate; the module
    # shows the command key on macOS.
    ctrl = table["MenuKey"]
    ctrl = f'<span data-c="{html.escape(ctrl["Context"])}">{html.escape(ctrl["Text"])}</span>'
    entries = "".join(f'<div role="menuitem" tabindex="-1" aria-keyshortcuts="Control+{key}">'
                      f'<span>{html.escape(text)}</span><span aria-hidden="true">{ctrl}+{key}</span></div>'
                      for text, key in table["Menu"])
    lines.append(f'<div id="Menu" role="menu" hidden>{entries}</div>')
    lines.append("</main>")
    lines.append(PLACE_SCRIPT.format(width=table["ClientWidth"], height=table["ClientHeight"],
                                     phone=phone_query(table)))
    return "\n".join(lines)


# Places the window: centred with its origin on whole device pixels (half pixels would blur
# every line of the grid), never scaled: where the viewport is smaller than the window the
# phone's layout takes over, and the page flows. At a whole pixel ratio CSS centres it on whole
# CSS pixels, which are whole device pixels too (and Chromium places a canvas on whole CSS
# pixels), with no layout forced by a script (innerWidth forces a layout); only a fractional
# ratio needs the script, before the first frame and whenever the viewport or the ratio
# changes, by a resize or by the query of the ratio, made anew for each ratio as the module's
# is. There the origin is a whole CSS pixel that is a whole device pixel too (every 4th at
# 1.25 and 1.75, every 2nd at 1.5): layout holds positions in 64ths of a CSS pixel, and from
# a third of one Chromium blends the canvas's outer device pixels with the border beside them.
# The module reads the phone's query from Module.phone.
PLACE_STYLE = """#Form1{{left:max(0px,round(50vw - {half_width}px,1px));top:max(0px,round(50vh - {half_height}px,1px))}}"""

PLACE_SCRIPT = """<script>(function(){{var f=document.getElementById("Form1"),w={width},h={height},
phone=Module.phone=matchMedia("{phone}");
function at(space,size,r){{for(var q=1;q<9&&Math.abs(r*q-Math.round(r*q))>1e-6;q++);var c=(space-size)/2;
return Math.max(0,q<9?Math.round(c/q)*q:Math.round(c*r)/r)+"px"}}
var q;function fit(){{var r=devicePixelRatio||1,s=f.style;q&&q.removeEventListener("change",fit);
(q=matchMedia("(resolution: "+r+"dppx)")).addEventListener("change",fit);
if(phone.matches||r%1==0){{s.left=s.top="";return}}
s.left=at(innerWidth,w,r);s.top=at(innerHeight,h,r)}}
addEventListener("resize",fit);fit()}})()</script>"""


def phone_query(table):
    p = table["Phone"]
    return f"(width<{p['SwitchWidth']}px),(height<{p['SwitchHeight']}px),(pointer:coarse)"


def css_rules(rules):
    """Rules from (selector, declarations) pairs; selectors with the same declarations share
    one rule, at the place of the first."""
    grouped = {}
    for selector, declarations in rules:
        grouped.setdefault(declarations, []).append(selector)
    return "".join(f"{','.join(selectors)}{{{declarations}}}"
                   for declarations, selectors in grouped.items() if declarations)


def flowed(controls, orientation, left_column):
    """The controls of one orientation in their order, each with its share, checked against
    their rows: a grid of twelfths that flows them in that order fills each row whole before
    the next, so rows that each fill the width come out as the table has them."""
    placed = sorted((c[orientation][1], c["Name"], c[orientation])
                    for c in controls if c[orientation][0] != left_column)
    used, row = 0, 1
    for _, name, (want, _, share) in placed:
        if used + share > 12:
            used, row = 0, row + 1
        used += share
        if want != row:
            raise SystemExit(f"make_index_html.py: {name} would flow into row {row} of the "
                             f"{orientation.lower()} layout, not its row {want}")
    return [(name, order, share) for order, name, (_, _, share) in placed]


def phone_style(table):
    """The phone's layout, under the media query of the switch: the window's controls flowed
    in their order through rows of twelfths, each with its share of the row, its font and its
    target size; the board on top in portrait, and in landscape at the left, as high as the
    viewport, while the rest scrolls beside it. Landscape holds only what differs."""
    p = table["Phone"]
    m, t, gap = p["Margin"], p["Target"], p["SpinGap"]
    if p["Columns"] != 12:
        raise SystemExit("make_index_html.py: the phone's rows are of twelfths")
    inset = 2 * table["GridBorder"]
    side = t + gap
    # The bars of - and +, 2 pixels thick, at the middle of the buttons' 1-pixel frames.
    thin, wide = (t - 4) // 2, (t - 2 - p["FontPixels"]) // 2
    rules = [
        ("html,body", "height:auto;overflow:visible;background:var(--face)"),
        ("#Form1", f"position:relative;inset:auto;display:grid;grid-template-columns:repeat(12,1fr);"
                   f"gap:{m}px;padding:{m}px;--s:min(100%,100vh - {2 * m + p['CommandsRoom']}px)"),
        ("#Form1,#Form1>:not(#Menu,.sr)", "width:auto!important;height:auto!important"),
        ("#Form1>:not(#Menu,.sr)", "position:relative;inset:auto!important;white-space:pre-wrap"),
        # The board's box gets the room; the module fits the canvas to it in whole pixels.
        ("#Form1>#DrawGrid1", f"aspect-ratio:1;width:calc(var(--s) - {inset}px)!important"),
        ("#Form1>.finger", "display:block"),
        # A control hidden for now keeps its place, so that the rows stay as the table has
        # them and nothing moves when it shows.
        ("#Form1>[hidden]:not(#Menu)", "display:block;visibility:hidden"),
        (".finger[aria-disabled=true]", "color:var(--shadow)"),
        ("#Label1,#MovesLbl,.spin", "align-self:center"),
        ("#ListBox1 option", f"height:auto;line-height:{p['ListLinePixels']}px"),
        ("#Memo1", "field-sizing:content;overflow:auto"),
        # The spin boxes: the frame goes to the field, and the buttons either side of it show
        # - and + as bars.
        (".spin", "border:0;background:0 0"),
        (".spin input", f"left:{side}px;width:calc(100% - {2 * side}px);"
                        "border:1px solid var(--shadow);background:var(--base)"),
        (".spin span", f"width:{t}px;height:{t}px"),
        (".spin span+span", "left:0"),
        ("#Form1 .spin span::after", f"inset:{thin}px {wide}px;border:0;background:var(--wtext)"),
        (".spin span:first-of-type::before", f"content:\"\";position:absolute;inset:{wide}px {thin}px;"
                                             "background:var(--wtext)"),
        ("#Msg,#Msg h2", f"font-size:{p['MessageFontPixels']}px"),
        ("#Menu", f"font-size:{p['MenuFontPixels']}px"),
        ("#Msg button", f"height:{t}px"),
        # The phone's font, and each control's own where it differs; a whole row, and each
        # control's share where it has less.
        ("#Form1>*", f"font-size:{p['FontPixels']}px!important;grid-column:span 12"),
    ]
    landscape = [
        ("#Form1", f"--s:min(100vh - {2 * m}px,100vw - {3 * m + p['SideMinWidth']}px);"
                   f"padding-left:calc(var(--s) + {2 * m}px)"),
        ("#Form1>#DrawGrid1", f"position:fixed!important;inset:{m}px auto auto {m}px!important"),
    ]
    controls = {c["Name"]: c for c in p["Controls"]}
    share = lambda n: "" if n == 12 else f"grid-column:span {n}"
    portrait = flowed(p["Controls"], "Portrait", p["LeftColumn"])
    for name, order, n in portrait:
        c = controls[name]
        rules += [(f"#{name}", f"order:{order}"), (f"#{name}", share(n))]
        if c["FontPixels"] != p["FontPixels"]:
            rules.append((f"#{name}", f"font-size:{c['FontPixels']}px!important"))
        if c["TargetPixels"]:
            rules.append((f"#{name}", f"min-height:{c['TargetPixels']}px"))
    shares = {name: n for name, _, n in portrait}
    for name, order, n in flowed(p["Controls"], "Landscape", p["LeftColumn"]):
        if order != controls[name]["Portrait"][1]:
            raise SystemExit(f"make_index_html.py: {name} keeps its order in landscape")
        if n != shares.get(name):
            landscape.append((f"#{name}", share(n) or "grid-column:span 12"))
    turned = f"(min-aspect-ratio:{p['LandscapeAspectWidth']}/{p['LandscapeAspectHeight']})"
    return f"@media {phone_query(table)}{{{css_rules(rules)}@media {turned}{{{css_rules(landscape)}}}}}"


def scheme_colors(table):
    def block(scheme):
        colors = table["Schemes"][scheme]
        return ":root{" + ";".join(f"--{var}:{colors[key]}"
                                   for var, key in SCHEME_VARIABLES.items()) + "}"
    return (block("light") + "\n@media (prefers-color-scheme:dark){" + block("dark") + "}")


def theme_colors(table):
    return "\n".join(f'<meta name="theme-color" media="(prefers-color-scheme: {scheme})" '
                     f'content="{table["Schemes"][scheme]["ButtonFace"]}">'
                     for scheme in ("light", "dark"))


class InlineCode(html.parser.HTMLParser):
    """What of the page the browser runs or applies from its own markup: the text of each inline
    script and style sheet, and each element's style attribute, as the browser reads them."""

    def __init__(self):
        super().__init__()
        self.scripts, self.sheets, self.style_attributes, self.handlers = [], [], [], []
        self.inside = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if attrs.get("style") is not None:
            self.style_attributes.append(attrs["style"])
        self.handlers += [name for name in attrs if name.startswith("on")]
        if tag in ("script", "style") and "src" not in attrs:
            self.inside = (tag, [])

    def handle_data(self, data):
        if self.inside:
            self.inside[1].append(data)

    def handle_endtag(self, tag):
        if self.inside and self.inside[0] == tag:
            (self.scripts if tag == "script" else self.sheets).append("".join(self.inside[1]))
            self.inside = None


STYLE_ATTRIBUTE = re.compile(r'(<[a-z]+ id="([^"]+)"[^>]*?) style="([^"]*)"')


def own_style_sheet(page):
    """The style attributes of the elements that have an id, moved into a sheet of rules by id
    after the page's other sheets, which then win over them as the attributes did: the policy
    allows that sheet by one hash where each attribute would need its own."""
    rules = []

    def take(match):
        rules.append(f"#{match[2]}{{{html.unescape(match[3])}}}")
        return match[1]
    page = STYLE_ATTRIBUTE.sub(take, page)
    if rules and "</head>" not in page:
        raise SystemExit("make_index_html.py: the page has no </head> for its own style sheet")
    return page.replace("</head>", f'<style id="OwnStyles">{"".join(rules)}</style>\n</head>', 1) if rules else page


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def content_policy(page):
    """The page runs only its own code: its module and the inline scripts and styles of the
    written markup, each allowed by its hash; no plugins, no base address, no form sends, and
    no HTML or script made from strings. A style attribute left in the markup is allowed by its
    hash too ('unsafe-hashes' lets a hash match an attribute), so that no other style applies."""
    code = InlineCode()
    code.feed(page)
    code.close()
    if code.handlers:
        raise SystemExit(f"make_index_html.py: inline handlers {code.handlers} would be refused")
    hashes = lambda texts: " ".join(dict.fromkeys(source_hash(t) for t in texts))
    attributes = code.style_attributes and " 'unsafe-hashes' " + hashes(code.style_attributes)
    return ("default-src 'self';script-src 'self' 'wasm-unsafe-eval' " + hashes(code.scripts) +
            ";style-src " + hashes(code.sheets) + (attributes or "") +
            ";object-src 'none';base-uri 'none';form-action 'none';"
            "require-trusted-types-for 'script';trusted-types sw")


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    template_path, table_path, linguas, output = sys.argv[1:]
    with open(linguas, encoding="utf-8") as f:
        languages = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    with open(table_path, encoding="utf-8") as f:
        table = json.load(f)
    place = PLACE_STYLE.format(half_width=table["ClientWidth"] / 2,
                               half_height=table["ClientHeight"] / 2)
    for key, value in (("@CAPTION@", html.escape(table["Caption"])),
                       # English first: the sources, which the choice gives as "".
                       ("@LANGUAGES@", json.dumps(["en"] + languages, separators=(",", ":"))),
                       ("@PLACE@", place),
                       ("@THEME_COLORS@", theme_colors(table)),
                       ("@SCHEME_COLORS@", scheme_colors(table)),
                       ("@PHONE@", phone_style(table)),
                       ("@WINDOW@", window_markup(table))):
        if key not in page:
            raise SystemExit(f"make_index_html.py: {template_path} has no {key}")
        page = page.replace(key, value)
    # The template's comments are for its readers; the page loads without them.
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    page = own_style_sheet(page)
    # Last, from the page as written, whatever it holds.
    if "@POLICY@" not in page:
        raise SystemExit(f"make_index_html.py: {template_path} has no @POLICY@")
    page = page.replace("@POLICY@", content_policy(page.replace("@POLICY@", "")))
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
