#!/usr/bin/env python3
"""Audits the page with Lighthouse (tests/web's pinned npm package) in Debian's Chromium,
headless, the page served by python3's http.server from its built folder. Prints the four
category scores and every audit that scored below 1 in them.

    lighthouse.py PAGE_FOLDER [--mobile | --tablet] [--check]

Desktop preset by default (`--preset=desktop`); --mobile runs Lighthouse's default mobile
setting instead (a phone's viewport, touch, and a slow network and processor simulated), and
--tablet the same on a tablet's screen (768 x 1024, pixel ratio 2).
--check fails unless the scores meet the preset's budget in BUDGETS: accessibility and best
practices 1.0 on both; on the mobile preset, the phone's and the tablet's, also performance
0.95, which its simulated device measures (on the desktop preset the score is a measurement of the machine as much as of the
page: printed, never checked). Each score is the median of RUNS runs, as Lighthouse CI's
numberOfRuns takes it: one run of a timed score on a shared machine is a coin toss near its
budget. --check also fails when the csp-xss audit finds a way round the page's content policy
(its only note may be that the policy is in a <meta>, which a static page cannot avoid).
"""

import argparse
import contextlib
import fcntl
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

import browser
from browser import CannotRun, Failure

HERE = os.path.dirname(os.path.abspath(__file__))
LIGHTHOUSE = os.path.join(HERE, "node_modules", ".bin", "lighthouse")
# The tablet's board of 1504 x 1504 device pixels is rasterised on this machine's processor:
# its performance holds the budget when it runs alone (1 on a quiet machine, 0.90 to 0.96 beside
# other tests), as the build runs it.
BUDGETS = {"desktop": {"accessibility": 1, "best-practices": 1},
           "mobile": {"accessibility": 1, "best-practices": 1, "performance": 0.95},
           "tablet": {"accessibility": 1, "best-practices": 1, "performance": 0.95}}
RUN_SECONDS = 240
RUNS = 3
# ctest runs the timed scores alone in its suite (RUN_SERIAL); this lock keeps every Lighthouse
# run of the machine's other suites (another checkout's, say) from running beside them too,
# where it would take its share of the time measured. Any user may take it.
LOCK = os.path.join(tempfile.gettempdir(), "obverso-lighthouse.lock")
LOCK_SECONDS = 600


# A tablet held upright, at Lighthouse's mobile throttling: its screen instead of the phone's.
TABLET = ["--screenEmulation.mobile", "--screenEmulation.width=768",
          "--screenEmulation.height=1024", "--screenEmulation.deviceScaleFactor=2"]


# Lighthouse's mobile setting slows the processor down 4 times, a slowdown meant for a host of
# the high-end desktop class (a benchmark index of 1500 and more, by its throttling guide): this
# machine measures about 2300 when quiet, but 350 to 550 beside a loaded machine's other work,
# where 4 times would simulate a far slower phone than the budget is for. As that guide
# calibrates it, the slowdown follows the index the run measured: its work, gathered once, is
# audited again with the slowdown scaled down. The index is measured before the page loads, so
# this follows a load that lasts through the run, not a burst that starts with the page.
DESKTOP_INDEX = 1500


def run_lighthouse(url, mobile, tablet=False):
    """Lighthouse's report of `url` as a dictionary; on the mobile setting, its slowdown of the
    processor calibrated to the host's speed during the run."""
    if not os.path.exists(LIGHTHOUSE):
        raise CannotRun(f"{LIGHTHOUSE} is missing: run `npm ci` in {HERE} (./scripts/test does)")
    if not os.path.exists(browser.CHROMIUM):
        raise CannotRun(f"{browser.CHROMIUM} is not installed (Debian package chromium)")
    # Chromium's sandbox refuses to run as root; as anyone else it stays on.
    flags = ["--headless=new"] + (["--no-sandbox"] if os.geteuid() == 0 else [])
    with tempfile.TemporaryDirectory(prefix="obverso-lighthouse-") as work:
        report = os.path.join(work, "report.json")
        artifacts = os.path.join(work, "artifacts")
        options = ["--output=json", f"--output-path={report}", "--quiet"]
        if not mobile:
            options.append("--preset=desktop")
        if tablet:
            options += TABLET
        env = dict(os.environ, CHROME_PATH=browser.CHROMIUM, HOME=work)
        run_command([LIGHTHOUSE, url, f"--chrome-flags={' '.join(flags)}",
                     f"--gather-mode={artifacts}", f"--audit-mode={artifacts}"] + options,
                    env, report)
        result = read_json(report)
        index = result.get("environment", {}).get("benchmarkIndex") or DESKTOP_INDEX
        slowdown = result["configSettings"]["throttling"]["cpuSlowdownMultiplier"]
        if mobile and index < DESKTOP_INDEX:
            calibrated = round(max(1.0, slowdown * index / DESKTOP_INDEX), 2)
            # The gathered work does not depend on the slowdown, which only the simulation
            # uses; Lighthouse audits saved work only under the settings it was gathered with.
            saved = os.path.join(artifacts, "artifacts.json")
            data = read_json(saved)
            data["settings"]["throttling"]["cpuSlowdownMultiplier"] = calibrated
            with open(saved, "w", encoding="utf-8") as out:
                json.dump(data, out)
            os.remove(report)
            run_command([LIGHTHOUSE, f"--audit-mode={artifacts}",
                         f"--throttling.cpuSlowdownMultiplier={calibrated}"] + options,
                        env, report)
            result = read_json(report)
            result["calibration"] = (f"benchmark index {index:.0f}: the processor slowed "
                                     f"{calibrated} times, not {slowdown}")
        return result


