#!/usr/bin/python3
"""Writes the site's service worker, service_worker.js: this folder's service_worker.js after
the list of every other file of the site, each with the hash of its contents, and the
site's version, made from that list and the worker's own code. Run it last, once every file
of the site is in place:

    platform/web/make_worker.py SITE_FOLDER

A change to any file changes the worker, which is how browsers learn of a new version.
"""

import base64
import hashlib
import json
import pathlib
import sys
import urllib.parse

WORKER = "service_worker.js"


def site_files(site):
    """{address relative to the site: its hash as a fetch's integrity wants it}."""
    files = {}
    for path in sorted(p for p in site.rglob("*") if p.is_file()):
        name = path.relative_to(site).as_posix()
        if name != WORKER:
            digest = hashlib.sha256(path.read_bytes()).digest()
            files[urllib.parse.quote(name)] = "sha256-" + base64.b64encode(digest).decode()
    return files


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    site = pathlib.Path(sys.argv[1])
    files = json.dumps(site_files(site), indent=1)
    body = (pathlib.Path(__file__).parent / WORKER).read_text(encoding="utf-8")
    version = hashlib.sha256((files + body).encode()).hexdigest()[:16]
    (site / WORKER).write_text(
        '"use strict";\n// Made by make_worker.py: the site\'s version and every file of it.\n'
        "const VERSION = %s;\nconst FILES = %s;\n\n%s" % (json.dumps(version), files, body),
        encoding="utf-8")


if __name__ == "__main__":
    main()
