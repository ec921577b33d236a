#!/usr/bin/env bash
# The desktop entry and the metainfo that the build made from their templates: Japanese by
# default, English from po/en.po, every other key kept, and both pass their validators.
# Arguments: the source folder, the build folder.
set -euo pipefail

source_dir=$1
build=$2
id=org.lanzette.Lanzette
desktop=$build/packaging/$id.desktop
metainfo=$build/packaging/$id.metainfo.xml

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_key() {
    local line
    line=$(awk -v key="$1=" 'index($0, key) == 1' "$desktop")
    [[ $line == "$1=$2" ]] || fail "desktop entry: '$line', expected '$1=$2'"
}
expect_key Name ランツェット
expect_key 'Name[en]' Lanzette
expect_key GenericName 迷路ゲーム
expect_key 'GenericName[en]' 'Maze Game'
expect_key Comment 聖夜の迷路を槍で進め
expect_key 'Comment[en]' 'Steer a spear through a maze on a cold Christmas night'
expect_key Keywords '迷路;アーケード;クリスマス;マウス;'
expect_key 'Keywords[en]' 'maze;arcade;christmas;mouse;'
# Every line of the template is in the generated entry, untranslated keys and all.
while read -r line; do
    grep -qxF -- "$line" "$desktop" || fail "the desktop entry lost '$line'"
done <"$source_dir/packaging/$id.desktop.in"

text() {
    xmllint --xpath "string($1)" "$metainfo"
}
count() {
    xmllint --xpath "count($1)" "$metainfo"
}
expect_text() {
    local found
    found=$(text "$1")
    [[ $found == "$2" ]] || fail "metainfo $1: '$found', expected '$2'"
}
default='[not(@xml:lang)]'
english='[@xml:lang="en"]'
expect_text "/component/name$default" ランツェット
expect_text "/component/name$english" Lanzette
expect_text "/component/summary$default" 聖夜の迷路を槍で進め
expect_text "/component/summary$english" 'Steer a spear through a maze on a cold Christmas night'
[[ $(text "/component/description/p$default[1]") == 寒い聖夜、* ]] ||
    fail "the description does not begin in Japanese"
[[ $(text "/component/description/p$english[1]") == "It is a cold Christmas night,"* ]] ||
    fail "the description does not begin in English"
# Each Japanese paragraph, keyword and caption has its English one.
for path in /component/description/p /component/keywords/keyword \
    /component/screenshots/screenshot/caption /component/releases/release/description/p; do
    japanese=$(count "$path$default")
    [[ $japanese -gt 0 && $(count "$path$english") -eq $japanese ]] ||
        fail "metainfo $path: $japanese in Japanese, $(count "$path$english") in English"
done
[[ $(count "/component/*[@xml:lang and @xml:lang != 'en']") -eq 0 ]] ||
    fail "the metainfo has texts in a language without a catalogue"
expect_text "/component/screenshots/screenshot[1]/image" https://lanzette.invalid/screenshots/title.png
expect_text "/component/content_rating/content_attribute[@id='violence-cartoon']" mild
expect_text "/component/releases/release/@version" 1.0.0

desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "the metainfo does not validate"
echo "PASS: the desktop entry and the metainfo speak Japanese and English"