def run_command(command, env, report):
    try:
        done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=RUN_SECONDS)
    except FileNotFoundError as e:
        raise CannotRun(f"cannot run Lighthouse (Node.js, Debian package nodejs): {e}")
    except subprocess.TimeoutExpired:
        raise Failure(f"Lighthouse did not end within {RUN_SECONDS} s: {shlex.join(command)}")
    if done.returncode != 0 or not os.path.exists(report):
        raise Failure(f"Lighthouse failed (exit {done.returncode}): {shlex.join(command)}\n"
                      f"{done.stdout[-3000:]}{done.stderr[-3000:]}")


def read_json(path):
    with open(path, encoding="utf-8") as data:
        return json.load(data)


def below_one(report, category):
    """The audits of `category` that count towards its score and scored below 1."""
    audits = report["audits"]
    return [audits[ref["id"]] for ref in report["categories"][category]["auditRefs"]
            if ref["weight"] > 0 and audits[ref["id"]]["score"] is not None
            and audits[ref["id"]]["score"] < 1]


def describe(audit):
    items = audit.get("details", {}).get("items", [])
    nodes = [item.get("node", {}).get("snippet", "") for item in items if "node" in item]
    return f"{audit['id']} ({audit['score']}): {audit['title']}" + (f" {nodes}" if nodes else "")


@contextlib.contextmanager
def alone_on_the_machine():
    """Holds LOCK, waiting at most LOCK_SECONDS for another Lighthouse run to end."""
    descriptor = os.open(LOCK, os.O_RDONLY | os.O_CREAT, 0o666)
    try:
        start = time.monotonic()
        while True:
            try:
                fcntl.flock(descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() - start > LOCK_SECONDS:
                    raise Failure(f"another Lighthouse run held {LOCK} for {LOCK_SECONDS} s")
                time.sleep(0.2)
        if time.monotonic() - start > 1:
            print(f"waited {time.monotonic() - start:.0f} s for another Lighthouse run to end")
        yield
    finally:
        os.close(descriptor)


def main(folder, *options):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mobile", action="store_true")
    parser.add_argument("--tablet", action="store_true", help="mobile, on a tablet's screen")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(options)
    server = browser.PageServer(folder)
    reports = []
    try:
        with alone_on_the_machine():
            for _ in range(RUNS):
                reports.append(run_lighthouse(server.url, args.mobile or args.tablet, args.tablet))
                if reports[-1].get("runtimeError"):
                    raise Failure("Lighthouse could not audit the page: "
                                  f"{reports[-1]['runtimeError']}")
    finally:
        server.close()
    report = reports[0]
    mobile = args.mobile or args.tablet
    print(f"Lighthouse {report['lighthouseVersion']}, {report['environment']['hostUserAgent']}, "
          f"{'mobile' if mobile else 'desktop preset'}{' on a tablet' if args.tablet else ''}, "
          f"the median of {RUNS} runs")
    for run, each in enumerate(reports, 1):
        if "calibration" in each:
            print(f"run {run}: {each['calibration']}")
    screen = report["configSettings"]["screenEmulation"]
    if args.tablet and (screen["width"], screen["height"]) != (768, 1024):
        raise Failure(f"Lighthouse emulated a screen of {screen}, not the tablet's")
    budget = BUDGETS["tablet" if args.tablet else "mobile" if mobile else "desktop"]
    failed = []
    for category in report["categories"]:
        # A category that could not be scored reads as None: below any budget.
        scores = sorted(r["categories"][category]["score"] or 0 for r in reports)
        score = scores[len(scores) // 2]
        print(f"{category}: {score} (runs: {scores})")
        for line in dict.fromkeys(describe(a) for run in reports for a in below_one(run, category)):
            print(f"    {line}")
        if category in budget and score < budget[category]:
            failed.append(f"{category} {score} (budget {budget[category]}, runs {scores})")
    # Findings that get round the policy, or that it cannot be read; not the note on <meta>.
    csp = report["audits"]["csp-xss"]
    findings = [item for item in csp.get("details", {}).get("items", [])
                if item.get("severity") in ("High", "Syntax")]
    for item in csp.get("details", {}).get("items", []):
        print(f"csp-xss: {item.get('severity')}: {item.get('directive') or ''} {item.get('description')}")
    if not csp.get("details", {}).get("items") or findings:
        failed.append(f"csp-xss finds the content policy missing or weak: {findings or csp}")
    for metric in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                   "cumulative-layout-shift", "speed-index"):
        values = [r["audits"][metric].get("displayValue", "") for r in reports]
        print(f"    {report['audits'][metric]['title']}: {', '.join(values)}")
    if args.check and failed:
        raise Failure(f"below the budget: {', '.join(failed)}")


if __name__ == "__main__":
    sys.exit(browser.run(main))
