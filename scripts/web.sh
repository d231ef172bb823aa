#!/usr/bin/env bash
# Builds Tread for the browser and serves it on 127.0.0.1.
#   scripts/web.sh              build, then serve build/web/ (prints the address)
#   scripts/web.sh --no-serve   build only
#   scripts/web.sh --tests      also build the unit tests for Node (build/web-tests)
# Installs Debian's emscripten. SDL2, Bullet, FreeType, SQLite, {fmt},
# fast_float and GoogleTest are built once from Debian's own source packages
# into build/web-deps (apt-get source through an apt configuration of our
# own, so the system's stays as it is); nothing comes from emscripten's ports.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=1
tests=0
port=${TREAD_WEB_PORT:-8022}
for arg in "$@"; do
  case $arg in
    --no-serve) serve=0 ;;
    --tests) tests=1 ;;
    *) echo "usage: scripts/web.sh [--no-serve] [--tests]" >&2; exit 2 ;;
  esac
done

# The desktop's packages too: the build copies the header-only libraries
# (nlohmann-json, CLI11, stb) and the fonts from them.
bash scripts/install-deps.sh emscripten dpkg-dev python3 gzip fonttools
jobs=${TREAD_WEB_JOBS:-$(nproc)}
# Debian's emscripten needs Debian's acorn, which a Node.js from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

deps=$root/build/web-deps
prefix=$deps/prefix
# The flags every library is built with, so their code and ours agree.
export CFLAGS="-O2 -ffp-contract=off"
export CXXFLAGS="-O2 -ffp-contract=off"

