"""Drives Debian's WebKitGTK (its MiniBrowser, through WebKitWebDriver) on an Xvfb display of
its own. The same hand on the page as harness.Browser's for a desktop window (no phone, no
CDP). WebKitWebDriver has neither a console log nor scripts run before a page's own: the
console is read by a hook put in each page once it has loaded, and a preloaded script runs
then too, so a line or an error of the page's first run is not seen here."""

import os
import subprocess

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

from harness import BUTTONS, KEYS, Driven

WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINI_BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
XVFB = "/usr/bin/Xvfb"
PROGRAMS = (WEBKIT_DRIVER, MINI_BROWSER, XVFB)

# Keeps the page's console lines and uncaught errors until the test takes them. The lines go
# to this page's own list: "window" in a page being left already names the next one.
CONSOLE_HOOK = """
if (!window.testConsole) {
  const lines = window.testConsole = [];
  const keep = (level, text) => lines.push([level, String(text)]);
  for (const level of ["debug", "log", "info", "warn", "error"]) {
    const write = console[level].bind(console);
    console[level] = (...parts) => { keep(level, parts.join(" ")); write(...parts); };
  }
  addEventListener("error", e => keep("error", e.message));
  addEventListener("unhandledrejection", e => keep("error", e.reason));
}
"""


class WebKit(Driven):
    """A WebKitGTK window showing a page of size (width, height) CSS pixels."""

    def __init__(self, size=(1280, 800)):
        self.log = []
        self.errors = []  # the console's errors among them
        self.preloaded = [CONSOLE_HOOK]
        self.driver = self.service = None
        read, write = os.pipe()
        self.display = subprocess.Popen(
            [XVFB, "-displayfd", str(write), "-screen", "0", "2560x1600x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as number:
            display = ":" + number.readline().strip()
        try:
            options = Options()
            options.binary_location = MINI_BROWSER
            options.add_argument("--automation")
            self.service = Service(WEBKIT_DRIVER, log_path=os.devnull,
                                   env={**os.environ, "DISPLAY": display})
            self.service.start()
            self.driver = WebDriver(command_executor=self.service.service_url, options=options)
            self.driver.set_script_timeout(300)
            self.driver.set_window_rect(0, 0, *size)
            # The window's rectangle holds its frame and bars too: the page is made the size.
            inner = self.driver.execute_script("return [innerWidth, innerHeight]")
            self.driver.set_window_rect(0, 0, 2 * size[0] - inner[0], 2 * size[1] - inner[1])
        except BaseException:
            self.quit()
            raise

    def quit(self):
        try:
            if self.driver:
                self.driver.quit()
        finally:
            if self.service:
                self.service.stop()
            self.display.terminate()
            self.display.wait()

    def pid(self):
        """The process under which the browser's processes run."""
        return self.service.process.pid

    def open(self, url):
        self.driver.get(url)
        for script in self.preloaded:
            self.driver.execute_script(script)

    def run(self, script, *arguments):
        """Runs JavaScript in the page; its return value comes back, once its promise
        settles."""
        return self.driver.execute_script(script, *arguments)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, once its promise settles."""
        return self.run("return " + expression)

    def preload(self, script):
        """Runs script in every page opened from now on, once it has loaded."""
        self.preloaded.append(script)

    def console(self):
        """Every console line so far, in order, since the hook went in."""
        for level, text in self.run("return window.testConsole ? testConsole.splice(0) : []"):
            self.log.append(text)
            if level == "error":
                self.errors.append(text)
        return self.log

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def mouse(self, kind, x, y, button="left"):
        """kind: mousePressed, mouseReleased or mouseMoved, at page pixel (x, y)."""
        actions = ActionChains(self.driver)
        pointer = actions.w3c_actions.pointer_action
        pointer.move_to_location(round(x), round(y))
        if kind == "mousePressed":
            pointer.pointer_down(BUTTONS[button])
        elif kind == "mouseReleased":
            pointer.pointer_up(BUTTONS[button])
        actions.perform()

    def key(self, kind, key, code, key_code, ctrl=False):
        """kind: keyDown or keyUp; key as the DOM names it. WebKit derives the code and the
        key code from the key."""
        value = KEYS.get(key, key)
        keys = [KEYS["Control"], value] if ctrl else [value]
        actions = ActionChains(self.driver)
        for k in keys if kind == "keyDown" else reversed(keys):
            if kind == "keyDown":
                actions.key_down(k)
            else:
                actions.key_up(k)
        actions.perform()
