#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh) and plays replay scripts in it with headless
# Chromium, comparing the canvas with the headless host's screenshots after every step; then the
# page's comforts (tests/web/comforts_in_browser.js) the same way.
# Needs Debian's chromium and emscripten (scripts/install-deps.sh installs them with CI=true) and a
# native build of the game (argument 1, default build/). playwright-core comes from npm, at the
# version below, into build-web/node.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
playwright_version=1.66.1

[ -x "$native/touchline" ] || { echo "test-web: build the game into $native first" >&2; exit 2; }
chromium=$(command -v chromium || true)
[ -n "$chromium" ] || { echo "test-web: Debian's chromium is needed (apt-get install chromium)" >&2; exit 2; }

scripts/web.sh --build-only

node_dir=build-web/node
installed=$(node -p "try { require('./$node_dir/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$installed" != "$playwright_version" ]; then
    mkdir -p "$node_dir"
    npm install --prefix "$node_dir" --no-save --no-audit --no-fund --loglevel=error \
        "playwright-core@$playwright_version" >/dev/null
fi

NODE_PATH="$(pwd)/$node_dir/node_modules" timeout 240 \
    node tests/web/play_in_browser.js "$(pwd)/build-web" "$(pwd)/$native/touchline" "$chromium"
# The keys, the help, the drives, the leave warning and the page's setting.
NODE_PATH="$(pwd)/$node_dir/node_modules" timeout 240 \
    node tests/web/comforts_in_browser.js "$(pwd)/build-web" "$(pwd)/$native/touchline" "$chromium"
