"""Serves a folder on 127.0.0.1 and runs the web media device's test page in headless
Chromium and Firefox as they are, and in Chromium also as browsers that decode less: it
clicks the page when the page asks for its first gesture, and prints what the page found,
run by run.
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


# Each engine as it is; Chromium also as a browser that decodes no Opus, then as one that
# decodes no music at all (tests/web/decode_double.js).
RUNS = (("chromium", ""), ("chromium", "?decode=aac"), ("chromium", "?decode=none"),
        ("firefox", ""))


def run(engine, address, mode):
    """The page's notes and failures in the engine."""
    with open_browser(engine) as browser:
        browser.open(address + "/sound_device_test.html" + mode)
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
            print("%s%s console: %s" % (engine, mode, line))
    return notes, failures


def main(site):
    failed = 0
    with served(site) as address:
        for engine, mode in RUNS:
            notes, failures = run(engine, address, mode)
            for note in notes:
                print("%s%s ok: %s" % (engine, mode, note))
            for failure in failures:
                print("%s%s FAILED: %s" % (engine, mode, failure))
            failed += len(failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
