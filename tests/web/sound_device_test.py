"""Serves a folder on 127.0.0.1 and runs the web media device's test page in headless
Chromium and Firefox: it clicks the page when the page asks for its first gesture, and
prints what the page found, engine by engine.
Usage: /usr/bin/python3 sound_device_test.py SITE_DIR"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from harness import open_browser, served  # noqa: E402

PAGE_TIMEOUT_S = 120
# Not WebKitGTK: its recording of the looping fanfare missed the sample-exact loop in one run
# of four on a loaded machine, and it decodes the 44.1 kHz waves one frame short at 48 kHz.
ENGINES = ("chromium", "firefox")


def wait_for(browser, state, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if browser.run("return window.testState") == state:
            return True
        time.sleep(0.05)
    return False


def run(engine, address):
    """The page's notes and failures in the engine."""
    with open_browser(engine) as browser:
        browser.open(address + "/sound_device_test.html")
        if not wait_for(browser, "gesture", PAGE_TIMEOUT_S):
            return [], ["the page never asked for its gesture"]
        # A real click, as the player's: the browser counts it as a gesture.
        browser.mouse("mousePressed", 20, 20)
        browser.mouse("mouseReleased", 20, 20)
        wait_for(browser, "done", PAGE_TIMEOUT_S)
        notes = browser.run("return window.testNotes") or []
        failures = browser.run("return window.testFailures") or []
        if browser.run("return window.testState") != "done":
            failures.append("the page did not finish")
        for line in browser.console():
            print("%s console: %s" % (engine, line))
    return notes, failures


def main(site):
    failed = 0
    with served(site) as address:
        for engine in ENGINES:
            notes, failures = run(engine, address)
            for note in notes:
                print("%s ok: %s" % (engine, note))
            for failure in failures:
                print("%s FAILED: %s" % (engine, failure))
            failed += len(failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
