#!/usr/bin/python3
"""Installs the Debian package with apt-get, starts the installed game the way its menu entry
does under Xvfb, closes it as a window manager would, removes the package and checks that none
of its files are left. It changes the system, so it runs only when asked:
./scripts/package --check.

    install_check.py DEB
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import translations  # noqa: E402
import xsession  # noqa: E402

PACKAGE = "obverso"
PROGRAM = "/usr/games/obverso"
DESKTOP_FILE = "/usr/share/applications/org.obverso.Obverso.desktop"
# A Debian user's PATH, which holds the games' directory the menu entry relies on.
USER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
WINDOW_WAIT_SECONDS = 20
EXIT_WAIT_SECONDS = 10


def as_root(args):
    return args if os.geteuid() == 0 else ["sudo", *args]


def apt_get(*args):
    """apt-get as root, waiting for another apt or dpkg to let go of the lock."""
    return subprocess.run(as_root(["apt-get", "-o", "DPkg::Lock::Timeout=300", *args]),
                          env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"},
                          capture_output=True, text=True)


def status():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else "not-installed"


def owned_by_another(path):
    """Whether some package other than ours still lists this path."""
    result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if result.returncode != 0:
        return False
    owners = result.stdout.split(":", 1)[0]
    return any(o.strip() != PACKAGE for o in owners.split(","))


def start_from_menu(failures):
    """Starts the command of the installed menu entry under Xvfb and closes its window."""
    with open(DESKTOP_FILE) as f:
        execs = [line[5:].strip() for line in f if line.startswith("Exec=")]
    if len(execs) != 1:
        failures.append(f"the menu entry has {len(execs)} Exec lines")
        return
    command = shlex.split(execs[0])
    found = shutil.which(command[0], path=USER_PATH)
    if found != PROGRAM:
        failures.append(f"the menu entry's {command[0]!r} resolves to {found}, not {PROGRAM}")
        return
    with tempfile.TemporaryDirectory() as home, open(os.path.join(home, "xvfb.log"), "w") as log:
        try:
            xvfb, display = xsession.start_xvfb(log)
        except xsession.NoXServer as e:
            failures.append(f"cannot start Xvfb: {e}")
            return
        game = None
        try:
            env = {"PATH": USER_PATH, "HOME": home, "XDG_RUNTIME_DIR": home, "DISPLAY": display,
                   "LANG": "C.UTF-8"}
            game = subprocess.Popen([found, *command[1:]], env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True)
            search = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                     str(game.pid)], env={**os.environ, "DISPLAY": display},
                                    capture_output=True, text=True, timeout=WINDOW_WAIT_SECONDS)
            windows = [int(w) for w in search.stdout.split()]
            if not windows:
                failures.append("the installed game showed no window")
                return
            names = {subprocess.run(["xdotool", "getwindowname", str(w)],
                                    env={**os.environ, "DISPLAY": display},
                                    capture_output=True, text=True).stdout.strip()
                     for w in windows}
            if "Obverso" not in names:
                failures.append(f"no window is called Obverso: {names}")
            print(f"the installed game shows its window ({', '.join(sorted(names))})")
            xsession.send_delete_window(display, windows)
            code = game.wait(EXIT_WAIT_SECONDS)
            if code != 0:
                failures.append(f"the game exited with {code} on the close request:\n"
                                f"{game.stdout.read()}")
            else:
                print("it exits with 0 on the close request")
        except subprocess.TimeoutExpired:
            failures.append("the game showed no window, or did not end on the close request")
        finally:
            xsession.stop(game)
            xsession.stop(xvfb)


def check_version(deb, failures):
    """The installed program tells the package's version, with no display at all."""
    version = subprocess.run(["dpkg-deb", "-f", deb, "Version"], check=True,
                             capture_output=True, text=True).stdout.strip()
    env = {k: v for k, v in xsession.english_locale(os.environ).items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run([PROGRAM, "--version"], env=env, capture_output=True, text=True,
                            timeout=30)
    if result.returncode != 0 or result.stdout != f"obverso {version}\n":
        failures.append(f"{PROGRAM} --version gave {result.returncode} and "
                        f"{result.stdout!r}, not 'obverso {version}'")
    else:
        print(f"the installed game tells its version without a display: {result.stdout.strip()}")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    deb = os.path.abspath(sys.argv[1])
    for tool, package in {"apt-get": "apt", "Xvfb": "xvfb", "xdotool": "xdotool"}.items():
        if not shutil.which(tool):
            return xsession.cannot_run(f"{tool} is not installed (Debian package {package})")
    if os.geteuid() != 0 and not shutil.which("sudo"):
        return xsession.cannot_run("installing needs root or sudo")
    if status() != "not-installed":
        print(f"FAIL: {PACKAGE} is on this system already ({status()}); "
              f"remove it first: apt-get remove --purge {PACKAGE}")
        return 1

    failures = []
    files = []
    try:
        result = apt_get("install", "-y", deb)
        if result.returncode != 0:
            print(result.stdout + result.stderr)
            print("FAIL: apt-get could not install the package")
            return 1
        print(f"installed {os.path.basename(deb)}")
        files = subprocess.run(["dpkg", "-L", PACKAGE], check=True, capture_output=True,
                               text=True).stdout.split()
        missing = [f for f in files if not os.path.lexists(f)]
        if missing:
            failures.append(f"dpkg lists files that are not there: {missing}")
        catalogues = [f"/usr/share/{translations.mo_path(language)}"
                      for language in translations.languages()]
        for wanted in [PROGRAM, DESKTOP_FILE, "/usr/share/man/man6/obverso.6.gz",
                       "/usr/share/doc/obverso/copyright", *catalogues]:
            if wanted not in files:
                failures.append(f"the package did not install {wanted}")
        if os.path.isfile(PROGRAM) and not os.access(PROGRAM, os.X_OK):
            failures.append(f"{PROGRAM} is not executable")
        else:
            check_version(deb, failures)
        if os.path.isfile(DESKTOP_FILE):
            start_from_menu(failures)
    finally:
        if status() != "not-installed":
            result = apt_get("remove", "--purge", "-y", PACKAGE)
            if result.returncode != 0:
                print(result.stdout + result.stderr)
                failures.append("apt-get could not remove the package")

    if status() != "not-installed":
        failures.append(f"dpkg still knows the package after the purge: {status()}")
    left = [f for f in files if os.path.lexists(f)
            and not (os.path.isdir(f) and not os.path.islink(f) and owned_by_another(f))]
    if left:
        failures.append(f"left behind after the purge: {left}")
    else:
        print(f"removed; none of its {len(files)} paths is left but directories other "
              f"packages own")

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
