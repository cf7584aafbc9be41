#!/usr/bin/env bash
# Installs what building, playing and testing Pairlink need, and only what is missing:
# Debian packages through apt-get, and the picture set through npm into node_modules/.
# With --web also what the browser build and its test need: emscripten, chromium and its driver, brotli
# and fonttools (the page's compressed files and cut-down fonts), and the acorn module that emscripten's
# optimiser loads (npm, into build/web-tools/). rsvg-convert (librsvg2-bin, also the page's PNG icons) is
# in the plain list.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

web=0
for arg in "$@"; do
    case "$arg" in
        --web) web=1 ;;
        *)
            echo "setup: unknown option $arg (known: --web)" >&2
            exit 2
            ;;
    esac
done

packages=(
    cmake ninja-build g++ pkg-config clang-format espeak-ng
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    nlohmann-json3-dev libsqlite3-dev libbox2d-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core nodejs npm valgrind xvfb strace librsvg2-bin dpkg-dev
)
if ((web)); then
    packages+=(emscripten chromium chromium-driver brotli fonttools python3-brotli lame)
fi

installed() {
    [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]
}

missing=()
for package in "${packages[@]}"; do
    installed "$package" && continue
    # Node.js from other sources ships npm inside its own package; a working command is enough.
    case "$package" in
        nodejs) command -v node > /dev/null && continue ;;
        npm) command -v npm > /dev/null && continue ;;
    esac
    missing+=("$package")
done

if ((${#missing[@]} > 0)); then
    echo "setup: installing Debian packages: ${missing[*]}"
    if ! command -v apt-get > /dev/null; then
        echo "setup: apt-get not found; install these packages by hand" >&2
        exit 1
    fi
    sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo > /dev/null; then
            echo "setup: run as root or install sudo" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y "${missing[@]}" < /dev/null
else
    echo "setup: Debian packages present"
fi

# The picture set, pinned by package-lock.json.
twemoji_version() {
    node -p "require('./node_modules/@twemoji/svg/package.json').version" 2>/dev/null || true
}
wanted=$(node -p "require('./package-lock.json').packages['node_modules/@twemoji/svg'].version")
if [[ "$(twemoji_version)" != "$wanted" ]]; then
    echo "setup: installing the picture set @twemoji/svg@$wanted into node_modules/ (npm ci)"
    npm ci --no-audit --no-fund < /dev/null
else
    echo "setup: picture set @twemoji/svg@$wanted present"
fi

if ((web)); then
    acorn_version=8.19.0
    acorn_dir=build/web-tools
    have=$(node -p "require('./$acorn_dir/node_modules/acorn/package.json').version" 2>/dev/null || true)
    if [[ "$have" != "$acorn_version" ]]; then
        echo "setup: installing acorn@$acorn_version into $acorn_dir/ (emscripten's optimiser needs it)"
        mkdir -p "$acorn_dir"
        npm install --no-save --no-package-lock --no-audit --no-fund --prefix "$acorn_dir" \
            "acorn@$acorn_version" < /dev/null
    else
        echo "setup: acorn@$acorn_version present"
    fi
fi
