#!/usr/bin/python3
"""The game's feel in the browser beside the desktop's, from one run, with a verdict per target.

    bench/web/game_feel_web.py [WORK_FOLDER] [--rounds N] [--engine E]
        (defaults: build-webbench, 5 rounds, chromium; E: chromium, firefox or webkit)

Builds the site with the state probe (scripts/build-web.sh --state-probe WORK_FOLDER/web), the
page's benchmark game_feel_web into a copy of it (WORK_FOLDER/bench-site, the benchmark as lanzette.js, .wasm and .data) and
the desktop's game_feel_bench. Both measure with bench/game_feel.cpp. Then N rounds, each the
desktop's game_feel_bench --x1 (a window at scale 1, under Xvfb with openbox) and the page's
benchmark in the headless browser engine E (900 x 600: the page shows scale 1 too) in turn, so that the
machine's drift slows both alike; each figure is the median of the rounds.

Then the real game's site, driven as a player: the first note after the first gesture (from
the click on the start cover to the first sound out of lanzetteSound.output, heard by
tests/web/meter_worklet.js), once with the click as soon as the cover asks for it and once
on the title; the page's memory on the title, at a stage's start and after it (bench/web/
page_memory.py: the renderer process's RSS and PSS, the WebAssembly memory, which only grows,
so it is the peak, and the decoded sound); the processor time of the browser's processes on
the title and while a button is held on the stage. Last, the site's bytes, plain and gzip'd.

Run with Debian's /usr/bin/python3 (python3-selenium).
"""

import gzip
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
from harness import ENGINES, open_browser, served  # noqa: E402

sys.path.insert(0, str(ROOT / "bench/web"))
from page_memory import HEAP, describe, renderer_memory, settle  # noqa: E402

EMSCRIPTEN_ENV = {**os.environ, "NODE_PATH": "/usr/share/nodejs"}
SCREEN = "-screen 0 2600x2100x24"
# The page's size: the picture fits it at whole scale 1, as the desktop's, and fills it well
# enough to stay at a whole scale.
PAGE_SIZE = (900, 600)
# How long the processor time of the browser is taken, on the title and with a button held.
CPU_SECONDS = 5
# A peak of the output above this is sound: -60 dBFS, well above rounding and the codec's
# noise in a rest.
HEARD = 0.001

# (figure, name in the benchmarks' output, unit, lowest, highest); None: no range to meet.
PACE = [
    ("wait_ticks", "wait_ticks", "", None, None),
    ("step with its pause", "step_with_pause_ms", "ms", None, None),
    ("arrow", "arrow_cells_per_second", "cells/s", 8, 15),
    # About 220 ms: taken as within 15 %.
    ("idle quarter turn", "idle_quarter_turn_ms", "ms", 187, 253),
    ("slide from the title", "slide_from_title_s", "s", 0.6, 1.2),
    ("slide from a clear", "slide_from_clear_s", "s", 1.2, 2.4),
    ("slide from a crash", "slide_from_crash_s", "s", 1.2, 2.4),
    ("crash effect", "crash_effect_s", "s", 0.5, 1.0),
]
# Off from the desktop's figure in the same run by at most this share.
SAME_AS_DESKTOP = 0.15
SITE_LIMIT = 8 * 1000 * 1000
HEAP_LIMIT = 64 * 1024 * 1024
# The decoded sound that the page may hold beside the WebAssembly memory: phone browsers end
# tabs that hold much more.
DECODED_LIMIT = 48 * 1024 * 1024


def run(command, log, **options):
    """Runs a build step, its output into log; shows the log when it fails."""
    with open(log, "a") as out:
        done = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, **options)
    if done.returncode:
        sys.stdout.write(pathlib.Path(log).read_text()[-5000:])
        raise SystemExit("failed: %s (the whole log is %s)" % (" ".join(map(str, command)), log))


def build(work):
    log = work / "build.log"
    log.write_text("")
    print("building (log in %s) ..." % log, flush=True)
    run([str(ROOT / "scripts/install-deps.sh"), "test", "web"], log)
    # With the state probe, which the page's measures read.
    run([str(ROOT / "scripts/build-web.sh"), "--state-probe", str(work / "web")], log)
    native = work / "web/native"
    run(["cmake", "-S", str(ROOT), "-B", str(native), "-DBUILD_TESTING=ON"], log)
    run(["cmake", "--build", str(native), "--target", "game_feel_bench", "lanzette_assets",
         "-j2"], log)
    run(["cmake", "--build", str(work / "web/wasm"), "--target", "game_feel_web", "-j2"], log,
        env=EMSCRIPTEN_ENV)
    bench_site = work / "bench-site"
    shutil.rmtree(bench_site, ignore_errors=True)
    shutil.copytree(work / "web/site", bench_site)
    for name in ("lanzette.js", "lanzette.wasm", "lanzette.data"):
        shutil.copyfile(work / "web/wasm/game_feel_web" / name, bench_site / name)
    # The service worker lists the site's files with their hashes: the copy gets its own.
    run([sys.executable, str(ROOT / "platform/web/make_worker.py"), str(bench_site)], log)
    return native / "bench/game_feel_bench", bench_site


