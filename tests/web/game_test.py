#!/usr/bin/python3
"""The game itself in a headless browser, on the site that scripts/build-web.sh makes.

    tests/web/game_test.py SOURCE_FOLDER SITE_FOLDER AUTOPLAY DESKTOP_TEXT WORK_FOLDER ENGINE

ENGINE is chromium, firefox or webkit (harness.ENGINES); SESSIONS says what runs in each.

AUTOPLAY is the desktop build's lanzette-autoplay: the route it finds through stage 1 is
played again in the page with the real mouse. DESKTOP_TEXT (tests/web/desktop_text.cpp)
draws a line as the desktop's labels do, to hold the title's lines against. The checks read the game's picture from the
canvas, its state from the state probe (tests/web/game_state_probe.cpp, which
tests/web/site.sh builds in) and its sound commands from the media device's log. Screenshots go to WORK_FOLDER. Exits 0 when every check
passed, 77 (skipped) without the packages of scripts/install-deps.sh web.
"""

import base64
import io
import json
import pathlib
import re
import shutil
import subprocess
import sys
import time

try:
    from PIL import Image, ImageChops

    sys.path.insert(0, str(pathlib.Path(__file__).parent))
    from harness import Browser, engine_missing, open_browser, served
    from selenium.webdriver.common.by import By
except ImportError as missing:
    print("skipped: " + str(missing))
    sys.exit(77)

# The game's picture and where its layout (ui/game_layout.cpp) puts the title picture.
WIDTH, HEIGHT = 640, 512
TITLE_PICTURE_AT = (192, 60)
# The title's lines of text (ui/screen_rows.cpp, ui/screen_texts.cpp), each in a label as wide
# as its text, in the game's main face at 15 points (20 pixels; the credit line at 0.7 of
# that), on black: caption, top, colour, pixels, and the left (None when centred).
WHITE = (0xFF, 0xFF, 0xFF)
TITLE_LINES = [
    ("[ランツェット］", 5, (0xFF, 0, 0), 20, None),
    ("物陰でいちゃついているカップル（☆）を槍（←）で突っつけ！", 210, WHITE, 20, None),
    ("全６面だ！８００×６００ピクセル推奨。", 240, WHITE, 20, None),
    ("[ルール]　マウスのボタンを押してる間、前進します。ただし", 300, WHITE, 20, 50),
    ("あまり押しすぎると疲れて方向転換してしまいます。", 330, WHITE, 20, 50),
    ("槍の本数は３本です。がんばってクリアしてください。", 360, WHITE, 20, 50),
    ("制作　ランツェット開発チーム　―　聖夜にひとりで作りました", 420, (0xC0, 0xC0, 0xFF), 14, None),
]
ROW_HEIGHT = 30
# The clear screen's one line, grey, in the same face, at the top 200.
CLEAR_ROWS = (0, 150, WIDTH, 120)
CLEAR_COLOUR = (0xE0, 0xE0, 0xE0)
FACE, FACE_PX = "Lanzette Gothic", 20
# The same face as the desktop finds it (IPAPGothic; the page serves it cut down and renamed).
DESKTOP_FACE = "IPAPGothic"

DIRECTIONS = {"up": 1, "right": 2, "down": 3, "left": 4}
STEP = {1: (0, -1), 2: (1, 0), 3: (0, 1), 4: (-1, 0)}

# The test's hand in the page. It reads the game's state through the probe; a wait looks
# every few milliseconds. A stop looks at every turn that the program gives the browser
# (page.js's yieldToBrowser) and holds the program there until the next stop or go(): input
# sent meanwhile is queued before the program runs on, and the game takes queued input before
# its next tick. So a press lands on the state that was seen, as a player of perfect reactions
# would make it. While the program is held its clock stands still: the game counts the time of
# a turn as spent by its busy pause, and a stop must not cut the pause short.
WATCH = """
window.gameTest = (() => {
  const realNow = performance.now.bind(performance);
  let lost = 0;
  let stoppedAt = null;
  let hooked = false;
  performance.now = () => stoppedAt !== null ? stoppedAt : realNow() - lost;
  const self = {
    stopping: null,
    resume: null,
    state() {
      const probe = window.Module && Module.calledRun && Module._lanzette_game_state;
      return probe ? JSON.parse(Module.UTF8ToString(probe())) : {stage: -1};
    },
    waitFor(test, timeout) {
      return new Promise(done => {
        const until = realNow() + timeout;
        const look = () => {
          const s = self.state();
          if (test(s)) done(s);
          else if (realNow() > until) done(null);
          else setTimeout(look, 2);
        };
        look();
      });
    },
    stopAt(test, timeout) {
      if (!hooked) {
        hooked = true;
        const yieldToBrowser = Page.yieldToBrowser;
        Page.yieldToBrowser = restMs => {
          if (!self.stopping || !self.stopping(self.state())) return yieldToBrowser(restMs);
          stoppedAt = performance.now();
          return new Promise(resume => { self.resume = resume; }).then(() => {
            lost = realNow() - stoppedAt;
            stoppedAt = null;
            return yieldToBrowser(restMs);
          });
        };
      }
      const stopped = new Promise(done => {
        const timer = setTimeout(() => { self.stopping = null; done(null); }, timeout);
        self.stopping = s => {
          if (!test(s)) return false;
          clearTimeout(timer);
          self.stopping = null;
          done(s);
          return true;
        };
      });
      self.go();
      return stopped;
    },
    go() {
      const resume = self.resume;
      self.resume = null;
      if (resume) resume();
    },
  };
  return self;
})();
"""

