#!/usr/bin/env python3
"""The page in each of the game's languages, in headless Chromium whose languages are set as a
player's browser sets them (Accept-Language and the locale, which give navigator.languages):

    language_test.py PAGE_FOLDER LANGUAGE   the page in LANGUAGE ("en", "de", "pt_BR" ...)
    language_test.py PAGE_FOLDER choice     the language each list of the shared cases gives

For a language: every caption, the help, the status line, the instruction, the counter, every
accessible name, the context menu, the message box's OK, the title and <html lang> in that
language, as its built catalogue has them; no painted frame that shows the window shows any
other text than the set-up leaves (no English first, no layout caption), with the module held
back so that frames before it are painted too; the visit fetches its own catalogue and no
other; a bad code's message box and the kept game speak the language; and every text fits its
box, in the window's layout at start, after moves, in build mode and after a solve of the
largest board, and in the phone's layout.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import devices  # noqa: E402
from browser import Failure, check  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "..", "text", "language_cases.txt")
# A browser tag of each language, with a country, as a player's browser sends it.
TAGS = {"en": "en-US", "de": "de-DE", "es": "es-ES", "fr": "fr-FR", "it": "it-IT",
        "nl": "nl-NL", "pl": "pl-PL", "pt_BR": "pt-BR"}

# Every text of the window a player sees or hears, read from the DOM: [where, text, the context
# its catalogue keys it by, if the markup gives one].
TEXTS = """
const heading = document.querySelector('#Form1 h1'), ok = document.querySelector('#Msg button');
const texts = [['lang', document.documentElement.lang], ['title', document.title]];
if (heading) texts.push(['heading', heading.textContent]);
for (const e of document.querySelectorAll('#Form1 > [id]:not(#Menu)')) {
  const named = e.querySelector('input') || e;
  if (named.hasAttribute('aria-label'))
    texts.push([e.id + ' name', named.getAttribute('aria-label'), named.getAttribute('data-n')]);
  // A button of texts of its own (Share's caption and notices): each of them.
  if (e.tagName == 'BUTTON' && e.children.length)
    [...e.children].forEach((t, i) => texts.push([e.id + ' ' + i, t.textContent]));
  else if (e.tagName == 'TEXTAREA') texts.push([e.id, e.value]);
  else if (!/^(SELECT|DIV)$/.test(e.tagName) || !e.querySelector('*'))
    texts.push([e.id, e.hidden ? null : e.textContent, e.getAttribute('data-c')]);
}
// A frame may be painted while the markup is still read: an entry whose text is not in yet.
document.querySelectorAll('#Menu [role=menuitem]').forEach((m, i) => texts.push(['menu ' + i, (m.firstChild || m).textContent]));
// The Ctrl key's name in each entry's shortcut, which its catalogue keys in the context "key";
// once its text is in.
document.querySelectorAll('#Menu [aria-hidden] > span').forEach((k, i) => k.firstChild && texts.push(['menu key ' + i, k.textContent, 'key']));
if (ok) texts.push(['OK', ok.textContent]);
return texts;
"""

# Added before the page's own scripts: what each painted frame shows. A requestAnimationFrame
# callback runs just before its frame is painted; each one notes whether the window shows and,
# if so, every text of it.
FRAMES = """
window.__frames = [];
const read = function () { %s };
const look = () => {
  const form = document.getElementById('Form1');
  const shown = !!(form && document.body && getComputedStyle(form).visibility == 'visible' &&
                   form.getClientRects().length);
  // The module's set-up gives the grid its cells for a screen reader.
  __frames.push(shown ? [!!document.querySelector('#DrawGrid1 [role=row]'), read()] : null);
  if (__frames.length < 600) requestAnimationFrame(look);
};
requestAnimationFrame(look);
""" % TEXTS

# Whether each text of the window fits its box in the window's layout: a one-line text within
# its control (a label that sizes itself, within the room the layout gives it), a wrapping or
# scrolling one within its box's client area, the move list's lines within the list.
FIT_WINDOW = """
const out = [], rect = e => e.getBoundingClientRect();
const width = e => { const r = document.createRange(); r.selectNodeContents(e); return r.getBoundingClientRect().width; };
const $ = id => document.getElementById(id);
for (const id of ['NewBoardBtn', 'ResetBtn', 'ModeBtn', 'New2Btn', 'SolveBtn', 'StatusBar1'])
  out.push([id, $(id).textContent, width($(id)), $(id).clientWidth]);