def figures(lines, view):
    """{name: value} from the benchmarks' lines: "wait_ticks 31", "arrow_cells_per_second_x1
    10.8", "x1: slide_from_title_s 0.93 slide_from_clear_s 1.85 ..."."""
    found = {}
    for line in lines:
        words = line.split()
        if words and words[0] == view + ":":
            words = words[1:]
        for name, value in zip(words[0::2], words[1::2]):
            try:
                found[re.sub("_" + view + "$", "", name)] = float(value)
            except ValueError:
                pass
    return found


def desktop_round(program):
    script = "openbox --sm-disable >/dev/null 2>&1 & sleep 1; exec %s --x1" % program
    out = subprocess.run(["xvfb-run", "-a", "-s", SCREEN, "sh", "-c", script],
                         cwd=program.parent, check=True, capture_output=True, text=True).stdout
    return figures(out.splitlines(), "x1")


def click_start(browser, timeout=60):
    """Clicks the start cover's button as a player does, once it asks for the click."""
    deadline = time.monotonic() + timeout
    while browser.run("return document.getElementById('start-button').disabled"):
        if time.monotonic() > deadline:
            raise AssertionError("the start cover never asked for its click:\n"
                                 + "\n".join(browser.console()))
        time.sleep(0.02)
    x, y = browser.run("const r = document.getElementById('start-button')"
                       ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]")
    browser.mouse("mousePressed", x, y)
    browser.mouse("mouseReleased", x, y)


def page_round(browser, address):
    since = len(browser.console())
    browser.open(address + "/index.html")
    click_start(browser)
    browser.wait_for_console(r"^done$", timeout=180, since=since)
    return figures(browser.console()[since:], "page")


# Listens to lanzetteSound.output from its first frame on. A worklet comes up only after its
# context runs, so the context that the game's first gesture makes is made here beforehand,
# as the game would make it, with the meter in it: the click still starts it, and the game
# still makes its output and starts its sources on it. Also notes the click's time, and when
# every piece of music was known by its manifest (the game waits for that before it measures
# the machine's speed; the sound decodes after, in the background), when it began measuring, when it asked for the title's music (on the
# page's clock, as the sound keeps it) and when that piece was decoded: where the wait goes.
LISTEN = """
const meterCode = arguments[0];
window.bench = {clickAt: null, peaks: [], failure: null, ready: false, connected: false,
                askedAt: null, decodedAt: null, options: null, preparedAt: null,
                calibratingAt: null};
const Context = globalThis.AudioContext;
const context = new Context({latencyHint: 'interactive', sampleRate: lanzetteSound.rate});
const url = URL.createObjectURL(new Blob([meterCode], {type: 'application/javascript'}));
context.audioWorklet.addModule(url).then(() => {
  bench.meter = new AudioWorkletNode(context, 'meter',
                                     {numberOfOutputs: 1, outputChannelCount: [1]});
  bench.meter.port.onmessage = e => { if (e.data.peaks) bench.peaks.push(...e.data.peaks); };
  bench.meter.connect(context.destination);
  bench.ready = true;
}).catch(e => { bench.failure = String(e); });
globalThis.AudioContext = function(options) {
  bench.options = JSON.stringify(options);
  globalThis.AudioContext = Context;
  return context;
};
document.addEventListener('click', e => {
  if (bench.clickAt === null) bench.clickAt = e.timeStamp;
}, true);
const unlock = lanzetteSound.unlock;
lanzetteSound.unlock = function() {
  unlock.apply(this, arguments);
  if (!bench.connected && lanzetteSound.output && bench.meter) {
    lanzetteSound.output.connect(bench.meter);
    bench.connected = true;
  }
};
const poll = setInterval(() => {
  if (bench.preparedAt === null && lanzetteSound.pending === 0 &&
      Object.keys(lanzetteSound.pieces).length > 0)
    bench.preparedAt = performance.now();
  try {
    if (bench.calibratingAt === null &&
        JSON.parse(Module.UTF8ToString(Module._lanzette_game_state())).wait_ticks > 0)
      bench.calibratingAt = performance.now();
  } catch (e) {
    // the program is not running yet
  }
  const voice = lanzetteSound.voices[0];
  if (voice && bench.askedAt === null) bench.askedAt = voice.startedMs;
  if (voice && voice.piece.buffer && bench.decodedAt === null) {
    bench.decodedAt = performance.now();
    clearInterval(poll);
  }
}, 5);
"""

