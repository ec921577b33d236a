#!/usr/bin/python3
"""The page around the game, in headless Chromium, with page_probe.cpp as its program.

    tests/web/page_test.py SOURCE_FOLDER WORK_FOLDER

Builds the page (platform/web/make_page.py) and the probe (em++) into WORK_FOLDER/site, then
drives it on a desktop-sized page and on a phone; screenshots go to WORK_FOLDER. Exits 0
when every check passed, 77 (skipped) without the packages of scripts/install-deps.sh web.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

try:
    from PIL import Image

    sys.path.insert(0, str(pathlib.Path(__file__).parent))
    from harness import CHROMEDRIVER, Browser, Server, served
    from selenium.webdriver.common.by import By
except ImportError as missing:
    print("skipped: " + str(missing))
    sys.exit(77)

# Each line as the desktop's SDL_ttf 2.20 sizes and draws it, from the same font files:
# width, height, first and last row with ink (coverage above a half). FreeType's hinting
# moves the ink by a pixel where the browser's does not: sizes must agree, ink within 1.
DESKTOP_TEXTS = {
    ("Lanzette Gothic", "16", "ＳＴＡＧＥ　１　ＣＬＥＡＲ．"): (158, 16, 3, 14),
    ("URW Gothic", "30", "Wait a moment..."): (247, 30, 1, 22),
    ("Lanzette Gothic", "12", "wait =42"): (50, 12, 2, 10),
    ("Lanzette Gothic", "18", "ゲームオーバー"): (117, 18, 1, 15),
}

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def build(source, site):
    subprocess.run([sys.executable, str(source / "platform/web/make_page.py"), str(source),
                    str(site)], check=True)
    subprocess.run(["em++", "-std=c++20", "-O2", "-Wall", "-Wextra", "-Werror",
                    "-I" + str(source), str(source / "tests/web/page_probe.cpp"),
                    "-o", str(site / "lanzette.js"), "-sASYNCIFY",
                    "-sASYNCIFY_IMPORTS=page_yield,page_message_box,page_end_program",
                    "--js-library", str(source / "platform/web/page_library.js")],
                   check=True, env={**os.environ, "NODE_PATH": "/usr/share/nodejs"})
    subprocess.run([sys.executable, str(source / "platform/web/make_worker.py"), str(site)],
                   check=True)


def new_lines(browser, since):
    return browser.console()[since:]


def wait_for(browser, pattern, since=0, timeout=20):
    """The first console line after the first since lines that matches pattern."""
    deadline = time.monotonic() + timeout
    regex = re.compile(pattern)
    while time.monotonic() < deadline:
        for line in new_lines(browser, since):
            match = regex.search(line)
            if match:
                return match
        time.sleep(0.05)
    return None


def probe_lines(browser, since, pattern=r"^probe (press|release)"):
    return [line for line in new_lines(browser, since) if re.search(pattern, line)]


def start(browser, address, query=""):
    since = len(browser.console())
    browser.open(address + "/index.html" + query)
    ready = wait_for(browser, r"^probe ready", since)
    check(ready is not None, "the probe starts " + (query or "without a query"))


def element_box(browser, id):
    return browser.run("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];", id)


def canvas_box(browser):
    return element_box(browser, "screen")


def overlapping(a, b):
    """Whether two boxes (left, top, width, height) share any area."""
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and
            b[1] < a[1] + a[3])


def click_start(browser):
    since = len(browser.console())
    browser.run("document.getElementById('start-button').click()")
    check(wait_for(browser, r"^probe sound unlocked", since) is not None,
          "the start button calls the sound's unlock hook")


def desktop(address, work):
    with Browser(size=(1280, 800)) as b:
        start(b, address)
        lines = b.console()
        check("probe language en" in lines and
              b.run("return [document.documentElement.lang, navigator.languages]") ==
              ["en", ["en-US", "en"]], "the page's language, which the program gets, is the"
              " browser's")
        texts = {tuple(m.group(1).split("|")[:3]): tuple(int(v) for v in m.group(1).split("|")[3:])
                 for m in (re.match(r"^probe text (.*)", line) for line in lines) if m}
        for key, desktop_text in DESKTOP_TEXTS.items():
            page_text = texts.get(key, (0, 0, -9, -9))
            check(page_text[:2] == desktop_text[:2] and
                  all(abs(a - b) <= 1 for a, b in zip(page_text[2:], desktop_text[2:])),
                  "%s at %s px: %s is the desktop's %s" % (key[0], key[1], page_text,
                                                           desktop_text))
        check(b.run("return document.getElementById('start-text').textContent")
              == "Click or tap to start (with sound)", "the first screen speaks English")
        b.screenshot(work / "desktop-start.png")

        # Presses before the start are the first screen's, not the game's.
        since = len(b.console())
        b.mouse("mousePressed", 640, 400)
        b.mouse("mouseReleased", 640, 400)
        time.sleep(0.3)
        check(probe_lines(b, since, r"^probe press") == [],
              "a click on the first screen is no press of the game's")
        click_start(b)

        # At 1280 x 800 the whole scale 1 would leave 288 of 800 rows empty, more than a fifth:
        # the picture takes the page's height, in the middle, clear of the controls' strip.
        box = canvas_box(b)
        check(box == [140, 0, 1000, 800], "the picture at 1000 x 800 in the middle: %s" % box)
        check(not overlapping(box, element_box(b, "controls")), "the controls are beside it")
        since = len(b.console())
        b.mouse("mousePressed", 140 + 300.5 * 1.5625, 260.5 * 1.5625)
        b.mouse("mouseReleased", 140 + 300.5 * 1.5625, 260.5 * 1.5625)
        b.mouse("mousePressed", 10, 10, button="middle")
        b.mouse("mouseReleased", 10, 10, button="middle")
        b.key("keyDown", " ", "Space", 32)
        b.key("keyUp", " ", "Space", 32)
        b.key("keyDown", "Enter", "NumpadEnter", 13)
        b.key("keyUp", "Enter", "NumpadEnter", 13)
        b.run("window.dispatchEvent(new Event('blur'))")
        wait_for(b, r"^probe release all", since)
        check(probe_lines(b, since, r"^probe (press|release)") == [
            "probe press 1 300 260", "probe release 1", "probe press 2 -1 -1", "probe release 2",
            "probe press 32 -1 -1", "probe release 32", "probe press 34 -1 -1",
            "probe release 34", "probe release all"],
            "mouse buttons on and beside the picture, Space, keypad Enter, focus lost")
        b.screenshot(work / "desktop-pressed.png")

        # The box halts the program until OK; the right button's release still arrives.
        since = len(b.console())
        b.mouse("mousePressed", 640, 400, button="right")
        b.mouse("mouseReleased", 640, 400, button="right")
        check(wait_for(b, r"^Probe: A box over the probe", since) is not None,
              "the box's text goes to the console")
        check(b.run("return document.getElementById('message').open"), "the box is up")
        beats = len(probe_lines(b, since, r"^probe beat"))
        time.sleep(1.5)
        check(len(probe_lines(b, since, r"^probe beat")) == beats,
              "the program is halted while the box is up")
        b.screenshot(work / "desktop-box.png")
        b.key("keyDown", "Enter", "Enter", 13)
        b.key("keyUp", "Enter", "Enter", 13)
        closed = wait_for(b, r"^probe box closed after (\d+) ms", since)
        check(closed is not None and int(closed.group(1)) >= 1500, "OK closes the box")
        check("probe release 3" in probe_lines(b, since) and
              not [l for l in probe_lines(b, since) if l.startswith("probe press 33")],
              "the release behind the box arrives; the Enter that closed it is no press")

        # M keeps its setting across a reload.
        since = len(b.console())
        b.key("keyDown", "m", "KeyM", 77)
        b.key("keyUp", "m", "KeyM", 77)
        check(wait_for(b, r"^probe mute 1", since) is not None, "M reaches the program")
        since = len(b.console())
        start(b, address)
        check("probe mute 1" in new_lines(b, since), "a reload keeps the setting")

        # F toggles the browser's full screen.
        click_start(b)
        b.key("keyDown", "f", "KeyF", 70)
        b.key("keyUp", "f", "KeyF", 70)
        time.sleep(0.5)
        check(b.run("return document.fullscreenElement !== null"), "F: full screen")
        b.key("keyDown", "f", "KeyF", 70)
        b.key("keyUp", "f", "KeyF", 70)
        time.sleep(0.5)
        check(b.run("return document.fullscreenElement === null"), "F again: a window again")

        check(b.cdp("Page.getInstallabilityErrors")["installabilityErrors"] == [],
              "the manifest makes the site installable")

        # The program ends: the page says so, and its button starts the game again.
        since = len(b.console())
        b.mouse("mousePressed", 640, 400, button="back")
        ended = wait_for(b, r"^The game ended with status 0\.", since)
        check(ended is not None and b.run(
            "return [document.getElementById('ended').hidden,"
            " document.getElementById('ended-text').textContent,"
            " getComputedStyle(document.getElementById('screen')).display]") == [
                False, "The game has ended.", "none"],
              "the end of the program is told in the page, the picture gone from under it")
        b.screenshot(work / "desktop-ended.png")
        since = len(b.console())
        b.run("document.getElementById('ended-button').click()")
        check(wait_for(b, r"^probe ready", since) is not None, "Play again starts it again")

        # The same page on a screen of twice the density: 2560 x 1600 device pixels hold
        # scale 3, 1920 device pixels that are 960 CSS pixels.
        b.cdp("Emulation.setDeviceMetricsOverride",
              {"width": 1280, "height": 800, "deviceScaleFactor": 2, "mobile": False})
        start(b, address)
        check(canvas_box(b)[2:] == [960, 768], "the picture takes the pixel ratio")


def sharp_and_scaled(address, work):
    """At 1920 x 1080 the picture shows twice as large: each pixel a sharp 2 x 2 square."""
    with Browser(size=(1920, 1080)) as b:
        start(b, address)
        click_start(b)
        left, top, width, height = canvas_box(b)
        check([width, height] == [1280, 1024], "scale 2 at 1920 x 1080")
        b.screenshot(work / "wide.png")
        shot = Image.open(work / "wide.png").convert("RGB")
        # The probe's checkerboard of single pixels in the picture's top left corner.
        wrong = [(x, y) for y in range(0, 64 * 2) for x in range(0, 64 * 2)
                 if shot.getpixel((left + x, top + y)) !=
                 ((255, 255, 255) if (x // 2 + y // 2) % 2 else (0, 0, 0))]
        check(wrong == [], "every picture pixel is a sharp 2 x 2 square (%d wrong)" % len(wrong))
        check(shot.getpixel((left + 120 * 2, top + 20 * 2)) == (255, 0, 0) and
              shot.getpixel((left + 160 * 2, top + 20 * 2)) == (0, 255, 0) and
              shot.getpixel((left + 200 * 2, top + 20 * 2)) == (0, 0, 255),
              "red, green and blue where the probe drew them")

        # Ctrl+- chooses scale 1, which a reload keeps; Ctrl+= goes back to the largest.
        b.key("keyDown", "-", "Minus", 189, ctrl=True)
        b.key("keyUp", "-", "Minus", 189, ctrl=True)
        check(canvas_box(b)[2] == 640, "Ctrl+- makes the picture smaller")
        start(b, address)
        check(canvas_box(b)[2] == 640, "a reload keeps the chosen scale")
        b.key("keyDown", "=", "Equal", 187, ctrl=True)
        b.key("keyUp", "=", "Equal", 187, ctrl=True)
        check(canvas_box(b)[2] == 1280, "Ctrl+= makes it larger again")


def phone(address, work):
    with Browser(phone=True) as b:
        start(b, address, "?lang=ja")
        check("probe language ja" in b.console(), "?lang=ja is the language asked for")
        check(b.run("return document.getElementById('start-text').textContent")
              == "クリックかタップで始めます（音が出ます）", "the first screen speaks Japanese")
        b.screenshot(work / "phone-start.png")
        since = len(b.console())
        x, y = b.run("const r = document.getElementById('start-button').getBoundingClientRect();"
                     "return [r.left + r.width / 2, r.top + r.height / 2];")
        b.fingers({0: (x, y)})
        b.fingers({})
        check(wait_for(b, r"^probe sound unlocked", since) is not None, "a tap starts")
        # The tap on the button comes with the mouse's events that the browser makes of it:
        # their release reaches the program a little later, and must not count below.
        wait_for(b, r"^probe release 1$", since)

        # On a touch screen the picture takes the page's width: 1170 device pixels.
        left, top, width, height = canvas_box(b)
        check([width, height] == [390, 312], "the whole width on the phone: %s" % [width, height])
        since = len(b.console())
        scale = width / 640
        first = (left + 100.5 * scale, top + 50.5 * scale)  # picture pixel (100, 50)
        b.fingers({0: first})
        b.fingers({0: first, 1: (left + 10, top + 10)})
        b.fingers({1: (left + 10, top + 10)})
        time.sleep(0.5)
        one_held = probe_lines(b, since)
        b.fingers({})
        b.fingers({0: (20, top + height + 20)})
        b.fingers({})
        time.sleep(0.5)
        check(one_held == ["probe press 16 100 50"] and probe_lines(b, since) == [
            "probe press 16 100 50", "probe release 16", "probe press 16 -1 -1",
            "probe release 16"],
            "two fingers are one press until both lift; a touch beside the picture presses too")
        style = b.run("const s = getComputedStyle(document.body);"
                      "return [s.touchAction, s.userSelect, s.overflow];")
        check(style == ["none", "none", "hidden"], "no scrolling, zooming or selecting: %s" % style)
        b.screenshot(work / "phone-pressed.png")


def stage_file(address, work):
    with Browser() as b:
        start(b, address)
        # A file from the chooser, as a player picks one.
        since = len(b.console())
        (work / "picked.dat").write_bytes(b"XYZ")
        b.driver.find_element(By.ID, "stage-chooser").send_keys(str(work / "picked.dat"))
        check(wait_for(b, r"^probe stage file picked\.dat 3 bytes, first 88", since) is not None,
              "a stage file from the chooser reaches the program after the page starts over")
        wait_for(b, r"^probe ready", since)
        since = len(b.console())
        # A file dropped on the page, as a player drags one from their files.
        b.run("const t = new DataTransfer();"
              "t.items.add(new File([new Uint8Array([65, 66, 13, 10, 0])], 'mine.dat'));"
              "document.body.dispatchEvent("
              "    new DragEvent('drop', {dataTransfer: t, bubbles: true}));")
        check(wait_for(b, r"^probe stage file mine\.dat 5 bytes, first 65", since) is not None,
              "a dropped stage file reaches the program after the page starts over")
        wait_for(b, r"^probe ready", since)
        since = len(b.console())
        start(b, address)
        check("probe stage file (none)" in new_lines(b, since),
              "a reload afterwards plays the game's own stages again")


def failures_in_the_page(address, broken_address):
    with Browser() as b:
        b.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        b.open(address + "/index.html")
        time.sleep(2)
        check(b.run("return document.getElementById('failure-text').textContent") ==
              "This browser cannot run the game: it has no WebAssembly.",
              "a browser without WebAssembly is told so in the page")
    with Browser() as b:
        b.open(broken_address + "/index.html")
        time.sleep(3)
        check(b.run("return [!document.getElementById('failure').hidden,"
                    " document.getElementById('failure-text').textContent]") ==
              [True, "The game could not be loaded. Check the connection and reload the page."],
              "a failed download is told so in the page")


# The browser's storage refused, as with cookies blocked: its getters throw.
REFUSED_STORAGE = """
for (const name of ['localStorage', 'indexedDB'])
  Object.defineProperty(window, name, { get() {
    throw new DOMException('Access is denied for this document.', 'SecurityError'); } });