out.push(['Label1', $('Label1').textContent, width($('Label1')), rect($('SizeEdit')).left - rect($('Label1')).left]);
out.push(['MovesLbl', $('MovesLbl').textContent, width($('MovesLbl')), rect($('ListBox1')).right - rect($('MovesLbl')).left]);
for (const id of ['Instruction', 'Memo1']) {
  const e = $(id);
  const text = e.tagName == 'TEXTAREA' ? e.value : e.textContent;
  out.push([id + ' width', text, e.scrollWidth, e.clientWidth]);
  out.push([id + ' height', text, e.scrollHeight, e.clientHeight]);
}
const list = $('ListBox1');
for (const o of list.options) out.push(['ListBox1', o.textContent, width(o), list.clientWidth - 4]);
return out;
"""

# On the phone's layout the controls flow and wrap their texts: none may run out of its box,
# nor the page out of the viewport's width.
FIT_PHONE = """
const out = [];
for (const e of document.querySelectorAll('#Form1 > [id]:not(#Menu)')) {
  const inner = e.querySelector('input') || e, text = /^(INPUT|TEXTAREA)$/.test(inner.tagName) ? inner.value : e.textContent;
  out.push([e.id + ' width', text, inner.scrollWidth, inner.clientWidth]);
  if (e.id != 'ListBox1')
    out.push([e.id + ' height', text, inner.scrollHeight, inner.clientHeight]);
}
out.push(['the page', '', document.documentElement.scrollWidth, innerWidth]);
return out;
"""


# How long the server holds the module back on the visit whose frames are looked at, so that
# frames are painted before the module starts, as on a slow network: those show what the page
# shows of itself, the markup and its translation.
HOLD_SECONDS = 1.0


class HeldModuleServer(browser.PageServer):
    """A PageServer that, while `hold` is set, answers the module's request only after
    HOLD_SECONDS, and while `refuse` is set, answers every catalogue's with 404."""

    def __init__(self, folder):
        super().__init__(folder)
        self.hold = self.refuse = False
        state = self

        class Handler(browser.QuietHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                if state.refuse and self.path.endswith(".cat"):
                    self.send_error(404)
                    return
                if state.hold and self.path.endswith("/obverso.wasm"):
                    time.sleep(HOLD_SECONDS)
                super().do_GET()

        self.httpd.RequestHandlerClass = Handler


def fnv1a(data):
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def read_catalogue(path):
    """The built catalogue's translations without a count, by the hash of their source."""
    with open(path, "rb") as f:
        data = f.read()
    magic, language, rule, body = data.split(b"\n", 3)
    check(magic == b"obverso-catalogue 1", f"{path} is a catalogue")
    entries, at = {}, 0
    while at < len(body):
        key, count = int(body[at:at + 8], 16), int(body[at + 8:at + 9])
        at += 9
        forms = []
        for _ in range(count):
            end = body.index(b"\0", at)
            forms.append(body[at:end].decode("utf-8"))
            at = end + 1
        if count == 1:
            entries[key] = forms[0]
    return language.decode(), entries


def set_languages(page, tags):
    """The browser's languages from now on, as a player's browser has them set."""
    agent = page.js("return navigator.userAgent")
    page.cdp("Network.enable")
    page.cdp("Network.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": ",".join(tags)})
    page.cdp("Emulation.setLocaleOverride", {"locale": tags[0].replace("_", "-")})


def visit(page):
    """A first visit: no kept game, no service worker, no file cached, so that the module
    comes after the markup as it does on a player's first visit; waits until the set-up is
    shown and the loop waits."""
    page.js("sessionStorage.clear()")
    page.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
    page.cdp("Storage.clearDataForOrigin", {"origin": page.server.url.rstrip("/"),
                                            "storageTypes": "all"})
    # A blank document between two visits, whose recorder finds no window: that is no error of
    # the page, so its console is dropped.
    page.driver.get("about:blank")
    page.driver.get_log("browser")
    page.driver.get(page.server.url)
    page.wait(lambda: page.js("return !!window.P && !!P.resume && P.queue.length == 0 && "
                              "!document.getElementById('MovesLbl').hidden && "
                              "!document.documentElement.classList.contains('tr')"),
              "the window set up and the loop waiting",
              lambda: page.js("return document.documentElement.className"))


