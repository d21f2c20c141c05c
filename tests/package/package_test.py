#!/usr/bin/python3
"""Builds the Debian package from a configured build and checks it: its name, its control
fields, its files' owners and modes, that the version in every file is the build's, that it
carries every language's catalogue and the launcher and metadata their translations, and that
lintian finds no error and no warning that the package does not override.

    package_test.py BUILD_DIR VERSION
"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import translations  # noqa: E402
from xsession import cannot_run, english_locale  # noqa: E402

TOOLS = {"cpack": "cmake", "dpkg-deb": "dpkg", "dpkg-shlibdeps": "dpkg-dev", "file": "file",
         "lintian": "lintian", "man": "man-db"}
EXECUTABLES = {"./usr/games/obverso"}


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def build_package(build, out):
    """Packs the build into `out` and returns the one .deb made there."""
    result = subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"),
                             "-G", "DEB", "-B", out], capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"cpack failed:\n{result.stdout}{result.stderr}")
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if len(debs) != 1:
        raise AssertionError(f"cpack made {debs}, not one .deb")
    return os.path.join(out, debs[0])


def check_control(deb, version, failures):
    arch = run(["dpkg", "--print-architecture"]).strip()
    if os.path.basename(deb) != f"obverso_{version}_{arch}.deb":
        failures.append(f"the package is named {os.path.basename(deb)}")
    fields = {}
    for name in ["Package", "Version", "Section", "Priority", "Maintainer", "Depends",
                 "Description"]:
        fields[name] = run(["dpkg-deb", "--field", deb, name]).strip()
    wanted = {"Package": "obverso", "Version": version, "Section": "games",
              "Priority": "optional"}
    for name, value in wanted.items():
        if fields[name] != value:
            failures.append(f"{name} is {fields[name]!r}, not {value!r}")
    depends = {d.split()[0] for d in fields["Depends"].split(", ")}
    # fonts and Wayland are named by hand; Qt's widgets come from dpkg-shlibdeps.
    for needed in ["fonts-liberation2", "qt6-wayland", "qt6-translations-l10n", "libqt6widgets6",
                   "libc6"]:
        if needed not in depends:
            failures.append(f"Depends lacks {needed}: {fields['Depends']}")
    if not re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+>", fields["Maintainer"]):
        failures.append(f"Maintainer is no name with an address: {fields['Maintainer']!r}")
    if len(fields["Description"].splitlines()) < 2:
        failures.append("Description has no long text")


def check_modes(deb, failures):
    """root owns everything; directories 0755, files 0644, the program 0755."""
    for line in run(["dpkg-deb", "--contents", deb]).splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        wanted = "drwxr-xr-x" if path.endswith("/") else \
            "-rwxr-xr-x" if path in EXECUTABLES else "-rw-r--r--"
        if owner != "root/root" or mode != wanted:
            failures.append(f"{path}: {mode} {owner}, not {wanted} root/root")


def section(page, heading):
    """The text of one section of a formatted manual page, up to the next heading."""
    match = re.search(rf"^{heading}\n(.*?)(?=^\S)", page, re.M | re.S)
    return match.group(1) if match else ""


def check_files(deb, version, tree, failures):
    run(["dpkg-deb", "--extract", deb, tree])

    def path(relative):
        full = os.path.join(tree, relative)
        if not os.path.isfile(full):
            failures.append(f"the package lacks /{relative}")
        return full

    program = path("usr/games/obverso")
    if os.path.isfile(program) and "not stripped" in run(["file", "-b", program]):
        failures.append("the program is not stripped")

    metainfo = path("usr/share/metainfo/org.obverso.Obverso.metainfo.xml")
    if os.path.isfile(metainfo):
        with open(metainfo) as f:
            text = f.read()
        if f'<release version="{version}"' not in text:
            failures.append(f"the metainfo names no release {version}")
        for tag in ["project_license", "metadata_license"]:
            if f"<{tag}>MIT</{tag}>" not in text:
                failures.append(f"the metainfo's {tag} is not MIT")

    manual = path("usr/share/man/man6/obverso.6.gz")
    if os.path.isfile(manual):
        page = run(["man", "-l", manual], env={**english_locale(os.environ, "C"),
                                               "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""})
        page = re.sub(r".\x08", "", page)
        footer = page.rstrip().splitlines()[-1]
        if not re.match(rf"obverso {re.escape(version)}\s", footer):
            failures.append(f"the manual page's footer names no version {version}: {footer!r}")
        if not page.startswith("OBVERSO(6)"):
            failures.append("the manual page is not in section 6")
        options = section(page, "OPTIONS")
        # The program's own options are entries of their own, the Qt ones named in the text.
        for option in ["--help", "--version"]:
            if not re.search(rf"^ {{7}}{re.escape(option)}(\s|$)", options, re.M):
                failures.append(f"the manual page's OPTIONS have no entry {option}")
        for option in ["-platform", "-display"]:
            if not re.search(rf"(^|\s){re.escape(option)}\b", options):
                failures.append(f"the manual page's OPTIONS do not name {option}")
        if f"obverso {version}" not in options:
            failures.append(f"the manual page does not say --version prints obverso {version}")
        for status in ["1", "2"]:
            if not re.search(rf"^ {{7}}{status}\s", section(page, "EXIT STATUS"), re.M):
                failures.append(f"the manual page's EXIT STATUS does not name {status}")

    changelog = path("usr/share/doc/obverso/changelog.gz")
    if os.path.isfile(changelog):
        with gzip.open(changelog, "rt") as f:
            first = f.readline()
        if not first.startswith(f"obverso ({version}) "):
            failures.append(f"the changelog's last entry is not {version}: {first!r}")

    translations.check_share(os.path.join(tree, "usr", "share"), failures)

    copyright = path("usr/share/doc/obverso/copyright")
    if os.path.isfile(copyright):
        with open(copyright) as f:
            text = f.read()
        for line in ["License: MIT", "Copyright: 2026 The Obverso developers",
                     " Permission is hereby granted, free of charge, to any person obtaining a copy"]:
            if line not in text.splitlines():
                failures.append(f"the copyright file lacks the line {line!r}")


def check_lintian(deb, failures):
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info",
                             "--show-overrides", deb], capture_output=True, text=True)
    print(result.stdout, end="")
    if result.returncode != 0:
        failures.append(f"lintian exited with {result.returncode}:\n{result.stderr}")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build, version = sys.argv[1], sys.argv[2]
    for tool, package in TOOLS.items():
        if not shutil.which(tool):
            return cannot_run(f"{tool} is not installed (Debian package {package})")
    failures = []
    with tempfile.TemporaryDirectory() as out:
        deb = build_package(build, out)
        check_control(deb, version, failures)
        check_modes(deb, failures)
        check_files(deb, version, os.path.join(out, "tree"), failures)
        check_lintian(deb, failures)
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
