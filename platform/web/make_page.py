#!/usr/bin/python3
"""Puts the page around the game into the site's folder: the page, its style and script, the
manifest with the icons, the fonts, and texts.js, the page's own words in every language of
po/.

    platform/web/make_page.py SOURCE_FOLDER SITE_FOLDER

The program (lanzette.js, lanzette.wasm) and the game's data are the build's to add, and
last the service worker, which lists every file (make_worker.py).
"""

import gettext
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import make_fonts  # noqa: E402

PAGE_FILES = ("index.html", "page.css", "page.js", "page_values.js", "manifest.webmanifest")


def page_messages(script):
    """The texts that the page's script marks for translation, as xgettext finds them."""
    template = subprocess.run(
        ["xgettext", "--language=JavaScript", "--from-code=UTF-8", "--keyword=_",
         "--keyword=N_", "--no-wrap", "--output=-", str(script)],
        check=True, capture_output=True, text=True).stdout
    messages = [json.loads(line[len("msgid "):]) for line in template.splitlines()
                if line.startswith('msgid "')]
    return [m for m in messages if m]  # "" is the template's header


def texts_script(source):
    """texts.js: PAGE_TEXTS, each language's translations of the page's texts."""
    messages = page_messages(source / "platform/web/page.js")
    texts = {}
    with tempfile.TemporaryDirectory() as scratch:
        for po in sorted((source / "po").glob("*.po")):
            compiled = pathlib.Path(scratch) / (po.stem + ".mo")
            subprocess.run(["msgfmt", "--check", "--output-file", str(compiled), str(po)],
                           check=True)
            with open(compiled, "rb") as f:
                catalogue = gettext.GNUTranslations(f)
            texts[po.stem] = {m: catalogue.gettext(m) for m in messages
                              if catalogue.gettext(m) != m}
    return ("// Made by make_page.py from po/: the page's own texts in each language but\n"
            "// Japanese, the game's own.\n"
            "const PAGE_TEXTS = " + json.dumps(texts, ensure_ascii=False, indent=1) + ";\n")


def compressed_png(png):
    """The PNG with its pixels deflated as tightly as zlib can: the picture generator stores
    them as they are, which for the large icons is as many bytes as pixels times four."""
    chunks, at = [], 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        chunks.append((kind, png[at + 8:at + 8 + length]))
        at += 12 + length
    pixels = zlib.compress(zlib.decompress(b"".join(d for k, d in chunks if k == b"IDAT")), 9)
    first = next(i for i, (kind, _) in enumerate(chunks) if kind == b"IDAT")
    chunks = [c for c in chunks if c[0] != b"IDAT"]
    chunks.insert(first, (b"IDAT", pixels))
    out = [png[:8]]
    for kind, data in chunks:
        out.append(struct.pack(">I4s", len(data), kind) + data +
                   struct.pack(">I", zlib.crc32(kind + data)))
    return b"".join(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    site.mkdir(parents=True, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(source / "platform/web" / name, site / name)
    (site / "texts.js").write_text(texts_script(source), encoding="utf-8")
    (site / "icons").mkdir(exist_ok=True)
    for icon in (source / "packaging/icons").glob("*.png"):
        (site / "icons" / icon.name).write_bytes(compressed_png(icon.read_bytes()))
    make_fonts.make(source, site / "fonts")


if __name__ == "__main__":
    main()