def expected_texts(english, catalogue, moves):
    """The window's texts in the catalogue's language, from the English ones: the catalogue's
    translation where it has one; the counter by its pattern."""
    language, entries = catalogue
    moves_pattern = entries.get(fnv1a(b"Moves: %s"), "Moves: %s")
    wanted = []
    for where, text, *context in english:
        if where == "lang":
            text = language.replace("_", "-")
        elif where == "MovesLbl":
            text = moves_pattern.replace("%s", str(moves))
        elif text is not None:
            source = text.replace("\n", "\r") if where == "Instruction" else text
            if context and context[0]:
                source = context[0] + "\x04" + source
            text = entries.get(fnv1a(source.encode()), text)
        wanted.append([where, text, *context])
    return wanted


def check_fits(page, script, where):
    overs = [(control, text[:50], round(needed, 1), room)
             for control, text, needed, room in page.js(script) if needed > room + 0.01]
    check(not overs, f"texts that do not fit, {where}: " +
          "; ".join(f"{c} {t!r} needs {n} px of {r}" for c, t, n, r in overs))


def fit_in_window(page, language):
    check_fits(page, FIT_WINDOW, "at start")
    page.click_cell(1, 1)
    page.idle()
    check(page.moves() != "", "a move counted")
    for i in range(11):
        page.click_cell(i % 4, 2)
    page.idle()
    check_fits(page, FIT_WINDOW, "after 12 moves")
    page.click_control("ModeBtn")
    page.idle()
    check_fits(page, FIT_WINDOW, "in build mode")
    page.click_control("ModeBtn")
    page.idle()
    # The largest board, and its solve's move list to its end.
    page.js("const f = document.querySelector('#SizeEdit input'); f.focus(); f.select()")
    page.type_text("10")
    page.key("Enter")
    page.idle()
    page.click_control("SolveBtn")
    page.wait(lambda: page.lines()[:1], "the solve's first line", page.lines)
    page.wait(lambda: len(page.lines()) > 1 and page.selected_line() == len(page.lines()) - 1
              and page.js("return !!P.resume && P.queue.length == 0 && "
                          "!document.documentElement.classList.contains('wait')"),
              "the replay's end", lambda: (page.lines()[-2:], page.selected_line()), timeout=120)
    check(len(page.lines()) > 10, f"a solve of 10 x 10 lists its moves: {page.lines()[:2]}")
    check_fits(page, FIT_WINDOW, f"after a solve of 10 x 10 in {language}")


def works_in(page, catalogue):
    """The page's own messages and its kept game in the language: a bad code in the address
    gets a message box that says so in it, with its OK; a move, a reload, and the tab's game
    goes on, its counter in the language."""
    _, entries = catalogue
    tr = lambda text: entries.get(fnv1a(text.encode()), text)
    page.driver.get(page.server.url + "#" + "0" * 100)
    page.wait(lambda: page.dialog_open(), "the message box of a bad code", page.dialog_text)
    said = page.dialog_text()[1]
    wanted = tr("This is no board code: it is longer than any board code.")
    check(said == wanted, f"the bad code's message {said!r}, wanted {wanted!r}")
    ok = page.js("return document.querySelector('#Msg button').textContent")
    check(ok == tr("OK"), f"the message box's button {ok!r}")
    page.click(page.js("const r = document.querySelector('#Msg button').getBoundingClientRect();"
                       " return [r.left + 5, r.top + 5]"))
    page.wait(lambda: not page.dialog_open(), "the message box to close")
    page.idle()
    # A bad code stays in the address; the reload below is of the page alone.
    page.js("history.replaceState(null, '', location.pathname)")
    page.click_cell(1, 1)
    page.idle()
    counted = entries.get(fnv1a(b"Moves: %s"), "Moves: %s").replace("%s", "1")
    check(page.moves() == counted, f"a move counted: {page.moves()!r}, wanted {counted!r}")
    page.driver.refresh()
    page.wait(lambda: page.js("return !!window.P && !!P.resume && P.queue.length == 0") and
              page.moves() == counted, f"the kept game after a reload, {counted!r}",
              lambda: page.moves())


