#!/usr/bin/python3
"""The real program's command line with no display at all, as over ssh or in a packaging
script: --help and --version answer and exit 0, anything unknown and any bad board code are
refused with exit 2, and Qt's own options and a good board code still reach the game. With no display named the game says so in one line and exits
1; with one named that cannot be opened it ends with a line of its own and 1, not an abort.
--help and the refusals speak the language the environment asks for, as gettext picks it,
in the locale's own character set; the texts expected are read from the .po files,
compiled with msgfmt. Qt's own catalogue of that language is the one the running game
loads.

    command_line_run_test.py VERSION OBVERSO_EXECUTABLE
"""

import gettext
import os
import signal
import subprocess
import sys
import tempfile
import time

PO_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po")

WAIT_SECONDS = 30

# arguments, exit code, what standard output must hold, what standard error must hold
CASES = [
    (["--help"], 0, ["Usage: obverso", "--help", "--version", "--board CODE", "standard Qt options"],
     []),
    (["-h"], 0, ["Usage: obverso"], []),
    (["--version"], 0, ["obverso {version}\n"], []),
    (["-platform", "offscreen", "--version"], 0, ["obverso {version}\n"], []),
    (["--bogus"], 2, [], ["obverso: unknown option '--bogus'\n", "Usage: obverso"]),
    (["-z"], 2, [], ["obverso: unknown option '-z'\n", "Usage: obverso"]),
    (["saved-board"], 2, [], ["obverso: unexpected argument 'saved-board'\n", "Usage: obverso"]),
    (["-platform"], 2, [], ["-platform", "Usage: obverso"]),
    (["-platform=offscreen"], 2, [], ["obverso: option '-platform' takes its value as the next",
                                      "Usage: obverso"]),
    # A bad board code is refused before any display is needed; what a terminal would obey
    # shows as numbers.
    (["--board", "4-zz00"], 2, [], ["obverso: cannot open the board '4-zz00': This is no board "
                                    "code: \"z\" is no hexadecimal digit", "Usage: obverso"]),
    (["--board=11-0"], 2, [], ["obverso: cannot open the board '11-0': This is no board code"]),
    (["--board", "4-\x1b[2J\x9b"], 2, [], ["obverso: cannot open the board '4-\\u001b[2J\\u009b'"]),
    (["--board"], 2, [], ["obverso: option '--board' needs a value\n", "Usage: obverso"]),
    (["--help=3"], 2, [], ["obverso: option '--help' takes no value\n", "Usage: obverso"]),
]

NO_DISPLAY = "obverso: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"


def no_display_env(language=None):
    """The environment without a display; in English unless `language` names the locale
    variables to set, whatever the developer's desktop speaks."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                        "LANGUAGE", "LANG") and not k.startswith("LC_")}
    env.update(language if language is not None else {"LC_ALL": "C.UTF-8"})
    return env


# The locale variables, and the languages gettext tries in turn for them (English after all).
LANGUAGE_CASES = [
    ({"LANG": "de_DE.UTF-8"}, ["de"]),
    ({"LC_ALL": "C", "LANGUAGE": "de"}, []),
    ({"LANGUAGE": "fr:de", "LANG": "de_DE.UTF-8"}, ["fr", "de"]),
    ({"LC_ALL": "fr_FR.UTF-8", "LANG": "de_DE.UTF-8"}, ["fr"]),
    ({"LANG": "sw_KE.UTF-8"}, []),
]


def translations(language, work):
    """The language's .po file as gettext reads it, compiled by msgfmt."""
    mo = os.path.join(work, f"{language}.mo")
    subprocess.run(["msgfmt", "--output-file", mo, os.path.join(PO_DIR, f"{language}.po")],
                   check=True, timeout=WAIT_SECONDS)
    with open(mo, "rb") as f:
        return gettext.GNUTranslations(f)


