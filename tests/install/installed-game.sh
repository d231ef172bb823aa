#!/usr/bin/env bash
# The game installed into a temporary DESTDIR runs on its own files. Started
# with an empty environment, a fresh home and an empty working folder, it
# names the folder and font it uses (--verbose): they must be the installed
# ones, and nothing it prints or writes may point into the build or source
# tree. The desktop entry and metadata must pass their validators.
#   installed-game.sh BUILD_DIR SOURCE_DIR VERSION APP_ID SCREENSHOTS_URL
set -euo pipefail
export LC_ALL=C
build=$1 source=$2 version=$3 id=$4 shots=$5

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing: install $2 (scripts/install-deps.sh)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need file file

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
mkdir -p "$tmp/home" "$tmp/cwd" "$tmp/alone"
data=$root/usr/share/tread

# Only what a player's session would have; sanitizer settings pass through.
run() {
  (cd "$tmp/cwd" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" \
     ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} "$@" 2>&1)
}
outside_trees() {
  if grep -qF -e "$build" -e "$source" <<<"$1"; then fail "$2 names the build or source tree:"$'\n'"$1"; fi
}

out=$(run "$root/usr/bin/tread" --version) || fail "--version failed: $out"
[[ $out == "tread $version" ]] || fail "--version says: $out"

out=$(run "$root/usr/bin/tread" --headless --frames 10 --verbose) || fail "the headless run failed:"$'\n'"$out"
grep -qxF "tread: game files: $data" <<<"$out" || fail "not the installed files:"$'\n'"$out"
grep -qxF "tread: font: $data/fonts/DejaVuSans.ttf" <<<"$out" || fail "not the installed font:"$'\n'"$out"
grep -q '^frames 10,' <<<"$out" || fail "no frame count:"$'\n'"$out"
outside_trees "$out" "the headless run"
[ -f "$tmp/home/.local/share/tread/progress.db" ] || fail "progress was not kept in the fresh home"
[ -z "$(ls -A "$tmp/cwd")" ] || fail "the run left files in its working folder: $(ls -A "$tmp/cwd")"

# A font the player names still comes first.
bold=$data/fonts/DejaVuSans-Bold.ttf
out=$(run env TREAD_FONT="$bold" "$root/usr/bin/tread" --headless --frames 1 --verbose) || fail "$out"
grep -qxF "tread: font: $bold" <<<"$out" || fail "TREAD_FONT was not used:"$'\n'"$out"

# The program copied away from its files: one line says so, the game runs.
cp "$root/usr/bin/tread" "$tmp/alone/tread"
out=$(run "$tmp/alone/tread" --headless --frames 10) || fail "the lone program failed:"$'\n'"$out"
[ "$(grep -c "own files are missing" <<<"$out")" -eq 1 ] || fail "no one-line notice:"$'\n'"$out"
grep -q '^frames 10,' <<<"$out" || fail "the lone program did not run:"$'\n'"$out"

desktop=$root/usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate:"$'\n'"$out"
[ -z "$out" ] || fail "desktop-file-validate has remarks:"$'\n'"$out"
grep -qx 'Exec=tread' "$desktop" || fail "the desktop entry does not start tread"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
for size in 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "no $size px icon: $(file "$icon")"
done

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate:"$'\n'"$out"
# Its screenshots are pictures of docs/screens, at their real sizes.
images=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo") || fail "no screenshots in the metadata"
while read -r image; do
  url=$(sed 's/.*>\(.*\)<.*/\1/' <<<"$image")
  [[ $url == "$shots"/* ]] || fail "screenshot not under $shots: $url"
  picture=$source/docs/screens/${url#"$shots"/}
  [ -f "$picture" ] || fail "no $picture for $url"
  size=$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 x \2/' <<<"$image")
  file "$picture" | grep -q "PNG image data, $size," || fail "$picture is not $size"
done <<<"$images"

man=$root/usr/share/man/man6/tread.6.gz
page=$(gzip -dc "$man") || fail "no man page"
grep -q '^\.TH TREAD "6"' <<<"$page" || fail "the man page has no title line"
grep -qF -- '\-\-headless' <<<"$page" || fail "the man page does not list the options"
for text in "$desktop" "$metainfo"; do outside_trees "$(cat "$text")" "$text"; done
outside_trees "$page" "the man page"
echo "installed game: ok"
