#!/usr/bin/python3
"""Puts the page around the game into the site's folder: the page, its style and script, the
service worker, the manifest with the icons, the fonts, and texts.js, the page's own words
in every language of po/.

    platform/web/make_page.py SOURCE_FOLDER SITE_FOLDER

The program (lanzette.js, lanzette.wasm) and the game's data are the build's to add.
"""

import gettext
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import make_fonts  # noqa: E402

PAGE_FILES = ("index.html", "page.css", "page.js", "service_worker.js", "manifest.webmanifest")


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


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    site.mkdir(parents=True, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(source / "platform/web" / name, site / name)
    (site / "texts.js").write_text(texts_script(source), encoding="utf-8")
    shutil.copytree(source / "packaging/icons", site / "icons", dirs_exist_ok=True)
    make_fonts.make(source, site / "fonts")


if __name__ == "__main__":
    main()
