#!/usr/bin/env bash
# The browser build's tests (scripts/test.sh runs this as its web stage):
# the unit tests under Node.js, the desktop and browser programs compared,
# and a phone's session in Chromium. Builds what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TREAD_WEB_JOBS:-$(nproc)}
bash scripts/install-deps.sh chromium
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "web-test.sh: $tool is needed (Node.js 18 or later)" >&2; exit 1; }
done

TREAD_WEB_JOBS=$jobs bash scripts/web.sh --no-serve --tests

echo "== web: unit tests under Node.js =="
(cd build/web-node && ctest --output-on-failure -j "$jobs" --timeout 300)

echo "== web: the desktop and browser programs agree =="
desktop=build/test-release/app/tread
if [ ! -x "$desktop" ]; then
  cmake -S . -B build/test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREAD_WERROR=ON >/dev/null
  cmake --build build/test-release -j "$jobs" --target tread
fi
bash tests/web/parity.sh "$desktop" build/web-node/app/tread.js

echo "== web: a phone in Chromium =="
npm_dir=build/web-test/npm
mkdir -p "$npm_dir"
cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
(cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
TREAD_WEB_NPM=$npm_dir node --test tests/web/phone.test.mjs
echo "web: screenshots of each step in build/web-test/"
