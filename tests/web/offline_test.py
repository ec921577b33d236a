#!/usr/bin/python3
"""The site offline and its updates, in headless Chromium, on a copy of the site that
scripts/build-web.sh makes.

    tests/web/offline_test.py SITE_FOLDER WORK_FOLDER

Chromium finds the site installable, with every icon that the manifest and the page name at
its size, the maskable one opaque. One visit keeps the whole site: with the server gone, a reload plays stage 1 with its music.
A new version (a changed file, the worker's list made again) replaces the old one whole once
no page of the old one is open; a version whose files do not match its list never does.
Exits 0 when every check passed, 77 (skipped) without the packages of
scripts/install-deps.sh web.
"""

import base64
import hashlib
import json
import os
import re
import pathlib
import shutil
import subprocess
import sys
import time

try:
    from PIL import Image

    sys.path.insert(0, str(pathlib.Path(__file__).parent))
    from game_test import Game, check, failures
    from harness import CHROMEDRIVER, Browser, Server
except ImportError as missing:
    print("skipped: " + str(missing))
    sys.exit(77)

MAKE_WORKER = pathlib.Path(__file__).resolve().parents[2] / "platform/web/make_worker.py"

# What the site's caches hold: {cache name: {path: hash of the contents, as make_worker.py
# writes it}}.
CACHES = """
const kept = {};
for (const name of await caches.keys()) {
  const cache = await caches.open(name);
  kept[name] = {};
  for (const request of await cache.keys()) {
    const bytes = await (await cache.match(request)).arrayBuffer();
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    kept[name][decodeURIComponent(new URL(request.url).pathname)] =
      'sha256-' + btoa(String.fromCharCode(...hash));
  }
}
return kept;
"""

# Asks the server for a new version of the worker; the state it comes to: "installed" (it
# waits), "redundant" (its install failed) or "none" (the worker has not changed).
UPDATE = """
const registration = await navigator.serviceWorker.ready;
await registration.update();
const worker = registration.installing || registration.waiting;
if (!worker) return 'none';
const settled = () => worker.state === 'installed' || worker.state === 'redundant';
while (!settled()) await new Promise(done => worker.addEventListener('statechange', done));
return worker.state;
"""

# The state of the new version's worker, if one waits to take over.
WAITING = """
const registration = await navigator.serviceWorker.ready;
return registration.waiting && registration.waiting.state;
"""

# The stage's music: its piece on the game's alias, decoded and sounding, and the loudest
# sample that the page sent out since the last look.
MUSIC = """
const sound = lanzetteSound;
if (!window.offlineMeter) {
  window.offlineMeter = sound.context.createAnalyser();
  sound.output.connect(window.offlineMeter);
}
const samples = new Float32Array(window.offlineMeter.fftSize);
window.offlineMeter.getFloatTimeDomainData(samples);
const voice = sound.voices[0];
return {piece: voice && voice.piece.path, decoded: !!(voice && voice.piece.buffer),
        sounding: !!(voice && voice.source), context: sound.context.state,
        peak: samples.reduce((peak, s) => Math.max(peak, Math.abs(s)), 0)};
"""

STAGE_MUSIC = "/sound/osouji.mid"


def script(game, body):
    """The value of an async JavaScript body in the page."""
    return game.evaluate("(async () => {%s})()" % body)


def site_hashes(site):
    """{path from the site's root: hash} of every file the worker lists."""
    return {"/" + p.relative_to(site).as_posix():
            "sha256-" + base64.b64encode(hashlib.sha256(p.read_bytes()).digest()).decode()
            for p in site.rglob("*") if p.is_file() and p.name != "service_worker.js"}


def kept(game):
    return script(game, CACHES)


def wait_until_kept(game, site, what):
    """Waits until the worker controls the page, its install done; the one cache it has."""
    deadline = time.monotonic() + 60
    while not game.evaluate("!!navigator.serviceWorker.controller"):
        if time.monotonic() > deadline:
            raise AssertionError("no service worker took the page; the console had:\n" +
                                 "\n".join(game.b.console()))
        time.sleep(0.2)
    caches = kept(game)
    check(len(caches) == 1 and list(caches.values())[0] == site_hashes(site),
          "%s: the worker keeps every file of the site, %d of them, as they are (%s)"
          % (what, len(site_hashes(site)), {n: len(c) for n, c in caches.items()}))
    return caches


def served_text(game, path):
    return script(game, "return (await fetch(%r)).text();" % path)


def music_sounds(game):
    """Waits for the stage's piece to decode and sound; returns the loudest look."""
    deadline = time.monotonic() + 60
    loudest = None
    while time.monotonic() < deadline:
        music = game.b.run(MUSIC)
        if music["piece"] == STAGE_MUSIC and music["sounding"]:
            if loudest is None or music["peak"] > loudest["peak"]:
                loudest = music
            if loudest["peak"] > 0.01:
                break
        time.sleep(0.1)
    return loudest