# The first note's time after the click, in ms, on the page's clock: its frame put on that
# clock by the context's own stamp of when a frame is heard; else by its render time.
FIRST_NOTE = """
const heard = arguments[0];
const context = lanzetteSound.context;
if (!bench.connected) return {failure: 'the meter was not listening at the click'};
if (bench.clickAt === null || bench.peaks.length === 0)
  return {failure: bench.failure || 'nothing was heard from the output'};
const first = bench.peaks.find(p => p.peak > heard);
if (!first) return {failure: 'only silence came out'};
const stamp = context.getOutputTimestamp();
const rate = context.sampleRate;
const rendered = performance.now() - (context.currentTime - first.frame / rate) * 1000;
const out = stamp.performanceTime > 0
    ? stamp.performanceTime + (first.frame / rate - stamp.contextTime) * 1000 : rendered;
const since = t => t === null ? null : t - bench.clickAt;
return {ms: out - bench.clickAt, rendered_ms: rendered - bench.clickAt,
        latency_ms: (context.baseLatency + (context.outputLatency || 0)) * 1000,
        late_meter: first === bench.peaks[0], asked_ms: since(bench.askedAt),
        decoded_ms: since(bench.decodedAt), prepared_ms: since(bench.preparedAt),
        calibrating_ms: since(bench.calibratingAt),
        same_context: bench.options ===
            JSON.stringify({latencyHint: 'interactive', sampleRate: lanzetteSound.rate})};
"""

STATE = "return JSON.parse(Module.UTF8ToString(Module._lanzette_game_state()))"
# Before the program runs, the module has no state to give.
TITLE_ASKED = ("try { return JSON.parse(Module.UTF8ToString(Module._lanzette_game_state()))"
               ".bgm_playing; } catch (e) { return false; }")


def listen(browser, meter_code):
    browser.run(LISTEN, meter_code)
    deadline = time.monotonic() + 10
    while not browser.run("return bench.ready || bench.failure !== null"):
        if time.monotonic() > deadline:
            raise AssertionError("the meter never came up")
        time.sleep(0.01)


def first_note(browser):
    """Waits for the first note after the click, up to 20 s."""
    deadline = time.monotonic() + 20
    while True:
        note = browser.run(FIRST_NOTE, HEARD)
        if "ms" in note or time.monotonic() > deadline:
            return note
        time.sleep(0.1)


def wait_state(browser, what, test, timeout=30):
    deadline = time.monotonic() + timeout
    while not test(browser.run(STATE)):
        if time.monotonic() > deadline:
            raise AssertionError("the game never reached %s: %s" % (what, browser.run(STATE)))
        time.sleep(0.05)


def real_site(engine, address):
    """The real game as a player meets it: the first note after the click on the start cover,
    at once and on the title; a stage played; the memory's size after it."""
    meter_code = (ROOT / "tests/web/meter_worklet.js").read_text()
    result = {}
    with open_browser(engine, PAGE_SIZE) as browser:
        browser.open(address + "/index.html")
        # The page makes lanzetteSound with the program, before it asks for the click.
        deadline = time.monotonic() + 60
        while not browser.run("return typeof lanzetteSound !== 'undefined'"):
            if time.monotonic() > deadline:
                raise AssertionError("the game never loaded:\n" + "\n".join(browser.console()))
            time.sleep(0.01)
        listen(browser, meter_code)
        click_start(browser)
        result["at_once"] = first_note(browser)
        wait_state(browser, "its title", lambda s: s["bgm_playing"] and not s["live"])
        result["wait_ticks"] = browser.run(STATE)["wait_ticks"]
        settle(browser)
        result["memory_title"] = renderer_memory(browser)
        result["cpu_title"] = processor_share(browser, CPU_SECONDS)
        # A stage: the title's click starts it, a held press moves the arrow until it stops
        # or crashes.
        x, y = browser.run("const r = document.getElementById('screen').getBoundingClientRect();"
                           "return [r.x + r.width / 2, r.y + r.height / 2]")
        browser.mouse("mousePressed", x, y)
        browser.mouse("mouseReleased", x, y)
        wait_state(browser, "a live stage", lambda s: s["live"])
        settle(browser)
        result["memory_in_stage"] = renderer_memory(browser)
        browser.mouse("mousePressed", x, y)
        result["cpu_held"] = processor_share(browser, CPU_SECONDS)
        browser.mouse("mouseReleased", x, y)
        settle(browser)
        result["memory_stage"] = renderer_memory(browser)
        result["console_errors"] = [line for line in browser.console()
                                    if re.search(r"error|abort", line, re.I)]
    with open_browser(engine, PAGE_SIZE) as browser:
        browser.open(address + "/index.html")
        deadline = time.monotonic() + 60
        while not browser.run(TITLE_ASKED):
            if time.monotonic() > deadline:
                raise AssertionError("the title never came:\n" + "\n".join(browser.console()))
            time.sleep(0.05)
        listen(browser, meter_code)
        click_start(browser)
        result["on_title"] = first_note(browser)
    return result