def check_help_languages(exe):
    """--help in each environment of the table: the usage of the first language that has it."""
    usage = None
    failures = []
    with tempfile.TemporaryDirectory() as work:
        english = subprocess.run([exe, "--help"], env=no_display_env(), capture_output=True,
                                 text=True, timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL)
        usage = english.stdout.rstrip("\n") + "\n"
        catalogues = {}
        for variables, languages in LANGUAGE_CASES:
            expected = usage
            for language in languages:
                catalogue = catalogues.setdefault(language, translations(language, work))
                translated = catalogue.gettext(usage)
                if translated != usage:
                    expected = translated
                    break
            done = subprocess.run([exe, "--help"], env=no_display_env(variables),
                                  capture_output=True, text=True, timeout=WAIT_SECONDS,
                                  stdin=subprocess.DEVNULL)
            shown = " ".join(f"{k}={v}" for k, v in variables.items())
            if done.returncode != 0 or done.stdout.rstrip("\n") != expected.rstrip("\n"):
                failures.append(f"{shown} obverso --help: exit {done.returncode}, wanted the "
                                f"usage of {languages[:1] or ['English']}:\n  "
                                f"got {done.stdout[:120]!r}\n  wanted {expected[:120]!r}")
    return failures


# Refusals that Qt's parser would word in English: the arguments, the text and the
# value it is filled with.
REFUSAL_CASES = [
    (["--board"], "option '%s' needs a value", "--board"),
    (["--help=3"], "option '%s' takes no value", "--help"),
]
REFUSAL_LANGUAGES = [{"LANG": "de_DE.UTF-8"}, {"LANGUAGE": "pl", "LANG": "fr_FR.UTF-8"}]


def check_refusal_languages(exe):
    """The refusals in the language the environment asks for: the first line of standard error
    is the program's name and the catalogue's words, which are not the English ones."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for variables in REFUSAL_LANGUAGES:
            language = variables.get("LANGUAGE", variables["LANG"].split("_")[0])
            catalogue = translations(language, work)
            for args, text, value in REFUSAL_CASES:
                translated = catalogue.gettext(text)
                if translated == text:
                    failures.append(f"{language}.po does not translate {text!r}")
                    continue
                wanted = "obverso: " + translated.replace("%s", value)
                done = subprocess.run([exe, *args], env=no_display_env(variables),
                                      capture_output=True, text=True, timeout=WAIT_SECONDS,
                                      stdin=subprocess.DEVNULL)
                first = done.stderr.split("\n")[0]
                if done.returncode != 2 or first != wanted:
                    shown = " ".join([*(f"{k}={v}" for k, v in variables.items()), "obverso",
                                      *args])
                    failures.append(f"{shown}: exit {done.returncode}, wanted 2; first line of "
                                    f"stderr {first!r}, wanted {wanted!r}")
    return failures


# A German locale whose character set is not UTF-8, as Debian's locales-all has it.
LATIN1_LOCALE = "de_DE.ISO-8859-1"


def check_terminal_charset(exe):
    """In a locale whose character set is ISO-8859-1 the terminal gets the texts in that set:
    the German --help exactly, and the message about a bad board code typed in that set reads
    as it reads in UTF-8 under de_DE.UTF-8, the code's own umlaut included."""
    charmap = subprocess.run(["locale", "charmap"], env=no_display_env({"LC_ALL": LATIN1_LOCALE}),
                             capture_output=True, text=True, timeout=WAIT_SECONDS)
    if charmap.stdout.strip() != "ISO-8859-1":
        return [f"the locale {LATIN1_LOCALE} is missing (Debian's locales-all): locale charmap "
                f"says {charmap.stdout.strip()!r}, {charmap.stderr.strip()!r}"]
    failures = []
    english = subprocess.run([exe, "--help"], env=no_display_env(), capture_output=True,
                             text=True, timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL).stdout
    with tempfile.TemporaryDirectory() as work:
        german = translations("de", work).gettext(english.rstrip("\n") + "\n")
    if german.isascii():
        failures.append(f"the German usage has no umlaut to show: {german[:120]!r}")
    done = subprocess.run([exe, "--help"], env=no_display_env({"LC_ALL": LATIN1_LOCALE}),
                          capture_output=True, timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL)
    wanted = german.encode("iso-8859-1", errors="replace")
    if done.returncode != 0 or done.stdout.rstrip(b"\n") != wanted.rstrip(b"\n"):
        failures.append(f"LC_ALL={LATIN1_LOCALE} obverso --help: exit {done.returncode}\n  got "
                        f"{done.stdout[:160]!r}\n  wanted {wanted[:160]!r}")
    code = "4-00\u00e40"
    said = {}
    for locale_name, charset in ((LATIN1_LOCALE, "iso-8859-1"), ("de_DE.UTF-8", "utf-8")):
        done = subprocess.run([exe, "--board", code.encode(charset)],
                              env=no_display_env({"LC_ALL": locale_name}), capture_output=True,
                              timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL)
        said[locale_name] = done.stderr.decode(charset, errors="replace").split("\n")[0]
        if done.returncode != 2 or code not in said[locale_name]:
            failures.append(f"LC_ALL={locale_name} obverso --board {code}: exit "
                            f"{done.returncode}, the first line does not name the code: "
                            f"{done.stderr[:200]!r}")
    if said[LATIN1_LOCALE] != said["de_DE.UTF-8"]:
        failures.append(f"a bad board code under {LATIN1_LOCALE} reads "
                        f"{said[LATIN1_LOCALE]!r}, under de_DE.UTF-8 {said['de_DE.UTF-8']!r}")
    return failures


