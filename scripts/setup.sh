#!/usr/bin/env bash
# Sourced by play.sh, test.sh and the package and release checks: installs what is missing, then
# configures and builds. Runs on Debian 12 (bookworm) and Debian 13 (trixie); the build
# dependencies are debian/control's, the release's differences are in releases.sh.
# Usage: build_tree DIR [cmake options...]; with BUILD_TARGET set, only that target is built.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/releases.sh"
SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo)

cannot_install() {
    echo "could not install $* on ${RELEASE:-this system}: the step that needs them cannot run" >&2
    exit 1
}

# Installs the packages not yet installed; fails, naming them, if apt-get cannot.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    { "${SUDO[@]}" apt-get update -qq &&
        "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; } ||
        cannot_install "${missing[*]}"
}

# Installs what debian/control's Build-Depends names and is missing, as the release names it.
install_build_deps() {
    install_missing dpkg-dev
    local unmet
    unmet=$(cd "$ROOT" && dpkg-checkbuilddeps 2>&1) && return 0
    echo "Installing the build dependencies: ${unmet##*: }"
    export DEBIAN_FRONTEND=noninteractive
    { "${SUDO[@]}" apt-get update -qq &&
        "${SUDO[@]}" apt-get build-dep -y -qq --no-install-recommends "$ROOT" >/dev/null; } ||
        cannot_install "the build dependencies (${unmet##*: })"
}

build_tree() {
    local dir=$1
    shift
    install_build_deps
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j2 ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}
