#!/usr/bin/env bash
# Installs what building, playing and testing Pairlink need, and only what is missing:
# Debian packages through apt-get, and the picture set through npm into node_modules/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core nodejs npm valgrind
)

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