def check_case(exe, version, args, code, out_parts, err_parts):
    done = subprocess.run([exe, *args], env=no_display_env(), capture_output=True, text=True,
                          timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL)
    problems = []
    if done.returncode != code:
        problems.append(f"exit code {done.returncode}, wanted {code}")
    for stream, text, parts in (("stdout", done.stdout, out_parts),
                                ("stderr", done.stderr, err_parts)):
        for part in parts:
            if part.format(version=version) not in text:
                problems.append(f"{stream} lacks {part.format(version=version)!r}")
    if not out_parts and done.stdout:
        problems.append(f"stdout should be empty: {done.stdout!r}")
    if "--board" in " ".join(args) and any(c < " " and c != "\n" or "\x7f" <= c <= "\x9f"
                                           for c in done.stderr):
        problems.append("a control character of the board code reached stderr")
    if problems:
        return f"obverso {' '.join(args)}: " + "; ".join(problems) + \
            f"\n  stdout: {done.stdout!r}\n  stderr: {done.stderr[-1500:]!r}"
    return None


def free_x_display():
    """A display number that no X server here listens on, by socket file or abstract socket."""
    with open("/proc/net/unix", encoding="ascii", errors="replace") as f:
        sockets = f.read()
    for number in range(990, 900, -1):
        path = f"/tmp/.X11-unix/X{number}"
        if not os.path.exists(path) and f"@{path}" not in sockets:
            return f":{number}"
    raise RuntimeError("no free X display number in 901..990")


