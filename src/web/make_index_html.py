#!/usr/bin/env python3
"""Writes the page's index.html from its template and the layout table, as LayoutJson prints
it: the window's controls in the order of the Tab chain (those that take no focus first), each
at its place with its font, colours, text and name, the help text, the spin boxes' starting
values, and the colours of the light and the dark scheme. The module then only binds to them.

    make_index_html.py TEMPLATE LAYOUT_JSON OUTPUT
"""

import html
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
    text = html.escape(control["Caption"] or "")
    label = control["AccessibleName"]
    common = [("id", name)]
    hidden = not control["Visible"]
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
        return (f"<div{attributes(common + [('role', 'grid'), ('tabindex', 0), ('autofocus', control['TabOrder'] == 0), ('aria-label', label), ('style', style(box)), ('hidden', hidden)])}>"
                f"<canvas aria-hidden=\"true\" width=\"{inner[0]}\" height=\"{inner[1]}\""
                f" style=\"width:{inner[0]}px;height:{inner[1]}px\"></canvas>"
                f"<div role=\"rowgroup\"></div></div>")
    if kind == "ListBox":
        return (f"<select{attributes(common + [('size', 2), ('aria-label', label), ('style', style(control)), ('hidden', hidden)])}>"
                "</select>")
    if kind == "Button":
        return (f"<button{attributes(common + [('aria-label', label), ('style', style(control)), ('hidden', hidden)])}>"
                f"{text}</button>")
    if kind == "TextBox":
        content = html.escape(table["HelpText"] if name == "Memo1" else control["Caption"] or "")
        return (f"<textarea{attributes(common + [('spellcheck', 'false'), ('aria-label', label), ('style', style(control)), ('hidden', hidden)])}>"
                f"\n{content}</textarea>")
    if kind == "SpinBox":
        spin = table["Spin"][name]
        editor = [("id", name + "Text"), ("role", "spinbutton"), ("autocomplete", "off"),
                  ("aria-label", label), ("value", spin["Value"]),
                  ("aria-valuenow", spin["Value"]), ("aria-valuemin", spin["ShownMin"]),
                  ("aria-valuemax", spin["ShownMax"])]
        return (f"<div{attributes(common + [('class', 'spin'), ('style', style(control)), ('hidden', hidden)])}>"
                f"<input{attributes(editor)}><span></span><span></span></div>")
    if kind == "StatusBar":
        return (f"<div{attributes(common + [('role', 'status'), ('aria-label', label), ('style', style(control)), ('hidden', hidden)])}>"
                f"{text}</div>")
    raise SystemExit(f"make_index_html.py: no markup for a control of kind {kind!r}")


def window_markup(table):
    """The window: a heading for screen readers, then its controls in the order of the Tab
    chain, so that Tab follows it; those that take no focus come first, in the table's order."""
    controls = sorted(table["Controls"], key=lambda c: max(c["TabOrder"], -1))
    font = f"{table['FontPixels']}px &quot;{html.escape(table['FontFamily'])}&quot;,Arial,sans-serif"
    lines = [f'<main id="Form1" style="width:{table["ClientWidth"]}px;'
             f'height:{table["ClientHeight"]}px;font:{font}">',
             f'<h1 class="sr">{html.escape(table["Caption"])}</h1>']
    lines += [control_markup(c, table) for c in controls]
    # The context menu: inside the window, as a part of it, and hidden until asked for. Its
    # shortcuts are written for Ctrl; the module shows the command key on macOS.
    entries = "".join(f'<div role="menuitem" tabindex="-1" aria-keyshortcuts="Control+{key}">'
                      f'<span>{html.escape(text)}</span><span aria-hidden="true">Ctrl+{key}</span></div>'
                      for text, key in table["Menu"])
    lines.append(f'<div id="Menu" role="menu" hidden>{entries}</div>')
    lines.append("</main>")
    lines.append(PLACE_SCRIPT.format(width=table["ClientWidth"], height=table["ClientHeight"]))
    return "\n".join(lines)


# Places the window: centred with its origin on whole device pixels (half pixels would blur
# every line of the grid), and scaled down as a whole where the viewport is smaller than the
# window. At a whole pixel ratio CSS centres it on whole CSS pixels, which are whole device
# pixels too (and Chromium places a canvas on whole CSS pixels), with no layout forced by a
# script (a media query tells the viewport's room without one; innerWidth forces a layout);
# only a smaller viewport or a fractional ratio needs the script, before the first frame and
# whenever the viewport or the ratio changes.
PLACE_STYLE = """#Form1{{left:max(0px,round(50vw - {half_width}px,1px));top:max(0px,round(50vh - {half_height}px,1px))}}"""

PLACE_SCRIPT = """<script>(function(){{var f=document.getElementById("Form1"),w={width},h={height},
room=matchMedia("(min-width: {width}px) and (min-height: {height}px)");
function at(space,size,k,r){{return Math.max(0,Math.round((space-size*k)/2*r)/r)+"px"}}
function fit(){{var r=devicePixelRatio||1,s=f.style;
if(room.matches&&r%1==0){{s.left=s.top=s.transform="";return}}
var k=Math.min(1,innerWidth/w,innerHeight/h);
s.left=at(innerWidth,w,k,r);s.top=at(innerHeight,h,k,r);s.transform=k<1?"scale("+k+")":""}}
function watch(){{matchMedia("(resolution: "+devicePixelRatio+"dppx)").addEventListener("change",function(){{fit();watch()}},{{once:true}})}}
addEventListener("resize",fit);fit();watch()}})()</script>"""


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


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    template_path, table_path, output = sys.argv[1:]
    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    with open(table_path, encoding="utf-8") as f:
        table = json.load(f)
    place = PLACE_STYLE.format(half_width=table["ClientWidth"] / 2,
                               half_height=table["ClientHeight"] / 2)
    for key, value in (("@CAPTION@", html.escape(table["Caption"])),
                       ("@PLACE@", place),
                       ("@THEME_COLORS@", theme_colors(table)),
                       ("@SCHEME_COLORS@", scheme_colors(table)),
                       ("@WINDOW@", window_markup(table))):
        if key not in page:
            raise SystemExit(f"make_index_html.py: {template_path} has no {key}")
        page = page.replace(key, value)
    # The template's comments are for its readers; the page loads without them.
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
