#!/usr/bin/env bash
# Checked as a packager would: builds the Debian packages lanzette and lanzette-tools, runs
# lintian, the AppStream and desktop-entry checks and an AppStream compose on them, installs
# both with apt, starts the game from PATH under Xvfb to its title, runs the tools on the
# installed stages, and purges everything again, leaving no file and no package behind.
# Needs root; skipped (77) otherwise. Arguments: the build folder, a work folder (emptied
# first); the packages are built in WORK-build, kept between runs.
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: installing packages needs root"
    exit 77
fi
source "$(dirname "$0")/../desktop/common.bash"

source_dir=$(realpath "$(dirname "$0")/../..")
package_build=$WORK_DIR-build
id=org.lanzette.Lanzette
export DEBIAN_FRONTEND=noninteractive

cmake -S "$source_dir" -B "$package_build" -DLANZETTE_DEBIAN=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build "$package_build" -j"$(nproc)" >/dev/null
rm -f "$package_build"/*.deb
(cd "$package_build" && cpack -G DEB >/dev/null)
version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
game_deb=$package_build/lanzette_${version}_amd64.deb
tools_deb=$package_build/lanzette-tools_${version}_amd64.deb
[[ -f $game_deb && -f $tools_deb ]] || fail "cpack did not make both packages of version $version"

lintian --pedantic --fail-on error,warning "$game_deb" "$tools_deb" ||
    fail "lintian found errors or warnings"
[[ $(dpkg-deb -f "$tools_deb" Depends) == "lanzette (= $version)"* ]] ||
    fail "lanzette-tools does not depend on this lanzette"
dpkg-deb -c "$game_deb" | grep -q ' ./usr/games/lanzette-' && fail "the player's package carries the tools"

tree=$WORK_DIR/tree
dpkg-deb -x "$game_deb" "$tree"
appstreamcli validate --pedantic --no-net "$tree/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not validate"
desktop-file-validate "$tree/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli compose --no-net --origin=lanzette --result-root="$WORK_DIR/compose" \
    --hints-dir="$WORK_DIR/compose/hints" "$tree" >"$WORK_DIR/compose.log" 2>&1 ||
    { cat "$WORK_DIR/compose.log" >&2; fail "appstreamcli compose reported errors"; }
for size in 64x64 128x128; do
    [[ -f $WORK_DIR/compose/usr/share/swcatalog/icons/lanzette/$size/$id.png ]] ||
        fail "the compose made no $size icon for software centres"
done

# What the system holds before: which packages, and which of the packages' paths.
if dpkg-query -W -f='${Status}' lanzette lanzette-tools 2>/dev/null | grep -q installed; then
    fail "lanzette is installed already; this test would remove it"
fi
dpkg-query -W -f='${Package}\n' | sort >"$WORK_DIR/packages-before"
{ dpkg-deb -c "$game_deb"; dpkg-deb -c "$tools_deb"; } | awk '{ print substr($6, 2) }' |
    sed 's:/$::' | sort -u >"$WORK_DIR/paths"
while read -r path; do
    [[ -e $path || -L $path ]] && echo "$path"
done <"$WORK_DIR/paths" >"$WORK_DIR/paths-before"

apt_get() {
    apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@" >>"$WORK_DIR/apt.log" 2>&1 ||
        { cat "$WORK_DIR/apt.log" >&2; fail "apt-get $*"; }
}
purged=""
remove_all() {
    [[ -n $purged ]] && return 0
    purged=1
    local added
    added=$(comm -13 "$WORK_DIR/packages-before" <(dpkg-query -W -f='${Package}\n' | sort))
    # shellcheck disable=SC2086
    [[ -z $added ]] || apt_get purge $added
}
trap 'cleanup; remove_all' EXIT

apt_get install "$game_deb" "$tools_deb"

# A player's PATH, as Debian gives one, from a folder without a stage file.
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
[[ $(PATH=$player_path command -v lanzette) == /usr/games/lanzette ]] || fail "lanzette is not on PATH"
mkdir "$WORK_DIR/elsewhere"
(cd "$WORK_DIR/elsewhere" && PATH=$player_path exec lanzette >"$WORK_DIR/game.log" 2>&1) &
GAME_PID=$!
game=$(wait_window "$GAME_PID" 640x512 30) || { cat "$WORK_DIR/game.log" >&2; fail "no game window"; }
wait_for_colour "$game" title "#C0C0FF" 640x30+0+420 0.001 || fail "no title screen"
above "$(share_of "$WORK_DIR/title.png" "#E8F0FF" 256x96+192+60)" 0.005 || fail "no title picture"

# Docks tie the window to its launcher by the window's class.
class=$(xprop -id "$game" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
[[ -n $class && $class == "$wm_class" ]] || fail "window class '$class', desktop entry '$wm_class'"
xdotool windowclose "$game" 2>/dev/null || xdotool key --window "$game" alt+F4
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on the close request"
GAME_PID=""

# The tools find the game's shared data.
stages=/usr/share/games/lanzette/lumodat.dat
(cd "$WORK_DIR/elsewhere" && PATH=$player_path lanzette-stagecheck "$stages" >/dev/null) ||
    fail "lanzette-stagecheck finds problems in the installed stages"
(cd "$WORK_DIR/elsewhere" && PATH=$player_path lanzette-autoplay "$stages" >"$WORK_DIR/autoplay.log" 2>&1) ||
    { cat "$WORK_DIR/autoplay.log" >&2; fail "lanzette-autoplay did not reach the ending"; }

remove_all
comm -3 "$WORK_DIR/packages-before" <(dpkg-query -W -f='${Package}\n' | sort) >"$WORK_DIR/packages-changed"
[[ -s $WORK_DIR/packages-changed ]] && fail "packages left changed: $(cat "$WORK_DIR/packages-changed")"
while read -r path; do
    if [[ -e $path || -L $path ]] && ! grep -qxF "$path" "$WORK_DIR/paths-before"; then
        fail "$path is left behind"
    fi
done <"$WORK_DIR/paths"
echo "PASS: the Debian packages build, pass the checks, install, run and go"
