#!/usr/bin/env bash
# Builds the browser version of Pairlink into out/web/ (the page, pairlink.wasm and the files it loads,
# each with its brotli and gzip twins) and serves it on http://127.0.0.1:PORT/ as a host would:
# compressed as the browser accepts, with caching headers (tools/web/serve.py).
#   bash scripts/web.sh [--build | --serve-only] [--debug] [--opt LEVEL] [--out DIR] [--build-dir DIR] [--port N]
#                       [--jobs N]
#     --build      only build; do not serve
#     --serve-only only serve what --out holds; do not build
#     --debug      an unoptimised build (quicker to build, larger and slower)
#     --opt        the optimisation level of the build tree (default -Oz; e.g. -O2, to compare)
#     --out        where the page goes (default out/web)
#     --build-dir  the emscripten build tree (default build/web)
#     --port       the server's port (default 8080)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

serve=1
build=1
build_type=Release
opt=()
out=out/web
build_dir=build/web
port=8080
jobs=$(nproc)
while (($#)); do
    case "$1" in
        --build) serve=0 ;;
        --serve-only) build=0 ;;
        --debug) build_type=Debug ;;
        --opt) opt=(-DPAIRLINK_WEB_OPT="$2"); shift ;;
        --out) out=$2; shift ;;
        --build-dir) build_dir=$2; shift ;;
        --port) port=$2; shift ;;
        --jobs) jobs=$2; shift ;;
        *)
            echo "web: unknown option $1 (see the top of scripts/web.sh)" >&2
            exit 2
            ;;
    esac
    shift
done

serve_page() {
    echo "web: serving $out on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 tools/web/serve.py --root "$out" --port "$port" --bind 127.0.0.1
}
if ((!build)); then
    [[ -f "$out/index.html" ]] || { echo "web: nothing built in $out (bash scripts/web.sh --build)" >&2; exit 1; }
    serve_page
fi

bash scripts/setup.sh --web

# Debian's emscripten keeps its prebuilt system libraries in its own cache. Our configuration points
# at that cache and uses it frozen, as it is: every library the game needs is in it, so nothing is
# written there (it may not be writable) and parallel builds do not wait on its lock.
emcc_path=$(readlink -f "$(command -v emcc)")
em_root=$(dirname "$emcc_path")
mkdir -p "$build_dir"
config=$(cd "$build_dir" && pwd)/emscripten.config
cat > "$config" << CONFIG
LLVM_ROOT = '$(dirname "$(readlink -f "$(command -v clang)")")'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
CACHE = '$em_root/cache'
FROZEN_CACHE = True
CONFIG
export EM_CONFIG=$config
# emscripten's JavaScript optimiser loads acorn, which setup installed here.
export NODE_PATH=$root/build/web-tools/node_modules${NODE_PATH:+:$NODE_PATH}

began=$SECONDS
# The spoken lines are made by voicegen, which starts espeak-ng: a program built for the browser cannot,
# so the page's build runs one built for this machine, here.
host_dir=$build_dir-host
cmake -S . -B "$host_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAIRLINK_BUILD_TESTS=OFF \
    -DPAIRLINK_BUILD_BENCH=OFF > /dev/null
cmake --build "$host_dir" --target voicegen -j "$jobs" > /dev/null
host_voicegen=$(cd "$host_dir" && pwd)/tools/voicegen/voicegen
# Each target is built as a few unity files (cmake/UnityBuild.cmake): the page builds from scratch in a
# quarter of the time, since most of a file's compile is the headers it shares with its neighbours.
cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$em_root/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DPAIRLINK_HOST_VOICEGEN="$host_voicegen" "${opt[@]}" \
    > /dev/null
cmake --build "$build_dir" -j "$jobs"
rm -rf "$out"
mkdir -p "$(dirname "$out")"
cp -r "$build_dir/page" "$out"
echo "web: built $out in $((SECONDS - began)) s:"
(cd "$out" && for file in pairlink.wasm pairlink.js pairlink.data; do
    printf "  %-14s %9d bytes, %9d with brotli\n" "$file" "$(stat -c %s "$file")" "$(stat -c %s "$file.br")"
done)

if ((serve)); then
    serve_page
fi