# apt with deb-src lines for the system's own Debian sources, kept under
# build/ (the system's apt configuration is not touched).
apt_source() {
  local apt=$deps/apt
  if [ ! -f "$apt/updated" ]; then
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt/sources.list"
    fi
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d" \
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" update >/dev/null
    touch "$apt/updated"
  fi
  (cd "$deps/src" && apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" \
    -o Dir::Etc::SourceParts="$apt/sources.list.d" -o Dir::State::Lists="$apt/lists" \
    -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root source "$1" >/dev/null 2>&1) ||
    { echo "web.sh: apt-get source $1 failed" >&2; exit 1; }
}

# Unpacks Debian's source of package $1 once; prints its folder.
source_dir() {
  mkdir -p "$deps/src"
  local found
  found=$(find "$deps/src" -maxdepth 1 -type d -name "$2-*" -print -quit)
  if [ -z "$found" ]; then
    apt_source "$1"
    found=$(find "$deps/src" -maxdepth 1 -type d -name "$2-*" -print -quit)
  fi
  [ -n "$found" ] || { echo "web.sh: no source folder for $1" >&2; exit 1; }
  echo "$found"
}

# Each library is built once; its stamp names the compiler that built it.
built() { [ -f "$deps/built/$1-$compiler" ]; }
mark_built() { mkdir -p "$deps/built" && touch "$deps/built/$1-$compiler"; }

cmake_dep() {
  local name=$1; built "$name" && return 0
  local src=$2; shift 2
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/logs/$name.log" 2>&1 &&
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/logs/$name.log" 2>&1 &&
  cmake --install "$deps/build/$name" >>"$deps/logs/$name.log" 2>&1 ||
    { echo "web.sh: building $name failed; see $deps/logs/$name.log" >&2; exit 1; }
  mark_built "$name"
}

build_deps() {
  # A new emscripten builds them all again.
  compiler=$(emcc --version 2>/dev/null | sed -n 1p | sha256sum | cut -c1-12)
  if built all; then return; fi
  echo "== web: building the libraries from Debian sources into build/web-deps (once) =="
  mkdir -p "$deps/logs" "$prefix/include" "$prefix/lib/pkgconfig"

  cmake_dep sdl2 "$(source_dir libsdl2 libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
  cmake_dep bullet "$(source_dir bullet bullet)" -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GLUT=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF
  cmake_dep freetype "$(source_dir freetype freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_dep fmt "$(source_dir fmtlib fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_dep googletest /usr/src/googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

  # SQLite: Debian's source is the full tree; its configure makes the
  # amalgamation with a host compiler and tclsh.
  bash scripts/install-deps.sh tcl
  local sq
  if ! built sqlite; then
  sq=$(source_dir sqlite3 sqlite3)
  rm -rf "$deps/build/sqlite" && mkdir -p "$deps/build/sqlite"
  (cd "$deps/build/sqlite" &&
    emconfigure "$sq/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared \
      --enable-static --disable-tcl --disable-readline --disable-load-extension --disable-threadsafe \
      CFLAGS="$CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION" &&
    # The parser generator runs here, so it is built for here.
    gcc -O2 -o lemon "$sq/tool/lemon.c" && cp "$sq/tool/lempar.c" . &&
    emmake make -j "$jobs" BCC="gcc -O2" libsqlite3.la &&
    cp .libs/libsqlite3.a "$prefix/lib/" && cp sqlite3.h "$sq/src/sqlite3ext.h" "$prefix/include/") >"$deps/logs/sqlite.log" 2>&1 ||
    { echo "web.sh: building sqlite failed; see $deps/logs/sqlite.log" >&2; exit 1; }
  mark_built sqlite
  fi

  # Header-only libraries: the same headers the desktop build uses.
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/stb /usr/include/fast_float "$prefix/include/"
  mkdir -p "$prefix/share/cmake" "$prefix/lib/cmake" "$prefix/include/GL"
  # The GL backend loads its entry points itself; it takes their types from
  # Khronos's header (libgl-dev), as on the desktop.
  cp /usr/include/GL/glcorearb.h "$prefix/include/GL/"
  cp -r /usr/lib/cmake/FastFloat "$prefix/lib/cmake/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/" 2>/dev/null || cp -r /usr/lib/cmake/CLI11 "$prefix/share/cmake/"
  # Debian's libstb is those headers compiled; the same two here.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
    >"$deps/build/stb.c"
  emcc $CFLAGS -I"$prefix/include/stb" -c "$deps/build/stb.c" -o "$deps/build/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$deps/build/stb.o"
  printf 'prefix=%s\nName: stb\nDescription: stb\nVersion: 0\nCflags: -I${prefix}/include/stb\nLibs: -L${prefix}/lib -lstb\n' \
    "$prefix" >"$prefix/lib/pkgconfig/stb.pc"
  mark_built all
}

build_deps

# The page ships the desktop's fonts (DejaVu Sans, from fonts-dejavu-core)
# cut down to the Latin letters and punctuation: a tenth of the download.
fonts=$deps/fonts
if [ ! -f "$fonts/DejaVuSans-Bold.ttf" ]; then
  mkdir -p "$fonts"
  for f in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$f.ttf" --output-file="$fonts/$f.ttf.part" \
      --unicodes="U+0020-007E,U+00A0-024F,U+2000-206F,U+20AC,U+2122,U+2190-2193,U+FFFD" --layout-features='*'
    mv "$fonts/$f.ttf.part" "$fonts/$f.ttf"
  done
fi

# Debian's emscripten would name an emulator flag Node.js 20 refuses.
node=$(command -v node)
configure() {
  emcmake cmake --preset "$1" -DCMAKE_CROSSCOMPILING_EMULATOR="$node" >"$deps/logs/configure-$1.log" 2>&1 ||
    { cat "$deps/logs/configure-$1.log" >&2; exit 1; }
}

echo "== web: the game =="
configure web
cmake --build build/web-build -j "$jobs" --target tread

out=build/web
rm -rf "$out"
mkdir -p "$out/icons"
cp build/web-build/app/tread.js build/web-build/app/tread.wasm build/web-build/app/tread.data "$out/"
cp web/index.html web/page.js web/manifest.webmanifest "$out/"
cp packaging/icons/tread-128.png packaging/icons/tread-256.png packaging/icons/tread-512.png "$out/icons/"
# A new build is a new offline copy: the service worker's cache is named by it.
version=$(cat "$out"/*.* "$out"/icons/* | sha256sum | cut -c1-16)
sed "s/^const VERSION = 'dev';/const VERSION = '$version';/" web/sw.js >"$out/sw.js"
echo "web: built $out ($(du -sh "$out" | cut -f1))"

if [ "$tests" = 1 ]; then
  echo "== web: the program and the unit tests for Node.js =="
  configure web-node
  cmake --build build/web-node -j "$jobs"
fi

if [ "$serve" = 1 ]; then
  echo "Tread is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
  cd "$out"
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
