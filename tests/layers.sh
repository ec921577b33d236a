#!/usr/bin/env bash
# The layers of the code: each folder includes only from the folders below it, the game
# from no front end, and only the front ends name a system library (SDL, FluidSynth,
# fontconfig, FreeType, X11). Front ends are the subfolders of platform/ and sound/, and
# posix/, which the desktop and the browser share; a
# program folder at the top (desktop/, web/) may use its own. Tools, tests and benchmarks may use
# anything.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# What each folder may include, besides itself.
declare -A may_include=(
    [state]=""
    [platform]=""
    [text]="platform"
    [ui]="text state platform"
    [sound]="ui text state platform"
    [stage]="ui text state platform"
    [play]="screens stage sound ui text state platform"
    [screens]="play stage sound ui text state platform"
    [app]="play screens stage sound ui text state platform"
    [desktop]="app play screens stage sound ui text state platform platform/desktop sound/desktop"
    [web]="app play screens stage sound ui text state platform platform/web sound/web"
)
front_end_may_include="platform sound text state"
not_layered="tools tests bench"
system_library='<(SDL[^>]*|fluidsynth[^>]*|fontconfig/[^>]*|ft2build\.h|freetype[^>]*|X11/[^>]*)>'

# The folder that a path (from the root) belongs to: a front end or a top folder.
folder_of() {
    case $1 in
    platform/*/* | sound/*/*) echo "${1%/*}" ;;
    posix/*) echo posix ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
    esac
}

is_front_end() {
    [[ $1 == platform/* || $1 == sound/* || $1 == posix ]]
}

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

while IFS= read -r file; do
    folder=$(folder_of "$file")
    [[ -z $folder || " $not_layered " == *" ${folder%%/*} "* ]] && continue
    if is_front_end "$folder"; then
        allowed="$folder $front_end_may_include"
    elif [[ -v may_include[$folder] ]]; then
        allowed="$folder ${may_include[$folder]}"
    else
        fault "$file: the folder $folder has no place among the layers (tests/layers.sh)"
        continue
    fi
    while IFS=: read -r line text; do
        if [[ $text =~ \#include\ \"([^\"]+)\" ]]; then
            target=$(folder_of "${BASH_REMATCH[1]}")
            [[ -z $target || " $allowed " == *" $target "* ]] ||
                fault "$file:$line: includes ${BASH_REMATCH[1]}; $folder may include only from: $allowed"
        elif [[ $text =~ \#include\ $system_library ]] && ! is_front_end "$folder"; then
            fault "$file:$line: names a system library outside a front end: $text"
        fi
    done < <(grep -n '^#include' "$file" || true)
done < <(find . \( -path './.*' -o -path './build*' \) -prune -o \
    \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort)

if ((faults > 0)); then
    echo "layers: $faults include(s) out of place" >&2
    exit 1
fi
echo "layers: ok"