def processor_share(browser, seconds):
    """The processor time that the browser's processes take over the next seconds, as a
    share of one core: all of it, and the part of Mesa's software rasteriser (threads
    llvmpipe-N), which draws the engine's composited page where there is no GPU, as under
    Xvfb here, and which a player's GPU takes over."""
    def taken():
        children = {}
        for entry in os.scandir("/proc"):
            if entry.name.isdigit():
                try:
                    fields = (pathlib.Path(entry.path) / "stat").read_text().rsplit(")", 1)[1]
                except OSError:
                    continue
                children.setdefault(int(fields.split()[1]), []).append(int(entry.name))
        ticks, rasteriser, below = 0, 0, [browser.pid()]
        while below:
            for pid in children.get(below.pop(), []):
                below.append(pid)
                for thread in os.scandir("/proc/%d/task" % pid):
                    try:
                        stat = (pathlib.Path(thread.path) / "stat").read_text()
                    except OSError:
                        continue
                    words = stat.rsplit(")", 1)[1].split()
                    used = int(words[11]) + int(words[12])
                    ticks += used
                    if stat[stat.index("(") + 1:].startswith("llvmpipe-"):
                        rasteriser += used
        return ticks / os.sysconf("SC_CLK_TCK"), rasteriser / os.sysconf("SC_CLK_TCK")
    before, started = taken(), time.monotonic()
    time.sleep(seconds)
    after, spent = taken(), time.monotonic() - started
    return (after[0] - before[0]) / spent, (after[1] - before[1]) / spent


def site_bytes(site):
    """Every file's bytes, plain and gzip'd (level 9, as a server would send it)."""
    files = []
    for path in sorted(site.rglob("*")):
        if path.is_file():
            data = path.read_bytes()
            files.append((str(path.relative_to(site)), len(data),
                          len(gzip.compress(data, compresslevel=9, mtime=0))))
    return files


def spread(values):
    return "%.4g" % statistics.median(values) + (
        " (%.4g-%.4g)" % (min(values), max(values)) if len(values) > 1 else "")


def in_ms(value):
    """A time after the click; those seen before it were there when listening began."""
    if value is None:
        return "-"
    return "at %.0f ms" % value if value >= 0 else "before it"


def verdict(ok):
    return "ok" if ok else "MISSED"