def installable(site):
    """Chromium's word on installing the site, and the icons it would take."""
    server = Server(site)
    try:
        with Browser() as b:
            game = Game(b, server.address)
            game.open()
            wait_until_kept(game, site, "installing")
            errors = b.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
            check(errors == [], "Chromium finds the site installable: %s" % errors)
    finally:
        server.stop()
    manifest = json.loads((site / "manifest.webmanifest").read_text(encoding="utf-8"))
    touch = re.search(r'<link rel="apple-touch-icon" href="([^"]+)" sizes="([^"]+)">',
                      (site / "index.html").read_text(encoding="utf-8"))
    icons = manifest["icons"] + [{"src": touch.group(1), "sizes": touch.group(2),
                                  "purpose": "maskable"}]
    for icon in icons:
        picture = Image.open(site / icon["src"]).convert("RGBA")
        opaque = picture.getextrema()[3] == (255, 255)
        check("x".join(map(str, picture.size)) == icon["sizes"] and
              (opaque or icon["purpose"] != "maskable"),
              "%s is %s, %s" % (icon["src"], icon["sizes"],
                                "opaque" if opaque else "with clear corners"))
    purposes = {(icon["sizes"], icon["purpose"]) for icon in manifest["icons"]}
    check({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")} <= purposes,
          "the manifest has icons of 192 and 512 pixels and a maskable one of 512: %s"
          % sorted(purposes))


def offline(site):
    """One visit, the server stops, a reload: the title, a press, stage 1 with its music."""
    server = Server(site)
    with Browser() as b:
        game = Game(b, server.address)
        game.open()
        wait_until_kept(game, site, "the first visit")
        server.stop()
        game.open()
        game.start()
        game.must("s.stage === 1 && s.slide === 1 && !s.live && s.bgm_playing", "the title")
        game.press()
        game.release()
        s = game.must("s.stage === 1 && s.live", "stage 1 after a press")
        check(s["spears"] == 3, "a press on the title starts stage 1 offline (%s)" % s)
        music = music_sounds(game)
        check(music is not None and music["decoded"] and music["context"] == "running" and
              music["peak"] > 0.01,
              "stage 1's music %s is decoded and sounds offline: %s" % (STAGE_MUSIC, music))
        log = [e["command"] for e in game.commands()]
        opened = "open %s alias bgm" % STAGE_MUSIC
        check(opened in log and "play bgm notify" in log[log.index(opened):] and
              all(e["result"] == 0 for e in game.commands()),
              "the media log opens and plays %s, every command succeeding" % STAGE_MUSIC)
        b.console()
        check(b.errors == [], "no errors in the console: %s" % b.errors)
        game.screenshot(site.parent / "offline-stage1.png")


def update(site):
    """A version whose files do not match its list is never installed; one that does waits
    while a page of the old one is open, and then replaces it whole."""
    server = Server(site)
    try:
        with Browser() as b:
            game = Game(b, server.address)
            game.open()
            old = wait_until_kept(game, site, "the old version")
            old_texts = served_text(game, "texts.js")

            texts = site / "texts.js"
            texts.write_text(texts.read_text(encoding="utf-8") +
                             "var offlineTestVersion = 'new';\n", encoding="utf-8")
            subprocess.run([sys.executable, str(MAKE_WORKER), str(site)], check=True)
            css = site / "page.css"
            css.write_text(css.read_text(encoding="utf-8") + "\n", encoding="utf-8")
            check(script(game, UPDATE) == "redundant" and kept(game) == old and
                  served_text(game, "texts.js") == old_texts,
                  "a new version whose page.css is not the one its list says is not installed;"
                  " the old one stays whole")

            subprocess.run([sys.executable, str(MAKE_WORKER), str(site)], check=True)
            installed = script(game, UPDATE)
            time.sleep(2)
            check(installed == "installed" and script(game, WAITING) == "installed",
                  "a new version with its list made again installs, and waits")
            game.open()
            caches = kept(game)
            check(len(caches) == 2 and all(caches.get(n) == c for n, c in old.items()) and
                  site_hashes(site) in caches.values(),
                  "both versions are kept while a page of the old one is open")
            check(game.evaluate("typeof offlineTestVersion") == "undefined" and
                  served_text(game, "texts.js") == old_texts,
                  "a page opened then is the old version's, its texts.js and what it fetches")

            b.open("about:blank")
            time.sleep(1)
            game.open()
            new = wait_until_kept(game, site, "the new version, once no old page was open")
            check(set(new) != set(old), "the new version has a cache of its own: %s" % list(new))
            check(game.evaluate("typeof offlineTestVersion") == "string" and
                  served_text(game, "texts.js") == texts.read_text(encoding="utf-8"),
                  "the page after is the new version's, its texts.js and what it fetches")
            b.console()
            check(b.errors == [], "no errors in the console: %s" % b.errors)
    finally:
        server.stop()


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    if not os.access(CHROMEDRIVER, os.X_OK):
        print("skipped: needs chromedriver (scripts/install-deps.sh web)")
        sys.exit(77)
    site, work = (pathlib.Path(a).resolve() for a in sys.argv[1:])
    shutil.rmtree(work, ignore_errors=True)
    for part in (installable, offline, update):
        copy = work / part.__name__ / "site"
        shutil.copytree(site, copy)
        try:
            part(copy)
        except AssertionError as error:
            check(False, str(error))
    print("%d checks failed" % len(failures) if failures else "all checks passed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
