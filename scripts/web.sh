#!/usr/bin/env bash
# Builds the browser version into build-web/ (installing emscripten when missing) and serves it on
# localhost. --build-only stops after the build; PORT chooses the port (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if ! command -v emcc >/dev/null; then
    TOUCHLINE_WEB=true scripts/install-deps.sh
fi
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The built-in data is made by tools that run here, so a native build makes it first.
cmake -S . -B build-web/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOUCHLINE_TESTS=OFF \
      -DTOUCHLINE_BENCHMARKS=OFF >/dev/null
mapfile -t generated < <(ninja -C build-web/native -t targets all |
                         sed -n 's|^\(generated/[^:]*\.[ch]pp\):.*|\1|p' | sort -u)
ninja -C build-web/native "${generated[@]}" >/dev/null

emcmake cmake -S web -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTOUCHLINE_GENERATED_DIR="$root/build-web/native/generated" >/dev/null
cmake --build build-web/wasm -j "${JOBS:-$(nproc)}"
cp build-web/wasm/index.html build-web/wasm/touchline.js build-web/wasm/touchline.wasm build-web/
echo "web: build-web/touchline.wasm $(stat -c %s build-web/touchline.wasm) bytes," \
     "build-web/touchline.js $(stat -c %s build-web/touchline.js) bytes"

[ "${1:-}" = "--build-only" ] && exit 0
port=${PORT:-8080}
echo "Touchline is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
