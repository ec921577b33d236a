"""Drives Debian's Firefox ESR headless through its own WebDriver BiDi socket: Debian has no
geckodriver, and Firefox speaks BiDi itself when started with a remote debugging port.
The same hand on the page as harness.Browser's for a desktop window (no phone, no CDP)."""

import base64
import json
import pathlib
import re
import shutil
import subprocess
import tempfile
import time

import websocket

from harness import BUTTONS, KEYS, Driven

FIREFOX = "/usr/bin/firefox-esr"
PROGRAMS = (FIREFOX,)
# Without a sound device Firefox leaves every audio context suspended; its stand-in device
# plays into nothing and lets the context run as on a player's machine.
PREFERENCES = {"media.cubeb.force_mock_context": True}


class Firefox(Driven):
    """A headless Firefox showing a page of size (width, height) CSS pixels."""

    def __init__(self, size=(1280, 800)):
        self.log = []
        self.errors = []  # the console's errors among them
        self.sent = 0
        self.profile = pathlib.Path(tempfile.mkdtemp(prefix="lanzette-firefox-"))
        (self.profile / "user.js").write_text("".join(
            "user_pref(%s, %s);\n" % (json.dumps(k), json.dumps(v))
            for k, v in PREFERENCES.items()))
        output = self.profile / "output.txt"
        with open(output, "w") as out:
            self.process = subprocess.Popen(
                [FIREFOX, "--headless", "--no-remote", "--profile", str(self.profile),
                 "--remote-debugging-port=0", "about:blank"],
                stdout=out, stderr=subprocess.STDOUT)
        try:
            # Firefox refuses a connection that names an origin.
            self.socket = websocket.create_connection(
                self.listening(output) + "/session", suppress_origin=True, timeout=300)
            self.command("session.new", {"capabilities": {}})
            self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
            self.command("browsingContext.setViewport", {
                "context": self.context, "viewport": {"width": size[0], "height": size[1]}})
            self.command("session.subscribe", {"events": ["log.entryAdded"]})
        except BaseException:
            self.stop()
            raise

    def listening(self, output, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", output.read_text())
            if found:
                return found.group(1)
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        raise AssertionError("Firefox did not open its BiDi socket:\n" + output.read_text())

    def command(self, method, parameters):
        """Sends a BiDi command and returns its result; events that come meanwhile are kept."""
        self.sent += 1
        self.socket.send(json.dumps({"id": self.sent, "method": method, "params": parameters}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.event(message)
            elif message.get("id") == self.sent:
                if message["type"] == "error":
                    raise AssertionError("Firefox: %s failed: %s %s" % (
                        method, message["error"], message.get("message")))
                return message["result"]

    def event(self, message):
        if message["method"] == "log.entryAdded":
            entry = message["params"]
            self.log.append(entry.get("text") or "")
            if entry["level"] == "error":
                self.errors.append(self.log[-1])

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def quit(self):
        try:
            self.command("browser.close", {})
            self.socket.close()
            self.process.wait(timeout=30)
        finally:
            self.stop()

    def pid(self):
        """The process under which the browser's processes run."""
        return self.process.pid

    def open(self, url):
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"})

    def run(self, script, *arguments):
        """Runs JavaScript in the page, as a function's body with the arguments; its return
        value comes back, once its promise settles."""
        function = ("async () => JSON.stringify((await (function () { %s }).apply(null, %s))"
                    " ?? null)" % (script, json.dumps(arguments)))
        result = self.command("script.callFunction", {
            "functionDeclaration": function, "awaitPromise": True,
            "target": {"context": self.context}, "resultOwnership": "none"})
        if result["type"] == "exception":
            raise AssertionError("the test's script failed in the page: %s"
                                 % result["exceptionDetails"]["text"])
        return json.loads(result["result"]["value"])

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, once its promise settles."""
        return self.run("return " + expression)

    def preload(self, script):
        """Runs script in every page opened from now on, before the page's own."""
        self.command("script.addPreloadScript",
                     {"functionDeclaration": "() => { %s }" % script})

    def console(self):
        """Every console line so far, in order."""
        self.command("session.status", {})
        return self.log

    def screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", {"context": self.context})
        pathlib.Path(path).write_bytes(base64.b64decode(data["data"]))

    def perform(self, source):
        self.command("input.performActions", {"context": self.context, "actions": [source]})

    def mouse(self, kind, x, y, button="left"):
        """kind: mousePressed, mouseReleased or mouseMoved, at page pixel (x, y)."""
        actions = [{"type": "pointerMove", "x": round(x), "y": round(y)}]
        if kind != "mouseMoved":
            actions.append({"type": "pointerDown" if kind == "mousePressed" else "pointerUp",
                            "button": BUTTONS[button]})
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": actions})

    def key(self, kind, key, code, key_code, ctrl=False):
        """kind: keyDown or keyUp; key as the DOM names it. Firefox derives the code and the
        key code from the key."""
        value = KEYS.get(key, key)
        keys = [KEYS["Control"], value] if ctrl else [value]
        if kind == "keyUp":
            keys.reverse()
        self.perform({"type": "key", "id": "keyboard",
                      "actions": [{"type": kind, "value": k} for k in keys]})
