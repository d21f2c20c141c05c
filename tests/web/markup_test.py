#!/usr/bin/env python3
"""The built page's markup against the layout table, as the native build's LayoutJson prints
it: every control of the window in the page, in the order of the Tab chain (those that take no
focus first), at its place, with its font, colours, name and visibility, and the text the
game's set-up gives it, where it gives one, else its own; the help text, the spin boxes' values
and buttons, the caption as the title, both schemes' colours, and the phone's layout: its
switch and each control's order, share of the row, font and target size.

    markup_test.py LAYOUT_JSON_PROGRAM PAGE_FOLDER
"""

import html.parser
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import CannotRun, Failure, check  # noqa: E402

# The elements each kind of control is made of, and where its name goes.
TAGS = {"Label": ("div", "label"), "Grid": ("div",), "ListBox": ("select",),
        "Button": ("button",), "TextBox": ("textarea",), "SpinBox": ("div",),
        "StatusBar": ("div",)}


class Markup(html.parser.HTMLParser):
    """Every element with its attributes, its text and its parent, in document order."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.elements, self.open = [], []

    def handle_starttag(self, tag, attrs):
        element = {"tag": tag, "attrs": dict(attrs), "text": "",
                   "parent": self.open[-1] if self.open else None}
        self.elements.append(element)
        if tag not in ("meta", "link", "input", "br"):
            self.open.append(element)

    def handle_endtag(self, tag):
        while self.open:
            if self.open.pop()["tag"] == tag:
                break

    def handle_data(self, data):
        if self.open:
            self.open[-1]["text"] += data


def styles(element):
    return dict(part.split(":", 1) for part in element["attrs"].get("style", "").split(";")
                if part)


def check_control(control, element, table):
    name = control["Name"]
    check(element["tag"] in TAGS[control["Kind"]], f"{name} is a <{element['tag']}>")
    style = styles(element)
    border = table["GridBorder"] if control["Kind"] == "Grid" else 0
    place = {"left": control["Left"], "top": control["Top"],
             "width": control["Width"] - 2 * border, "height": control["Height"] - 2 * border,
             "font-size": control["FontPixels"]}
    for key, value in place.items():
        check(style.get(key) == f"{value}px", f"{name}: {key} {style.get(key)}, wanted {value}px")
    check(style.get("font-weight") == ("700" if control["Bold"] else "400"),
          f"{name}: font weight {style.get('font-weight')}")
    check(style.get("background") == (control["Ground"] or None),
          f"{name}: ground {style.get('background')}, wanted {control['Ground']}")
    check(style.get("color") == (control["TextColor"] or None),
          f"{name}: text colour {style.get('color')}, wanted {control['TextColor']}")
    # What the game's set-up gives a text shows from the start.
    shown = control["Visible"] or name in table["SetUp"]
    check(("hidden" in element["attrs"]) == (not shown), f"{name}: visibility")


def css_block(source, start):
    """The text inside the braces that open at the first "{" from start."""
    at = source.index("{", start) + 1
    depth, end = 1, at
    while depth:
        depth += {"{": 1, "}": -1}.get(source[end], 0)
        end += 1
    return source[at:end - 1]


def css_rules(block):
    """The rules of a block that are no at-rule: each selector of each, with its
    declarations as a dict, in order."""
    rules = []
    for selectors, body in re.findall(r"([^{}]+)\{([^{}]*)\}",
                                     re.sub(r"@media[^{]*\{.*", "", block, flags=re.S)):
        declarations = dict(d.split(":", 1) for d in body.split(";") if d)
        rules += [(selector, declarations) for selector in selectors.split(",")]
    return rules


def effective(rules, name):
    """What the phone's rules give a control: the rules for every child of the window, then its
    own, later ones over earlier ones."""
    found = {}
    for selector, declarations in rules:
        if selector in ("#Form1>*", f"#{name}", f"#Form1>#{name}"):
            found.update(declarations)
    return found


def check_phone(source, table, markup):
    p = table["Phone"]
    # A finger's layout on a small viewport, and wherever the main pointer is a finger.
    query = (f"@media (width<{p['SwitchWidth']}px),(height<{p['SwitchHeight']}px),"
             "(pointer:coarse)")
    check(query in source, f"the phone's layout under {query}")
    phone = css_block(source, source.index(query))
    turned = f"@media (min-aspect-ratio:{p['LandscapeAspectWidth']}/{p['LandscapeAspectHeight']})"
    check(turned in phone, f"landscape under {turned}")
    portrait = css_rules(phone)
    landscape = portrait + css_rules(css_block(phone, phone.index(turned)))
    for control in p["Controls"]:
        name = control["Name"]
        for orientation, rules in (("Portrait", portrait), ("Landscape", landscape)):
            row, order, share = control[orientation]
            got = effective(rules, name)
            where = f"{name} in {orientation.lower()}"
            check(got.get("font-size") == f"{control['FontPixels']}px!important",
                  f"{where}: font {got.get('font-size')}, wanted {control['FontPixels']}px")
            wanted = f"{control['TargetPixels']}px" if control["TargetPixels"] else None
            check(got.get("min-height") == wanted, f"{where}: least height {got.get('min-height')}"
                  f", wanted {wanted}")
            if row == p["LeftColumn"]:
                check(got.get("position") == "fixed!important" and
                      got.get("inset", "").startswith(f"{p['Margin']}px auto auto {p['Margin']}px"),
                      f"{where}: at the left, as high as the viewport: {got}")
                continue
            check(got.get("order") == str(order) and got.get("grid-column") == f"span {share}",
                  f"{where}: order {got.get('order')} and {got.get('grid-column')}, wanted "
                  f"{order} and span {share}")
    form = effective(portrait, "Form1")
    check(form.get("grid-template-columns") == f"repeat({p['Columns']},1fr)" and
          form.get("gap") == f"{p['Margin']}px" and form.get("padding") == f"{p['Margin']}px",
          f"rows of {p['Columns']} shares, {p['Margin']} px apart: {form}")
    # The spin boxes' buttons, by their names, and the field that asks for digits.
    for control in table["Controls"]:
        if control["Kind"] == "SpinBox":
            name = control["Name"]
            box = next(e for e in markup.elements if e["attrs"].get("id") == name)
            spans = [e["attrs"].get("id") for e in markup.elements
                     if e["parent"] is box and e["tag"] == "span"]
            check(spans == [f"{name}Up", f"{name}Down"], f"{name}'s buttons {spans}")
            field = next(e for e in markup.elements if e["parent"] is box and e["tag"] == "input")
            check(field["attrs"].get("inputmode") == "numeric", f"{name} asks for digits")


def main(program, folder):
    try:
        table = json.loads(subprocess.run([program], capture_output=True, text=True,
                                          check=True).stdout)
    except FileNotFoundError:
        raise CannotRun(f"{program} is not built")
    path = os.path.join(folder, "index.html")
    if not os.path.isfile(path):
        raise CannotRun(f"the page is not built in {folder}: run ./scripts/web --build-only")
    with open(path, encoding="utf-8") as f:
        source = f.read()
    markup = Markup()
    markup.feed(source)
    by_id = {e["attrs"]["id"]: e for e in markup.elements if "id" in e["attrs"]}
    # The build moves the controls' style attributes into a sheet of rules by id.
    sheet = by_id.get("OwnStyles", {"text": ""})["text"]
    for name, rule in re.findall(r"#([\w-]+)\{([^{}]*)\}", sheet):
        check(name in by_id and "style" not in by_id[name]["attrs"],
              f"the page's own style sheet has a rule for {name}, which has a style of its own or is missing")
        by_id[name]["attrs"]["style"] = rule
    form = by_id.get("Form1")
    check(form is not None, "the page holds the window <main id=Form1>")
    check(styles(form).get("width") == f"{table['ClientWidth']}px" and
          styles(form).get("height") == f"{table['ClientHeight']}px",
          f"the client area {form['attrs'].get('style')}")
    font = styles(form).get("font", "")
    check(font.startswith(f"{table['FontPixels']}px \"{table['FontFamily']}\""),
          f"the window's font {font!r}")
    title = [e for e in markup.elements if e["tag"] == "title"]
    check(title and title[0]["text"] == table["Caption"], "the caption is the page's title")

    # The finger's own buttons: right after the board, greyed but share, which speaks its
    # notices; shown only by the finger's layout.
    buttons = table["Phone"]["Buttons"]
    fingers = [e for e in markup.elements if e["parent"] is form
               and "finger" in e["attrs"].get("class", "").split()]
    got = [(e["tag"], e["attrs"]["id"], e["text"], e["attrs"].get("aria-disabled"),
            e["attrs"].get("aria-live")) for e in fingers]
    wanted = [("button", b["Name"], "" if b["Name"] == "ShareBtn" else b["Caption"],
               None if b["Name"] == "ShareBtn" else "true",
               "polite" if b["Name"] == "ShareBtn" else None) for b in buttons]
    check(got == wanted, f"the finger's buttons {got}, wanted {wanted}")
    # Share's texts: its caption, then its notices, hidden until said.
    notices = table["Phone"]["Notices"]
    spans = [(e["text"], "hidden" in e["attrs"]) for e in markup.elements
             if e["parent"] is by_id["ShareBtn"]]
    check(spans == [("Share", False), (notices["Shared"], True), (notices["Copied"], True)],
          f"the share button's texts {spans}")
    check(re.search(r"(^|[}\n])\.finger\{display:none\}", source),
          "the finger's buttons hidden outside its layout")
    children = [e for e in markup.elements if e["parent"] is form
                and e["attrs"].get("id") not in (None, "Menu") and e not in fingers]
    order = sorted(table["Controls"], key=lambda c: max(c["TabOrder"], -1))
    in_dom = [e["attrs"]["id"] for e in markup.elements if e["parent"] is form
              and e["attrs"].get("id") not in (None, "Menu")]
    grid = in_dom.index("DrawGrid1")
    check(in_dom[grid + 1:grid + 1 + len(buttons)] == [b["Name"] for b in buttons],
          f"the finger's buttons follow the board in the Tab chain: {in_dom}")
    check([e["attrs"]["id"] for e in children] == [c["Name"] for c in order],
          f"the window's controls in the Tab chain's order: {[e['attrs']['id'] for e in children]}")
    for control, element in zip(order, children):
        check_control(control, element, table)
        name, kind = control["Name"], control["Kind"]
        named = element
        if kind == "SpinBox":
            named = next(e for e in markup.elements
                         if e["tag"] == "input" and e["parent"] is element)
            spin = table["Spin"][name]
            for attr, key in (("value", "Value"), ("aria-valuenow", "Value"),
                              ("aria-valuemin", "ShownMin"), ("aria-valuemax", "ShownMax")):
                check(named["attrs"].get(attr) == str(spin[key]),
                      f"{name}: {attr} {named['attrs'].get(attr)}, wanted {spin[key]}")
        check(named["attrs"].get("aria-label") == control["AccessibleName"],
              f"{name}: named {named['attrs'].get('aria-label')!r}, wanted "
              f"{control['AccessibleName']!r}")
        focusable = kind in ("Grid", "ListBox", "Button", "TextBox", "SpinBox")
        check(focusable == (control["TabOrder"] >= 0), f"{name}: in the Tab chain or not")
        text = element["text"].lstrip("\n") if kind == "TextBox" else element["text"]
        if name == "Memo1":
            check(text == table["HelpText"], f"the help text {text[:40]!r}...")
        elif kind in ("Label", "Button", "StatusBar"):
            # The window as the game's set-up leaves it, not the layout's own caption.
            wanted = table["SetUp"].get(name, control["Caption"] or "")
            check(text == wanted, f"{name} shows {text!r}, wanted {wanted!r}")

    # The context menu's entries, each with its text and its shortcut.
    menu = by_id.get("Menu")
    check(menu is not None and menu["parent"] is form and "hidden" in menu["attrs"],
          "the window holds the hidden context menu")
    # The Ctrl key's name is a span of its own in the shortcut, for its translation.
    inside = lambda e: [c for c in markup.elements if c["parent"] is e]
    entries = inside(menu)

    def shortcut(e):
        key = inside(e)
        return ([(k["text"], k["attrs"].get("data-c")) for k in key], e["text"])
    shown = [([s["text"] for s in inside(e)][:1], shortcut(inside(e)[-1]),
              e["attrs"].get("aria-keyshortcuts"), e["attrs"].get("role")) for e in entries]
    ctrl = (table["MenuKey"]["Text"], table["MenuKey"]["Context"])
    check(ctrl == ("Ctrl", "key"), f"the Ctrl key's name {ctrl}")
    check(shown == [([text], ([ctrl], f"+{key}"), f"Control+{key}", "menuitem")
                    for text, key in table["Menu"]], f"the context menu's entries {shown}")

    # The colours of both schemes, as CSS variables of the root and the dark media query.
    light = re.search(r":root\{([^}]*)\}", source)
    dark = re.search(r"@media \(prefers-color-scheme:dark\)\{:root\{([^}]*)\}\}", source)
    check(light and dark, "the page's colours for both schemes")
    for scheme, found in (("light", light), ("dark", dark)):
        values = set(v.split(":", 1)[1] for v in found.group(1).split(";"))
        wanted = set(table["Schemes"][scheme].values())
        check(values == wanted, f"the {scheme} scheme's colours {sorted(values)}, wanted the "
              f"table's {sorted(wanted)}")
    themes = {e["attrs"].get("media"): e["attrs"].get("content") for e in markup.elements
              if e["tag"] == "meta" and e["attrs"].get("name") == "theme-color"}
    check(themes == {f"(prefers-color-scheme: {s})": table["Schemes"][s]["ButtonFace"]
                     for s in ("light", "dark")}, f"the theme colours {themes}")
    check_phone(source, table, markup)
    print(f"{len(children)} controls, both schemes and the phone's layout as the table has them")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    try:
        main(sys.argv[1], sys.argv[2])
    except CannotRun as e:
        sys.exit(browser.xsession.cannot_run(str(e)))
    except Failure as e:
        print(f"FAIL: {e}")
        sys.exit(1)
    print("PASS")
