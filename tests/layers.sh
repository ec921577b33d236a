#!/usr/bin/env bash
# What the layers' targets (cmake/layers.cmake) cannot see: a header that the compiler finds
# on its own. The game's folders include nothing in angle brackets but the C++ standard
# library, not even a POSIX header that MinGW-w64 has too (unistd.h, say), so that any
# C++20 compiler builds them; the programs' folders (desktop/, web/, windows/) name no system
# library, which only the front ends (the subfolders of platform/ and sound/, and posix/) do;
# and the game tests no macro (#if, #ifdef), which a build could set.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

game_folders="state seam platform text ui sound stage play screens app"
program_folders="desktop web windows"
standard='algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
ctime cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream
functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
list locale map memory memory_resource mutex new numbers numeric optional ostream queue
random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
sstream stack stdexcept stop_token streambuf string string_view syncstream system_error
thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
variant vector version'
system_library='^(SDL[^>]*|fluidsynth[^>]*|fontconfig/[^>]*|ft2build\.h|freetype[^>]*|X11/[^>]*|windows\.h|windowsx\.h|mmsystem\.h|shellapi\.h)$'

faults=0
check_folder() { # folder, what a header in angle brackets must be: standard or no_system
    local file line text header
    for file in "$1"/*.h "$1"/*.cpp; do
        [[ -e $file ]] || continue
        while IFS=: read -r line text; do
            [[ $text =~ ^#include\ \<([^\>]+)\> ]] || continue
            header=${BASH_REMATCH[1]}
            if [[ $2 == standard && " ${standard//$'\n'/ } " != *" $header "* ]]; then
                echo "$file:$line: the game includes <$header>, which is no C++ standard header" >&2
                faults=$((faults + 1))
            elif [[ $2 == no_system && $header =~ $system_library ]]; then
                echo "$file:$line: a program names the system library <$header>" >&2
                faults=$((faults + 1))
            fi
        done < <(grep -n '^#include' "$file" || true)
    done
}

for folder in $game_folders; do check_folder "$folder" standard; done
# The game's sources compile the same for every front end and install layout: what differs
# reaches them as values from a program's main or a front end, never as a macro to test.
for folder in $game_folders; do
    while IFS= read -r hit; do
        echo "$hit: the game tests a macro, so a build could configure it" >&2
        faults=$((faults + 1))
    done < <(grep -Hn '^[[:space:]]*#[[:space:]]*\(if\|elif\)' "$folder"/*.h "$folder"/*.cpp 2>/dev/null || true)
done
for folder in $program_folders; do check_folder "$folder" no_system; done

if ((faults > 0)); then
    echo "layers: $faults line(s) out of place" >&2
    exit 1
fi
echo "layers: ok"
