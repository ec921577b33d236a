#!/usr/bin/env bash
# The game's site for the browser tests, as scripts/build-web.sh makes it, in OUT/site, with
# the state probe that the tests read.
# Usage: tests/web/site.sh OUT   (exits 77 when em++ or chromedriver is missing)
set -euo pipefail

for tool in em++ /usr/bin/chromedriver; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/install-deps.sh web)"
        exit 77
    fi
done
exec "$(dirname "$0")/../../scripts/build-web.sh" --state-probe "$1"
