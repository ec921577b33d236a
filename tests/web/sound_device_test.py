"""Serves a folder on 127.0.0.1 and runs the web media device's test page in headless Chromium,
once for each kind of browser that MODES names: it clicks the page when the page asks for its
first gesture, and prints what the page found.
Usage: /usr/bin/python3 sound_device_test.py SITE_DIR"""

import functools
import http.server
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

PAGE_TIMEOUT_S = 120


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def wait_for(driver, state, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if driver.execute_script("return window.testState") == state:
            return True
        time.sleep(0.05)
    return False


# The page as Chromium is, then as a browser that decodes no Opus, then one that decodes no
# music at all (tests/web/decode_double.js).
MODES = ("", "?decode=aac", "?decode=none")


def run_page(driver, address):
    """Runs the page once; its notes and failures."""
    driver.get(address)
    if not wait_for(driver, "gesture", PAGE_TIMEOUT_S):
        print("the page never asked for its gesture")
    else:
        # A real click, as the player's: the browser counts it as a gesture.
        ActionChains(driver).move_to_element(driver.find_element(By.TAG_NAME, "body")).click().perform()
        wait_for(driver, "done", PAGE_TIMEOUT_S)
    notes = driver.execute_script("return window.testNotes") or []
    failures = driver.execute_script("return window.testFailures") or []
    if driver.execute_script("return window.testState") != "done":
        failures.append("the page did not finish")
    for entry in driver.get_log("browser"):
        print("console:", entry["message"])
    return notes, failures


def main(site):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    failed = 0
    try:
        for mode in MODES:
            print("the page%s:" % mode)
            notes, failures = run_page(
                driver, f"http://127.0.0.1:{server.server_address[1]}/sound_device_test.html{mode}")
            for note in notes:
                print("ok:", note)
            for failure in failures:
                print("FAILED:", failure)
            failed += len(failures)
    finally:
        driver.quit()
        server.shutdown()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