# The canvas's pixels in a rectangle, as RGB bytes in base64.
READ_CANVAS = """
const [x, y, w, h] = arguments;
const d = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
const bytes = new Uint8Array(w * h * 3);
for (let i = 0, j = 0; i < d.length; i += 4, j += 3) bytes.set([d[i], d[i + 1], d[i + 2]], j);
let s = '';
for (let i = 0; i < bytes.length; i += 8192)
  s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
return btoa(s);
"""

# A line drawn by the page's own text functions, as the game's labels draw theirs, with its
# ink above and below the line height: its width, height, coverage mask in base64, and how
# much of its ink falls beyond its width.
DRAW_TEXT = """
const [family, size, line] = arguments;
const w = Page.textWidth(family, size, line), ink = Page.textInk(family, size, line);
const h = ink.above + Page.textHeight(family, size) + ink.below;
const mask = Page.textMask(family, size, line, w, h, ink.above);
const wider = Page.textMask(family, size, line, w + 64, h, ink.above);
let beyond = 0;
for (let i = 0; i < wider.length; i++) if (i % (w + 64) >= w && wider[i]) ++beyond;
let s = '';
for (let i = 0; i < mask.length; i += 8192)
  s += String.fromCharCode.apply(null, mask.subarray(i, i + 8192));
return [w, h, btoa(s), beyond];
"""

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


