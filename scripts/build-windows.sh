#!/usr/bin/env bash
# Makes the game for Windows with MinGW-w64: build-windows/lanzette/ (OUT/lanzette/ when OUT
# is given) holds lanzette.exe beside its data (stage file, pictures, sound folder), the
# faces it draws its texts in with their licences, the game's copyright and a read-me, and
# build-windows/lanzette-windows.zip holds that folder, for a player to unpack and start;
# build-windows/lanzette-setup.exe installs it. Needs g++-mingw-w64-x86-64 and nsis
# (scripts/install-deps.sh test), fonts-ipafont-gothic and fonts-urw-base35. Run from
# anywhere.
#   scripts/build-windows.sh [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-windows}")
game=$out/lanzette

cmake -S "$root" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/build" --target lanzette -j8

rm -rf "$game.new"
mkdir -p "$game.new/fonts"
cp "$out/build/lanzette.exe" "$game.new/"
cp -r "$root/assets/." "$game.new/"
# The game window's face and the wait window's, as the desktop finds them, unchanged.
for family in IPAPGothic "URW Gothic"; do
    file=$(fc-match -f '%{file}' "$family")
    cp "$file" "$game.new/fonts/"
done
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$game.new/fonts/ipagp.LICENSE.txt"
cp /usr/share/doc/fonts-urw-base35/copyright "$game.new/fonts/URWGothic-Book.LICENSE.txt"
cp "$root/platform/windows/README.txt" "$game.new/"
cp "$root/packaging/copyright" "$game.new/COPYRIGHT.txt"
# The message catalogues that msgfmt made for the desktop, the same files, in locale/.
cp -r "$out/build/locale" "$game.new/"
rm -rf "$game"
mv "$game.new" "$game"

rm -f "$out/lanzette-windows.zip"
(cd "$out" && cmake -E tar cf lanzette-windows.zip --format=zip lanzette)

# The installer, build-windows/lanzette-setup.exe (windows/installer.nsi); its uninstaller
# removes the files and folders listed here, children first.
(cd "$game" && find . -mindepth 1 -depth -printf '%y %P\n') | sed 's|/|\\|g' |
    awk '{ t = $1; sub(/^. /, ""); print (t == "d" ? "RMDir" : "Delete") " \"$INSTDIR\\" $0 "\"" }' \
    >"$out/installed.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DGAME="$game" -DINSTALLED="$out/installed.nsh" \
    -DVERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")" \
    -DOUT="$out/lanzette-setup.exe" "$root/windows/installer.nsi"
echo "The game for Windows is in $game, zipped in $out/lanzette-windows.zip ($(du -sh "$out/lanzette-windows.zip" | cut -f1)),
and its installer is $out/lanzette-setup.exe."
