"""Drives a page in Debian's headless Chromium, served from a folder on 127.0.0.1.

    with served(folder) as address, Browser(phone=True) as browser:
        browser.open(address + "/index.html")
        browser.wait_for_console(r"^ready$")
        browser.touch_start(100, 200)
        browser.screenshot("phone.png")

open_browser(engine) gives the same hand on a desktop page in Firefox ESR (firefox.py) or
WebKitGTK (webkit.py): open, run, evaluate, preload, console, screenshot, mouse and key.

Run with Debian's /usr/bin/python3 (python3-selenium), not another Python on PATH.
"""

import contextlib
import functools
import http.server
import importlib
import json
import os
import re
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# A phone held upright: the logical size of a common one, three device pixels to each.
PHONE = {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True, "mobile": True}
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 "
               "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36")

# What Chromium runs on; each engine's module names its own.
PROGRAMS = (CHROMIUM, CHROMEDRIVER)
ENGINES = {"chromium": "harness", "firefox": "firefox", "webkit": "webkit"}
# WebDriver's buttons, and its code points for the keys that are no character.
BUTTONS = {"left": 0, "middle": 1, "right": 2, "back": 3, "forward": 4}
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Control": "\ue009"}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Tests must see the files as they are now, never a copy cached by an earlier run.
    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """Serves a folder on 127.0.0.1 at a free port, until stopped: address is
    http://127.0.0.1:PORT."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.address = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        """From now on the address answers nothing, as for a player who went offline."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


@contextlib.contextmanager
def served(folder):
    """Serves folder while the block runs; yields the address."""
    server = Server(folder)
    try:
        yield server.address
    finally:
        server.stop()


def console_text(entry):
    """The text of a console entry as the page wrote it, without the source and place that
    Chromium puts before it."""
    message = entry["message"]
    match = re.match(r"^\S+ (?:\d+:\d+|-) (.*)$", message, re.S)
    if not match:
        return message
    rest = match.group(1)
    if rest.startswith('"'):
        try:
            return json.loads(rest)
        except ValueError:
            pass
    return rest


class Driven:
    """What every engine's browser shares: a with block, and waiting for the console."""

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.quit()

    def wait_for_console(self, pattern, timeout=30, since=0):
        """The first console line after the first since lines that matches pattern; fails
        after timeout seconds."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for line in self.console()[since:]:
                match = regex.search(line)
                if match:
                    return match
            if time.monotonic() > deadline:
                raise AssertionError("no console line matched %r in %d s; the console had:\n%s"
                                     % (pattern, timeout, "\n".join(self.log)))
            time.sleep(0.05)


class Browser(Driven):
    """A headless Chromium: a desktop window of size, or a phone (390 x 844, touch)."""

    def __init__(self, phone=False, size=(1280, 800), arguments=()):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        width, height = (PHONE["width"], PHONE["height"]) if phone else size
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                         "--window-size=%d,%d" % (width, height), *arguments):
            options.add_argument(argument)
        if phone:
            options.add_experimental_option(
                "mobileEmulation", {"deviceMetrics": PHONE, "userAgent": PHONE_AGENT})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        if not phone:
            # --window-size sets the outer window; make the page itself this size.
            self.cdp("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.log = []
        self.errors = []  # the console's errors among them
        self.touching = {}

    def quit(self):
        self.driver.quit()

    def pid(self):
        """The process under which the browser's processes run."""
        return self.driver.service.process.pid

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def open(self, url):
        self.driver.get(url)

    def run(self, script, *arguments):
        """Runs JavaScript in the page; its return value comes back."""
        return self.driver.execute_script(script, *arguments)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, once its promise settles."""
        result = self.cdp("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True})
        if "exceptionDetails" in result:
            raise AssertionError("the test's script failed in the page: %s"
                                 % result["exceptionDetails"])
        return result["result"].get("value")

    def preload(self, script):
        """Runs script in every page opened from now on, before the page's own."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def console(self):
        """Every console line so far, in order."""
        for entry in self.driver.get_log("browser"):
            self.log.append(console_text(entry))
            if entry["level"] == "SEVERE":
                self.errors.append(self.log[-1])
        return self.log

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    # Input as the browser's own: it reaches the page through Chromium's input pipeline.
    def mouse(self, kind, x, y, button="left"):
        """kind: mousePressed, mouseReleased or mouseMoved, at page pixel (x, y)."""
        self.cdp("Input.dispatchMouseEvent",
                 {"type": kind, "x": x, "y": y, "button": button, "clickCount": 1,
                  "buttons": 0 if kind == "mouseReleased" else 1})

    def fingers(self, points):
        """Puts the fingers where points, {id: (x, y)} in page pixels, says: a new id
        touches down, a missing one lifts, the others move. {} lifts them all."""
        def send(kind, fingers):
            self.cdp("Input.dispatchTouchEvent",
                     {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i}
                                                    for i, (x, y) in fingers.items()]})
        # Chromium lifts the fingers that a touchEnd lists, or all when it lists none, and
        # puts down those of a touchStart that are not down yet.
        lifted = {i: p for i, p in self.touching.items() if i not in points}
        if not points:
            send("touchEnd", {})
        elif lifted:
            send("touchEnd", lifted)
        if any(i not in self.touching for i in points):
            send("touchStart", points)
        elif points and any(self.touching[i] != p for i, p in points.items()):
            send("touchMove", points)
        self.touching = dict(points)

    def key(self, kind, key, code, key_code, ctrl=False):
        """kind: keyDown or keyUp; key, code and key_code as the DOM names them
        (" ", "Space", 32)."""
        event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                 "modifiers": 2 if ctrl else 0}
        # A key that types a character also sends it, as a keyboard does: Enter presses
        # the focused button that way.
        typed = "\r" if key == "Enter" else key if len(key) == 1 else ""
        if kind == "keyDown" and typed and not ctrl:
            event["text"] = typed
        elif kind == "keyDown":
            event["type"] = "rawKeyDown"
        self.cdp("Input.dispatchKeyEvent", event)


def engine_missing(engine):
    """What the engine named lacks on this machine, or None."""
    try:
        module = importlib.import_module(ENGINES[engine])
    except ImportError as missing:
        return str(missing)
    return next((p for p in module.PROGRAMS if not os.access(p, os.X_OK)), None)


def open_browser(engine, size=(1280, 800)):
    """A desktop browser of the engine named: chromium, firefox or webkit."""
    if engine == "chromium":
        return Browser(size=size)
    if engine == "firefox":
        from firefox import Firefox
        return Firefox(size)
    from webkit import WebKit
    return WebKit(size)