class Game:
    """The site's page in a browser, with the game's state, picture and input at hand."""

    def __init__(self, browser, address, query="", phone=False):
        self.b = browser
        self.address = address
        self.query = query
        self.phone = phone
        self.b.preload(WATCH)

    def open(self, reload=True):
        """Loads the page and waits until its start button can be pressed."""
        if reload:
            self.b.open(self.address + "/index.html" + self.query)
        deadline = time.monotonic() + 60
        while not self.b.run("return !document.getElementById('start-button').disabled"):
            if time.monotonic() > deadline:
                raise AssertionError("the start button never came on; the console had:\n" +
                                     "\n".join(self.b.console()))
            time.sleep(0.1)

    def start(self):
        """Presses the start button as a player does: it unlocks the sound and goes."""
        x, y = self.b.run("const r = document.getElementById('start-button')"
                          ".getBoundingClientRect(); return [r.left + r.width / 2,"
                          " r.top + r.height / 2];")
        if self.phone:
            self.b.fingers({0: (x, y)})
            self.b.fingers({})
        else:
            self.b.mouse("mousePressed", x, y)
            self.b.mouse("mouseReleased", x, y)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, once its promise settles."""
        return self.b.evaluate(expression)

    def state(self):
        return self.evaluate("gameTest.state()")

    def test(self, condition, arguments):
        """A JavaScript function of the state s, with the arguments as a."""
        return "s => { const a = %s; return %s; }" % (json.dumps(arguments), condition)

    def must(self, condition, what, timeout=30, *arguments):
        """The first state for which the JavaScript expression condition, on s (the state)
        and a (the arguments), holds; fails after timeout seconds."""
        s = self.evaluate("gameTest.waitFor(%s, %d)"
                          % (self.test(condition, arguments), timeout * 1000))
        return s if s is not None else self.missed(what, timeout)

    def stop_at(self, condition, what, timeout=30, *arguments):
        """As must, but looking at every turn of the program's, which stays there until the
        next stop or go()."""
        s = self.evaluate("gameTest.stopAt(%s, %d)"
                          % (self.test(condition, arguments), timeout * 1000))
        return s if s is not None else self.missed(what, timeout)

    def go(self):
        self.evaluate("gameTest.go()")

    def missed(self, what, timeout):
        self.go()
        raise AssertionError("%s: not within %d s; the game's state is %s; the console had:\n%s"
                             % (what, timeout, self.state(), "\n".join(self.b.console())))

    def canvas(self, x, y, w, h):
        data = base64.b64decode(self.b.run(READ_CANVAS, x, y, w, h))
        return Image.frombytes("RGB", (w, h), data)

    def drawn_text(self, family, size, line, colour):
        """The line as the page draws it for a label, colour over black, and how much of its
        ink the label's width cuts off."""
        w, h, mask, beyond = self.b.run(DRAW_TEXT, family, size, line)
        coverage = Image.frombytes("L", (w, h), base64.b64decode(mask))
        return Image.merge("RGB", [coverage.point([(c * a + 127) // 255 for a in range(256)])
                                   for c in colour]), beyond

    def page_point(self, x, y):
        """Page coordinates of the middle of picture pixel (x, y)."""
        left, top, w, h = self.b.run("const r = document.getElementById('screen')"
                                     ".getBoundingClientRect(); return [r.left, r.top, r.width,"
                                     " r.height];")
        return left + (x + 0.5) * w / WIDTH, top + (y + 0.5) * h / HEIGHT

    def press(self, x=WIDTH // 2, y=HEIGHT // 2):
        self.b.mouse("mousePressed", *self.page_point(x, y))

    def release(self, x=WIDTH // 2, y=HEIGHT // 2):
        self.b.mouse("mouseReleased", *self.page_point(x, y))

    def commands(self):
        return self.b.run("return lanzetteSound.commands")

    def screenshot(self, path):
        self.b.screenshot(path)
        print("      screenshot " + str(path))

    def box(self, id):
        """An element's box in the page: left, top, width, height; None while it is not
        shown."""
        return self.b.run("const e = document.getElementById(arguments[0]);"
                          "if (e.hidden || !e.getClientRects().length) return null;"
                          "const r = e.getBoundingClientRect();"
                          "return [r.left, r.top, r.width, r.height];", id)

    def controls_beside_the_picture(self, what):
        """No button of the page's is over the picture."""
        picture = self.box("screen")
        over = [id for id in ("start-button", "stage-button", "full-screen-button",
                              "muted-button", "turn-hint")
                if overlapping(self.box(id), picture)]
        check(picture is not None and over == [],
              "%s: no control of the page's is over the picture (%s)" % (what, over))

    def touch(self, x, y):
        self.b.fingers({0: (x, y)})
        self.b.fingers({})


def overlapping(a, b):
    """Whether two boxes (left, top, width, height) share any area; a missing one does not."""
    return (a is not None and b is not None and a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def differing(a, b):
    """How many pixels differ between two pictures of one size."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    return diff.histogram()[255]


def shows_text(region, text):
    """Where the region shows text and nothing else on black: the text's top left corner in
    the region, or None."""
    box, ink = region.getbbox(), text.getbbox()
    if not box or not ink:
        return None
    at = (box[0] - ink[0], box[1] - ink[1])
    expected = Image.new("RGB", region.size)
    expected.paste(text, at)
    return at if differing(region, expected) == 0 else None


def po_translation(po, msgid):
    match = re.search(r'^msgid "%s"\nmsgstr "(.*)"$' % re.escape(msgid), po, re.M)
    return match.group(1) if match else None


def stage_route(autoplay, stage_file):
    """Stage 1's presses as the autoplayer plays them: (column, row, direction, steps,
    whether the couple ends it)."""
    out = subprocess.run([str(autoplay), "--route", str(stage_file)], capture_output=True,
                         text=True, timeout=300).stdout
    block = re.search(r"^stage 1: cleared, .*\n((?:  press .*\n)+)", out, re.M)
    if not block:
        raise AssertionError("the autoplayer did not clear stage 1:\n" + out)
    route = []
    for line in block.group(1).splitlines():
        m = re.match(r"  press \d+ at column (\d+) row (\d+) facing (\w+): (\d+) steps?"
                     r"(, then the couple|, then a wall)?$", line)
        if not m or m.group(5) == ", then a wall":
            raise AssertionError("a press of the route that cannot be played: " + line)
        route.append((int(m.group(1)), int(m.group(2)), DIRECTIONS[m.group(3)], int(m.group(4)),
                      m.group(5) is not None))
    return route


# ---- The title ----

def desktop_line(desktop_text, pixels, caption, colour):
    """The caption as the desktop's label draws it, colour over black."""
    out = subprocess.run([str(desktop_text), DESKTOP_FACE, "%g" % (pixels * 3 / 4),
                          "%02X%02X%02X" % colour, caption],
                         capture_output=True, check=True, timeout=60).stdout
    return Image.open(io.BytesIO(out)).convert("RGB")


def strong_ink_astray(a, b, y):
    """The columns of row y where a has strong ink (over half its brightest) and b none
    within a column: the two rasterisers shade the same ink a little differently."""
    brightest = a.getextrema()[1]
    return [x for x in range(a.width) if a.getpixel((x, y)) * 2 > brightest and
            not any(b.getpixel((c, y)) for c in range(max(0, x - 1), min(b.width, x + 2)))]


def bottom_rows_as_on_the_desktop(game, desktop_text, region, at, caption, colour, pixels,
                                  language):
    """The line's lowest rows of ink are the desktop's, where the line sits: the same lowest
    row (or one below, shaded faintly), and under the line height (descenders, a bracket's foot, a comma) ink in the same
    rows and places."""
    desktop = desktop_line(desktop_text, pixels, caption, colour).convert("L")
    height = game.b.run("return Page.textHeight(arguments[0], arguments[1])", FACE, pixels)
    x = at[0]
    shown = region.crop((x, 0, x + desktop.width, ROW_HEIGHT)).convert("L")
    def inked(picture):
        return [y for y in range(picture.height)
                if picture.crop((0, y, picture.width, y + 1)).getbbox()]
    rows, desktop_rows = inked(shown), inked(desktop)
    astray = [(y, strong_ink_astray(p, q, y)) for y in range(height, desktop.height)
              for p, q in ((shown, desktop), (desktop, shown))]
    astray = [(y, columns) for y, columns in astray if columns]
    # Nothing cut: the ink goes down as far as the desktop's, Firefox's faintest shade of a
    # glyph's edge a row further.
    check(rows and desktop_rows and 0 <= rows[-1] - desktop_rows[-1] <= 1 and astray == [],
          "%s: %r ends its ink on the desktop's row %d (the page's: %d), under its line"
          " height %d as the desktop does (astray: %s)"
          % (language, caption, desktop_rows[-1] if desktop_rows else -1,
             rows[-1] if rows else -1, height, astray))


def title_shows(game, title_picture, captions, language, desktop_text):
    """Waits for the title and checks its picture, pixel for pixel, where the layout puts
    it, and each line of text as the page's text functions draw the caption, whole, where the
    layout puts it, its lowest rows as the desktop draws them; returns the region of the
    first line. The engines rasterise the page's web fonts differently, so a line is matched,
    with no pixel of tolerance, against its caption as this engine draws it."""
    game.must("s.stage === 1 && s.slide === 1 && !s.live && s.bgm_playing", "the title")
    x, y = TITLE_PICTURE_AT
    deadline = time.monotonic() + 10
    while True:
        wrong = differing(game.canvas(x, y, *title_picture.size), title_picture)
        if wrong == 0 or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    check(wrong == 0, "%s: the title picture is title.bmp, pixel for pixel, at %d, %d (%d pixels"
          " differ)" % (language, x, y, wrong))
    for (_, top, colour, pixels, left), caption in zip(TITLE_LINES, captions):
        text, beyond = game.drawn_text(FACE, pixels, caption, colour)
        at = (left if left is not None else round((WIDTH - text.width) / 2), 0)
        region = game.canvas(0, top, WIDTH, ROW_HEIGHT)
        shown = shows_text(region, text)
        check(shown == at and beyond == 0, "%s: the title line at the top %d is %r at %s, whole"
              " (shown at %s; %d pixels of ink cut off)" % (language, top, caption, at[0], shown,
                                                           beyond))
        bottom_rows_as_on_the_desktop(game, desktop_text, region, at, caption, colour, pixels,
                                      language)
    return game.canvas(0, TITLE_LINES[0][1], WIDTH, ROW_HEIGHT)


# ---- The first stage ----

def stage_screenshot(game, path):
    """The stage once the arrow shows: it takes its glyph at its first turn."""
    s = game.state()
    game.stop_at("s.direction !== a[0]", "the arrow's first turn", 10, s["direction"])
    game.screenshot(path)
    game.go()


def stage_started(game, route):
    """A press on the title starts stage 1; returns the arrow's start."""
    game.press()
    game.release()
    s = game.must("s.stage === 1 && s.live", "stage 1 after a press")
    start = (s["x"], s["y"])
    check(s["spears"] == 3 and start == route[0][:2],
          "a press on the title starts stage 1, the arrow where the route starts (%s)" % s)
    return start


def held_step(game, route):
    """Held from the start the way the route first goes, the arrow moves a cell on; the
    button stays held."""
    x, y, direction = route[0][:3]
    dx, dy = STEP[direction]
    game.stop_at("s.live && s.x === a[0] && s.y === a[1] && s.direction === a[2]",
                 "the arrow facing the route's first way", 30, x, y, direction)
    game.press()
    moved = game.stop_at("s.x !== a[0] || s.y !== a[1] || !s.live", "a step", 10, x, y)
    game.go()
    check((moved["x"], moved["y"]) == (x + dx, y + dy),
          "holding moves the arrow from %s to %s" % ((x, y), (moved["x"], moved["y"])))


def first_stage(game, route, work):
    """A press on the title starts stage 1; holding moves the arrow, into a wall at last:
    a spear is lost and the stage comes back."""
    start = stage_started(game, route)
    stage_screenshot(game, work / "desktop-stage1.png")
    held_step(game, route)
    crashed = game.must("s.spears !== 3", "a crash", 60)
    game.release()
    check(crashed["spears"] == 2 and not crashed["live"],
          "held on, the arrow runs into a wall: 2 spears left (%s)" % crashed)
    back = game.must("s.live", "the stage again", 60)
    check(back["stage"] == 1 and back["spears"] == 2 and (back["x"], back["y"]) == start,
          "the stage comes back live, the arrow at its start (%s)" % back)


def play_route(game, route):
    """Plays the autoplayer's route as a player: waits until the arrow stands on a press's
    cell facing its way, with the stamina for its cells (each tick of a press spends one; the
    route was found with the stamina of its own game's draws), presses, and lets go after
    its cells, or holds on until the couple. The program stops at the turn where the press or
    the release is due (gameTest.stopAt), so each lands where the route has it."""
    for number, (x, y, direction, cells, couple) in enumerate(route, 1):
        what = "press %d at %s facing %d for %d cells" % (number, (x, y), direction, cells)
        dx, dy = STEP[direction]
        s = game.stop_at("s.live && !s.advancing && s.x === a[0] && s.y === a[1] &&"
                         " s.direction === a[2] && s.stamina >= a[3]", what, 60,
                         x, y, direction, cells + couple)
        spears = s["spears"]
        game.press()
        if cells == 1 and not couple:
            # One cell is a click: a release that is not yet queued when the press is taken
            # comes after the next tick, which the press's step outlasts. The step is over
            # once the arrow has left its cell and stands: WebKit's driver can look before
            # the program has run on at all.
            game.release()
            game.go()
            after = game.must("!s.live || (!s.advancing && (s.x !== a[0] || s.y !== a[1]))",
                              what, 10, x, y)
            if (after["x"], after["y"]) != (x + dx, y + dy) or not after["live"]:
                raise AssertionError("%s ended elsewhere: %s" % (what, after))
            continue
        if couple:
            game.go()
            end = game.must("!s.live", what + ": the couple", 30)
            game.release()
            if end["stage"] != 2 or end["spears"] != spears:
                raise AssertionError("%s ended elsewhere: %s" % (what, end))
            continue
        target = (x + dx * cells, y + dy * cells)
        stop = game.stop_at("(s.x === a[0] && s.y === a[1]) || !s.live || s.direction !== a[2]",
                            what, 30, *target, direction)
        game.release()
        game.go()
        if not stop["live"] or (stop["x"], stop["y"]) != target:
            raise AssertionError("%s stopped elsewhere: %s" % (what, stop))
        after = game.must("!s.advancing", what + ": the release", 10)
        if (after["x"], after["y"]) != target:
            raise AssertionError("%s ran on past %s: %s" % (what, target, after))


def clear_screen(game, work):
    """The clear screen: its line on the canvas and nothing else."""
    s = game.must("s.stage === 2 && !s.live", "the clear screen", 30)
    check(s["spears"] == 2, "stage 1 is cleared with the spears it had (%s)" % s)
    text, _ = game.drawn_text(FACE, FACE_PX, "ＳＴＡＧＥ 1　ＣＬＥＡＲ．", CLEAR_COLOUR)
    deadline = time.monotonic() + 10
    while True:
        region = game.canvas(*CLEAR_ROWS)
        at = shows_text(region, text)
        if at or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    check(at is not None and abs(at[0] + text.width / 2 - WIDTH / 2) <= 1 and
          at[1] + CLEAR_ROWS[1] == 200,
          "the clear screen says ＳＴＡＧＥ 1　ＣＬＥＡＲ． in the middle at the top 200 (at %s)"
          % (at,))
    others = [game.canvas(0, 0, WIDTH, CLEAR_ROWS[1]),
              game.canvas(0, CLEAR_ROWS[1] + CLEAR_ROWS[3], WIDTH,
                          HEIGHT - CLEAR_ROWS[1] - CLEAR_ROWS[3])]
    check(all(o.getbbox() is None for o in others), "and nothing else is on it")
    game.screenshot(work / "desktop-clear.png")


def music_log(game):
    """The media commands from the title to the clear screen, as the sound channel sends
    them: each piece opened on the alias, played, polled, stopped and closed; the looping
    ones may start again from the top."""
    def piece(name, polls="+", loops=False):
        again = r"(?:seek bgm to start\nplay bgm notify\n)?" if loops else ""
        return (r"open /sound/%s alias bgm\nplay bgm notify\n(?:status bgm mode\n%s)%s"
                % (re.escape(name), again, polls))
    stop = r"stop bgm\nclose bgm\n"
    slide = piece("WAVE21.wav") + stop
    stage = piece("osouji.mid", loops=True) + stop
    expected = ("^" + piece("junbi.mid", loops=True) + stop + slide + stage +
                piece("WAVE24.wav") + stop + slide + stage + piece("fanfare1.mid", "*") + "$")
    log = game.commands()
    lines = "".join(e["command"] + "\n" for e in log)
    if not check(re.match(expected, lines) is not None and all(e["result"] == 0 for e in log),
                 "the media commands: the title's music, stage 1's, the crash, stage 1's again"
                 " and the fanfare, each opened, played, polled, stopped and closed"):
        print("      the log (command -> result, times):\n" + "".join(
            "        %s -> %d, %d\n" % (e["command"], e["result"], e["count"]) for e in log))


# ---- Sessions ----

def no_errors(game):
    game.b.console()
    check(game.b.errors == [], "no errors in the console: %s" % game.b.errors)


def wait_text_in_sight(game, work):
    """Opens the page and looks while the game measures its pace: its wait window's red text
    must stay in sight of the first screen's button. Returns once the button can be
    pressed."""
    game.b.open(game.address + "/index.html" + game.query)
    deadline = time.monotonic() + 60
    while (game.b.run("return document.getElementById('screen').width") != 300 and
           time.monotonic() < deadline):
        time.sleep(0.02)
    picture, button = game.box("screen"), game.box("start-button")
    game.screenshot(work / "desktop-wait.png")
    check(picture is not None and picture[2] == 300 * 2 and button is not None and
          not overlapping(picture, button),
          "the start button %s is beside the wait window's picture %s" % (button, picture))
    game.open(reload=False)


def desktop(engine, address, route, work, title_picture, english, desktop_text, titles):
    """A 1920 x 1080 page in English: the title, stage 1 played to its clear screen, and the
    music on the way."""
    with open_browser(engine, size=(1920, 1080)) as b:
        game = Game(b, address, "?lang=en")
        wait_text_in_sight(game, work)
        game.start()
        titles["en"] = title_shows(game, title_picture, english, "?lang=en", desktop_text)
        game.screenshot(work / "desktop-title.png")
        check(b.run("return document.title") == "Lanzette",
              "the tab bears the game window's caption: %r" % b.run("return document.title"))
        first_stage(game, route, work)
        started = time.monotonic()
        play_route(game, route)
        print("      the route's %d presses took %.1f s" % (len(route), time.monotonic() - started))
        clear_screen(game, work)
        music_log(game)
        no_errors(game)


def tap(game, route):
    """A tap on a touch screen: the finger comes up while the step it made still pauses, and
    the game takes that before the tick that fell due meanwhile: one step, then a
    quarter-turn. The route's first press has room for more than one step."""
    x, y, direction = route[0][:3]
    dx, dy = STEP[direction]
    game.stop_at("s.live && !s.advancing && s.x === a[0] && s.y === a[1] && s.direction === a[2]",
                 "the arrow at the start, facing the route's first way", 30, x, y, direction)
    point = game.page_point(WIDTH // 2, HEIGHT // 2)
    game.b.fingers({0: point})
    game.stop_at("s.advancing && (s.x !== a[0] || s.y !== a[1])", "the tap's step", 10, x, y)
    game.b.fingers({})
    game.go()
    tapped = game.must("!s.advancing", "the tap's release", 10)
    check((tapped["x"], tapped["y"]) == (x + dx, y + dy) and tapped["live"] and
          tapped["direction"] == direction % 4 + 1,
          "a tap steps one cell, then turns a quarter (%s)" % tapped)


def phone(address, work, title_picture, desktop_text, titles, route):
    """A phone held upright, in Japanese: the board takes the page's width, the page's
    controls and its hint to turn the phone stay off it, the first tap starts, and a tap on
    the title starts the stage, and a tap on the board steps once."""
    with Browser(phone=True) as b:
        game = Game(b, address, "?lang=ja", phone=True)
        game.open()
        hint = b.run("const h = document.getElementById('turn-hint');"
                     "return h.hidden ? null : h.textContent;")
        check(hint == "端末を横にすると、盤面が大きくなります。",
              "upright, the page says once that turned the board is larger: %r" % hint)
        game.controls_beside_the_picture("upright, before the start")
        game.start()
        check(b.run("return document.getElementById('turn-hint').hidden"),
              "the first touch takes the hint away")
        titles["ja"] = title_shows(game, title_picture, [line[0] for line in TITLE_LINES],
                                   "?lang=ja", desktop_text)
        game.screenshot(work / "phone-title.png")
        width = game.box("screen")[2]
        check(width >= 0.9 * 390, "upright, the board is %.1f of 390 pixels wide" % width)
        game.controls_beside_the_picture("upright")
        game.touch(*game.page_point(WIDTH // 2, HEIGHT // 2))
        s = game.must("s.stage === 1 && s.live", "stage 1 after a tap")
        check(s["spears"] == 3, "a tap on the title starts stage 1 on a phone")
        stage_screenshot(game, work / "phone-stage1.png")
        tap(game, route)
        no_errors(game)


def phone_turned(address, work):
    """The phone turned: the board takes the page's height, the controls stand beside it,
    and a touch plays."""
    with Browser(size=(844, 390)) as b:
        b.cdp("Emulation.setDeviceMetricsOverride",
              {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True})
        b.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        game = Game(b, address, "?lang=en", phone=True)
        game.open()
        check(b.run("return matchMedia('(pointer: coarse)').matches"), "a touch screen")
        check(b.run("return document.getElementById('turn-hint').hidden"),
              "turned, the page has no hint to turn it")
        game.start()
        game.must("s.stage === 1 && s.slide === 1 && !s.live", "the title")
        time.sleep(0.5)
        game.screenshot(work / "phone-turned-title.png")
        height = game.box("screen")[3]
        check(height >= 0.9 * 390, "turned, the board is %.1f of 390 pixels high" % height)
        game.controls_beside_the_picture("turned")
        game.touch(*game.page_point(WIDTH // 2, HEIGHT // 2))
        s = game.must("s.stage === 1 && s.live", "stage 1 after a touch")
        check(s["spears"] == 3, "a touch on the title starts stage 1 on a turned phone")
        no_errors(game)


def mute(engine, address):
    """M mutes and the page keeps it: the game starts muted after a reload; M again
    sounds."""
    def sound(b):
        return b.run("return [lanzetteSound.muted, localStorage.getItem('lanzette.mute'),"
                     " lanzetteSound.output && lanzetteSound.output.gain.value]")

    def sign(game):
        """The page's sign of mute: shown, in the controls, off the picture."""
        box = game.box("muted-button")
        return box is not None and box[2] > 0 and not overlapping(box, game.box("screen"))

    def press_m(b, expected):
        b.key("keyDown", "m", "KeyM", 77)
        b.key("keyUp", "m", "KeyM", 77)
        deadline = time.monotonic() + 5
        while sound(b) != expected and time.monotonic() < deadline:
            time.sleep(0.05)
        return sound(b)

    with open_browser(engine) as b:
        game = Game(b, address)
        game.open()
        game.start()
        game.must("s.stage === 1 && s.bgm_playing", "the title")
        check(sound(b) == [False, None, 1] and not sign(game),
              "the game starts with sound, no sign of mute: %s" % sound(b))
        now = press_m(b, [True, "1", 0])
        check(now == [True, "1", 0], "M mutes, and the setting is kept: %s" % now)
        check(sign(game), "M shows the sign of mute beside the picture")
        game.open()
        game.must("s.stage === 1 && s.bgm_playing", "the title after a reload")
        before_start = sound(b)[0]
        game.start()
        check(before_start and sound(b) == [True, "1", 0],
              "after a reload the game starts muted: %s" % sound(b))
        check(sign(game), "after a reload the sign of mute shows")
        now = press_m(b, [False, "0", 1])
        check(now == [False, "0", 1], "M again sounds: %s" % now)
        check(not sign(game), "M again takes the sign away")
        no_errors(game)


# Stage files that the game refuses, chosen in the page, and what its message must say:
# what to do in the page, never a desktop command or a package.
PAGE_ADVICE = "Choose another stage file with the “Stage file…” button."
REFUSED_FILES = [
    ("no starts.dat", b"XYZ\r\n", "Stages 1, 2, 3, 4, 5, 6 have no start"),
    ("empty.dat", b"", "The stage file /chosen/empty.dat is empty."),
]


def refused(address, work):
    """Each refused stage file is told in the page's words; after OK the game ends, the page
    says so away from the game's picture, and nothing is left uncaught in the console."""
    for name, data, fault in REFUSED_FILES:
        with Browser() as b:
            game = Game(b, address, "?lang=en")
            game.open()
            (work / name).write_bytes(data)
            b.driver.find_element(By.ID, "stage-chooser").send_keys(str(work / name))
            deadline = time.monotonic() + 60
            while not b.run("return document.getElementById('message').open"):
                if time.monotonic() > deadline:
                    raise AssertionError("no message about %s; the console had:\n%s"
                                         % (name, "\n".join(b.console())))
                time.sleep(0.1)
            text = b.run("return document.getElementById('message-text').textContent")
            check(fault in text and text.endswith(PAGE_ADVICE) and
                  not re.search(r"stagecheck|lanzette-tools|package", text),
                  "%s: the message says %r and what to do in the page: %r" % (name, fault, text))
            game.screenshot(work / ("refused-%s.png" % name.replace(" ", "-")))
            b.run("document.querySelector('#message button').click()")
            deadline = time.monotonic() + 10
            while b.run("return document.getElementById('ended').hidden"):
                if time.monotonic() > deadline:
                    raise AssertionError("the game did not end after OK on %s" % name)
                time.sleep(0.1)
            time.sleep(0.5)
            game.screenshot(work / ("ended-%s.png" % name.replace(" ", "-")))
            picture = b.run("return getComputedStyle(document.getElementById('screen')).display")
            check(picture == "none" and game.box("start-button") is None,
                  "%s: the page's end is told with the game's picture and the start button"
                  " gone (%s)" % (name, picture))
            uncaught = [line for line in b.console() if re.search("Uncaught|ExitStatus", line)]
            check(uncaught == [] and "The game ended with status 1." in b.console(),
                  "%s: the game ends with status 1, nothing uncaught: %s" % (name, uncaught))


# Browsers that give the game no sound: an audio context refused, and no Web Audio at all.
NO_SOUND = {
    "refused": "window.AudioContext = window.webkitAudioContext = function() {"
               " throw new DOMException('The audio device is busy.', 'NotSupportedError'); };",
    "no Web Audio": "for (const name of ['AudioContext', 'webkitAudioContext',"
                    " 'OfflineAudioContext', 'webkitOfflineAudioContext']) delete window[name];",
}
SILENT_NOTE = "No sound can be played here: the game plays silently."


def silent(address, work, route):
    """Without sound the click takes the first screen away and the game plays in silence;
    it is said once in the page and once in the console, and nothing is left uncaught."""
    for case, script in NO_SOUND.items():
        with Browser() as b:
            b.preload(script)
            game = Game(b, address, "?lang=en")
            game.open()
            game.start()
            game.must("s.stage === 1 && s.slide === 1 && !s.live", case + ": the title")
            check(b.run("return document.querySelector('.cover:not([hidden])') === null"),
                  "%s: the click takes the first screen's cover away" % case)
            stage_started(game, route)
            stage_screenshot(game, work / ("silent-%s.png" % case.replace(" ", "-")))
            held_step(game, route)
            game.release()
            for _ in range(3):
                game.press()
                game.release()
            time.sleep(0.5)
            shown = b.run("const note = document.getElementById('silent-text');"
                          "return [note.hidden, document.body.innerText.split(note.textContent)"
                          ".length - 1, note.textContent]")
            check(shown == [False, 1, SILENT_NOTE],
                  "%s: the page says once that the game plays silently: %s" % (case, shown))
            told = [line for line in b.console() if "without sound" in line]
            uncaught = [line for line in b.log if "Uncaught" in line]
            check(len(told) == 1 and uncaught == [] and b.errors == [],
                  "%s: the console says so once (%s), with no error (%s)"
                  % (case, told, b.errors))


# Values kept in the browser's storage or given in the address that the page does not know:
# each gives the page's default, as if there were none.
BAD_VALUES = [("scale", "-3"), ("scale", "0"), ("scale", "99"), ("scale", "x"),
              ("lang", "en:ja"), ("lang", "constructor"), ("lang", "xx"), ("lang", "")]


def fallbacks(address):
    """The page and the game fall back to the defaults for each bad value: the picture where
    it would be without it, inside the page, and the page's language, which the game speaks
    too, the browser's."""
    with Browser() as b:
        game = Game(b, address)

        def seen(query, stored_scale):
            game.query = query
            b.open(address + "/index.html")
            b.run("localStorage.clear();"
                  "if (arguments[0] !== null) localStorage.setItem('lanzette.scale', arguments[0])",
                  stored_scale)
            game.open()
            game.start()
            game.must("s.stage === 1 && s.slide === 1 && !s.live", "the title")
            return {"picture": game.box("screen"), "language": b.run(
                "return [document.documentElement.lang, navigator.languages, document.title]")}

        default = seen("", None)
        check(default["language"] == ["en", ["en-US", "en"], "Lanzette"],
              "without a value the page and the game speak the browser's language: %s"
              % default["language"])
        for name, value in BAD_VALUES:
            got = seen("?lang=" + value, None) if name == "lang" else seen("", value)
            picture = got["picture"]
            check(got == default and picture[0] >= 0 and picture[1] >= 0 and
                  picture[0] + picture[2] <= 1280 and picture[1] + picture[3] <= 800,
                  "%s %r: the defaults, the picture %s inside the page, the language %s"
                  % (name, value, picture, got["language"]))
        no_errors(game)


# The sessions each engine runs. The phones are Chromium's emulation of one, through its own
# protocol, which the other engines' drivers do not offer; so is the file chooser's input.
SESSIONS = {"chromium": ("desktop", "phone", "phone_turned", "mute", "refused", "silent",
                         "fallbacks"),
            "firefox": ("desktop", "mute"), "webkit": ("desktop", "mute")}


def main():
    if len(sys.argv) != 7 or sys.argv[6] not in SESSIONS:
        raise SystemExit(__doc__)
    engine = sys.argv[6]
    missing = engine_missing(engine) or (None if shutil.which("em++") else "em++")
    if missing:
        print("skipped: %s is missing (scripts/install-deps.sh web)" % missing)
        sys.exit(77)
    source, site, autoplay, desktop_text, work = (pathlib.Path(a).resolve()
                                                  for a in sys.argv[1:6])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    started = time.monotonic()
    route = stage_route(autoplay, source / "assets/lumodat.dat")
    print("      stage 1's route: %d presses" % len(route))
    title_picture = Image.open(source / "assets/pictures/title.bmp").convert("RGB")
    po = (source / "po/en.po").read_text(encoding="utf-8")
    english = [po_translation(po, line[0]) for line in TITLE_LINES]
    if None in english:
        raise SystemExit("po/en.po translates not every line of the title")
    titles = {}
    with served(site) as address:
        sessions = {
            "desktop": lambda: desktop(engine, address, route, work, title_picture, english,
                                       desktop_text, titles),
            "phone": lambda: phone(address, work, title_picture, desktop_text, titles, route),
            "phone_turned": lambda: phone_turned(address, work),
            "mute": lambda: mute(engine, address),
            "refused": lambda: refused(address, work),
            "silent": lambda: silent(address, work, route),
            "fallbacks": lambda: fallbacks(address),
        }
        for session in SESSIONS[engine]:
            try:
                sessions[session]()
            except AssertionError as error:
                check(False, str(error))
    if len(titles) == 2:
        check(differing(titles["ja"], titles["en"]) > 100,
              "the English title's first line is not the Japanese one")
    print("%.0f s" % (time.monotonic() - started))
    print("%d checks failed" % len(failures) if failures else "all checks passed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
