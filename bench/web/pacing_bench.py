#!/usr/bin/python3
"""Builds pacing_bench.cpp three ways and prints its figures side by side: natively (g++ -O2,
the desktop's busy loop), as WebAssembly with Asyncify around the real page, and as
WebAssembly without Asyncify (no yields: what Asyncify costs the busy loop and the pump).

    bench/web/pacing_bench.py SOURCE_FOLDER WORK_FOLDER [DESKTOP_BUILD_FOLDER]

With the desktop's build folder it first runs its platform_bench under Xvfb and lets the
page's pump spend as many busy units as the desktop's pump costs; else 18000.
Five rounds run the three builds in turn, so that a busy machine slows them alike; each
figure is the median of the five.
"""

import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests/web"))
from harness import Browser, served  # noqa: E402

EMXX_ENV = {**os.environ, "NODE_PATH": "/usr/share/nodejs"}


def desktop_pump_units(build):
    out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 2600x2100x24",
                          str(build / "bench/platform_bench")], cwd=build / "bench",
                         check=True, capture_output=True, text=True).stdout
    figures = dict(line.split() for line in out.splitlines() if len(line.split()) == 2)
    print("desktop: pump %.2f us, busy unit %s ns, pump %s busy units" % (
        float(figures["pump_loop_100001_ms"]) * 1000 / 100001, figures["busy_unit_ns"],
        figures["pump_in_busy_units"]))
    return int(figures["pump_in_busy_units"])


def build(source, work):
    bench = source / "bench/web/pacing_bench.cpp"
    subprocess.run(["g++", "-std=c++20", "-O2", str(bench), "-o", str(work / "native")],
                   check=True)
    for name, flags in (("asyncify", ["-DBENCH_ASYNCIFY", "-sASYNCIFY",
                                      "-sASYNCIFY_IMPORTS=page_yield,page_message_box"]),
                        ("plain", [])):
        site = work / name
        subprocess.run([sys.executable, str(source / "platform/web/make_page.py"), str(source),
                        str(site)], check=True)
        subprocess.run(["em++", "-std=c++20", "-O2", "-I" + str(source), str(bench),
                        "-o", str(site / "lanzette.js"), *flags,
                        "--js-library", str(source / "platform/web/page_library.js")],
                       check=True, env=EMXX_ENV)


def figures(lines):
    """{figure: [value per round]} from lines such as "slide_title ms 1200 yields 70"."""
    found = {}
    for line in lines:
        words = line.split()
        for name, value in zip(words[1::2], words[2::2]):
            found.setdefault(words[0] + " " + name, []).append(float(value))
    return found


def run_page(browser, address, pump_units):
    since = len(browser.console())
    browser.open("%s/index.html?pump_units=%d" % (address, pump_units))
    browser.wait_for_console(r"^done$", timeout=300, since=since)
    return [line for line in browser.console()[since:] if re.match(r"^[a-z_0-9]+ [a-z]", line)]


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    source = pathlib.Path(sys.argv[1]).resolve()
    work = pathlib.Path(sys.argv[2]).resolve()
    pump_units = desktop_pump_units(pathlib.Path(sys.argv[3]).resolve()) \
        if len(sys.argv) == 4 else 18000
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    build(source, work)
    lines = {"native": [], "wasm+asyncify": [], "wasm": []}
    with served(work / "asyncify") as asyncify, served(work / "plain") as plain, \
            Browser() as browser:
        for _ in range(5):
            lines["native"] += subprocess.run([str(work / "native")], check=True,
                                              capture_output=True, text=True).stdout.splitlines()
            lines["wasm+asyncify"] += run_page(browser, asyncify, pump_units)
            lines["wasm"] += run_page(browser, plain, pump_units)
    runs = {name: figures(found) for name, found in lines.items()}
    names = sorted({name for run in runs.values() for name in run})
    print("%-52s %14s %14s %14s" % ("figure (median of 5)", *runs))
    for name in names:
        cells = ["%.4g" % statistics.median(run[name]) if name in run else "-"
                 for run in runs.values()]
        print("%-52s %14s %14s %14s" % (name, *cells))
    for name in ("asyncify", "plain"):
        print("%s: lanzette.wasm %d bytes, lanzette.js %d bytes" % (
            name, (work / name / "lanzette.wasm").stat().st_size,
            (work / name / "lanzette.js").stat().st_size))
    print("page pump spent %d busy units" % pump_units)


if __name__ == "__main__":
    main()