def group_language(folder, language):
    with open(os.path.join(HERE, "..", "..", "po", "LINGUAS"), encoding="utf-8") as f:
        known = ["en"] + [line.strip() for line in f if line.strip() and line[0] != "#"]
    check(language in known, f"{language} is one of the game's languages {known}")
    catalogue = (read_catalogue(os.path.join(folder, language + ".cat"))
                 if language != "en" else ("en", {}))
    server = HeldModuleServer(folder)
    try:
        page = browser.Page(server)
        try:
            # English, as the set-up leaves it, for the texts to translate.
            set_languages(page, ["en-US"])
            visit(page)
            english = page.js(TEXTS)
            shown = {where: text for where, text, *_ in english}
            check(shown["MovesLbl"] == "Moves: 0" and shown["ModeBtn"] == "Enter Build mode",
                  f"the English window as set up: {english}")

            set_languages(page, [TAGS[language]])
            page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FRAMES})
            server.hold = True
            visit(page)
            server.hold = False
            settled = page.js(TEXTS)
            wanted = expected_texts(english, catalogue, 0)
            wrong = [(a, b) for a, b in zip(settled, wanted) if a != b]
            check(len(settled) == len(wanted) and not wrong,
                  f"texts not in {language}, [shown, wanted]: {wrong}")
            if language != "en":
                same = [a[0] for a, b in zip(settled, english)
                        if a[1] == b[1] and a[0] not in ("OK", "title", "heading")]
                check(len(same) < len(settled) // 3, f"most texts differ from English: "
                      f"the same in {same}")

            # A frame painted since the set-up, so that frames are seen to come.
            page.wait(lambda: page.js("return __frames.some(f => f && f[0])"),
                      "a painted frame of the window as set up",
                      lambda: page.js("return __frames.length"))
            frames = page.js("return __frames")
            early = [frame for frame in frames if frame and not frame[0]]
            check(early, f"a painted frame shows the window before the module starts "
                         f"({len(frames)} frames seen)")
            # A frame may come while the markup is still being read: what it shows of the
            # window is as set up, each text as the page has it in the end.
            last = {text[0]: text for text in settled}
            other = [(i, [(text, last.get(text[0])) for text in frame[1]
                          if text != last.get(text[0])])
                     for i, frame in enumerate(frames) if frame]
            other = [(i, wrong) for i, wrong in other if wrong]
            check(not other, f"frames that show other texts than the set-up leaves in "
                             f"{language}, [shown, set up]: {other[:2]}")

            fetched = page.js("return performance.getEntriesByType('resource')"
                              ".map(e => e.name.split('/').pop()).filter(n => n.endsWith('.cat'))")
            check(fetched == ([] if language == "en" else [language + ".cat"]),
                  f"the catalogues a visit in {language} fetched: {fetched}")
            # The accessibility tree names the controls in the language too.
            tree = page.cdp("Accessibility.getFullAXTree")["nodes"]
            names = {n.get("name", {}).get("value") for n in tree}
            for where, text, *_ in wanted:
                if where.endswith(" name"):
                    check(text in names, f"the tree names {where} {text!r}")
            page.check_no_errors()
            works_in(page, catalogue)

            fit_in_window(page, language)
            page.check_no_errors()
            for device in (devices.PHONE, (844, 390, 3), (320, 568, 2)):
                devices.emulate(page, device)
                visit(page)
                check_fits(page, FIT_PHONE, f"on {devices.name(device)} in {language}")
            page.check_no_errors()
        finally:
            page.close()
    finally:
        server.close()


def read_cases():
    cases = []
    with open(CASES, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                tags, language = line.split("->")
                cases.append((tags.split(), language.strip()))
    check(cases, f"cases in {CASES}")
    return cases


def group_choice(folder):
    """Each list of the shared cases, as the browser's languages, gives the language they say,
    as the desktop's gettext does for the same list."""
    def test(page):
        wrong = []
        for tags, language in read_cases():
            set_languages(page, tags)
            visit(page)
            shown = page.js("return [navigator.languages.join(','), document.documentElement.lang]")
            if shown[1] != language.replace("_", "-"):
                wrong.append((tags, language, shown))
        check(not wrong, f"[preferences, wanted, [navigator.languages, lang]]: {wrong}")
        # A catalogue that cannot be fetched leaves the page in English, shown and playing.
        page.server.refuse = True
        set_languages(page, ["de-DE"])
        visit(page)
        shown = page.js("return [document.documentElement.lang, document.title, "
                        "document.getElementById('ModeBtn').textContent]")
        check(shown == ["en", "Obverso", "Enter Build mode"],
              f"a visit whose catalogue is refused: [lang, title, a caption] {shown}")
        page.click_cell(0, 0)
        page.wait(lambda: page.moves() == "Moves: 1", "a move on it", page.moves)
        errors = page.errors()
        check(len(errors) == 1 and "de.cat" in errors[0] and "404" in errors[0],
              f"the refused catalogue the console's only error: {errors}")
    browser.on_page(folder, test, serve=HeldModuleServer)


def main(folder, group):
    if group == "choice":
        group_choice(folder)
    else:
        group_language(folder, group)


if __name__ == "__main__":
    sys.exit(browser.run(main))
