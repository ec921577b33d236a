"""The page's two faces, each with its licence, for make_page.py.

- lanzette-gothic.woff2, family "Lanzette Gothic": IPAPGothic, the game window's face on the
  desktop, cut down to the characters that the game's sources and catalogues hold. The IPA
  Font License calls that a Derived Program: it may not bear the original's name, it goes
  out under the same licence, and its users must be told how to put the original back.
- URWGothic-Book.otf, family "URW Gothic": the wait window's face, as Debian ships it, unchanged.

Both files are found through fontconfig, as the desktop game finds them.
"""

import pathlib
import shutil
import subprocess

from fontTools import subset
from fontTools.ttLib import TTFont

GAME_FOLDERS = ("app", "ui", "screens", "play", "stage", "sound")
DERIVED_FAMILY = "Lanzette Gothic"
DERIVED_FILE = "lanzette-gothic.woff2"

# Name records that name the font itself: family, unique id, full name, PostScript name,
# typographic family.
NAMING_RECORDS = {1: DERIVED_FAMILY, 3: DERIVED_FAMILY + " 1.0", 4: DERIVED_FAMILY,
                  6: "LanzetteGothic", 16: DERIVED_FAMILY}

REPLACING = """\
How to put the original font back
---------------------------------
lanzette-gothic.woff2 ("Lanzette Gothic") is IPAPGothic (ipagp.ttf, IPA Font version
003.03) cut down with fontTools' subsetter to the characters that the game shows, its
naming records changed to "Lanzette Gothic" and stored as WOFF2. The subsetter writes no
other file. To replace it with the original, put ipagp.ttf (Debian's fonts-ipafont-gothic,
or https://moji.or.jp/ipafont/) beside index.html's fonts and, in page.css, change the
source of the face "Lanzette Gothic" to: url(fonts/ipagp.ttf) format("truetype").
"""


def font_file(family):
    return subprocess.run(["fc-match", "-f", "%{file}", family], check=True,
                          capture_output=True, text=True).stdout


def game_characters(source):
    """Every character in the game's sources and translation catalogues, with printable ASCII
    and its full-width forms, of which the game makes texts such as "ＳＴＡＧＥ　１"."""
    files = [f for folder in GAME_FOLDERS for f in (source / folder).glob("*.[ch]*")]
    files += list((source / "po").glob("*.po*"))
    characters = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xFF01, 0xFF5F)}
    for f in files:
        characters.update(c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7E)
    return "".join(sorted(characters))


def derive_gothic(original, characters, out):
    options = subset.Options()
    options.flavor = "woff2"
    # Hinting keeps small sizes as crisp as the desktop's; the names are rewritten below.
    options.hinting = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    font = TTFont(original)
    cutter = subset.Subsetter(options)
    cutter.populate(text=characters)
    cutter.subset(font)
    names = font["name"]
    for record in names.names:
        if record.nameID in NAMING_RECORDS:
            record.string = NAMING_RECORDS[record.nameID]
    font.flavor = "woff2"
    font.save(out / DERIVED_FILE)


def make(source, out):
    """Puts both faces and their licences into the folder out, for the game in source."""
    out.mkdir(parents=True, exist_ok=True)
    gothic = font_file("IPAPGothic")
    urw = font_file("URW Gothic")
    if not gothic.endswith("ipagp.ttf") or not urw.endswith("URWGothic-Book.otf"):
        raise SystemExit("make_page.py: needs fonts-ipafont-gothic and fonts-urw-base35 "
                         "(fontconfig found %s and %s)" % (gothic, urw))
    derive_gothic(gothic, game_characters(source), out)
    shutil.copyfile(urw, out / "URWGothic-Book.otf")
    (out / "lanzette-gothic.LICENSE.txt").write_text(
        REPLACING + "\n" + pathlib.Path("/usr/share/doc/fonts-ipafont-gothic/copyright")
        .read_text(encoding="utf-8"), encoding="utf-8")
    shutil.copyfile("/usr/share/doc/fonts-urw-base35/copyright", out / "URWGothic-Book.LICENSE.txt")
