#!/usr/bin/python3
"""The memory of the game's page in a headless browser (here Chromium; game_feel_web.py
also measures the others): the renderer process's resident and
proportional set (RSS, PSS, from /proc), the WebAssembly memory and the decoded sound that the
page holds: on the title, in a stage with its music, and after its arrow moved for 4 s.

    bench/web/page_memory.py SITE_FOLDER     (a site as scripts/build-web.sh makes it)

bench/web/game_feel_web.py reports the same figures for the site it builds. Run with Debian's
/usr/bin/python3 (python3-selenium).
"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests/web"))
from harness import Browser, served  # noqa: E402

HEAP = "return HEAP8.buffer.byteLength"
# The sound decoded for Web Audio, which the page holds outside the WebAssembly memory.
DECODED = "return lanzetteSound.decodedBytes()"
# Whether the page is decoding sound, or has some waiting to be decoded.
DECODING = "return Boolean(lanzetteSound.decoding) || lanzetteSound.waiting.length > 0"
# Time for the page's garbage to be collected after its last decode.
SETTLE_S = 3


def smaps(pid):
    """{field: bytes} of a process's memory summary."""
    figures = {}
    for line in pathlib.Path("/proc/%d/smaps_rollup" % pid).read_text().splitlines()[1:]:
        name, value = line.split(":", 1)
        figures[name] = int(value.split()[0]) * 1024
    return figures


def parent(pid):
    stat = pathlib.Path("/proc/%d/stat" % pid).read_text()
    return int(stat[stat.rindex(")") + 2:].split()[1])


# How each engine names the processes that run its pages: Chromium, Firefox, WebKit.
PAGE_PROCESSES = (b"--type=renderer", b"-contentproc", b"WebKitWebProcess")


def renderers(ancestor):
    """The pids of the processes that run pages under the given process."""
    found = []
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        pid = int(entry.name)
        try:
            command = (entry / "cmdline").read_bytes()
            if not any(name in command for name in PAGE_PROCESSES):
                continue
            up = pid
            while up > 1 and up != ancestor:
                up = parent(up)
        except OSError:
            continue
        if up == ancestor:
            found.append(pid)
    return found


def renderer_memory(browser):
    """The page's memory: RSS and PSS of the largest renderer process under the browser's
    driver (the page's; Chromium may keep a spare one), the WebAssembly memory and the
    decoded sound, in bytes."""
    pages = [smaps(pid) for pid in renderers(browser.pid())]
    page = max(pages, key=lambda figures: figures["Rss"])
    return {"rss": page["Rss"], "pss": page["Pss"], "heap": browser.run(HEAP),
            "decoded": browser.run(DECODED)}


def settle(browser, timeout=180):
    """Waits until the page has decoded what it wants."""
    deadline = time.monotonic() + timeout
    while browser.run(DECODING) and time.monotonic() < deadline:
        time.sleep(0.1)
    time.sleep(SETTLE_S)


def describe(memory):
    return ("renderer RSS %.0f MiB, PSS %.0f MiB; WebAssembly memory %.0f MiB; decoded sound "
            "%.1f MiB" % (memory["rss"] / 2**20, memory["pss"] / 2**20, memory["heap"] / 2**20,
                          memory["decoded"] / 2**20))


def title_and_stage(browser, address):
    """Opens the game, clicks its start, and measures on the title, in a stage and after it."""
    from game_feel_web import click_start, wait_state
    browser.open(address + "/index.html")
    click_start(browser)
    wait_state(browser, "its title", lambda s: s["bgm_playing"] and not s["live"], timeout=60)
    settle(browser)
    title = renderer_memory(browser)
    x, y = browser.run("const r = document.getElementById('screen').getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]")
    browser.mouse("mousePressed", x, y)
    browser.mouse("mouseReleased", x, y)
    wait_state(browser, "a live stage", lambda s: s["live"])
    settle(browser)
    stage = renderer_memory(browser)
    browser.mouse("mousePressed", x, y)
    time.sleep(4)
    browser.mouse("mouseReleased", x, y)
    settle(browser)
    return title, stage, renderer_memory(browser)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with served(pathlib.Path(sys.argv[1]).resolve()) as address, Browser() as browser:
        title, stage, after = title_and_stage(browser, address)
    print("on the title:      " + describe(title))
    print("in a stage:        " + describe(stage))
    print("after its arrow:   " + describe(after))


if __name__ == "__main__":
    main()
