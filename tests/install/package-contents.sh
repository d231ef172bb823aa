#!/usr/bin/env bash
# The Debian package cpack makes from this build: named as Debian names
# packages, its dependencies read from the program, and it holds the
# program, its files, the desktop entry, icons, metadata and man page, and
# nothing else: no file from elsewhere and none that names the build tree.
#   package-contents.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
export LC_ALL=C
build=$1 version=$2 id=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing: install dpkg-dev (scripts/install-deps.sh)"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$tmp/out/tread_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/out")"

[ "$(dpkg-deb -f "$deb" Package)" = tread ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libbullet libsqlite3 libfreetype6 libfmt9 libgl1; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

files=$(dpkg-deb -c "$deb" | grep -v '^d' | awk '{print $NF}' | sort)
wanted="./usr/bin/tread
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/512x512/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/man/man6/tread.6.gz
./usr/share/metainfo/$id.metainfo.xml
./usr/share/tread/fonts/DejaVuSans-Bold.ttf
./usr/share/tread/fonts/DejaVuSans.ttf
./usr/share/tread/fonts/LICENSE.DejaVu"
wanted=$(sort <<<"$wanted")
missing=$(comm -13 <(echo "$files") <(echo "$wanted"))
[ -z "$missing" ] || fail "the package lacks:"$'\n'"$missing"
# More game files may come; anything else has no place in the package.
extra=$(comm -23 <(echo "$files") <(echo "$wanted") | grep -v '^\./usr/share/tread/' || true)
[ -z "$extra" ] || fail "the package holds more than the game:"$'\n'"$extra"

dpkg-deb -x "$deb" "$tmp/x"
named=$(grep -rlF "$build" "$tmp/x" || true)
[ -z "$named" ] || fail "files in the package name the build tree:"$'\n'"$named"
echo "package: ok ($(basename "$deb"), $(wc -l <<<"$files") files)"