"""


def storage_refused(address):
    """Without the browser's storage the program starts with the defaults, and the console
    says once what could not be read."""
    with Browser() as b:
        b.preload(REFUSED_STORAGE)
        start(b, address)
        lines = b.console()
        said = [line for line in lines if "cannot be read" in line]
        check("probe mute (none)" in lines and "probe stage file (none)" in lines and
              b.run("return document.getElementById('failure').hidden") and len(said) == 2,
              "storage refused: the program starts with the defaults, the console says so"
              " once for the settings and once for the stage file: %s" % said)


def offline(site):
    server = Server(site)
    with Browser() as b:
        start(b, server.address)
        kept = []
        for _ in range(100):
            if b.run("return !!navigator.serviceWorker.controller"):
                kept = b.run("return caches.keys().then(n => caches.open(n[0]))"
                             ".then(c => c.keys()).then(r => r.map(x => new URL(x.url).pathname))")
                break
            time.sleep(0.1)
        server.stop()
        start(b, server.address)
        check("/lanzette.wasm" in kept and wait_for(b, r"^probe ready", 0) is not None,
              "with the server gone the page starts from what the service worker kept")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    if not shutil.which("em++") or not os.access(CHROMEDRIVER, os.X_OK):
        print("skipped: needs em++ and chromedriver (scripts/install-deps.sh web)")
        sys.exit(77)
    source, work = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    site = work / "site"
    shutil.rmtree(work, ignore_errors=True)
    build(source, site)
    broken = work / "broken-site"
    shutil.copytree(site, broken)
    (broken / "lanzette.wasm").unlink()
    with served(site) as address, served(broken) as broken_address:
        desktop(address, work)
        sharp_and_scaled(address, work)
        phone(address, work)
        stage_file(address, work)
        failures_in_the_page(address, broken_address)
        storage_refused(address)
    offline(site)
    print("%d checks failed" % len(failures) if failures else "all checks passed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
