#!/usr/bin/env bash
# The game's installer for Windows, as scripts/build-windows.sh makes it, under Wine with a new
# prefix: run silently it puts the game's folder into the player's
# %LOCALAPPDATA%\Programs\Lanzette with an uninstaller, a Start-menu shortcut that starts the
# game (its title picture pixel for pixel) and an entry in Add/Remove Programs; the entry's
# uninstaller, run silently, removes all that and nothing else: a file of the player's in
# the game's folder and the settings in %APPDATA%\Lanzette stay; run by the player, who says
# yes to its question, it removes the settings too. Skipped without Wine, MinGW-w64, NSIS or
# Xvfb.
#   tests/windows/installer.sh SOURCE WORK
set -euo pipefail
source=$(realpath "$1")
work=$(realpath -m "$2")

source "$source/tests/desktop/x_server.bash"
source "$source/tests/windows/wine.bash"
prepare_windows_test "$source" "$work"
setup=$work/out/lanzette-setup.exe

export WINEPREFIX=$run/prefix
trap cleanup_wine EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
start_wine_display 1280x1024x24 || fail "no X server"

wine "$setup" /S >"$run/setup.log" 2>&1 || fail "the installer ended with status $?"
users=$WINEPREFIX/drive_c/users
installed=$(find "$users" -path '*/AppData/Local/Programs/Lanzette' -type d | head -1)
[[ -n "$installed" ]] || fail "nothing installed in the local application data's Programs"
# The game's folder as it is, and the uninstaller beside it.
diff -r "$game_folder" "$installed" -x uninstall.exe >"$run/diff.log" ||
    fail "the installed folder differs from the game's: $(head -5 "$run/diff.log")"
[[ -f $installed/uninstall.exe ]] || fail "no uninstaller in $installed"
shortcut=$(find "$users" -path '*/Start Menu/Programs/ランツェット.lnk' | head -1)
[[ -n "$shortcut" ]] || fail "no shortcut ランツェット in the Start menu"

# Add/Remove Programs lists the game, for this player, with its uninstaller.
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanzette'
# Exported, as the console would lose the Japanese name.
wine reg export "$key" 'C:\entry.reg' >/dev/null 2>&1 || fail "no entry in Add/Remove Programs"
entry=$(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r')
grep -qx '"DisplayName"="ランツェット (Lanzette)"' <<<"$entry" ||
    fail "no name in Add/Remove Programs: $entry"
# The value as it stands, "\"C:\\...\\uninstall.exe\"", and as a path.
uninstaller=$(sed -n 's/^"UninstallString"="\\"\(.*\)\\""$/\1/p' <<<"$entry" | sed 's/\\\\/\\/g')
[[ $uninstaller == *'\Programs\Lanzette\uninstall.exe' ]] ||
    fail "Add/Remove Programs names the uninstaller $uninstaller"

# The shortcut starts the installed game: its title picture as title.bmp.
wine start /unix "$shortcut" >"$run/game.log" 2>&1
game=""
for _ in $(seq 900); do
    for id in $(game_windows); do
        [[ $(window_size "$id") == 640x512 ]] && game=$id
    done
    [[ -n "$game" ]] && break
    sleep 0.1
done
[[ -n "$game" ]] || fail "no game window from the shortcut within 90 seconds"
differing=""
for _ in $(seq 100); do
    import -window "$game" "$run/title.png"
    convert "$run/title.png" -crop 256x96+192+60 +repage -alpha off "$run/title_picture.png"
    convert "$source/assets/pictures/title.bmp" -alpha off "$run/title_bmp.png"
    differing=$(compare -metric AE "$run/title_picture.png" "$run/title_bmp.png" null: 2>&1 || true)
    [[ "$differing" == 0 ]] && break
    sleep 0.2
done
[[ "$differing" == 0 ]] || fail "the installed game's title picture differs in $differing pixels"
sleep 2
import -window "$game" "$run/title.png"
# M leaves the player's settings file; Alt+F4 ends the game.
xdotool mousemove --window "$game" 10 10 click 1
sleep 0.3
xdotool key m
settings=""
for _ in $(seq 50); do
    settings=$(find "$users" -path '*/AppData/Roaming/Lanzette/settings.ini' | head -1)
    [[ -n "$settings" ]] && break
    sleep 0.1
done
[[ -n "$settings" ]] || fail "no settings file after M"
xdotool key alt+F4
for _ in $(seq 100); do
    [[ -z "$(game_windows)" ]] && break
    sleep 0.1
done
[[ -z "$(game_windows)" ]] || fail "the installed game did not end on the close request"
wineserver -w

# The uninstaller that Add/Remove Programs names, silently. It runs on from a copy of itself
# in the temporary folder: the prefix's server ends when it has.
echo "the player's own" >"$installed/my-stage.txt"
wine "$(winepath -u "$uninstaller")" /S >"$run/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
wineserver -w
left=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $left == "./my-stage.txt " ]] || fail "the uninstaller left $left in the game's folder"
[[ ! -e $shortcut ]] || fail "the uninstaller left the shortcut"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the entry in Add/Remove Programs"
[[ -f $settings ]] || fail "the uninstaller removed the player's settings"
# Installed again and uninstalled by the player, who answers the uninstaller's question
# about the settings with yes: they go too.
wine "$setup" /S >>"$run/setup.log" 2>&1 || fail "the second install ended with status $?"
[[ -f $installed/lanzette.exe ]] || fail "the second install put no game in $installed"
# The windows of the uninstaller, captioned "Lanzette Uninstall " with a space: its pages,
# then its question over them.
uninstaller_windows() {
    xdotool search --onlyvisible --name '^Lanzette Uninstall' 2>/dev/null || true
}
# Waits for the uninstaller's windows to number N, and presses KEY in the last one.
press_in_uninstaller() {
    local count=$1 key=$2 ids=()
    for _ in $(seq 300); do
        mapfile -t ids < <(uninstaller_windows)
        [[ ${#ids[@]} -ge $count ]] && break
        sleep 0.1
    done
    [[ ${#ids[@]} -ge $count ]] || fail "the uninstaller did not show window $count"
    sleep 0.5
    xdotool key --window "${ids[-1]}" "$key"
}
wine "$(winepath -u "$uninstaller")" >>"$run/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
press_in_uninstaller 1 Return # Uninstall
press_in_uninstaller 2 y      # yes, the settings too
# The uninstaller's window closes when it is done.
timeout 60 wineserver -w || fail "the uninstaller did not end"
[[ ! -e $settings ]] || fail "the settings stayed when the player asked for them to go"
[[ ! -e $installed/lanzette.exe ]] || fail "the player's uninstall left the game"

echo "windows installer: ok ($(du -h "$setup" | cut -f1) installer)"
