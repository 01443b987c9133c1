#!/usr/bin/env bash
# Sourced by play.sh and test.sh: installs what is missing, then configures and builds.
# Runs on Debian 12 (bookworm) and Debian 13 (trixie); packages are named as the running release
# names them.
# Usage: build_tree DIR [cmake options...]; with BUILD_TARGET set, only that target is built.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RELEASE=$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)
# The window tests run under the desktops' platform themes that the release has.
case "$RELEASE" in
    bookworm) # the SVG library still carries its image plugin; Plasma's theme is for Qt 5 only
        SVG_PLUGIN=libqt6svg6 THEMES=(qt6-gtk-platformtheme qt6ct) ;;
    *) SVG_PLUGIN=qt6-svg-plugins THEMES=(qt6-gtk-platformtheme qt6ct plasma-integration) ;;
esac
PACKAGES=(cmake make g++ qt6-base-dev qt6-qpa-plugins "$SVG_PLUGIN" libgtest-dev fonts-liberation
          desktop-file-utils appstream)

# Installs the packages not yet installed; fails, naming them, if apt-get cannot.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! { "${sudo[@]}" apt-get update -qq &&
        "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }; then
        echo "could not install ${missing[*]} on ${RELEASE:-this system}: the step that needs them cannot run" >&2
        exit 1
    fi
}

build_tree() {
    local dir=$1
    shift
    install_missing "${PACKAGES[@]}"
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j2 ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}