def main():
    arguments = sys.argv[1:]
    rounds = 5
    if "--rounds" in arguments:
        at = arguments.index("--rounds")
        rounds = int(arguments[at + 1])
        del arguments[at:at + 2]
    engine = "chromium"
    if "--engine" in arguments:
        at = arguments.index("--engine")
        engine = arguments[at + 1]
        del arguments[at:at + 2]
    if engine not in ENGINES:
        raise SystemExit(__doc__)
    if len(arguments) > 1 or any(a.startswith("-") for a in arguments):
        raise SystemExit(__doc__)
    work = pathlib.Path(arguments[0] if arguments else ROOT / "build-webbench").resolve()
    work.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    desktop_program, bench_site = build(work)
    print("built in %.0f s" % (time.monotonic() - started), flush=True)

    measured = {"desktop": [], "page": []}
    with served(bench_site) as address, open_browser(engine, PAGE_SIZE) as browser:
        for r in range(rounds):
            measured["desktop"].append(desktop_round(desktop_program))
            measured["page"].append(page_round(browser, address))
            print("round %d of %d done" % (r + 1, rounds), flush=True)
        bench_heap = browser.run(HEAP)
    with served(work / "web/site") as address:
        game = real_site(engine, address)
    files = site_bytes(work / "web/site")

    print()
    print("Figures: median of %d rounds (lowest-highest); desktop: game_feel_bench --x1 under "
          "Xvfb; page: game_feel_web in headless %s %dx%d, scale 1. Page vs desktop: the "
          "median of each round's page against its desktop (lowest-highest)."
          % (rounds, engine, *PAGE_SIZE))
    row = "%-26s %-20s %-20s %-14s %-8s %-8s %s"
    print(row % ("figure", "desktop", "page", "target", "desktop", "page",
                 "page vs desktop"))
    for title, name, unit, low, high in PACE:
        desktop = [m[name] for m in measured["desktop"]]
        page = [m[name] for m in measured["page"]]
        d, p = statistics.median(desktop), statistics.median(page)
        # The machine's speed drifts: each round's page is set against that round's desktop.
        offs = sorted((b - a) / a * 100 if a else float("inf") for a, b in zip(desktop, page))
        off = statistics.median(offs)
        target = "%g-%g %s" % (low, high, unit) if low is not None else "-"
        print(row % ("%s%s" % (title, " (%s)" % unit if unit else ""), spread(desktop),
                     spread(page), target,
                     verdict(low <= d <= high) if low is not None else "-",
                     verdict(low <= p <= high) if low is not None else "-",
                     "%+.0f %% (%+.0f..%+.0f) %s" % (off, offs[0], offs[-1],
                                                   verdict(abs(off) <= SAME_AS_DESKTOP * 100))))
    print()
    print("The real game's site (scripts/build-web.sh):")
    for key, what in (("at_once", "clicked as soon as the start cover asks"),
                      ("on_title", "clicked once the title has asked for its music")):
        note = game[key]
        if "ms" not in note:
            print("  first note after the click, %s: none (%s)" % (what, note["failure"]))
            continue
        print("  first note after the click, %s: %.0f ms%s" % (
            what, note["ms"], " or less (the meter came late)" if note["late_meter"] else ""))
        if not note["same_context"]:
            print("    NOTE: the game asks for another context than the one made for it")
        print("    rendered %s, heard %.0f ms later (the context's latency)"
              % (in_ms(note["rendered_ms"]), note["ms"] - note["rendered_ms"]))
        print("    after the click: every piece known %s; the speed measurement began %s; the "
              "title's music asked %s; its piece seen decoded %s"
              % tuple(in_ms(note[name]) for name in
                      ("prepared_ms", "calibrating_ms", "asked_ms", "decoded_ms")))
    print("  wait_ticks of the game's own start: %.0f" % game["wait_ticks"])
    print("  the browser's processor time, in shares of a core (in brackets, of it Mesa's "
          "software rasteriser, where a GPU would draw): on the title %.0f %% (%.0f %%), with "
          "a button held on a stage %.0f %% (%.0f %%)"
          % tuple(100 * share for key in ("cpu_title", "cpu_held") for share in game[key]))
    heap = game["memory_stage"]["heap"]
    print("  WebAssembly memory after the first notes and %s: %.1f MiB (limit 64 MiB): %s"
          % ("a stage played", heap / 2**20, verdict(heap < HEAP_LIMIT)))
    print("  (the benchmark's page after its figures: %.1f MiB)" % (bench_heap / 2**20))
    decoded = max(game[key]["decoded"] for key in ("memory_title", "memory_in_stage",
                                                   "memory_stage"))
    print("  the page on the title: " + describe(game["memory_title"]))
    print("  in a stage, its music sounding: " + describe(game["memory_in_stage"]))
    print("  after the stage's arrow moved: " + describe(game["memory_stage"]))
    print("  decoded sound held, for Web Audio (limit %d MiB): %s"
          % (DECODED_LIMIT / 2**20, verdict(decoded <= DECODED_LIMIT)))
    if game["console_errors"]:
        print("  console errors: " + "; ".join(game["console_errors"][:5]))
    total = sum(f[1] for f in files)
    zipped = sum(f[2] for f in files)
    print("  site: %d files, %.2f MB, gzip'd %.2f MB (limit 8 MB): %s"
          % (len(files), total / 1e6, zipped / 1e6, verdict(total <= SITE_LIMIT)))
    folders = {}
    for name, size, packed in files:
        key = name.split("/")[0] + "/" if "/" in name else name
        total_size, total_packed = folders.get(key, (0, 0))
        folders[key] = (total_size + size, total_packed + packed)
    print("  by part, largest first (bytes, gzip'd):")
    for key, (size, packed) in sorted(folders.items(), key=lambda f: -f[1][0])[:8]:
        print("    %9d %9d  %4.1f %%  %s" % (size, packed, 100 * size / total, key))
    print("  largest files:")
    for name, size, packed in sorted(files, key=lambda f: -f[1])[:6]:
        print("    %9d %9d  %s" % (size, packed, name))
    print("benchmark took %.0f s (building included)" % (time.monotonic() - started))


if __name__ == "__main__":
    main()