def check_display_cases(exe):
    """No display named: one line and 1. A display or platform named that cannot be opened: Qt's
    warnings, then the game's own last line and 1, never Qt's advice to reinstall nor an abort.
    An empty runtime folder keeps any compositor of this machine out of reach."""
    x_display = free_x_display()
    cases = [
        ([], {}, NO_DISPLAY),
        ([], {"DISPLAY": x_display}, f"DISPLAY={x_display}"),
        (["-display", x_display], {}, f"-display {x_display}"),
        ([], {"WAYLAND_DISPLAY": "obverso-no-such-display"},
         "WAYLAND_DISPLAY=obverso-no-such-display"),
        (["-platform", "wayland"], {}, "-platform wayland"),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        for args, extra, wanted in cases:
            env = {**no_display_env(), "XDG_RUNTIME_DIR": runtime, **extra}
            done = subprocess.run([exe, *args], env=env, capture_output=True, text=True,
                                  timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL)
            shown = " ".join([*(f"{k}={v}" for k, v in extra.items()), "obverso", *args])
            problems = []
            if done.returncode != 1:
                problems.append(f"exit code {done.returncode}, wanted 1")
            if wanted == NO_DISPLAY:
                if done.stderr != NO_DISPLAY:
                    problems.append(f"stderr should be the one line {NO_DISPLAY!r}")
            else:
                last = done.stderr.rstrip("\n").split("\n")[-1]
                line = f"obverso: cannot open the display named by {wanted}"
                if last != line:
                    problems.append(f"the last line of stderr should be {line!r}, is {last!r}")
            if "Reinstalling" in done.stderr:
                problems.append("stderr gives Qt's advice to reinstall")
            if done.stdout:
                problems.append(f"stdout should be empty: {done.stdout!r}")
            if problems:
                failures.append(f"{shown}: " + "; ".join(problems) +
                                f"\n  stderr: {done.stderr[-1500:]!r}")
    return failures


def catches_sigterm(pid):
    """Whether the process has its own handler for SIGTERM: the game installs it once its
    application object and window exist."""
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("SigCgt:"):
                return bool(int(line.split()[1], 16) & (1 << (signal.SIGTERM - 1)))
    return False


def check_qt_options(exe, args, extra_env):
    """Qt's options pass the command line and reach Qt: with the offscreen platform chosen the
    game runs without any display (without it, it would end with no display). Once it catches
    termination signals, SIGTERM ends it with 0."""
    shown = " ".join([*(f"{k}={v}" for k, v in extra_env.items()), "obverso", *args])
    app = subprocess.Popen([exe, *args], env={**no_display_env(), **extra_env},
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        while app.poll() is None and not catches_sigterm(app.pid):
            if time.monotonic() > deadline:
                return (f"{shown}: timed out after {WAIT_SECONDS} s waiting for the game to "
                        "catch SIGTERM; it still runs but has not")
            time.sleep(0.05)
        if app.poll() is not None:
            out, err = app.communicate()
            return f"{shown} ended before it was up, with {app.returncode}: {err[-1500:]!r}"
        app.send_signal(signal.SIGTERM)
        out, err = app.communicate(timeout=WAIT_SECONDS)
        if app.returncode != 0:
            return f"{shown} ended with {app.returncode}: {err[-1500:]!r}"
        return None
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


# The locale variables, and the catalogue of Qt's own texts the running game must have loaded
# with them: that of the language gettext picked for the game's texts, none for English.
QT_CATALOGUE_CASES = [
    ({"LANG": "de_DE.UTF-8"}, "qtbase_de.qm"),
    ({"LANGUAGE": "pt_BR:de", "LANG": "fr_FR.UTF-8"}, "qtbase_pt_BR.qm"),
    ({"LC_ALL": "C.UTF-8"}, None),
]


def check_qt_catalogues(exe):
    """The running game's Qt catalogue, seen in the files it maps: Qt reads a catalogue by
    mapping it, so a loaded one shows in /proc/PID/maps."""
    failures = []
    for variables, wanted in QT_CATALOGUE_CASES:
        shown = " ".join([*(f"{k}={v}" for k, v in variables.items()), "obverso"])
        app = subprocess.Popen([exe, "-platform", "offscreen"], env=no_display_env(variables),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
        try:
            deadline = time.monotonic() + WAIT_SECONDS
            while app.poll() is None and not catches_sigterm(app.pid):
                if time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            if app.poll() is not None or not catches_sigterm(app.pid):
                failures.append(f"{shown}: not up after {WAIT_SECONDS} s (exit {app.poll()})")
                continue
            with open(f"/proc/{app.pid}/maps", encoding="utf-8", errors="replace") as f:
                mapped = sorted({os.path.basename(line.split()[-1]) for line in f
                                 if line.rstrip().endswith(".qm")})
            if mapped != ([wanted] if wanted else []):
                failures.append(f"{shown}: Qt's catalogues mapped {mapped}, wanted "
                                f"{[wanted] if wanted else 'none'}")
        finally:
            if app.poll() is None:
                app.send_signal(signal.SIGTERM)
                try:
                    app.communicate(timeout=WAIT_SECONDS)
                except subprocess.TimeoutExpired:
                    app.kill()
                    app.communicate()
    return failures


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    version, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = [f for f in (check_case(exe, version, *case) for case in CASES) if f]
    failures += check_display_cases(exe)
    failures += check_help_languages(exe)
    failures += check_refusal_languages(exe)
    failures += check_terminal_charset(exe)
    qt_runs = [
        (["-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowtitle", "x",
          "-nograb"], {}),
        (["-style=fusion"], {"QT_QPA_PLATFORM": "offscreen"}),
        (["-platform", "offscreen", "--board", "4-8000"], {}),
    ]
    failures += [f for f in (check_qt_options(exe, *run) for run in qt_runs) if f]
    failures += check_qt_catalogues(exe)
    for failure in failures:
        print(f"FAIL {failure}")
    if not failures:
        print(f"ok   {len(CASES)} command lines, the display cases, --help in "
              f"{len(LANGUAGE_CASES)} language settings, in {LATIN1_LOCALE} too, refusals in "
              f"{len(REFUSAL_LANGUAGES)}, Qt's options and Qt's catalogues in "
              f"{len(QT_CATALOGUE_CASES)}, with no display")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
